#pragma once

#include <QtCore/QLocale>
#include <QtCore/QString>

namespace orvanta::common::localization {

// The languages offered for the user interface.
enum class Language { ENGLISH };

class LanguageInfo
{
public:
    static QString displayName(Language language);
    // The stored identifier ("en"), compared without regard to case.
    static QString id(Language language);
    // The language whose identifier equals the text without regard to case.
    static std::optional<Language> fromId(const QString& id);
    // One part of the identifier: that language with the default locale's
    // country; two parts ("xx_YY"): language and country; else plain English.
    static QLocale convertToSupportedLocale(Language language);
    static QLocale localeForId(const QString& id);
};

} // namespace orvanta::common::localization
