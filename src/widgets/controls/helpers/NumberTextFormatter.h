#pragma once

#include <QtGui/QValidator>

namespace orvanta::widgets::controls::helpers {

// Filters every edit of a whole-number field, judged on the whole text the
// field would hold: an optional minus sign and decimal digits, within [min, max].
// A text that more digits can still bring into the range (a lone "-" when min is
// negative, "5" when min is 100) is accepted while typing as Intermediate; the
// field's owner decides what committing it means. Anything else is refused.
class NumberTextFormatter : public QValidator
{
    Q_OBJECT

public:
    NumberTextFormatter(qint64 min, qint64 max, QObject* parent = nullptr);

    State validate(QString& input, int& pos) const override;
    State check(const QString& text) const;

    qint64 min() const { return m_min; }
    qint64 max() const { return m_max; }

private:
    bool canGrowIntoRange(const QString& digits, bool negative) const;

    qint64 m_min;
    qint64 m_max;
};

} // namespace orvanta::widgets::controls::helpers
