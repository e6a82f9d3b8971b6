#pragma once

#include <QtGui/QIcon>

namespace orvanta::gui::util {

// Icons of the main window shell by glyph name ("INTEGRITY_FAIL", "UP",
// "CLOSE", ...): the installed icon provider's answer, else a platform style
// icon of similar meaning.
class ShellIcons
{
public:
    static QIcon icon(const QString& name);
};

} // namespace orvanta::gui::util
