#include "common/localization/Language.h"

#include <QtCore/QStringList>

namespace orvanta::common::localization {

QString LanguageInfo::displayName(Language)
{
    return QStringLiteral("English");
}

QString LanguageInfo::id(Language)
{
    return QStringLiteral("en");
}

std::optional<Language> LanguageInfo::fromId(const QString& id)
{
    if (id.compare(QStringLiteral("en"), Qt::CaseInsensitive) == 0) {
        return Language::ENGLISH;
    }
    return std::nullopt;
}

QLocale LanguageInfo::convertToSupportedLocale(Language language)
{
    return localeForId(id(language));
}

QLocale LanguageInfo::localeForId(const QString& id)
{
    const QStringList parts = id.split(QLatin1Char('_'));
    if (parts.size() == 1) {
        const QLocale language(parts.at(0));
        return QLocale(language.language(), QLocale().territory());
    }
    if (parts.size() == 2) {
        return QLocale(parts.at(0) + QLatin1Char('_') + parts.at(1));
    }
    return QLocale(QLocale::English, QLocale::AnyTerritory);
}

} // namespace orvanta::common::localization
