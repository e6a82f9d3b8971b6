#include "widgets/controls/CheckListPopup.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QFocusEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

namespace orvanta::widgets::controls {
namespace {

class Filter : public QObject
{
public:
    Filter(QToolButton* button, QMenu* menu)
        : QObject(button)
        , m_button(button)
        , m_menu(menu)
    { }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Either side may be half destroyed: only whole objects are looked at.
        auto* button = qobject_cast<QToolButton*>(m_button.data());
        auto* menu = qobject_cast<QMenu*>(m_menu.data());
        if (button == nullptr || menu == nullptr)
            return false;
        if (watched == button && event->type() == QEvent::FocusIn) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // A click opens the list by itself; the focus coming back from the list does not reopen it.
            if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason) {
                // Opening runs the list's own event loop: not inside the focus change.
                QTimer::singleShot(0, button, [button, menu = QPointer<QMenu>(menu)] {
                    if (menu && button->hasFocus() && !menu->isVisible())
                        button->showMenu();
                });
            }
        } else if (watched == button && event->type() == QEvent::FocusOut) {
            if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason && menu->isVisible())
                menu->hide();
        } else if (watched == menu && event->type() == QEvent::MouseButtonRelease) {
            QAction* action = menu->actionAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            if (action && action->isCheckable() && action->isEnabled()) {
                action->toggle();
                return true;
            }
        }
        return false;
    }

private:
    QPointer<QObject> m_button;
    QPointer<QObject> m_menu;
};

} // namespace

void CheckListPopup::install(QToolButton* button, QMenu* menu)
{
    auto* filter = new Filter(button, menu);
    button->installEventFilter(filter);
    menu->installEventFilter(filter);
}

} // namespace orvanta::widgets::controls
