#pragma once

#include <QtWidgets/QWidget>

class QTimer;

namespace orvanta::gui::shell {

// A small circular progress indicator: a full ring when done, an arc for a
// fraction, and a spinning arc while the progress is negative (indeterminate).
// Only a square of its width is drawn.
class TaskIndicator : public QWidget
{
    Q_OBJECT

public:
    explicit TaskIndicator(QWidget* parent = nullptr);

    double progress() const { return m_progress; }
    void setProgress(double progress);
    bool isIndeterminate() const { return m_progress < 0; }
    QSize sizeHint() const override { return { 22, 22 }; }

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    double m_progress = -1;
    int m_angle = 0;
    QTimer* m_spin;
};

} // namespace orvanta::gui::shell
