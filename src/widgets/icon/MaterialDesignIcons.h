#pragma once

#include "widgets/icon/Glyph.h"

#include <QtCore/QList>
#include <QtCore/QStringView>
#include <cstddef>
#include <optional>

namespace orvanta::widgets::icon {

// Material Design Icons 5.8.55: the font resource and the table of its glyph
// names (generated from the npm package by scripts/generate-mdi-table).
class MaterialDesignIcons
{
public:
    struct Entry
    {
        const char* name;
        char32_t code;
    };

    static QString fontResource();
    static std::optional<char32_t> codePoint(QStringView name);
    // The glyph of the name ("alert-circle-outline"), or none.
    static std::optional<Glyph> find(QStringView name);
    // The glyph of the name; throws std::invalid_argument when there is none.
    static Glyph glyph(QStringView name);
    // Every glyph, sorted by name.
    static QList<Glyph> glyphs();
    // "alert-circle-outline" -> "ALERT_CIRCLE_OUTLINE".
    static QString constantName(QStringView name);

private:
    static const Entry s_table[];
    static const std::size_t s_tableSize;
};

} // namespace orvanta::widgets::icon
