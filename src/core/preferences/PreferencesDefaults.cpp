/*
 * Builds the table of default values by key, from fixed literals plus the few values taken from
 * the environment and the language passed in. It keeps no state of its own, so two calls with the
 * same input and the same active translation give equal tables. The environment has to be filled
 * beforehand, because its home, SSL directory, user name and Windows flag are copied as they are
 * at the time of the call.
 */
#include "preferences/PreferencesDefaults.h"

#include "common/localization/Localization.h"
#include "preferences/OrvantaPreferences.h"

#include <QtCore/QDir>

namespace orvanta::preferences {

QHash<QString, QVariant> PreferencesDefaults::table(
    const PreferencesEnvironment& environment, common::localization::Language language)
{
    using P = OrvantaPreferences;
    // The C++ type of each literal matters as much as its value: PreferencesExchange reads the
    // type of a key's default to decide which imported texts it accepts. A second insert under the
    // same key would silently replace the first.
    QHash<QString, QVariant> d;
    const QString home = environment.homeDirectory;
    // On Windows the key gets no entry at all, which is not the same as an entry with an empty
    // text: a lookup there finds no default.
    if (!environment.windows)
        d.insert(QStringLiteral("fontFamily"), QStringLiteral("SansSerif"));
    d.insert(QStringLiteral("pushToApplication"), QStringLiteral("TeXstudio"));
    d.insert(P::RECENT_DATABASES, QString());
    d.insert(QStringLiteral("autoResizeMode"), false);
    d.insert(QStringLiteral("entryEditorHeightFX"), 0.65);
    d.insert(P::KAFKA_REQUEST_TIMEOUT, 4000);
    d.insert(P::KAFKA_API_TIMEOUT, 14000);
    d.insert(P::KAFKA_POLL_TIMEOUT_MS, 1000);
    d.insert(P::KAFKA_MAX_PAGE_SIZE, 100);
    d.insert(P::KAFKA_DEFAULT_PAGE_SIZE, 500);
    d.insert(P::SCHEMA_REG_CONNECT_TIMEOUT, 1500);
    d.insert(P::SCHEMA_REG_READ_TIMEOUT, 4000);
    d.insert(P::USE_PROXY, false);
    d.insert(P::PROXY_HOSTNAME, QString());
    // The port is text here, unlike remoteServerPort below, which is an integer. An import
    // therefore checks that one against 1 to 65535 but applies no number check to this one.
    d.insert(P::PROXY_PORT, QStringLiteral("80"));
    d.insert(P::USE_PROXY_AUTHENTICATION, false);
    d.insert(P::PROXY_USERNAME, QString());
    d.insert(P::PROXY_PASSWORD, QString());
    d.insert(P::PERSIST_PASSWORD, false);
    // Only the path is put together; nothing is created or opened here.
    d.insert(P::TRUSTSTORE_PATH, QDir(environment.sslDirectory).filePath(QStringLiteral("ve_truststore.jks")));
    d.insert(P::ACCEPT_NON_TRUSTED_CERTS, false);
    // Position and size are doubles, hence the decimal point. With a plain 100 the default would
    // be an integer, and an imported "100.5" would be refused.
    d.insert(P::MAIN_WINDOW_POS_X, 100.0);
    d.insert(P::MAIN_WINDOW_POS_Y, 100.0);
    d.insert(P::MAIN_WINDOW_SIZE_X, 1366.0);
    d.insert(P::MAIN_WINDOW_SIZE_Y, 768.0);
    d.insert(P::WINDOW_MAXIMISED, false);
    d.insert(P::WINDOW_FULLSCREEN, false);
    // The default follows the language argument, so the caller decides which language counts as
    // the unchanged one.
    d.insert(P::LANGUAGE, common::localization::LanguageInfo::id(language));
    d.insert(QStringLiteral("newline"), QStringLiteral("\n"));
    d.insert(P::SIDE_PANE_COMPONENT_NAMES, QString());
    d.insert(P::SIDE_PANE_COMPONENT_PREFERRED_POSITIONS, QString());
    // Eleven widths in one text, separated by semicolons. To the type check of an import this is
    // plain text, so neither the count nor the numbers are checked there.
    d.insert(QStringLiteral("mainTableColumnWidths"), QStringLiteral("28;28;28;75;300;470;60;130;50;50;50"));
    d.insert(P::WORKING_DIRECTORY, home);
    d.insert(P::LAST_FILE_WORKING_DIRECTORY, home);
    d.insert(P::PREFS_EXPORT_PATH, home);
    d.insert(QStringLiteral("autoOpenForm"), true);
    d.insert(P::OPEN_LAST_EDITED, true);
    d.insert(P::LAST_EDITED, QString());
    d.insert(P::LAST_FOCUSED, QString());
    d.insert(P::DEFAULT_OWNER, environment.userName);
    d.insert(P::MEMORY_STICK_MODE, false);
    d.insert(P::SHOW_ADVANCED_HINTS, true);
    d.insert(QStringLiteral("showRecommendations"), true);
    d.insert(QStringLiteral("acceptRecommendations"), false);
    d.insert(QStringLiteral("showLatexCitations"), true);
    d.insert(QStringLiteral("sendLanguageData"), false);
    d.insert(QStringLiteral("sendOSData"), false);
    d.insert(QStringLiteral("sendTimezoneData"), false);
    d.insert(QStringLiteral("validateInEntryEditor"), true);
    d.insert(P::CITE_COMMAND, QStringLiteral("\\cite"));
    d.insert(P::SIDE_PANE_WIDTH, 0.15);
    d.insert(P::MAIN_FONT_SIZE, 9);
    d.insert(P::OVERRIDE_DEFAULT_FONT_SIZE, false);
    d.insert(QStringLiteral("displayGroupCount"), true);
    d.insert(QStringLiteral("defaultEncoding"), QStringLiteral("UTF-8"));
    // Translated at the moment the table is built, through Localization and not through the
    // language argument. The translation has to be in effect before the call, and a later change
    // of language does not alter a table already returned.
    d.insert(P::EMAIL_SUBJECT, common::localization::Localization::lang(QStringLiteral("References")));
    d.insert(P::OPEN_FOLDERS_OF_ATTACHED_FILES, false);
    d.insert(P::GROUP_SIDEPANE_VISIBLE, true);
    d.insert(P::KAFKA_CLUSTERS_SIDEPANE_VISIBLE, true);
    d.insert(QStringLiteral("generateKeysBeforeSaving"), false);
    d.insert(QStringLiteral("useRemoteServer"), true);
    d.insert(QStringLiteral("remoteServerPort"), 6050);
    d.insert(P::IMPORT_FILE_NAME_PATTERN, QStringLiteral("[bibtexkey] - [title]"));
    d.insert(P::IMPORT_FILE_DIR_PATTERN, QString());
    d.insert(QStringLiteral("autolinkExactKeyOnly"), false);
    d.insert(QStringLiteral("autoLinkFilesEnabled"), true);
    d.insert(QStringLiteral("localAutoSave"), false);
    d.insert(QStringLiteral("allowIntegerEditionBibtex"), false);
    d.insert(QStringLiteral("keyGenFirstLetterA"), true);
    d.insert(QStringLiteral("keyGenAlwaysAddLetter"), false);
    d.insert(QStringLiteral("AskAutoNamingPDFsAgain"), true);
    d.insert(QStringLiteral("CleanUpFormattersEnabled"), false);
    d.insert(QStringLiteral("regExpSearchExpression"), QStringLiteral("**/.*[citationkey].*\\\\.[extension]"));
    d.insert(QStringLiteral("useRegExpSearch"), false);
    d.insert(P::USE_DEFAULT_CONSOLE_APPLICATION, true);
    d.insert(P::USE_DEFAULT_FILE_BROWSER_APPLICATION, true);
    // Both branches enter the same two keys, so they have a text default on each platform. The
    // quotes around %DIR are part of the stored text, and the placeholder is not replaced here.
    if (environment.windows) {
        d.insert(P::CONSOLE_COMMAND, QStringLiteral("C:\\Program Files\\ConEmu\\ConEmu64.exe /single /dir \"%DIR\""));
        d.insert(P::FILE_BROWSER_COMMAND, QStringLiteral("explorer.exe /select, \"%DIR\""));
    } else {
        d.insert(P::CONSOLE_COMMAND, QString());
        d.insert(P::FILE_BROWSER_COMMAND, QString());
    }
    d.insert(P::VERSION_IGNORE_UPDATE, QString());
    d.insert(P::VERSION_CHECK, true);
    d.insert(P::FX_THEME, QStringLiteral("Dark.css"));
    return d;
}

} // namespace orvanta::preferences
