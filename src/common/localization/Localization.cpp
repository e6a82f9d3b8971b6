/*
 * Turns English source texts into translated ones and fills in their placeholders. One
 * process-wide state, guarded by a mutex, holds the locale and an immutable merged catalog.
 * Setting a language makes its locale the process default, reads the property files of both
 * catalogs and swaps in a new bundle. A lookup takes a shared pointer to the bundle under the
 * lock, then works without it, loading English first when there is none.
 */
#include "common/localization/Localization.h"

#include "common/logging/Logger.h"
#include "common/util/PropertiesReader.h"

#include <QtCore/QFile>
#include <atomic>
#include <cstdio>
#include <mutex>

// Stays outside the namespaces because Q_INIT_RESOURCE declares a function that must be found at
// global scope; inside a namespace it would not link.
static void initLocalizationResources()
{
    Q_INIT_RESOURCE(l10n);
}

namespace orvanta::common::localization {

namespace {

struct State
{
    std::mutex mutex;
    std::optional<QLocale> locale;
    // Replaced whole, never edited, so a reader holding the old pointer can finish its lookup
    // while the language changes.
    std::shared_ptr<const LocalizationBundle> bundle;
    QString commonBase = QStringLiteral(":/orvanta/common/localization/messages");
    QString applicationBase = QStringLiteral(":/orvanta/l10n/messages");
    // Atomic because catalogLoadCount reads it without taking the mutex.
    std::atomic<int> loads { 0 };
};

State& state()
{
    static State instance;
    return instance;
}

// Loads one catalog following the resource-bundle order: the base file, then
// the language's file, then the language-and-country file, each overriding
// the less specific one. Throws when none of them exists.
QHash<QString, QString> loadCatalog(const QString& base, const QLocale& locale)
{
    // For en_US this gives "en" and "en_US", so the files tried are messages.properties,
    // messages_en.properties and messages_en_US.properties. The C locale has only the base file.
    const QString language = locale.name().section(QLatin1Char('_'), 0, 0);
    const QString full = locale.name();
    QStringList candidates { base + QStringLiteral(".properties") };
    if (!language.isEmpty() && language != QStringLiteral("C")) {
        candidates << base + QLatin1Char('_') + language + QStringLiteral(".properties");
        if (full != language) {
            candidates << base + QLatin1Char('_') + full + QStringLiteral(".properties");
        }
    }
    QHash<QString, QString> result;
    bool found = false;
    for (const QString& path : candidates) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            continue;
        }
        found = true;
        const QHash<QString, QString> entries = util::PropertiesReader::parse(file.readAll());
        for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
            result.insert(it.key(), it.value());
        }
    }
    if (!found) {
        throw std::runtime_error(QString(
            QStringLiteral("Can't find bundle for base name ") + base + QStringLiteral(", locale ") + locale.name())
                                     .toStdString());
    }
    return result;
}

std::shared_ptr<const LocalizationBundle> currentBundle()
{
    std::lock_guard lock(state().mutex);
    return state().bundle;
}

} // namespace

void Localization::setLanguage(Language language)
{
    static std::once_flag resources;
    std::call_once(resources, initLocalizationResources);
    const QLocale locale = LanguageInfo::convertToSupportedLocale(language);
    State& s = state();
    std::lock_guard lock(s.mutex);
    // The default locale is compared too, as other code may have changed it, and a missing bundle
    // forces a load even for the same locale.
    if (s.locale && *s.locale == locale && locale == QLocale() && s.bundle) {
        return;
    }
    s.locale = locale;
    QLocale::setDefault(locale);
    QHash<QString, QString> merged;
    // Merged in this order, so a key found in both catalogs takes its text from APPLICATION. A
    // catalog that fails to load is logged and skipped; the bundle is still set, and is empty if
    // both fail.
    const std::pair<const char*, QString> catalogs[]
        = { { "VE_LIB_COMMON", s.commonBase }, { "APPLICATION", s.applicationBase } };
    for (const auto& [name, base] : catalogs) {
        try {
            const QHash<QString, QString> entries = loadCatalog(base, locale);
            for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
                merged.insert(it.key(), it.value());
            }
        } catch (const std::exception& e) {
            log()->warn("Could not load {} resource. {}", name, e.what());
        }
    }
    s.loads.fetch_add(1);
    s.bundle = std::make_shared<const LocalizationBundle>(std::move(merged));
}

std::shared_ptr<const LocalizationBundle> Localization::bundle()
{
    // The lock is released before setLanguage takes it; the mutex is not recursive, so holding it
    // across that call would deadlock.
    auto current = currentBundle();
    if (!current) {
        setLanguage(Language::ENGLISH);
        current = currentBundle();
    }
    return current;
}

std::optional<QLocale> Localization::currentLocale()
{
    std::lock_guard lock(state().mutex);
    return state().locale;
}

QString Localization::langList(const QString& text, const QStringList& values)
{
    if (text.isNull()) {
        throw std::invalid_argument("Localization key is absent");
    }
    auto current = currentBundle();
    if (!current) {
        const QByteArray line = "Messages are not initialized before accessing key: " + text.toUtf8() + "\n";
        std::fputs(line.constData(), stderr);
        setLanguage(Language::ENGLISH);
        current = currentBundle();
    }
    QString translated = current->handleGetObject(text);
    // A key the catalog lacks comes back as itself, so this branch handles an empty translation or
    // an empty key.
    if (translated.isEmpty()) {
        log()->warn("Warning: could not get translation for \"{}\" for locale {}", text, QLocale().name());
        translated = text;
    }
    if (values.size() > kMaxParameters) {
        throw std::invalid_argument("Translations can only have at most 10 parameters");
    }
    return replacePlaceholders(translated, values);
}

QString Localization::replacePlaceholders(QString text, const QStringList& values)
{
    // With "%0 of %1" and the values 3 and 5, the passes give "3 of %1", then "3 of 5". A
    // placeholder without a value stays as written. The limit in langList keeps indexes to one
    // digit: "%10" would already be changed by the pass for "%1".
    for (qsizetype i = 0; i < values.size(); ++i) {
        text.replace(QLatin1Char('%') + QString::number(i), values.at(i));
    }
    return text;
}

QString Localization::commonCatalogBase()
{
    std::lock_guard lock(state().mutex);
    return state().commonBase;
}

QString Localization::applicationCatalogBase()
{
    std::lock_guard lock(state().mutex);
    return state().applicationBase;
}

void Localization::setCatalogBases(const QString& common, const QString& application)
{
    std::lock_guard lock(state().mutex);
    state().commonBase = common;
    state().applicationBase = application;
    // Both resets make the next setLanguage or lookup read the new bases; the process default
    // locale is left alone.
    state().bundle.reset();
    state().locale.reset();
}

int Localization::catalogLoadCount()
{
    return state().loads.load();
}

std::shared_ptr<const LocalizationBundle> LocalizationLocator::getResourceBundle(const QString&) const
{
    return Localization::bundle();
}

} // namespace orvanta::common::localization
