#pragma once

#include "gui/theme/StyleSheet.h"

#include <QtCore/QString>
#include <memory>

namespace orvanta::gui::theme {

// The user's look: the base sheet alone (DEFAULT, name ""), the built-in dark
// sheet on top of it (EMBEDDED, name "Dark.css") or a sheet from a file on top
// of it (CUSTOM, the name as given). The name is what the preference
// "fxTheme" stores. Equal when type and name are equal.
class Theme
{
public:
    enum class Type { DEFAULT, EMBEDDED, CUSTOM };

    static constexpr const char* kBaseCss = "Base.css";
    static constexpr const char* kDarkCss = "Dark.css";

    // A relative file name is resolved against baseFolder (the working
    // folder when empty).
    explicit Theme(const QString& name, const QString& baseFolder = {});

    Type getType() const { return m_type; }
    const QString& getName() const { return m_name; }
    const std::shared_ptr<StyleSheet>& getAdditionalStylesheet() const { return m_additionalStylesheet; }

    bool operator==(const Theme& other) const { return m_type == other.m_type && m_name == other.m_name; }
    // "Theme{type=EMBEDDED, name='Dark.css'}"
    QString toString() const;
    static QString typeName(Type type);

private:
    Type m_type = Type::DEFAULT;
    QString m_name;
    std::shared_ptr<StyleSheet> m_additionalStylesheet;
};

size_t qHash(const Theme& theme, size_t seed = 0);

} // namespace orvanta::gui::theme
