#pragma once

#include "common/masker/MaskPane.h"

#include <QtWidgets/QWidget>

class QLabel;
class QProgressBar;

namespace orvanta::widgets::masker {

// The busy mask: a translucent overlay over its parent widget, with a busy
// indicator and a text; while visible it takes the input meant for what lies
// beneath and follows the parent's size. A text wider than the pane is cut
// with an ellipsis and shown whole as the tooltip.
class MaskerPaneWidget : public QWidget, public common::masker::MaskPane
{
    Q_OBJECT

public:
    explicit MaskerPaneWidget(QWidget* parent);

    void setMaskVisible(bool visible) override;
    bool isMaskVisible() const override { return isVisible(); }
    void setMaskText(const QString& text) override;
    QString maskText() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showText();

    QString m_text;
    QLabel* m_label;
    QProgressBar* m_progress;
};

} // namespace orvanta::widgets::masker
