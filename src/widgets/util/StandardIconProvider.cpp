#include "widgets/util/StandardIconProvider.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>

#include <mutex>

namespace orvanta::widgets::util {

namespace {
std::mutex g_mutex;
StandardIconProvider::Provider g_provider;
} // namespace

QIcon StandardIconProvider::icon(const QString& name)
{
    Provider provider;
    {
        std::lock_guard lock(g_mutex);
        provider = g_provider;
    }
    if (provider) {
        return provider(name);
    }
    QStyle* style = QApplication::style();
    if (name == QStringLiteral("ERROR")) {
        return style->standardIcon(QStyle::SP_MessageBoxCritical);
    }
    if (name == QStringLiteral("WARNING")) {
        return style->standardIcon(QStyle::SP_MessageBoxWarning);
    }
    if (name == QStringLiteral("REFRESH")) {
        return style->standardIcon(QStyle::SP_BrowserReload);
    }
    if (name == QStringLiteral("DOWNLOAD")) {
        return style->standardIcon(QStyle::SP_ArrowDown);
    }
    return {};
}

void StandardIconProvider::setProvider(Provider provider)
{
    std::lock_guard lock(g_mutex);
    g_provider = std::move(provider);
}

} // namespace orvanta::widgets::util
