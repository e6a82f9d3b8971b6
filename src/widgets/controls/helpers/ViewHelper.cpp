/*
 * Detects when a widget comes into a native window and runs an action each time. A watcher object
 * filters events on the widget and its ancestors, since a window change can start at any of them,
 * and compares the window found now with the one it noted last.
 */
#include "widgets/controls/helpers/ViewHelper.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtGui/QWindow>

namespace orvanta::widgets::controls::helpers {

namespace {

// The handle is null until the top-level widget gets its native window, so null stands for not
// rendered.
QWindow* sceneOf(const QWidget* widget)
{
    const QWidget* top = widget->window();
    return top->windowHandle();
}

// Follows the widget's chain of ancestors and reports when the window it
// belongs to changes.
class RenderWatcher : public QObject
{
public:
    RenderWatcher(QWidget* widget, std::function<void()> action)
        : QObject(widget)
        , m_widget(widget)
        , m_action(std::move(action))
        , m_scene(sceneOf(widget))
    {
        watchChain();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::ParentChange:
            watchChain();
            check();
            break;
        case QEvent::Show:
        case QEvent::WinIdChange:
        case QEvent::PlatformSurface:
            check();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void watchChain()
    {
        // The old filters go first, or a widget that left the chain would keep reporting to the
        // watcher.
        for (const QPointer<QWidget>& watched : m_chain) {
            if (watched) {
                watched->removeEventFilter(this);
            }
        }
        m_chain.clear();
        for (QWidget* w = m_widget; w != nullptr; w = w->parentWidget()) {
            w->installEventFilter(this);
            m_chain.push_back(w);
        }
    }

    void check()
    {
        if (!m_widget) {
            return;
        }
        QWindow* scene = sceneOf(m_widget);
        if (scene == m_scene) {
            return;
        }
        // A null window is noted too: going from window A to none and back to A runs the action
        // once, on the return.
        m_scene = scene;
        if (scene != nullptr) {
            m_action();
        }
    }

    QPointer<QWidget> m_widget;
    std::function<void()> m_action;
    QPointer<QWindow> m_scene;
    std::vector<QPointer<QWidget>> m_chain;
};

} // namespace

bool ViewHelper::isBeingRendered(const QWidget* widget)
{
    return sceneOf(widget) != nullptr;
}

void ViewHelper::runOnEachRender(QWidget* widget, std::function<void()> action)
{
    // The widget owns the watcher as its parent, so it ends with the widget.
    new RenderWatcher(widget, std::move(action));
}

} // namespace orvanta::widgets::controls::helpers
