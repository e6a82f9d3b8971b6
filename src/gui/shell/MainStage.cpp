/*
 * Lets the handler veto a close: a false answer ignores the event; without a handler the window
 * closes.
 */
#include "gui/shell/MainStage.h"

#include <QtGui/QCloseEvent>

namespace orvanta::gui::shell {

MainStage::MainStage(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("mainStage"));
}

void MainStage::closeEvent(QCloseEvent* event)
{
    if (m_handler && !m_handler()) {
        event->ignore();
        return;
    }
    event->accept();
}

} // namespace orvanta::gui::shell
