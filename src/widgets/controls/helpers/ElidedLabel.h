#pragma once

#include <QtWidgets/QLabel>

namespace orvanta::widgets::controls::helpers {

// A one-line label that cuts a text too long for its width with an ellipsis.
class ElidedLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    // The text as drawn at the current width.
    QString displayedText() const;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace orvanta::widgets::controls::helpers
