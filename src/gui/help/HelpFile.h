#pragma once

#include <QtCore/QString>

namespace orvanta::gui::help {

// The pages of the online help, by the part appended to the support address.
enum class HelpFile { CONTENTS };

inline QString helpFilePage(HelpFile file)
{
    switch (file) {
    case HelpFile::CONTENTS:
        break;
    }
    return QString();
}

} // namespace orvanta::gui::help
