/*
 * Declares a label field that keeps no text of its own: reading and writing go to the wrapped
 * label.
 */
#pragma once

#include "widgets/controls/InfoFieldBase.h"

namespace orvanta::widgets::controls {

// A label with an information icon ("info-label").
class InfoLabel : public InfoFieldBase
{
    Q_OBJECT
    Q_PROPERTY(QString text READ getText WRITE setText NOTIFY textChanged)

public:
    explicit InfoLabel(QWidget* parent = nullptr)
        : InfoLabel(QString(), parent)
    { }
    explicit InfoLabel(const QString& text, QWidget* parent = nullptr);

    QLabel* getLabel() const { return m_label; }
    QString getText() const { return m_label->text(); }
    void setText(const QString& text);

Q_SIGNALS:
    // Emitted by setText; a text set directly on the wrapped label is not reported.
    void textChanged(const QString& text);

private:
    QLabel* m_label;
};

} // namespace orvanta::widgets::controls
