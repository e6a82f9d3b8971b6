#pragma once

#include <QtCore/QPointer>
#include <QtCore/QPropertyAnimation>
#include <QtWidgets/QWidget>

namespace orvanta::widgets::controls {

// A small window with an arrow on its left side, near the top, pointing at the
// place it was opened for. It fades in and out (200 ms), can keep itself on
// screen (auto-fix) and can close on a click elsewhere (auto-hide).
class PopOver : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool showing READ isShowing NOTIFY showingChanged)

public:
    static constexpr int kArrowSize = 8;
    static constexpr int kArrowIndent = 12;
    static constexpr int kFadeMs = 200;

    explicit PopOver(QWidget* content = nullptr, QWidget* parent = nullptr);
    ~PopOver() override;

    QWidget* getContentNode() const { return m_content; }
    // The content becomes a child of the pop-over.
    void setContentNode(QWidget* content);

    bool isDetachable() const { return m_detachable; }
    void setDetachable(bool detachable) { m_detachable = detachable; }
    bool isAutoFix() const { return m_autoFix; }
    void setAutoFix(bool autoFix) { m_autoFix = autoFix; }
    bool isAutoHide() const { return m_autoHide; }
    void setAutoHide(bool autoHide);
    int fadeDuration() const { return m_fadeMs; }
    void setFadeDuration(int milliseconds) { m_fadeMs = milliseconds; }

    // Opens it for the owner with the arrow's tip at the global point.
    void show(QWidget* owner, const QPoint& arrowTip);
    // Opens it for the owner, the arrow at the owner's right edge plus the
    // offset, at its vertical centre.
    void showBeside(QWidget* owner, int offset);
    QWidget* owner() const { return m_owner; }
    // Fades out, then hides; showing stays true until it is hidden.
    void hide();
    void hideNow();
    bool isShowing() const { return m_showing; }

Q_SIGNALS:
    void showingChanged(bool showing);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setShowing(bool showing);
    QPolygon outline() const;

    QPointer<QWidget> m_content;
    QPointer<QWidget> m_owner;
    bool m_detachable = true;
    bool m_autoFix = true;
    bool m_autoHide = false;
    bool m_showing = false;
    bool m_hiding = false;
    int m_fadeMs = kFadeMs;
    QPropertyAnimation m_fade;
};

} // namespace orvanta::widgets::controls
