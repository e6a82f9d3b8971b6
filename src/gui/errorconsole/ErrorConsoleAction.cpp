/*
 * Creates the log window on demand and looks after its lifetime, through weak pointers that turn
 * null if the window or its owner is deleted elsewhere.
 */
#include "gui/errorconsole/ErrorConsoleAction.h"

#include "gui/errorconsole/ErrorConsoleView.h"

namespace orvanta::gui::errorconsole {

ErrorConsoleAction::ErrorConsoleAction(ViewFactory factory, QWidget* owner)
    : m_factory(std::move(factory))
    , m_owner(owner)
{ }

ErrorConsoleAction::~ErrorConsoleAction()
{
    // A window without an owner is the action's own.
    if (m_window && m_window->parent() == nullptr) {
        delete m_window.data();
    }
}

void ErrorConsoleAction::execute()
{
    if (!m_window) {
        m_window = m_factory();
        if (m_owner && m_window->parentWidget() == nullptr) {
            // The flags are passed along because a plain setParent() would embed the window in its
            // owner.
            m_window->setParent(m_owner, m_window->windowFlags() | Qt::Dialog);
        }
    }
    if (m_window->isVisible()) {
        return;
    }
    m_window->show();
}

} // namespace orvanta::gui::errorconsole
