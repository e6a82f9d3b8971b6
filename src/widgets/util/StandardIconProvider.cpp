/*
 * Resolves an icon name through one replaceable global provider, guarded by a mutex, and falls
 * back to the built-in constants while none is set.
 */
#include "widgets/util/StandardIconProvider.h"

#include "widgets/icon/VeStandardIcons.h"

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
        // The provider is copied under the lock and called after its release, so it may itself
        // call setProvider without a deadlock.
        std::lock_guard lock(g_mutex);
        provider = g_provider;
    }
    if (provider) {
        return provider(name);
    }
    if (const auto standard = icon::VeStandardIcons::find(name))
        return standard->toIcon();
    return {};
}

void StandardIconProvider::setProvider(Provider provider)
{
    std::lock_guard lock(g_mutex);
    g_provider = std::move(provider);
}

} // namespace orvanta::widgets::util
