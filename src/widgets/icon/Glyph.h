#pragma once

#include <QtCore/QString>

namespace orvanta::widgets::icon {

// One glyph of an icon font: its code point, the font resource that draws it,
// the description its pack gives it ("alert-circle-outline", "twk-copy") and
// its constant name in the pack ("ALERT_CIRCLE_OUTLINE").
struct Glyph
{
    QString description;
    QString constantName;
    char32_t code = 0;
    QString fontResource;

    bool operator==(const Glyph&) const = default;
};

} // namespace orvanta::widgets::icon
