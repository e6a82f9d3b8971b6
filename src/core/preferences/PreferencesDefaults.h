#pragma once

#include "common/localization/Language.h"
#include "preferences/PreferencesEnvironment.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QVariant>

namespace orvanta::preferences {

// The default of every key the settings store knows, typed as the key is
// read (text, boolean, integer or double). A few defaults follow the machine
// (home folder, user name, Windows) and the language in effect.
class PreferencesDefaults
{
public:
    static QHash<QString, QVariant> table(
        const PreferencesEnvironment& environment, common::localization::Language language);
};

} // namespace orvanta::preferences
