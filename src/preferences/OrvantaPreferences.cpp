/*
 * Keeps the program's settings as text in one QSettings store and serves them back with types,
 * falling back to a table of defaults. The typed getters go through storedValue and the putters
 * through put; both hold m_mutex, since QSettings keeps a current group that recursive walks
 * change. Preference group objects are built on first request from those getters, and their change
 * signals are then wired to the putters, so editing a group writes to the store. The other
 * direction, from store to groups already built, needs reloadGroups. XML export and import copy
 * the store to and from a node tree, and an import is checked in full before anything is stored.
 * The proxy password goes to a keyring instead of the store.
 */
#include "preferences/OrvantaPreferences.h"

#include "common/exception/VeFxException.h"
#include "common/localization/Localization.h"
#include "common/logging/Logger.h"
#include "common/preferences/ExternalApplicationsPreferences.h"
#include "common/preferences/FilePreferences.h"
#include "common/preferences/PreferenceLimits.h"
#include "common/preferences/ProxyPreferences.h"
#include "common/preferences/SSLPreferences.h"
#include "logic/shared/security/password/Password.h"
#include "preferences/FileHistory.h"
#include "preferences/GuiPreferences.h"
#include "preferences/InternalPreferences.h"
#include "preferences/KafkaPreferences.h"
#include "preferences/Keyring.h"
#include "preferences/PreferencesXml.h"
#include "preferences/SidePanePreferences.h"
#include "preferences/WorkspacePreferences.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtCore/QMutexLocker>
#include <QtCore/QSaveFile>
#include <QtCore/QSet>
#include <QtCore/QSettings>
#include <cmath>
#include <limits>

namespace orvanta::preferences {

namespace {

// Truth values are stored as these words; reading compares them without regard to case.
const QString kTrue = QStringLiteral("true");
const QString kFalse = QStringLiteral("false");

// Function-local statics are built at their first use, so the slot exists however early
// getInstance is called during start-up.
std::unique_ptr<OrvantaPreferences>& instanceSlot()
{
    static std::unique_ptr<OrvantaPreferences> instance;
    return instance;
}

std::mutex& instanceMutex()
{
    static std::mutex mutex;
    return mutex;
}

// An empty settingsFile selects the platform's own per-user store; a given path selects an INI
// file there, which keeps a run apart from the user's real settings.
std::unique_ptr<QSettings> openSettings(const PreferencesEnvironment& environment)
{
    if (environment.settingsFile.isEmpty())
        return std::make_unique<QSettings>(
            QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("com.velmorin"), QStringLiteral("orvanta"));
    return std::make_unique<QSettings>(environment.settingsFile, QSettings::IniFormat);
}

// The text of a stored value. Hand-edited INI files may hold a value that
// QSettings reads as a list; it is joined back as it was written.
QString variantToText(const QVariant& value)
{
    // QSettings splits an unquoted INI value at its commas: the value a, b arrives as the list of
    // "a" and "b" and leaves here as the one text "a, b". A plain toString on such a list would
    // give an empty text.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

bool isBlank(const QString& text)
{
    return text.trimmed().isEmpty();
}

// True when the path exists and is writable, or else its folder is.
bool isPathWriteable(const QString& path)
{
    // A file that exists but is read-only still counts as writable when its folder is, because the
    // folder is asked next. If the path is itself a folder, that folder is asked instead of its
    // parent.
    const QFileInfo info(path);
    if (info.exists() && info.isWritable()) {
        log()->debug("File {} is writable", path);
        return true;
    }
    const QFileInfo folder(info.isDir() ? path : info.absolutePath());
    if (folder.isDir() && folder.isWritable()) {
        log()->debug("Directory {} is writable", folder.absoluteFilePath());
        return true;
    }
    log()->debug("Directory {} is not writable", folder.absoluteFilePath());
    return false;
}

} // namespace

OrvantaPreferences::OrvantaPreferences(PreferencesEnvironment environment)
    : m_environment(std::move(environment))
{
    // The store has to be open before enterDefaults, which already reads the stored language
    // through getLanguage.
    m_settings = openSettings(m_environment);
    // The defaults name the keys that the portable file's import may take.
    enterDefaults();
    const QString xmlPath = getPrefsXmlPath();
    if (isMemoryStickModeAllowed()) {
        // The portable file is imported whenever it exists, whatever the stored mode says.
        // deletePortableFile therefore has to remove it when the mode is switched off, or its
        // values would come back at the next start.
        if (QFileInfo::exists(xmlPath)) {
            try {
                // Imported values replace stored ones of the same key. No group object exists yet
                // at this point, so no reloadGroups is needed after it. A failure is only logged,
                // and the start goes on with the values in the store.
                importPreferences(xmlPath);
            } catch (const std::exception&) {
                log()->warn("Could not import preferences from {}: {}", kPrefsXmlName,
                    common::exception::ExceptionText::details(std::current_exception()));
            }
        }
    } else {
        log()->warn("{} is not writable; skipping and setting memory stick mode to false", xmlPath);
        // Written straight to the store, as no other thread can hold this object while it is being
        // constructed.
        m_settings->setValue(MEMORY_STICK_MODE, kFalse);
    }
    // Only a stored language counts here: the defaults are entered again, so
    // that the language's default follows the stored one.
    common::localization::Localization::setLanguage(getLanguage());
    // The second pass also renews the defaults that were made with the language in force at the
    // first pass, such as the translated EMAIL_SUBJECT. insert replaces the earlier entry of a
    // key, so repeating it leaves no duplicates.
    enterDefaults();
}

// Writes pending changes to the settings store only. The portable XML file is written by flush, so
// a caller that needs it up to date has to call flush before the object goes.
OrvantaPreferences::~OrvantaPreferences()
{
    m_settings->sync();
}

// The environment counts only in the call that creates the instance; later calls get the existing
// object and their argument is ignored. The constructor runs while the non-recursive std::mutex is
// held, so nothing it calls may ask for getInstance, or the thread would block on itself.
OrvantaPreferences& OrvantaPreferences::getInstance(const PreferencesEnvironment& environment)
{
    std::lock_guard lock(instanceMutex());
    auto& slot = instanceSlot();
    if (!slot)
        slot = std::make_unique<OrvantaPreferences>(environment);
    return *slot;
}

// References handed out by getInstance, and by the group getters of that instance, dangle after
// this call. The destructor runs under the instance mutex and so must not call getInstance. A
// later getInstance builds a new object from its own argument.
void OrvantaPreferences::destroyInstance()
{
    std::lock_guard lock(instanceMutex());
    instanceSlot().reset();
}

// The table does three jobs: it gives the fallback value, its keys are the ones an import may
// take, and the type of each QVariant decides how stored text is parsed and checked. Changing the
// type of an entry changes all of these for its key.
void OrvantaPreferences::enterDefaults()
{
    auto& d = m_defaults;
    const QString home = m_environment.homeDirectory;
    if (!m_environment.windows)
        d.insert(QStringLiteral("fontFamily"), QStringLiteral("SansSerif"));
    d.insert(QStringLiteral("pushToApplication"), QStringLiteral("TeXstudio"));
    // An empty text is still a default of string type, so get returns an empty text for this key
    // and not nullopt.
    d.insert(RECENT_DATABASES, QString());
    d.insert(QStringLiteral("autoResizeMode"), false);
    d.insert(QStringLiteral("entryEditorHeightFX"), 0.65);
    d.insert(KAFKA_REQUEST_TIMEOUT, 4000);
    d.insert(KAFKA_API_TIMEOUT, 14000);
    d.insert(KAFKA_POLL_TIMEOUT_MS, 1000);
    d.insert(KAFKA_MAX_PAGE_SIZE, 100);
    d.insert(KAFKA_DEFAULT_PAGE_SIZE, 500);
    d.insert(SCHEMA_REG_CONNECT_TIMEOUT, 1500);
    d.insert(SCHEMA_REG_READ_TIMEOUT, 4000);
    d.insert(USE_PROXY, false);
    d.insert(PROXY_HOSTNAME, QString());
    // The port is held as text: get can return it, and an import does not check it as an integer.
    d.insert(PROXY_PORT, QStringLiteral("80"));
    d.insert(USE_PROXY_AUTHENTICATION, false);
    d.insert(PROXY_USERNAME, QString());
    d.insert(PROXY_PASSWORD, QString());
    d.insert(PERSIST_PASSWORD, false);
    d.insert(TRUSTSTORE_PATH, QDir(m_environment.sslDirectory).filePath(QStringLiteral("ve_truststore.jks")));
    d.insert(ACCEPT_NON_TRUSTED_CERTS, false);
    // The decimal point matters. With the integer 100 as default, typedValue would fail to read a
    // stored "100.5" as an int and would show 100, and an import would refuse the value.
    d.insert(MAIN_WINDOW_POS_X, 100.0);
    d.insert(MAIN_WINDOW_POS_Y, 100.0);
    d.insert(MAIN_WINDOW_SIZE_X, 1366.0);
    d.insert(MAIN_WINDOW_SIZE_Y, 768.0);
    d.insert(WINDOW_MAXIMISED, false);
    d.insert(WINDOW_FULLSCREEN, false);
    // getLanguage looks at the stored value, then at the default entered by an earlier pass, and
    // ends at English, so in the first pass with nothing stored this enters English.
    d.insert(LANGUAGE, common::localization::LanguageInfo::id(getLanguage()));
    d.insert(QStringLiteral("newline"), QStringLiteral("\n"));
    d.insert(SIDE_PANE_COMPONENT_NAMES, QString());
    d.insert(SIDE_PANE_COMPONENT_PREFERRED_POSITIONS, QString());
    d.insert(QStringLiteral("mainTableColumnWidths"), QStringLiteral("28;28;28;75;300;470;60;130;50;50;50"));
    d.insert(WORKING_DIRECTORY, home);
    d.insert(LAST_FILE_WORKING_DIRECTORY, home);
    d.insert(PREFS_EXPORT_PATH, home);
    d.insert(QStringLiteral("autoOpenForm"), true);
    d.insert(OPEN_LAST_EDITED, true);
    d.insert(LAST_EDITED, QString());
    d.insert(LAST_FOCUSED, QString());
    // This default follows the environment's user, so it differs between users even though nothing
    // is stored.
    d.insert(DEFAULT_OWNER, m_environment.userName);
    d.insert(MEMORY_STICK_MODE, false);
    d.insert(SHOW_ADVANCED_HINTS, true);
    d.insert(QStringLiteral("showRecommendations"), true);
    d.insert(QStringLiteral("acceptRecommendations"), false);
    d.insert(QStringLiteral("showLatexCitations"), true);
    d.insert(QStringLiteral("sendLanguageData"), false);
    d.insert(QStringLiteral("sendOSData"), false);
    d.insert(QStringLiteral("sendTimezoneData"), false);
    d.insert(QStringLiteral("validateInEntryEditor"), true);
    d.insert(CITE_COMMAND, QStringLiteral("\\cite"));
    d.insert(SIDE_PANE_WIDTH, 0.15);
    d.insert(MAIN_FONT_SIZE, 9);
    d.insert(OVERRIDE_DEFAULT_FONT_SIZE, false);
    d.insert(QStringLiteral("displayGroupCount"), true);
    d.insert(QStringLiteral("defaultEncoding"), QStringLiteral("UTF-8"));
    d.insert(EMAIL_SUBJECT, common::localization::Localization::lang(QStringLiteral("References")));
    d.insert(OPEN_FOLDERS_OF_ATTACHED_FILES, false);
    d.insert(GROUP_SIDEPANE_VISIBLE, true);
    d.insert(KAFKA_CLUSTERS_SIDEPANE_VISIBLE, true);
    d.insert(QStringLiteral("generateKeysBeforeSaving"), false);
    d.insert(QStringLiteral("useRemoteServer"), true);
    d.insert(QStringLiteral("remoteServerPort"), 6050);
    d.insert(IMPORT_FILE_NAME_PATTERN, QStringLiteral("[bibtexkey] - [title]"));
    d.insert(IMPORT_FILE_DIR_PATTERN, QString());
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
    d.insert(USE_DEFAULT_CONSOLE_APPLICATION, true);
    d.insert(USE_DEFAULT_FILE_BROWSER_APPLICATION, true);
    // Both branches enter the two command keys, so that they are known to the import on every
    // platform; only the values differ.
    if (m_environment.windows) {
        d.insert(CONSOLE_COMMAND, QStringLiteral("C:\\Program Files\\ConEmu\\ConEmu64.exe /single /dir \"%DIR\""));
        d.insert(FILE_BROWSER_COMMAND, QStringLiteral("explorer.exe /select, \"%DIR\""));
    } else {
        d.insert(CONSOLE_COMMAND, QString());
        d.insert(FILE_BROWSER_COMMAND, QString());
    }
    d.insert(VERSION_IGNORE_UPDATE, QString());
    d.insert(VERSION_CHECK, true);
    d.insert(FX_THEME, QStringLiteral("Dark.css"));
}

// --- checks -----------------------------------------------------------------

void OrvantaPreferences::checkKey(const QString& key)
{
    // Shared by put and by the import, so that a key which could not be written by one cannot
    // enter through the other. Each refusal is a std::invalid_argument.
    if (key.isEmpty())
        throw std::invalid_argument("Preference key is empty");
    // The length is counted in UTF-16 units, as QString::size does; a character outside the basic
    // plane counts as two.
    if (key.size() > kMaxKeyLength)
        throw std::invalid_argument(QStringLiteral("Preference key is longer than %1 characters: %2")
                                        .arg(kMaxKeyLength)
                                        .arg(key)
                                        .toStdString());
    if (key.contains(QChar(0)))
        throw std::invalid_argument("Preference key contains the character with code 0");
    // QSettings reads both slashes as separators of nested groups.
    if (key.contains(u'/') || key.contains(u'\\'))
        throw std::invalid_argument(
            QStringLiteral("Preference key must not contain \"/\" or \"\\\": %1").arg(key).toStdString());
}

void OrvantaPreferences::checkValue(const QString& value)
{
    common::preferences::PreferenceLimits::checkValue(value);
}

// --- reads ------------------------------------------------------------------

std::optional<QString> OrvantaPreferences::storedValue(const QString& key) const
{
    // Returns nullopt for a key with no stored value, which lets the callers tell "not stored"
    // from "stored as empty text". The lock covers both the test and the read, so the key cannot
    // vanish between them.
    QMutexLocker lock(&m_mutex);
    if (key.isEmpty() || !m_settings->contains(key))
        return std::nullopt;
    return variantToText(m_settings->value(key));
}

// Tells whether a value is stored; a key that only has a default gives false.
bool OrvantaPreferences::hasKey(const QString& key) const
{
    return storedValue(key).has_value();
}

std::optional<QString> OrvantaPreferences::get(const QString& key) const
{
    // The stored text wins even when it is empty.
    if (auto stored = storedValue(key))
        return stored;
    const auto it = m_defaults.constFind(key);
    // Only a default of string type is returned as text. For a key with a bool, int or double
    // default and nothing stored, the answer is nullopt, so such keys are to be read with the
    // getter of their type.
    if (it != m_defaults.constEnd() && it->typeId() == QMetaType::QString)
        return it->toString();
    return std::nullopt;
}

// A key without a default gives false here, and 0 in the two numeric versions below, as value()
// then returns an invalid QVariant.
bool OrvantaPreferences::getBooleanDefault(const QString& key) const
{
    return m_defaults.value(key).toBool();
}

int OrvantaPreferences::getIntDefault(const QString& key) const
{
    return m_defaults.value(key).toInt();
}

double OrvantaPreferences::getDoubleDefault(const QString& key) const
{
    return m_defaults.value(key).toDouble();
}

bool OrvantaPreferences::getBoolean(const QString& key) const
{
    if (const auto stored = storedValue(key)) {
        // "TRUE" and "true" both count, but any other text, "1" or "yes" for instance, is treated
        // as if nothing were stored and leads to the default.
        if (stored->compare(kTrue, Qt::CaseInsensitive) == 0)
            return true;
        if (stored->compare(kFalse, Qt::CaseInsensitive) == 0)
            return false;
    }
    return getBooleanDefault(key);
}

int OrvantaPreferences::getInt(const QString& key) const
{
    if (const auto stored = storedValue(key)) {
        bool ok = false;
        // Text that is not a whole number in the range of int clears ok, so a stored "12.5" or
        // "3000000000" yields the default and not a truncated number.
        const int value = stored->toInt(&ok);
        if (ok)
            return value;
    }
    return getIntDefault(key);
}

double OrvantaPreferences::getDouble(const QString& key) const
{
    if (const auto stored = storedValue(key)) {
        bool ok = false;
        const double value = stored->trimmed().toDouble(&ok);
        if (ok)
            return value;
    }
    return getDoubleDefault(key);
}

QStringList OrvantaPreferences::getStringList(const QString& key) const
{
    // A missing value and a blank one both give an empty list.
    return convertStringToList(get(key).value_or(QString()));
}

QString OrvantaPreferences::getPath(const QString& key, const QString& fallback) const
{
    const QString text = get(key).value_or(QString());
    // A path of spaces only counts as unset. A path that is returned keeps the spaces around it,
    // since trimming serves only the test.
    return isBlank(text) ? fallback : text;
}

common::localization::Language OrvantaPreferences::getLanguage() const
{
    using common::localization::LanguageInfo;
    // A missing or unknown language id ends at English, so callers get a usable language in each
    // case.
    return LanguageInfo::fromId(get(LANGUAGE).value_or(QString())).value_or(common::localization::Language::ENGLISH);
}

// --- writes -----------------------------------------------------------------

void OrvantaPreferences::put(const QString& key, const QString& value)
{
    // Both checks throw before the lock is taken and before the store is touched, so a refused put
    // leaves the old value in place.
    checkKey(key);
    checkValue(value);
    QMutexLocker lock(&m_mutex);
    // setValue only changes QSettings' copy in memory; a failure to write the file shows up later,
    // in the status that flush reads after sync.
    m_settings->setValue(key, value);
}

void OrvantaPreferences::putBoolean(const QString& key, bool value)
{
    put(key, value ? kTrue : kFalse);
}

void OrvantaPreferences::putInt(const QString& key, int value)
{
    put(key, QString::number(value));
}

void OrvantaPreferences::putDouble(const QString& key, double value)
{
    put(key, doubleToText(value));
}

// No list and an empty list differ: nullopt removes the key, so that its default applies again,
// while an empty list stores an empty text that hides the default.
void OrvantaPreferences::putStringList(const QString& key, const std::optional<QStringList>& list)
{
    if (!list) {
        remove(key);
        return;
    }
    put(key, convertListToString(*list));
}

void OrvantaPreferences::remove(const QString& key)
{
    // QSettings::remove with an empty key deletes everything in the current group, which here
    // would be the whole store.
    if (key.isEmpty())
        return;
    QMutexLocker lock(&m_mutex);
    m_settings->remove(key);
}

// Gives the shortest text that reads back as the same double, marked as a decimal: 0.65 stays
// "0.65" and 1366 becomes "1366.0". Texts with an exponent are left alone, and the finite test
// keeps ".0" off infinity and NaN.
QString OrvantaPreferences::doubleToText(double value)
{
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    if (std::isfinite(value) && !text.contains(u'.') && !text.contains(u'e'))
        text += QStringLiteral(".0");
    return text;
}

// --- list encoding ----------------------------------------------------------

QString OrvantaPreferences::convertListToString(const QStringList& list)
{
    // Items are joined with the delimiter after each delimiter and each escape character inside
    // them has been preceded by an escape. Writing D for the delimiter and E for the escape, the
    // items "aDb" and "c" become "aEDbDc".
    QStringList escaped;
    escaped.reserve(list.size());
    for (const QString& item : list) {
        QString out;
        out.reserve(item.size());
        for (const QChar c : item) {
            // The escape character has to be escaped as well: an item ending in E would otherwise
            // turn the delimiter after it into item text and merge two items.
            if (c == kEscape || c == kListDelimiter)
                out += kEscape;
            out += c;
        }
        escaped.append(out);
    }
    return escaped.join(kListDelimiter);
}

// Undoes convertListToString by reading once from left to right, one item per pass of the outer
// loop. With D for the delimiter and E for the escape, "aEDbDc" gives "aDb" and "c", and "aDDb"
// gives "a", an empty item and "b".
QStringList OrvantaPreferences::convertStringToList(const QString& text)
{
    QStringList result;
    // Blank text, spaces included, is the empty list and not a list with one blank item.
    if (isBlank(text))
        return result;
    qsizetype pos = 0;
    const qsizetype size = text.size();
    while (true) {
        QString item;
        bool escaped = false;
        bool endedByDelimiter = false;
        while (pos < size) {
            const QChar c = text.at(pos++);
            // The first escape is only remembered; what follows decides. A second one adds a
            // literal escape character, and a delimiter after it adds a literal delimiter.
            if (c == kEscape) {
                if (escaped) {
                    item += kEscape;
                    escaped = false;
                } else {
                    escaped = true;
                }
            } else if (c == kListDelimiter) {
                if (escaped) {
                    item += kListDelimiter;
                    escaped = false;
                } else {
                    endedByDelimiter = true;
                    break;
                }
            } else {
                // An escape before an ordinary character is dropped and the character kept. One at
                // the very end of the text is dropped too, as the loop ends with nothing after it.
                item += c;
                escaped = false;
            }
        }
        // An empty item counts only when a delimiter closed it. For "aD" the first pass adds "a";
        // the second finds no text and no delimiter and ends the loop, so a trailing delimiter
        // adds no empty item.
        if (!item.isEmpty() || endedByDelimiter)
            result.append(item);
        else
            break;
        if (!endedByDelimiter)
            break;
    }
    return result;
}

// --- listing and whole-store operations -------------------------------------

QVariant OrvantaPreferences::typedValue(const QString& key, const QString& text) const
{
    // Parses a text by the type of the key's default, with the same fallbacks as the typed
    // getters. A key without a default stays text. changedBy relies on this to compare values by
    // meaning and not by spelling.
    const auto it = m_defaults.constFind(key);
    if (it == m_defaults.constEnd())
        return text;
    bool ok = false;
    switch (it->typeId()) {
    case QMetaType::Bool:
        if (text.compare(kTrue, Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(kFalse, Qt::CaseInsensitive) == 0)
            return false;
        return it->toBool();
    case QMetaType::Int: {
        // For a key whose default is the int 9, "12" gives 12 and "large" gives 9.
        const int value = text.toInt(&ok);
        return ok ? value : it->toInt();
    }
    case QMetaType::Double: {
        const double value = text.trimmed().toDouble(&ok);
        return ok ? value : it->toDouble();
    }
    default:
        return text;
    }
}

// Adds the keys of the current group and then goes down into its subgroups. It moves the current
// group of the shared QSettings, so the caller has to hold m_mutex for the whole walk.
void OrvantaPreferences::collectKeys(QSettings& settings, QMap<QString, QVariant>& into) const
{
    const QStringList keys = settings.childKeys();
    for (const QString& key : keys)
        into.insert(key, typedValue(key, variantToText(settings.value(key))));
    const QStringList groups = settings.childGroups();
    for (const QString& group : groups) {
        settings.beginGroup(group);
        collectKeys(settings, into);
        // Each beginGroup needs its endGroup; without it the following groups, and later reads
        // through the same object, would look below the wrong group.
        settings.endGroup();
    }
}

// Lists stored values only; a key that still has its default does not appear. An access error is
// logged, and whatever could be collected is returned.
QMap<QString, QVariant> OrvantaPreferences::getPreferences() const
{
    QMutexLocker lock(&m_mutex);
    QMap<QString, QVariant> result;
    collectKeys(*m_settings, result);
    if (m_settings->status() == QSettings::AccessError)
        log()->info("could not retrieve preference keys");
    return result;
}

void OrvantaPreferences::deleteKey(const QString& key)
{
    const QString trimmed = key.trimmed();
    QMutexLocker lock(&m_mutex);
    // contains also answers for a path into a group, whereas childKeys names only the keys at the
    // top level, so both must agree before anything is removed. The key is trimmed first, and an
    // empty one is reported as unknown like the rest.
    if (trimmed.isEmpty() || !m_settings->contains(trimmed) || !m_settings->childKeys().contains(trimmed))
        throw std::invalid_argument("Unknown preference key");
    m_settings->remove(trimmed);
}

void OrvantaPreferences::clear()
{
    // Comes before the keys are removed, because the truststore path is read from the SSL
    // preferences: with its key gone, a group built now would name the default path instead of the
    // one in use. It also runs before the lock, so the callback is not called with m_mutex held by
    // this function.
    clearTruststoreFromCustomCertificates();
    QMutexLocker lock(&m_mutex);
    // The mode stays: only the portable-mode switch moves the files it names.
    const QStringList keys = m_settings->childKeys();
    // keys is a copy taken beforehand, so removing entries does not disturb the loop.
    for (const QString& key : keys) {
        if (key != MEMORY_STICK_MODE)
            m_settings->remove(key);
    }
    // sync makes QSettings write now, so that the status tested next tells whether the removal
    // reached the store. The exception comes after the removal in memory and does not undo it.
    m_settings->sync();
    if (m_settings->status() != QSettings::NoError)
        throw std::runtime_error("Cannot communicate with backing store");
}

// In portable mode writes the XML file as well as the store. The two steps are independent: a
// failed export is logged and the store is still synced, and the result is false if either failed.
bool OrvantaPreferences::flush()
{
    bool written = true;
    if (getBoolean(MEMORY_STICK_MODE)) {
        try {
            // The export reads the values QSettings holds in memory, so changes that have not been
            // synced yet are in the file too.
            exportPreferences(getPrefsXmlPath());
        } catch (const std::exception&) {
            log()->warn("Could not export preferences for memory stick mode: {}",
                common::exception::ExceptionText::details(std::current_exception()));
            written = false;
        }
    }
    QMutexLocker lock(&m_mutex);
    m_settings->sync();
    if (m_settings->status() != QSettings::NoError) {
        log()->warn("Cannot communicate with backing store");
        written = false;
    }
    return written;
}

namespace {

// Copies the current group and everything below it into a tree of texts. The caller holds m_mutex,
// as the walk moves the current group. The node returned has no name of its own; the caller one
// level up fills it in.
PreferencesXml::Node readNode(QSettings& settings)
{
    PreferencesXml::Node node;
    const QStringList keys = settings.childKeys();
    for (const QString& key : keys)
        node.entries.append({ key, variantToText(settings.value(key)) });
    const QStringList groups = settings.childGroups();
    for (const QString& group : groups) {
        settings.beginGroup(group);
        PreferencesXml::Node child = readNode(settings);
        child.name = group;
        node.children.append(std::move(child));
        settings.endGroup();
    }
    return node;
}

// The ranges of the integer preferences whose use needs one; other integers
// need only be integers.
std::optional<std::pair<qint64, qint64>> integerRange(const QString& key)
{
    // These keys start at 1, so an import that sets one of them to 0 or below is refused. The
    // ranges apply to imports only: putInt does not look at them.
    static const QSet<QString> positive { OrvantaPreferences::KAFKA_REQUEST_TIMEOUT,
        OrvantaPreferences::KAFKA_API_TIMEOUT, OrvantaPreferences::KAFKA_POLL_TIMEOUT_MS,
        OrvantaPreferences::KAFKA_MAX_PAGE_SIZE, OrvantaPreferences::KAFKA_DEFAULT_PAGE_SIZE,
        OrvantaPreferences::SCHEMA_REG_CONNECT_TIMEOUT, OrvantaPreferences::SCHEMA_REG_READ_TIMEOUT,
        OrvantaPreferences::MAIN_FONT_SIZE };
    if (positive.contains(key))
        return std::make_pair(qint64(1), qint64(std::numeric_limits<int>::max()));
    if (key == QStringLiteral("remoteServerPort"))
        return std::make_pair(qint64(1), qint64(65535));
    return std::nullopt;
}

// Checks an imported value against the type of the key's default.
void checkTyped(const QString& key, const QString& value, const QVariant& fallback)
{
    // Throws in each case, so the code after a call to it is reached only for a value that passed.
    // The message names the value, the key and what was expected.
    const auto refuse = [&key, &value](const QString& what) {
        throw std::invalid_argument(
            QStringLiteral("The value \"%1\" of %2 is not %3").arg(value, key, what).toStdString());
    };
    switch (fallback.typeId()) {
    case QMetaType::Bool:
        if (value.compare(kTrue, Qt::CaseInsensitive) != 0 && value.compare(kFalse, Qt::CaseInsensitive) != 0)
            refuse(QStringLiteral("true or false"));
        break;
    case QMetaType::Int: {
        bool ok = false;
        // Read as 64 bits so that a number beyond int can be compared with the range: 3000000000
        // parses and is then refused as above 2147483647. A text that is no number clears ok and
        // gets the same message.
        const qint64 number = value.toLongLong(&ok);
        const auto range = integerRange(key).value_or(
            std::make_pair(qint64(std::numeric_limits<int>::min()), qint64(std::numeric_limits<int>::max())));
        if (!ok || number < range.first || number > range.second)
            refuse(QStringLiteral("an integer from %1 to %2").arg(range.first).arg(range.second));
        break;
    }
    case QMetaType::Double: {
        bool ok = false;
        const double number = value.trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(number))
            refuse(QStringLiteral("a number"));
        break;
    }
    // Texts have no further rule here; checkNode has already applied the general limits on values.
    default:
        break;
    }
}

// Throws at the first bad key, value or group name, anywhere in the tree. It has to run before
// writeNode, which stores without looking.
void checkNode(const PreferencesXml::Node& node)
{
    for (const auto& [key, value] : node.entries) {
        OrvantaPreferences::checkKey(key);
        OrvantaPreferences::checkValue(value);
    }
    for (const auto& child : node.children) {
        OrvantaPreferences::checkKey(child.name);
        checkNode(child);
    }
}

// Merges into the store: a key in the node replaces the stored value, and a key that is not in the
// node keeps what it has. The caller holds m_mutex.
void writeNode(QSettings& settings, const PreferencesXml::Node& node)
{
    for (const auto& [key, value] : node.entries)
        settings.setValue(key, value);
    for (const auto& child : node.children) {
        settings.beginGroup(child.name);
        writeNode(settings, child);
        settings.endGroup();
    }
}

// The node at the path below the document's user root, or null.
const PreferencesXml::Node* findNode(const PreferencesXml::Node& root, const QStringList& path)
{
    // Goes down one name at a time from the root. An empty path gives the root itself, and where
    // several children share a name the last one is taken. The result points into root and is
    // valid only as long as root is.
    const PreferencesXml::Node* current = &root;
    for (const QString& name : path) {
        const PreferencesXml::Node* next = nullptr;
        for (const auto& child : current->children) {
            if (child.name == name)
                next = &child;
        }
        if (next == nullptr)
            return nullptr;
        current = next;
    }
    return current;
}

// Throws for the first entry with a character that the export cannot write, naming its key.
// Subgroups are checked as well.
void checkWritable(const PreferencesXml::Node& node)
{
    for (const auto& [key, value] : node.entries) {
        if (common::preferences::PreferenceLimits::firstUnwritable(key) >= 0
            || common::preferences::PreferenceLimits::firstUnwritable(value) >= 0 || value.contains(QChar(0)))
            throw std::runtime_error(
                QStringLiteral("The value of %1 holds characters that cannot be exported").arg(key).toStdString());
    }
    for (const auto& child : node.children)
        checkWritable(child);
}

qsizetype countEntries(const PreferencesXml::Node& node)
{
    qsizetype count = node.entries.size();
    for (const auto& child : node.children)
        count += countEntries(child);
    return count;
}

} // namespace

// Works in stages: copy the store under the lock, check the copy, then write it out. A
// std::exception from any stage is wrapped in a VeFxException that carries the original as its
// cause.
void OrvantaPreferences::exportPreferences(const QString& path) const
{
    log()->debug("Exporting preferences {}", path);
    try {
        PreferencesXml::Node node;
        {
            QMutexLocker lock(&m_mutex);
            // Only the copy is made under the lock, so slow disk access does not hold up other
            // threads that read preferences.
            node = readNode(*m_settings);
        }
        // A value that XML cannot hold (stored by another program) would
        // leave a broken document: name it and write nothing.
        checkWritable(node);
        // QSaveFile writes to a temporary file and puts it in place of the target at commit. An
        // exception before that leaves an existing export as it was.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            throw std::runtime_error(
                QStringLiteral("Could not open %1 for writing: %2").arg(path, file.errorString()).toStdString());
        PreferencesXml::write(file, kNodePath, node);
        if (!file.commit())
            throw std::runtime_error(
                QStringLiteral("Could not write %1: %2").arg(path, file.errorString()).toStdString());
    } catch (const std::exception&) {
        throw common::exception::VeFxException(QStringLiteral("Could not export preferences"),
            common::localization::Localization::lang(QStringLiteral("Could not export preferences")),
            std::current_exception());
    }
}

// Reads and checks the file without changing the store. The PendingImport it returns can be shown
// to the user with changedBy and then handed to storeImport, with keys left out if wished.
OrvantaPreferences::PendingImport OrvantaPreferences::readImport(const QString& path) const
{
    try {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error(
                QStringLiteral("Could not open %1: %2").arg(path, file.errorString()).toStdString());
        const PreferencesXml::Node root = PreferencesXml::read(file);
        // Only this program's own node is taken; other nodes of the
        // document are left out, so an import never touches other settings.
        const QStringList nodePath = kNodePath.split(u'/', Qt::SkipEmptyParts);
        const PreferencesXml::Node* own = findNode(root, nodePath);
        // With 12 entries in the whole document and 9 in and below the program's own node, 3 are
        // reported as ignored. Without an own node all entries count as ignored, and the import
        // then fails because no known entry is left.
        const qsizetype otherEntries = countEntries(root) - (own != nullptr ? countEntries(*own) : 0);
        if (otherEntries > 0)
            log()->warn("Ignoring {} entries outside {} in {}", otherEntries, kNodePath, path);
        // Only the keys this program knows are taken: a key it does not read
        // would sit in the store for good, listed and exported again.
        PendingImport pending;
        pending.path = path;
        PreferencesXml::Node known;
        if (own != nullptr) {
            for (const auto& entry : own->entries) {
                if (isKnownKey(entry.first))
                    known.entries.append(entry);
                else
                    pending.ignored << entry.first;
            }
            // Groups inside the own node are not imported; each is listed with a slash after its
            // name, which no valid key can contain, to set it apart from an ignored key.
            for (const auto& child : own->children)
                pending.ignored << child.name + u'/';
        }
        // Fails for a file without a single known key, so that picking the wrong document gives an
        // error and not an import of nothing.
        if (known.entries.isEmpty())
            throw std::runtime_error(
                QStringLiteral("%1 holds no preferences of %2").arg(path, kNodePath).toStdString());
        if (!pending.ignored.isEmpty())
            log()->warn("Ignoring {} unknown preferences in {}: {}", pending.ignored.size(), path,
                pending.ignored.join(QStringLiteral(", ")).toStdString());
        // Everything is checked before anything is stored.
        checkNode(known);
        for (const auto& [key, value] : known.entries) {
            // The known keys without a default have no type to check against, so they pass with
            // the general limits alone.
            if (m_defaults.contains(key))
                checkTyped(key, value, m_defaults.value(key));
        }
        pending.entries = known.entries;
        return pending;
    } catch (const std::exception&) {
        throw common::exception::VeFxException(QStringLiteral("Could not import preferences"),
            common::localization::Localization::lang(QStringLiteral("Could not import preferences")),
            std::current_exception());
    }
}

// Lists the keys whose effective value the import would alter. Both sides are typed first, so
// "TRUE" against a stored "true" is no change, nor is "9" for a key that is not stored and has the
// int default 9.
QStringList OrvantaPreferences::changedBy(const PendingImport& pending) const
{
    QStringList changed;
    QMutexLocker lock(&m_mutex);
    for (const auto& [key, value] : pending.entries) {
        // A key with neither a stored value nor a default gives an invalid QVariant, which differs
        // from the imported text, so it counts as changed.
        const QVariant before = m_settings->contains(key) ? typedValue(key, variantToText(m_settings->value(key)))
                                                          : m_defaults.value(key);
        if (before != typedValue(key, value))
            changed << key;
    }
    return changed;
}

// Stores what readImport has checked; it makes no checks of its own, so entries should come from
// there. Group objects already built keep their old values until reloadGroups is called.
OrvantaPreferences::ImportResult OrvantaPreferences::storeImport(
    const PendingImport& pending, const QSet<QString>& leaveOut)
{
    ImportResult result;
    result.ignored = pending.ignored;
    PendingImport taken { pending.path, {}, {} };
    for (const auto& entry : pending.entries) {
        if (leaveOut.contains(entry.first))
            result.leftOut << entry.first;
        else
            taken.entries.append(entry);
    }
    PreferencesXml::Node node;
    node.entries = taken.entries;
    {
        // One lock covers comparison and writing, so the reported changes match what was really
        // replaced. changedBy locks m_mutex again on the same thread, which requires a recursive
        // mutex.
        QMutexLocker lock(&m_mutex);
        // Has to come before writeNode: afterwards the stored values equal the imported ones and
        // the list would be empty.
        result.changed = changedBy(taken);
        writeNode(*m_settings, node);
    }
    result.taken = taken.entries.size();
    if (!result.leftOut.isEmpty())
        log()->info("Left out of the import of {}: {}", pending.path, result.leftOut.join(QStringLiteral(", ")));
    log()->info("Imported {} preferences from {}", result.taken, pending.path);
    return result;
}

// Leaves nothing out, which is what the constructor needs for the portable file.
OrvantaPreferences::ImportResult OrvantaPreferences::importPreferences(const QString& path)
{
    return storeImport(readImport(path));
}

// Only answers the question. readImport and storeImport do not consult it, so such a key is
// imported unless the caller puts it in leaveOut; the same holds for isSecurityKey.
bool OrvantaPreferences::isBoundToThisMachine(const QString& key)
{
    static const QSet<QString> keys { MEMORY_STICK_MODE, TRUSTSTORE_PATH, DEFAULT_OWNER };
    return keys.contains(key);
}

bool OrvantaPreferences::isSecurityKey(const QString& key)
{
    // Keys that decide which certificates are accepted, which commands are started and which way
    // the network traffic goes.
    static const QSet<QString> keys { ACCEPT_NON_TRUSTED_CERTS, USE_DEFAULT_CONSOLE_APPLICATION, CONSOLE_COMMAND,
        USE_DEFAULT_FILE_BROWSER_APPLICATION, FILE_BROWSER_COMMAND, USE_PROXY, PROXY_HOSTNAME, PROXY_PORT,
        USE_PROXY_AUTHENTICATION, PERSIST_PASSWORD };
    return keys.contains(key);
}

bool OrvantaPreferences::isKnownKey(const QString& key) const
{
    // The three keys named here have no default but are still read by the program, so they must be
    // listed by hand. Another key without a default needs the same, or imports will drop it.
    return m_defaults.contains(key) || key == BIND_NAMES || key == BINDINGS || key == FILE_DIRECTORY;
}

// Answers true for a key that is not in the set, unknown ones included. A key may be added to the
// set only if reloadGroups passes it on.
bool OrvantaPreferences::needsRestart(const QString& key)
{
    // The values that reloadGroups hands to the running program, whose
    // users read them at each use or follow their change.
    static const QSet<QString> live { KAFKA_REQUEST_TIMEOUT, KAFKA_API_TIMEOUT, KAFKA_POLL_TIMEOUT_MS,
        KAFKA_MAX_PAGE_SIZE, KAFKA_DEFAULT_PAGE_SIZE, SCHEMA_REG_CONNECT_TIMEOUT, SCHEMA_REG_READ_TIMEOUT,
        OVERRIDE_DEFAULT_FONT_SIZE, MAIN_FONT_SIZE, FX_THEME, OPEN_LAST_EDITED, SHOW_ADVANCED_HINTS, VERSION_CHECK,
        MEMORY_STICK_MODE, USE_PROXY, PROXY_HOSTNAME, PROXY_PORT, USE_PROXY_AUTHENTICATION, PROXY_USERNAME,
        PERSIST_PASSWORD };
    // LANGUAGE, TRUSTSTORE_PATH and ACCEPT_NON_TRUSTED_CERTS are passed on by reloadGroups too,
    // yet they count as needing a restart.
    return !live.contains(key);
}

bool OrvantaPreferences::isReachable() const
{
    QMutexLocker lock(&m_mutex);
    // status reports the errors met so far, while isWritable asks whether the store can be written
    // at all; a read-only store may show no error yet.
    return m_settings->status() == QSettings::NoError && m_settings->isWritable();
}

QString OrvantaPreferences::getPrefsXmlPath() const
{
    return QDir(getBinaryFolder()).filePath(kPrefsXmlName);
}

bool OrvantaPreferences::isMemoryStickModeAllowed() const
{
    return isPathWriteable(getPrefsXmlPath());
}

// Built once as owner, hyphen and host, "ab-pc1" for example, and then kept, so a later change of
// DEFAULT_OWNER has no effect on this instance. The same text goes to Password for encrypting and
// decrypting the proxy password, so a change in its form would affect secrets already stored.
QString OrvantaPreferences::getUserAndHost()
{
    // get takes m_mutex again while it is held here, so the mutex has to be recursive.
    QMutexLocker lock(&m_mutex);
    if (isBlank(m_userAndHost))
        m_userAndHost = get(DEFAULT_OWNER).value_or(m_environment.userName) + u'-' + m_environment.hostName;
    return m_userAndHost;
}

void OrvantaPreferences::clearTruststoreFromCustomCertificates()
{
    // The environment may come without this callback, in which case nothing is cleared and no SSL
    // group is created.
    if (m_environment.clearCustomCertificates) {
        auto& ssl = getSSLPreferences();
        m_environment.clearCustomCertificates(ssl.getTruststorePath(), ssl.acceptNonTrustedCerts());
    }
}

// --- groups -----------------------------------------------------------------

void OrvantaPreferences::reloadGroups()
{
    // Groups that do not exist yet are skipped: they read the store when they are first requested.
    // For those that exist, the setters' change signals run the handlers connected in the getters,
    // so a handler's side effects can happen during a reload.
    if (m_kafkaPreferences) {
        m_kafkaPreferences->setKafkaRequestTimeout(getInt(KAFKA_REQUEST_TIMEOUT));
        m_kafkaPreferences->setKafkaApiTimeout(getInt(KAFKA_API_TIMEOUT));
        m_kafkaPreferences->setKafkaPollTimeoutMs(getInt(KAFKA_POLL_TIMEOUT_MS));
        m_kafkaPreferences->setKafkaMaxPageSize(getInt(KAFKA_MAX_PAGE_SIZE));
        m_kafkaPreferences->setKafkaDefaultPageSize(getInt(KAFKA_DEFAULT_PAGE_SIZE));
        m_kafkaPreferences->setSchemaRegConnectTimeout(getInt(SCHEMA_REG_CONNECT_TIMEOUT));
        m_kafkaPreferences->setSchemaRegReadTimeout(getInt(SCHEMA_REG_READ_TIMEOUT));
    }
    if (m_workspacePreferences) {
        // The store already holds the new language here, so the languageChanged handler finds no
        // difference and does not switch the running translation.
        m_workspacePreferences->setLanguage(common::localization::LanguageInfo::id(getLanguage()));
        m_workspacePreferences->setOverrideDefaultFontSize(getBoolean(OVERRIDE_DEFAULT_FONT_SIZE));
        m_workspacePreferences->setMainFontSize(getInt(MAIN_FONT_SIZE));
        m_workspacePreferences->setTheme(themeName(get(FX_THEME).value_or(QString())));
        m_workspacePreferences->setOpenLastEdited(getBoolean(OPEN_LAST_EDITED));
        m_workspacePreferences->setShowAdvancedHints(getBoolean(SHOW_ADVANCED_HINTS));
    }
    if (m_internalPreferences) {
        m_internalPreferences->setVersionCheck(getBoolean(VERSION_CHECK));
        // When the mode goes from on to off, the handler of this signal also deletes the portable
        // file.
        m_internalPreferences->setMemoryStickMode(getBoolean(MEMORY_STICK_MODE));
    }
    if (m_proxyPreferences) {
        m_proxyPreferences->setUseProxy(getBoolean(USE_PROXY));
        m_proxyPreferences->setHostname(get(PROXY_HOSTNAME).value_or(QString()));
        m_proxyPreferences->setPort(get(PROXY_PORT).value_or(QString()));
        m_proxyPreferences->setUseAuthentication(getBoolean(USE_PROXY_AUTHENTICATION));
        m_proxyPreferences->setUsername(get(PROXY_USERNAME).value_or(QString()));
        // The password itself is not reloaded. A change of this flag reaches the handler that
        // writes the known password to the keyring or removes it from there.
        m_proxyPreferences->setPersistPassword(getBoolean(PERSIST_PASSWORD));
    }
    if (m_sslPreferences) {
        m_sslPreferences->setTruststorePath(get(TRUSTSTORE_PATH).value_or(QString()));
        m_sslPreferences->setAcceptNonTrustedCerts(getBoolean(ACCEPT_NON_TRUSTED_CERTS));
    }
}

// Builds the group once from the stored values and returns the same object afterwards. The signals
// are connected after construction, so the initial values, defaults among them, are not written to
// the store. The other group getters follow the same pattern.
KafkaPreferences& OrvantaPreferences::getKafkaPreferences()
{
    if (!m_kafkaPreferences) {
        m_kafkaPreferences = std::make_unique<KafkaPreferences>(getInt(KAFKA_REQUEST_TIMEOUT),
            getInt(KAFKA_API_TIMEOUT), getInt(KAFKA_POLL_TIMEOUT_MS), getInt(KAFKA_MAX_PAGE_SIZE),
            getInt(KAFKA_DEFAULT_PAGE_SIZE), getInt(SCHEMA_REG_CONNECT_TIMEOUT), getInt(SCHEMA_REG_READ_TIMEOUT));
        auto* group = m_kafkaPreferences.get();
        // The group is both sender and context, so the connection ends with it. The lambda uses
        // this, which holds because the group is owned here and goes no later than the preferences
        // object.
        QObject::connect(group, &KafkaPreferences::kafkaRequestTimeoutChanged, group,
            [this](int v) { putInt(KAFKA_REQUEST_TIMEOUT, v); });
        QObject::connect(
            group, &KafkaPreferences::kafkaApiTimeoutChanged, group, [this](int v) { putInt(KAFKA_API_TIMEOUT, v); });
        QObject::connect(group, &KafkaPreferences::kafkaPollTimeoutMsChanged, group,
            [this](int v) { putInt(KAFKA_POLL_TIMEOUT_MS, v); });
        QObject::connect(group, &KafkaPreferences::kafkaMaxPageSizeChanged, group,
            [this](int v) { putInt(KAFKA_MAX_PAGE_SIZE, v); });
        QObject::connect(group, &KafkaPreferences::kafkaDefaultPageSizeChanged, group,
            [this](int v) { putInt(KAFKA_DEFAULT_PAGE_SIZE, v); });
        QObject::connect(group, &KafkaPreferences::schemaRegConnectTimeoutChanged, group,
            [this](int v) { putInt(SCHEMA_REG_CONNECT_TIMEOUT, v); });
        QObject::connect(group, &KafkaPreferences::schemaRegReadTimeoutChanged, group,
            [this](int v) { putInt(SCHEMA_REG_READ_TIMEOUT, v); });
    }
    return *m_kafkaPreferences;
}

GuiPreferences& OrvantaPreferences::getGuiPreferences()
{
    if (!m_guiPreferences) {
        m_guiPreferences = std::make_unique<GuiPreferences>(getDouble(MAIN_WINDOW_POS_X), getDouble(MAIN_WINDOW_POS_Y),
            getDouble(MAIN_WINDOW_SIZE_X), getDouble(MAIN_WINDOW_SIZE_Y), getBoolean(WINDOW_MAXIMISED),
            getBoolean(WINDOW_FULLSCREEN), getStringList(LAST_EDITED), get(LAST_FOCUSED).value_or(QString()),
            getFileHistory(), getDouble(SIDE_PANE_WIDTH));
        auto* group = m_guiPreferences.get();
        QObject::connect(group, &GuiPreferences::mainWindowPosXChanged, group,
            [this](double v) { putDouble(MAIN_WINDOW_POS_X, v); });
        QObject::connect(group, &GuiPreferences::mainWindowPosYChanged, group,
            [this](double v) { putDouble(MAIN_WINDOW_POS_Y, v); });
        QObject::connect(group, &GuiPreferences::mainWindowSizeXChanged, group,
            [this](double v) { putDouble(MAIN_WINDOW_SIZE_X, v); });
        QObject::connect(group, &GuiPreferences::mainWindowSizeYChanged, group,
            [this](double v) { putDouble(MAIN_WINDOW_SIZE_Y, v); });
        QObject::connect(
            group, &GuiPreferences::windowMaximisedChanged, group, [this](bool v) { putBoolean(WINDOW_MAXIMISED, v); });
        QObject::connect(group, &GuiPreferences::windowFullscreenChanged, group,
            [this](bool v) { putBoolean(WINDOW_FULLSCREEN, v); });
        QObject::connect(group, &GuiPreferences::lastEditedChanged, group, [this](const QStringList& list) {
            // An empty list removes the key so that nothing is left in the store; reading it again
            // gives the empty default and thus an empty list.
            if (list.isEmpty())
                remove(LAST_EDITED);
            else
                putStringList(LAST_EDITED, list);
        });
        QObject::connect(group, &GuiPreferences::lastFocusedChanged, group, [this](const QString& path) {
            if (path.isEmpty())
                remove(LAST_FOCUSED);
            else
                put(LAST_FOCUSED, QFileInfo(path).absoluteFilePath());
        });
        FileHistory* history = &group->fileHistory();
        // The history belongs to the group, so the captured pointer is valid for as long as the
        // connection, whose context is the group, exists.
        QObject::connect(history, &FileHistory::changed, group, [this, history] { storeFileHistory(*history); });
        QObject::connect(
            group, &GuiPreferences::sidePaneWidthChanged, group, [this](double v) { putDouble(SIDE_PANE_WIDTH, v); });
    }
    return *m_guiPreferences;
}

// Does nothing if the file is absent or its place cannot be written. A failed removal is only
// logged, so the caller is not told.
void OrvantaPreferences::deletePortableFile()
{
    const QString path = getPrefsXmlPath();
    if (!isPathWriteable(path) || !QFileInfo::exists(path))
        return;
    QFile file(path);
    if (!file.remove())
        log()->warn("Error accessing filesystem to delete preferences file: {}", file.errorString());
}

InternalPreferences& OrvantaPreferences::getInternalPreferences()
{
    if (!m_internalPreferences) {
        QString ignored = get(VERSION_IGNORE_UPDATE).value_or(QString());
        // A blank value and the literal text "${version}" both stand for no version. The
        // replacement goes to the group only and is not written back to the store.
        if (ignored.trimmed().isEmpty() || ignored == QStringLiteral("${version}"))
            ignored = QStringLiteral("UNKNOWN");
        m_internalPreferences = std::make_unique<InternalPreferences>(ignored, getBoolean(VERSION_CHECK),
            getPath(PREFS_EXPORT_PATH, m_environment.defaultFileChooserDirectory), getUserAndHost(),
            getBoolean(MEMORY_STICK_MODE));
        auto* group = m_internalPreferences.get();
        QObject::connect(group, &InternalPreferences::ignoredVersionChanged, group,
            [this](const QString& v) { put(VERSION_IGNORE_UPDATE, v); });
        QObject::connect(
            group, &InternalPreferences::versionCheckChanged, group, [this](bool v) { putBoolean(VERSION_CHECK, v); });
        QObject::connect(group, &InternalPreferences::lastPreferencesExportPathChanged, group,
            [this](const QString& v) { put(PREFS_EXPORT_PATH, v); });
        QObject::connect(group, &InternalPreferences::memoryStickModeChanged, group, [this](bool on) {
            // The mode is stored first and the file removed afterwards. Switching the mode on
            // writes no file here; the next flush does.
            putBoolean(MEMORY_STICK_MODE, on);
            if (!on)
                deletePortableFile();
        });
    }
    return *m_internalPreferences;
}

// "Base.css" and an empty name mean the same theme, and the empty one is used. The conversion runs
// on reading and on writing, so older stored values are handled and the long form is not stored
// again.
QString OrvantaPreferences::themeName(const QString& theme)
{
    return theme == QStringLiteral("Base.css") ? QString() : theme;
}

WorkspacePreferences& OrvantaPreferences::getWorkspacePreferences()
{
    if (!m_workspacePreferences) {
        using common::localization::LanguageInfo;
        // The group gets the stored font size and also the default one, which it could not get
        // from the stored value once the user has changed it.
        m_workspacePreferences = std::make_unique<WorkspacePreferences>(LanguageInfo::id(getLanguage()),
            getBoolean(OVERRIDE_DEFAULT_FONT_SIZE), getInt(MAIN_FONT_SIZE), getIntDefault(MAIN_FONT_SIZE),
            themeName(get(FX_THEME).value_or(QString())), getBoolean(OPEN_LAST_EDITED),
            getBoolean(SHOW_ADVANCED_HINTS));
        auto* group = m_workspacePreferences.get();
        QObject::connect(group, &WorkspacePreferences::languageChanged, group, [this](const QString& id) {
            const auto language = LanguageInfo::fromId(id).value_or(common::localization::Language::ENGLISH);
            // Compared before put, because afterwards getLanguage would return the new language
            // and the comparison would find no change. An unknown id is stored as English.
            const bool changed = language != getLanguage();
            put(LANGUAGE, LanguageInfo::id(language));
            if (changed)
                common::localization::Localization::setLanguage(language);
        });
        QObject::connect(group, &WorkspacePreferences::overrideDefaultFontSizeChanged, group,
            [this](bool v) { putBoolean(OVERRIDE_DEFAULT_FONT_SIZE, v); });
        QObject::connect(
            group, &WorkspacePreferences::mainFontSizeChanged, group, [this](int v) { putInt(MAIN_FONT_SIZE, v); });
        QObject::connect(group, &WorkspacePreferences::themeChanged, group,
            [this](const QString& v) { put(FX_THEME, themeName(v)); });
        QObject::connect(group, &WorkspacePreferences::openLastEditedChanged, group,
            [this](bool v) { putBoolean(OPEN_LAST_EDITED, v); });
        QObject::connect(group, &WorkspacePreferences::showAdvancedHintsChanged, group,
            [this](bool v) { putBoolean(SHOW_ADVANCED_HINTS, v); });
    }
    return *m_workspacePreferences;
}

QList<SidePaneType> OrvantaPreferences::getVisibleSidePanes() const
{
    QList<SidePaneType> panes;
    // The HEALTH pane is kept under GROUP_SIDEPANE_VISIBLE. storeVisibleSidePanes has to use the
    // same pairing, or a pane would be restored in place of another.
    if (getBoolean(KAFKA_CLUSTERS_SIDEPANE_VISIBLE))
        panes.append(SidePaneType::KAFKA_CLUSTERS);
    if (getBoolean(GROUP_SIDEPANE_VISIBLE))
        panes.append(SidePaneType::HEALTH);
    return panes;
}

void OrvantaPreferences::storeVisibleSidePanes(const QList<SidePaneType>& panes)
{
    // Only presence is stored, one flag per pane. The order of the list is lost, and
    // getVisibleSidePanes returns its own fixed order.
    putBoolean(GROUP_SIDEPANE_VISIBLE, panes.contains(SidePaneType::HEALTH));
    putBoolean(KAFKA_CLUSTERS_SIDEPANE_VISIBLE, panes.contains(SidePaneType::KAFKA_CLUSTERS));
}

// Joins two lists that belong together by index, one with names and one with numbers. An entry
// that cannot be read is logged and skipped while the rest is kept; if a name occurs twice, the
// later position wins.
QMap<SidePaneType, int> OrvantaPreferences::getSidePanePreferredPositions() const
{
    QMap<SidePaneType, int> positions;
    const QStringList names = getStringList(SIDE_PANE_COMPONENT_NAMES);
    const QStringList numbers = getStringList(SIDE_PANE_COMPONENT_PREFERRED_POSITIONS);
    for (qsizetype i = 0; i < names.size(); ++i) {
        const auto type = sidePaneTypeFromName(names.at(i));
        if (!type) {
            log()->debug("Following component is not a side pane: '{}'", names.at(i));
            continue;
        }
        bool ok = false;
        // A missing number leaves ok false and is skipped like a malformed one: with three names
        // and two numbers, the third pane gets no preferred position.
        const int position = i < numbers.size() ? numbers.at(i).toInt(&ok) : 0;
        if (!ok) {
            log()->debug("Invalid number format for side pane component '{}'", names.at(i));
            continue;
        }
        positions.insert(*type, position);
    }
    return positions;
}

void OrvantaPreferences::storeSidePanePreferredPositions(const QMap<SidePaneType, int>& positions)
{
    QStringList names;
    QStringList numbers;
    // Both lists are filled in the same pass, so index i in one matches index i in the other, as
    // the reader expects.
    for (auto it = positions.constBegin(); it != positions.constEnd(); ++it) {
        names.append(sidePaneTypeName(it.key()));
        numbers.append(QString::number(it.value()));
    }
    putStringList(SIDE_PANE_COMPONENT_NAMES, names);
    putStringList(SIDE_PANE_COMPONENT_PREFERRED_POSITIONS, numbers);
}

SidePanePreferences& OrvantaPreferences::getSidePanePreferences()
{
    if (!m_sidePanePreferences) {
        m_sidePanePreferences
            = std::make_unique<SidePanePreferences>(getVisibleSidePanes(), getSidePanePreferredPositions());
        auto* group = m_sidePanePreferences.get();
        // The signal is used only as a notice; the lambda fetches the current panes from the group
        // itself.
        QObject::connect(group, &SidePanePreferences::visiblePanesChanged, group,
            [this, group] { storeVisibleSidePanes(group->visiblePanes()); });
        QObject::connect(group, &SidePanePreferences::preferredPositionsChanged, group,
            [this, group] { storeSidePanePreferredPositions(group->preferredPositions()); });
    }
    return *m_sidePanePreferences;
}

std::unique_ptr<FileHistory> OrvantaPreferences::getFileHistory() const
{
    return FileHistory::of(getStringList(RECENT_DATABASES));
}

void OrvantaPreferences::storeFileHistory(const FileHistory& history)
{
    // Paths are made absolute before they are stored, so that the entries do not depend on the
    // working directory of the next start.
    putStringList(RECENT_DATABASES, FileHistory::absolutePaths(history.paths()));
}

// --- proxy password ---------------------------------------------------------

bool OrvantaPreferences::persistPasswordOn() const
{
    // The live flag of the group is preferred, because a change is made there first and reaches
    // the store through its signal. Before the group exists, only the stored flag is available.
    return m_proxyPreferences ? m_proxyPreferences->persistPassword() : getBoolean(PERSIST_PASSWORD);
}

// Returns the password from the keyring if remembering is switched on, and otherwise the text
// under PROXY_PASSWORD. The cases of no keyring, no secret and a std::exception on the way are
// logged and give that same text, so start-up goes on without the remembered password.
QString OrvantaPreferences::getProxyPassword()
{
    const QString none = get(PROXY_PASSWORD).value_or(QString());
    if (!getBoolean(PERSIST_PASSWORD))
        return none;
    if (!m_environment.keyring) {
        log()->warn("Could not open the key store for the proxy password: no keyring is available");
        return none;
    }
    try {
        const auto secret = m_environment.keyring->read(kKeyringService, kKeyringProxyAccount);
        if (!secret) {
            log()->warn("The proxy password is to come from the key store, but no password is stored there");
            return none;
        }
        using logic::shared::security::password::Password;
        const std::optional<QString> oldVector = storedValue(PROXY_PASSWORD_INIT_VECTOR);
        // A vector of another length than 16 bytes in UTF-8 is treated as if there were none, and
        // the secret is decrypted in the current way.
        if (!oldVector || oldVector->toUtf8().size() != 16)
            return Password(*secret, getUserAndHost()).decrypt();
        // Stored by an earlier build with the vector of that key: read once
        // and stored again with the fixed vector.
        const QString password = Password::decryptWithVector(*secret, getUserAndHost(), *oldVector);
        // This inner try keeps a failed rewrite from losing the password that has just been
        // decrypted: it is returned all the same.
        try {
            m_environment.keyring->write(
                kKeyringService, kKeyringProxyAccount, Password(password, getUserAndHost()).encrypt());
            // Removed only after the new secret is written. In the other order, a failed write
            // would leave the old secret without the vector needed to read it.
            remove(PROXY_PASSWORD_INIT_VECTOR);
            log()->info("The remembered proxy password is now stored with the cipher's fixed vector");
        } catch (const std::exception& e) {
            // the old secret and its vector stay for the next start
            log()->warn("Unable to open key store: {}", e.what());
        }
        return password;
    } catch (const std::exception& e) {
        log()->warn("Could not open the key store for the proxy password: {}", e.what());
        return none;
    }
}

// Stores the password encrypted in the keyring and tells whether that worked. With remembering
// switched off it stores nothing and still returns true, since there was nothing to do. On failure
// the cause goes to reason, which may be null.
bool OrvantaPreferences::setProxyPassword(const QString& password, QString* reason)
{
    if (!persistPasswordOn())
        return true;
    try {
        // Thrown inside the try so that a missing keyring takes the same path as a failing one: a
        // log entry, the reason and false.
        if (!m_environment.keyring)
            throw KeyringException("No keyring is available");
        // An empty password means there is none to remember, so the old secret is removed and no
        // encrypted empty text is stored.
        if (password.isEmpty()) {
            m_environment.keyring->remove(kKeyringService, kKeyringProxyAccount);
            return true;
        }
        using logic::shared::security::password::Password;
        const QString secret = Password(password, getUserAndHost()).encrypt();
        m_environment.keyring->write(kKeyringService, kKeyringProxyAccount, secret);
        // The new secret uses the fixed vector. An old vector left in the store would make
        // getProxyPassword decrypt this secret with it.
        remove(PROXY_PASSWORD_INIT_VECTOR);
        return true;
    } catch (const std::exception& e) {
        log()->warn("Unable to open key store: {}", e.what());
        if (reason)
            *reason = QString::fromUtf8(e.what());
        return false;
    }
}

// Does not ask persistPasswordOn as setProxyPassword does, because it is called just after
// remembering was switched off, when the answer would be no.
bool OrvantaPreferences::removeProxyPassword(QString* reason)
{
    try {
        if (!m_environment.keyring)
            throw KeyringException("No keyring is available");
        m_environment.keyring->remove(kKeyringService, kKeyringProxyAccount);
        return true;
    } catch (const std::exception& e) {
        log()->warn("Unable to remove proxy credentials: {}", e.what());
        if (reason)
            *reason = QString::fromUtf8(e.what());
        return false;
    }
}

// --- proxy, TLS, file and external-application groups ----------------------

ProxyPreferences& OrvantaPreferences::getProxyPreferences()
{
    if (!m_proxyPreferences) {
        // The password is read while the group does not exist yet, so the
        // stored flag decides whether the keyring is asked.
        const QString password = getProxyPassword();
        m_proxyPreferences
            = std::make_unique<ProxyPreferences>(getBoolean(USE_PROXY), get(PROXY_HOSTNAME).value_or(QString()),
                get(PROXY_PORT).value_or(QString()), getBoolean(USE_PROXY_AUTHENTICATION),
                get(PROXY_USERNAME).value_or(QString()), password, getBoolean(PERSIST_PASSWORD));
        auto* group = m_proxyPreferences.get();
        QObject::connect(
            group, &ProxyPreferences::useProxyChanged, group, [this](bool v) { putBoolean(USE_PROXY, v); });
        QObject::connect(
            group, &ProxyPreferences::hostnameChanged, group, [this](const QString& v) { put(PROXY_HOSTNAME, v); });
        QObject::connect(
            group, &ProxyPreferences::portChanged, group, [this](const QString& v) { put(PROXY_PORT, v); });
        QObject::connect(group, &ProxyPreferences::useAuthenticationChanged, group,
            [this](bool v) { putBoolean(USE_PROXY_AUTHENTICATION, v); });
        QObject::connect(
            group, &ProxyPreferences::usernameChanged, group, [this](const QString& v) { put(PROXY_USERNAME, v); });
        // Unlike the other handlers this one does not use put: the password goes to the keyring,
        // or nowhere if remembering is off. A failure is passed to the listeners of the group's
        // passwordNotStored signal.
        QObject::connect(group, &ProxyPreferences::passwordChanged, group, [this, group](const QString& v) {
            QString reason;
            if (!setProxyPassword(v, &reason))
                Q_EMIT group->passwordNotStored(reason);
        });
        QObject::connect(group, &ProxyPreferences::persistPasswordChanged, group, [this, group](bool on) {
            putBoolean(PERSIST_PASSWORD, on);
            // Switching remembering on stores the password known now;
            // switching it off removes the stored one.
            QString reason;
            // setProxyPassword asks the group whether remembering is on, so the group has to hold
            // the new flag before it emits this signal; otherwise the call would return true with
            // nothing stored.
            if (!(on ? setProxyPassword(group->password(), &reason) : removeProxyPassword(&reason)))
                Q_EMIT group->passwordNotStored(reason);
        });
    }
    return *m_proxyPreferences;
}

SSLPreferences& OrvantaPreferences::getSSLPreferences()
{
    if (!m_sslPreferences) {
        m_sslPreferences = std::make_unique<SSLPreferences>(
            get(TRUSTSTORE_PATH).value_or(QString()), getBoolean(ACCEPT_NON_TRUSTED_CERTS));
        auto* group = m_sslPreferences.get();
        // The internal group is created here if needed, and the lambda keeps a pointer to it. It
        // asks for the mode at each call, so a switch of portable mode is seen without rebuilding
        // the SSL group.
        InternalPreferences* internal = &getInternalPreferences();
        // Set before the signals are connected, so a change signal raised by this call itself does
        // not write to the store.
        group->setPortableMode([internal] { return internal->memoryStickMode(); }, m_environment.binaryDirectory);
        QObject::connect(group, &SSLPreferences::acceptNonTrustedCertsChanged, group,
            [this](bool v) { putBoolean(ACCEPT_NON_TRUSTED_CERTS, v); });
        QObject::connect(group, &SSLPreferences::truststorePathChanged, group,
            [this](const QString& v) { put(TRUSTSTORE_PATH, v); });
    }
    return *m_sslPreferences;
}

FilePreferences& OrvantaPreferences::getFilePreferences()
{
    if (!m_filePreferences) {
        // Creates the internal group first if it does not exist, and takes the user and host text
        // from it.
        m_filePreferences = std::make_unique<FilePreferences>(getInternalPreferences().userAndHost(),
            getPath(FILE_DIRECTORY, m_environment.defaultFileChooserDirectory),
            get(LAST_FILE_WORKING_DIRECTORY).value_or(QString()), get(IMPORT_FILE_NAME_PATTERN).value_or(QString()),
            get(IMPORT_FILE_DIR_PATTERN).value_or(QString()), get(WORKING_DIRECTORY).value_or(QString()));
        auto* group = m_filePreferences.get();
        QObject::connect(group, &FilePreferences::mainFileDirectoryChanged, group,
            [this](const QString& v) { put(FILE_DIRECTORY, v); });
        QObject::connect(group, &FilePreferences::fileNamePatternChanged, group,
            [this](const QString& v) { put(IMPORT_FILE_NAME_PATTERN, v); });
        QObject::connect(group, &FilePreferences::fileDirectoryPatternChanged, group,
            [this](const QString& v) { put(IMPORT_FILE_DIR_PATTERN, v); });
        QObject::connect(group, &FilePreferences::workingDirectoryChanged, group,
            [this](const QString& v) { put(WORKING_DIRECTORY, v); });
        QObject::connect(group, &FilePreferences::lastFileWorkingDirectoryChanged, group,
            [this](const QString& v) { put(LAST_FILE_WORKING_DIRECTORY, v); });
    }
    return *m_filePreferences;
}

ExternalApplicationsPreferences& OrvantaPreferences::getExternalApplicationsPreferences()
{
    if (!m_externalApplicationsPreferences) {
        m_externalApplicationsPreferences
            = std::make_unique<ExternalApplicationsPreferences>(get(EMAIL_SUBJECT).value_or(QString()),
                getBoolean(OPEN_FOLDERS_OF_ATTACHED_FILES), get(CITE_COMMAND).value_or(QString()),
                !getBoolean(USE_DEFAULT_CONSOLE_APPLICATION), get(CONSOLE_COMMAND).value_or(QString()),
                !getBoolean(USE_DEFAULT_FILE_BROWSER_APPLICATION), get(FILE_BROWSER_COMMAND).value_or(QString()));
        auto* group = m_externalApplicationsPreferences.get();
        QObject::connect(group, &ExternalApplicationsPreferences::eMailSubjectChanged, group,
            [this](const QString& v) { put(EMAIL_SUBJECT, v); });
        QObject::connect(group, &ExternalApplicationsPreferences::shouldAutoOpenEmailAttachmentsFolderChanged, group,
            [this](bool v) { putBoolean(OPEN_FOLDERS_OF_ATTACHED_FILES, v); });
        QObject::connect(group, &ExternalApplicationsPreferences::citeCommandChanged, group,
            [this](const QString& v) { put(CITE_COMMAND, v); });
        QObject::connect(group, &ExternalApplicationsPreferences::useCustomTerminalChanged, group,
            [this](bool v) { putBoolean(USE_DEFAULT_CONSOLE_APPLICATION, !v); });
        QObject::connect(group, &ExternalApplicationsPreferences::customTerminalCommandChanged, group,
            [this](const QString& v) { put(CONSOLE_COMMAND, v); });
        QObject::connect(group, &ExternalApplicationsPreferences::useCustomFileBrowserChanged, group,
            [this](bool v) { putBoolean(USE_DEFAULT_FILE_BROWSER_APPLICATION, !v); });
        QObject::connect(group, &ExternalApplicationsPreferences::customFileBrowserCommandChanged, group,
            [this](const QString& v) { put(FILE_BROWSER_COMMAND, v); });
    }
    return *m_externalApplicationsPreferences;
}

} // namespace orvanta::preferences
