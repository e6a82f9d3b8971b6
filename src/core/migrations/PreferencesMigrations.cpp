/*
 * Asks whether the preferences node can be reached and logs a warning with its path if not; the
 * caller gets a normal return either way.
 */
#include "migrations/PreferencesMigrations.h"

#include "common/logging/Logger.h"
#include "preferences/OrvantaPreferences.h"

namespace orvanta::migrations {

void PreferencesMigrations::runMigrations(preferences::OrvantaPreferences& preferences)
{
    auto log = common::logging::logger("PreferencesMigrations");
    if (!preferences.isReachable())
        log->warn("The preferences node {} cannot be reached; no migration is run",
            preferences::OrvantaPreferences::kNodePath);
}

} // namespace orvanta::migrations
