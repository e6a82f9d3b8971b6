#include "widgets/desktop/DesktopIntegration.h"

#include "common/desktop/NativeDesktop.h"

#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>

namespace orvanta::widgets::desktop {

void DesktopIntegration::install(common::desktop::NativeDesktop& nativeDesktop)
{
    nativeDesktop.setDesktopOpener([](const QString& file) { return QDesktopServices::openUrl(QUrl::fromLocalFile(file)); });
}

} // namespace orvanta::widgets::desktop
