#pragma once

namespace orvanta::preferences {
class OrvantaPreferences;
}

namespace orvanta::migrations {

// The changes of stored preferences between versions, run once at start
// after the preferences are loaded. No stored key needs a change yet: the
// run only makes sure that the preferences node can be reached.
class PreferencesMigrations
{
public:
    static void runMigrations(preferences::OrvantaPreferences& preferences);
};

} // namespace orvanta::migrations
