/*
 * Keeps top-level windows inside the usable part of a screen by working on their outer rectangle,
 * frame included. An event filter on the application reacts to Show events: it places the window
 * at once and again from the event loop, when size and frame have had time to settle. Placing may
 * first centre the window over its parent's window or the main window, then clamps and shrinks it.
 * A separate watcher serves callers that want a refit once a window's frame is known.
 */
#include "widgets/util/WindowFit.h"

#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>
#include <algorithm>

namespace orvanta::widgets::util {

namespace {

// Watches one window until its frame is known, fits it then and goes.
class FramedWindowFit : public QObject
{
public:
    // The window is also the QObject parent, so the watcher goes with it if no frame ever turns
    // up.
    FramedWindowFit(QWidget* window, const QRect& available)
        : QObject(window)
        , m_window(window)
        , m_available(available)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_window)
            return false;
        switch (event->type()) {
        // Input from the user ends the watch, so the window does not jump while someone works with
        // it.
        case QEvent::MouseButtonPress:
        case QEvent::KeyPress:
        case QEvent::NonClientAreaMouseButtonPress:
            deleteLater();
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Expose:
            // A maximized or full-screen window is passed over without ending the watch, so the
            // fit can still come after it returns to normal size.
            if (m_window->isVisible() && !(m_window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
                const QMargins frame = WindowFit::frameOf(m_window);
                if (!frame.isNull()) {
                    // Later, when the window manager has carried out its own placement.
                    QTimer::singleShot(0, m_window, [window = m_window, available = m_available, frame] {
                        WindowFit::fit(window, available, frame);
                    });
                    deleteLater();
                }
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    QWidget* m_window;
    QRect m_available;
};

} // namespace

void WindowFit::fitWhenFramed(QWidget* window, const QRect& available)
{
    new FramedWindowFit(window, available);
}

WindowFit::WindowFit(QWidget* mainWindow, AvailableLookup lookup, QObject* parent)
    : QObject(parent)
    , m_mainWindow(mainWindow)
    , m_lookup(std::move(lookup))
{ }

QRect WindowFit::fitInto(const QRect& outer, const QRect& available)
{
    // An invalid rectangle, as availableFor gives without a screen, sets no limits.
    if (!available.isValid())
        return outer;
    // Shrinking comes first: std::clamp needs an upper bound that is not below the lower one. In
    // an area from x 0, 1000 wide, a window at x 900 and 300 wide moves to 700; one 1400 wide is
    // cut to 1000 and lands at 0.
    const QSize size = outer.size().boundedTo(available.size());
    const int x = std::clamp(outer.x(), available.left(), available.left() + available.width() - size.width());
    const int y = std::clamp(outer.y(), available.top(), available.top() + available.height() - size.height());
    return QRect(QPoint(x, y), size);
}

QMargins WindowFit::frameOf(const QWidget* window, const QWidget* reference)
{
    for (const QWidget* widget : { window, reference }) {
        if (!widget || !widget->isVisible())
            continue;
        const QRect frame = widget->frameGeometry();
        const QRect inner = widget->geometry();
        const QMargins margins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom());
        // All-zero margins tell nothing about a frame, so the reference window is asked next.
        if (!margins.isNull())
            return margins;
    }
    return {};
}

QRect WindowFit::availableFor(const QWidget* window)
{
    QScreen* screen = QGuiApplication::screenAt(window->geometry().center());
    if (!screen)
        screen = window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

bool WindowFit::fit(QWidget* window, const QRect& available, const QMargins& frame)
{
    const QRect inner = window->geometry();
    const QRect outer = inner.marginsAdded(frame);
    const QRect fitted = fitInto(outer, available);
    if (fitted == outer)
        return false;
    // The fitted size includes the frame, which resize() does not count, so it comes off first.
    // The minimum size wins over the fit.
    const QSize size = fitted.marginsRemoved(frame).size().expandedTo(window->minimumSize());
    window->resize(size);
    // For a window, move() sets the corner of the frame, so the outer corner is passed as it is.
    window->move(fitted.topLeft());
    return true;
}

void WindowFit::install(QWidget* mainWindow, AvailableLookup lookup)
{
    auto* application = qApp;
    if (!application)
        return;
    // A further call only swaps the main window and the lookup; a second filter would place every
    // window twice.
    if (auto* installed = application->findChild<WindowFit*>(QString(), Qt::FindDirectChildrenOnly)) {
        installed->m_mainWindow = mainWindow;
        installed->m_lookup = std::move(lookup);
        return;
    }
    application->installEventFilter(new WindowFit(mainWindow, std::move(lookup), application));
}

QRect WindowFit::availableOf(const QWidget* window) const
{
    if (m_lookup)
        return m_lookup(window->geometry().marginsAdded(frameOf(window, m_mainWindow)));
    return availableFor(window);
}

void WindowFit::place(QWidget* window, bool centre)
{
    QWidget* main = m_mainWindow;
    QWidget* over = window->parentWidget() ? window->parentWidget()->window() : main;
    if (centre && over && over != window && over->isVisible()) {
        // A window without a parent opens over the main window, not where the screen's corner is.
        if (QWindow* handle = window->windowHandle(); handle && !window->parentWidget() && over->windowHandle())
            handle->setTransientParent(over->windowHandle());
        QRect outer = window->geometry().marginsAdded(frameOf(window, main));
        outer.moveCenter(over->frameGeometry().center());
        window->move(outer.topLeft());
    }
    fit(window, availableOf(window), frameOf(window, main));
}

bool WindowFit::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Show || !watched->isWidgetType())
        return false;
    auto* window = static_cast<QWidget*>(watched);
    if (!window->isWindow() || window == m_mainWindow)
        return false;
    const Qt::WindowType type = window->windowType();
    if (type != Qt::Dialog && type != Qt::Window && type != Qt::Sheet)
        return false;
    // A window the user or its code placed keeps its place, within the screen.
    const bool centre = !window->testAttribute(Qt::WA_Moved);
    // centre was read before this call because QWidget::move sets WA_Moved. The deferred pass
    // reuses that answer; asked again, the attribute would look like a placement by the user.
    place(window, centre);
    // A dialog may size itself further as it shows, and its frame becomes known once it is mapped.
    QTimer::singleShot(0, window, [this, window, centre] {
        if (window->isVisible())
            place(window, centre);
    });
    return false;
}

} // namespace orvanta::widgets::util
