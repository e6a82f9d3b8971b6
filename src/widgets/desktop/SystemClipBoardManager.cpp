/*
 * Puts text on the toolkit's global clipboard, leaving the separate X11 mouse selection as it is.
 */
#include "widgets/desktop/SystemClipBoardManager.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

namespace orvanta::widgets::desktop {

void SystemClipBoardManager::setContent(const QString& text)
{
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

} // namespace orvanta::widgets::desktop
