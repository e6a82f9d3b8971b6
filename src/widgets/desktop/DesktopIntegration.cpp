/*
 * Supplies two desktop objects with callbacks that end in QDesktopServices; web addresses are
 * checked first and opened on the application thread.
 */
#include "widgets/desktop/DesktopIntegration.h"

#include "common/desktop/NativeDesktop.h"
#include "common/desktop/VeDesktop.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>

namespace orvanta::widgets::desktop {

void DesktopIntegration::install(common::desktop::NativeDesktop& nativeDesktop)
{
    nativeDesktop.setDesktopOpener(
        [](const QString& file) { return QDesktopServices::openUrl(QUrl::fromLocalFile(file)); });
}

void DesktopIntegration::installBrowser(common::desktop::VeDesktop& desktop)
{
    desktop.setBrowserOpener(&DesktopIntegration::openInBrowser);
}

bool DesktopIntegration::openInBrowser(const QString& address)
{
    const QUrl url(address, QUrl::StrictMode);
    // A relative address such as "docs/index.html" parses as valid but has no scheme, so it is
    // refused here.
    if (address.isEmpty() || !url.isValid() || url.scheme().isEmpty())
        return false;
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr)
        return false;
    if (QThread::currentThread() == app->thread())
        return QDesktopServices::openUrl(url);
    bool opened = false;
    // Blocking keeps the captured locals alive until the lambda has run; on the application thread
    // it would deadlock, hence the direct call above.
    QMetaObject::invokeMethod(
        app, [&] { opened = QDesktopServices::openUrl(url); }, Qt::BlockingQueuedConnection);
    return opened;
}

} // namespace orvanta::widgets::desktop
