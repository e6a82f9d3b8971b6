/*
 * Maps the name of a look to its type and its additional sheet, and gives themes the text and hash
 * that go with their equality.
 */
#include "gui/theme/Theme.h"

#include <QtCore/QHashFunctions>

namespace orvanta::gui::theme {

Theme::Theme(const QString& name, const QString& baseFolder)
{
    if (name.isEmpty() || name.compare(QLatin1String(kBaseCss), Qt::CaseInsensitive) == 0)
        return;
    // Any spelling, such as "dark.css", is stored as "Dark.css", so that both spellings make equal
    // themes.
    if (name.compare(QLatin1String(kDarkCss), Qt::CaseInsensitive) == 0) {
        m_additionalStylesheet = StyleSheet::create(QString::fromLatin1(kDarkCss), baseFolder);
        if (m_additionalStylesheet) {
            m_type = Type::EMBEDDED;
            m_name = QString::fromLatin1(kDarkCss);
        }
        return;
    }
    m_additionalStylesheet = StyleSheet::create(name, baseFolder);
    // When no sheet can be made, type and name keep their defaults, and the theme equals the base
    // look.
    if (m_additionalStylesheet) {
        m_type = Type::CUSTOM;
        m_name = name;
    }
}

QString Theme::typeName(Type type)
{
    switch (type) {
    case Type::DEFAULT:
        return QStringLiteral("DEFAULT");
    case Type::EMBEDDED:
        return QStringLiteral("EMBEDDED");
    case Type::CUSTOM:
        return QStringLiteral("CUSTOM");
    }
    return {};
}

QString Theme::toString() const
{
    return QStringLiteral("Theme{type=") + typeName(m_type) + QStringLiteral(", name='") + m_name
        + QStringLiteral("'}");
}

size_t qHash(const Theme& theme, size_t seed)
{
    // Must use the same two fields as operator==, or equal themes could hash differently.
    return qHashMulti(seed, int(theme.getType()), theme.getName());
}

} // namespace orvanta::gui::theme
