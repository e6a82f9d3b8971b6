#pragma once

#include "common/localization/Language.h"
#include "common/localization/LocalizationBundle.h"

#include <QtCore/QByteArray>
#include <QtCore/QLocale>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <concepts>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace orvanta::common::localization {

namespace detail {

// Text forms of the values given to Localization::lang. An absent value is a
// programming error.
inline QString toText(const QString& value)
{
    if (value.isNull()) {
        throw std::invalid_argument("Localization value is absent");
    }
    return value;
}
inline QString toText(QStringView value)
{
    return value.toString();
}
inline QString toText(QLatin1StringView value)
{
    return QString(value);
}
inline QString toText(const char* value)
{
    if (value == nullptr) {
        throw std::invalid_argument("Localization value is absent");
    }
    return QString::fromUtf8(value);
}
inline QString toText(const std::string& value)
{
    return QString::fromStdString(value);
}
inline QString toText(std::string_view value)
{
    return QString::fromUtf8(value.data(), qsizetype(value.size()));
}
inline QString toText(const QByteArray& value)
{
    return QString::fromUtf8(value);
}
inline QString toText(QChar value)
{
    return QString(value);
}
inline QString toText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}
template <std::integral T>
requires(!std::same_as<T, bool> && !std::same_as<T, char>) QString toText(T value)
{
    return QString::number(value);
}
inline QString toText(char value)
{
    return QString(QChar::fromLatin1(value));
}
template <std::floating_point T> QString toText(T value)
{
    return QString::number(double(value), 'g', QLocale::FloatingPointShortest);
}
template <typename T> QString toText(const std::optional<T>& value)
{
    if (!value) {
        throw std::invalid_argument("Localization value is absent");
    }
    return toText(*value);
}

} // namespace detail

// The one lookup of user texts: the English text is the key into the merged
// catalogs; "%0" to "%9" are replaced by the values in order.
class Localization
{
public:
    static constexpr int kMaxParameters = 10;

    template <typename... Args> static QString lang(const QString& text, const Args&... values)
    {
        return langList(text, QStringList { detail::toText(values)... });
    }

    // The same with values already in text form. More than ten values fail with
    // std::invalid_argument "Translations can only have at most 10 parameters".
    static QString langList(const QString& text, const QStringList& values);

    // Makes the language current and loads its catalogs (nothing happens when
    // it is current already and its locale is the process default).
    static void setLanguage(Language language);

    // The current merged catalog; English is made current when none is.
    static std::shared_ptr<const LocalizationBundle> bundle();
    static std::optional<QLocale> currentLocale();

    // Replaces "%i" for i from 0 in order by the values, literally.
    static QString replacePlaceholders(QString text, const QStringList& values);

    // Base resource names of the two catalogs ("<base>_en.properties" and so on).
    static QString commonCatalogBase();
    static QString applicationCatalogBase();
    // For tests: other catalog bases; forgets the current bundle.
    static void setCatalogBases(const QString& common, const QString& application);
    // How often catalogs were loaded in this process.
    static int catalogLoadCount();
};

// The locator the view loader asks for the merged catalog.
class LocalizationLocator
{
public:
    LocalizationLocator() = default;
    std::shared_ptr<const LocalizationBundle> getResourceBundle(const QString& name = {}) const;
};

} // namespace orvanta::common::localization
