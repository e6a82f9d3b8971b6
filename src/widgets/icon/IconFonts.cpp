/*
 * Keeps one process-wide registry of handlers, packs and loaded font families, created on first
 * use and guarded by a single mutex. Look-ups return copies, so callers hold no reference into the
 * registry after the lock is released.
 */
#include "widgets/icon/IconFonts.h"

#include "common/logging/Logger.h"

#include <QtCore/QHash>
#include <QtGui/QFontDatabase>
#include <mutex>

namespace orvanta::widgets::icon {

namespace {

struct Registry
{
    std::mutex mutex;
    QList<std::shared_ptr<IconFontHandler>> handlers;
    QList<IconPack> packs;
    QHash<QString, QString> families;
};

Registry& registry()
{
    static Registry instance;
    return instance;
}

} // namespace

void IconFonts::addHandler(std::shared_ptr<IconFontHandler> handler)
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.handlers.append(std::move(handler));
}

void IconFonts::addPack(IconPack pack)
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    // The first pack registered under a name stays; later ones are dropped.
    for (const IconPack& known : std::as_const(r.packs)) {
        if (known.name == pack.name)
            return;
    }
    r.packs.append(std::move(pack));
}

QList<IconPack> IconFonts::packs()
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    return r.packs;
}

std::shared_ptr<IconFontHandler> IconFonts::handlerFor(const QString& description)
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    for (const auto& handler : std::as_const(r.handlers)) {
        // Registration order decides between handlers. supports() runs under the non-recursive
        // mutex, so it must not call back into IconFonts.
        if (handler->supports(description))
            return handler;
    }
    return nullptr;
}

QString IconFonts::family(const QString& fontResource)
{
    Registry& r = registry();
    {
        std::lock_guard lock(r.mutex);
        const auto it = r.families.constFind(fontResource);
        if (it != r.families.constEnd())
            return *it;
    }
    // The font loads without the mutex held, so other registry calls do not wait for it.
    const int id = QFontDatabase::addApplicationFont(fontResource);
    const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    const QString family = families.value(0);
    if (family.isEmpty())
        common::logging::logger("IconFonts")->error("Cannot load icon font {}", fontResource);
    std::lock_guard lock(r.mutex);
    // A failure is stored too, as an empty family, so later calls neither retry nor log again.
    r.families.insert(fontResource, family);
    return family;
}

} // namespace orvanta::widgets::icon
