/*
 * Keeps the process's settings as text in one QSettings node and turns that text into typed
 * values, falling back to a table of defaults. Reads pass through storedValue and typed writes
 * through put, both under one recursive mutex, while the defaults are read without it. Disk writes
 * come from sync calls or from Qt's deferred update event, which the settings node suppresses
 * while a hold is alive. Slow work outside the node, such as keyring access, is wrapped in
 * closures that run at once or are collected for a worker. XML exchange, preference groups and
 * password storage are delegated to helper classes that work on this store.
 */
#include "preferences/OrvantaPreferences.h"

#include "common/exception/VeFxException.h"
#include "common/localization/Localization.h"
#include "common/logging/Logger.h"
#include "common/preferences/PreferenceLimits.h"
#include "common/preferences/ProxyPreferences.h"
#include "common/preferences/SSLPreferences.h"
#include "preferences/FileHistory.h"
#include "preferences/PreferenceGroups.h"
#include "preferences/PreferencesDefaults.h"
#include "preferences/PreferencesExchange.h"
#include "preferences/ProxyPasswordStore.h"
#include "preferences/SidePanePreferences.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QEvent>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtCore/QMutexLocker>
#include <QtCore/QSet>
#include <QtCore/QSettings>
#include <cmath>
#include <mutex>
#include <utility>

namespace orvanta::preferences {

// Shared by the store, its settings node and the holds, which may end after
// the store. One lock covers the count of holds and the kept-back mark, so a
// hold that ends on a worker while the node keeps a write back either sees
// the mark or lets the write through.
struct OrvantaPreferences::DeferredWrites
{
    // Where both locks are needed, the store's mutex is taken first and this one second, as in
    // syncSettings and the store's destructor. Taking them the other way round could deadlock.
    std::mutex lock;
    int holds = 0;
    // A deferred write was kept back and no write to disk has followed.
    bool keptBack = false;
    // Points to the store's m_mutex and is set before the node is opened, because the node locks
    // through it when its deferred write arrives.
    QRecursiveMutex* mutex = nullptr;
    // Null once the store is gone.
    QSettings* node = nullptr;

    // Called right after a sync under the store's mutex. Clearing the mark keeps the last hold
    // from asking for a write that has just been done.
    void writtenToDisk()
    {
        std::lock_guard guard(lock);
        keptBack = false;
    }
};

// One object is one hold. Callers get it in a shared pointer, so copies of that pointer do not
// raise the count, and the hold ends when the last copy goes.
class OrvantaPreferences::DeferredWriteHold
{
public:
    explicit DeferredWriteHold(std::shared_ptr<DeferredWrites> writes)
        : m_writes(std::move(writes))
    {
        std::lock_guard guard(m_writes->lock);
        ++m_writes->holds;
    }
    DeferredWriteHold(const DeferredWriteHold&) = delete;
    DeferredWriteHold& operator=(const DeferredWriteHold&) = delete;
    // With two holds alive, the first to end lowers the count to 1 and does nothing more. The
    // second reaches 0 and, if a write was kept back, asks the node for it again.
    ~DeferredWriteHold()
    {
        std::lock_guard guard(m_writes->lock);
        if (--m_writes->holds == 0 && m_writes->keptBack) {
            // The mark is cleared before the request is posted. If a new hold starts before the
            // event arrives, the node sets the mark afresh and the cycle repeats.
            m_writes->keptBack = false;
            // Posting happens under the lock, so the store's destructor cannot clear the pointer
            // and destroy the node between this test and the post. The event is handled later on
            // the node's thread, not on the one that released the hold.
            if (m_writes->node != nullptr)
                QCoreApplication::postEvent(m_writes->node, new QEvent(QEvent::UpdateRequest));
        }
    }

private:
    std::shared_ptr<DeferredWrites> m_writes;
};

namespace {

// The settings node whose deferred write (an update request it posts to
// itself) is kept back while the store is held, and otherwise done under
// the store's lock.
class SettingsNode : public QSettings
{
public:
    // The remaining arguments go unchanged to QSettings, so one template serves both the
    // format-and-scope constructor and the file-path constructor used by openSettings.
    template <typename... Args>
    explicit SettingsNode(std::shared_ptr<OrvantaPreferences::DeferredWrites> writes, Args&&... args)
        : QSettings(std::forward<Args>(args)...)
        , m_writes(std::move(writes))
    { }

protected:
    bool event(QEvent* event) override
    {
        if (event->type() != QEvent::UpdateRequest)
            return QSettings::event(event);
        {
            // The inner scope releases this lock before the store's mutex is taken below. Other
            // paths take the mutex first, so holding both here would reverse the order.
            std::lock_guard guard(m_writes->lock);
            if (m_writes->holds > 0) {
                m_writes->keptBack = true;
                // Reporting the event as handled without passing it on is what skips the write;
                // the mark makes the last hold request it again.
                return true;
            }
        }
        QMutexLocker lock(m_writes->mutex);
        return QSettings::event(event);
    }

private:
    std::shared_ptr<OrvantaPreferences::DeferredWrites> m_writes;
};

// The stored spelling of booleans. Writing uses exactly these texts, while reading compares them
// without regard to case.
const QString kTrue = QStringLiteral("true");
const QString kFalse = QStringLiteral("false");

// The slot is empty before the first getInstance and after destroyInstance. Access it only with
// instanceMutex held.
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

// An empty settings path selects the platform's native per-user storage; otherwise the named file
// is opened in INI format.
std::unique_ptr<QSettings> openSettings(
    const PreferencesEnvironment& environment, const std::shared_ptr<OrvantaPreferences::DeferredWrites>& writes)
{
    if (environment.settingsFile.isEmpty())
        return std::make_unique<SettingsNode>(writes, QSettings::NativeFormat, QSettings::UserScope,
            QStringLiteral("com.velmorin"), QStringLiteral("orvanta"));
    return std::make_unique<SettingsNode>(writes, environment.settingsFile, QSettings::IniFormat);
}

bool isBlank(const QString& text)
{
    return text.trimmed().isEmpty();
}

// True when the path exists and is writable, or else its folder is.
bool isPathWriteable(const QString& path)
{
    const QFileInfo info(path);
    if (info.exists() && info.isWritable()) {
        log()->debug("File {} is writable", path);
        return true;
    }
    // For a directory path this checks the directory itself, otherwise the parent folder. A file
    // that does not exist yet therefore counts as writable when it could be created there.
    const QFileInfo folder(info.isDir() ? path : info.absolutePath());
    if (folder.isDir() && folder.isWritable()) {
        log()->debug("Directory {} is writable", folder.absoluteFilePath());
        return true;
    }
    log()->debug("Directory {} is not writable", folder.absoluteFilePath());
    return false;
}

} // namespace

// QSettings splits unquoted commas in an INI value into a list: a line holding a, b arrives as two
// items and is returned as the single text "a, b".
QString OrvantaPreferences::variantToText(const QVariant& value)
{
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

// The steps depend on each other: the node must exist before defaults can look up the language,
// defaults must exist before the import can recognise keys, and the import may change the language
// used for the final table.
OrvantaPreferences::OrvantaPreferences(PreferencesEnvironment environment)
    : m_environment(std::move(environment))
    , m_deferredWrites(std::make_shared<DeferredWrites>())
    , m_groups(std::make_unique<PreferenceGroups>(*this))
{
    m_deferredWrites->mutex = &m_mutex;
    m_settings = openSettings(m_environment, m_deferredWrites);
    m_deferredWrites->node = m_settings.get();
    // The defaults name the keys that the portable file's import may take.
    enterDefaults();
    const QString xmlPath = getPrefsXmlPath();
    if (isMemoryStickModeAllowed()) {
        if (QFileInfo::exists(xmlPath)) {
            // A damaged or foreign portable file must not stop the program from starting, so a
            // failed import is logged and the settings already in the node stay in use.
            try {
                importPreferences(xmlPath);
            } catch (const std::exception&) {
                log()->warn("Could not import preferences from {}: {}", kPrefsXmlName,
                    common::exception::ExceptionText::details(std::current_exception()));
            }
        }
    } else {
        log()->warn("{} is not writable; skipping and setting memory stick mode to false", xmlPath);
        // With the mode stored as false, flush() no longer tries to export to a place that cannot
        // be written.
        m_settings->setValue(MEMORY_STICK_MODE, kFalse);
    }
    // Only a stored language counts here: the defaults are entered again, so
    // that the language's default follows the stored one.
    common::localization::Localization::setLanguage(getLanguage());
    enterDefaults();
}

// Syncs the node but does not write the portable file; that is done by flush(), which must be
// called beforehand if the file should be current.
OrvantaPreferences::~OrvantaPreferences()
{
    QMutexLocker lock(&m_mutex);
    m_settings->sync();
    std::lock_guard guard(m_deferredWrites->lock);
    // Holds that end from now on find null and post nothing. This must happen before the members
    // are destroyed, since the raw pointer does not keep the node alive.
    m_deferredWrites->node = nullptr;
}

// The mutex is held during construction too, so concurrent first callers get the same store. It is
// not recursive: nothing the constructor runs on this thread may call getInstance.
OrvantaPreferences& OrvantaPreferences::getInstance(const PreferencesEnvironment& environment)
{
    std::lock_guard lock(instanceMutex());
    auto& slot = instanceSlot();
    if (!slot)
        slot = std::make_unique<OrvantaPreferences>(environment);
    return *slot;
}

// References returned by getInstance dangle after this. A later getInstance would build a new
// store from the node.
void OrvantaPreferences::destroyInstance()
{
    std::lock_guard lock(instanceMutex());
    instanceSlot().reset();
}

// Replaces the whole table for the current language. Readers of m_defaults take no lock, so this
// must not run while other threads may be reading.
void OrvantaPreferences::enterDefaults()
{
    m_defaults = PreferencesDefaults::table(m_environment, getLanguage());
}

// --- checks -----------------------------------------------------------------

void OrvantaPreferences::checkKey(const QString& key)
{
    if (key.isEmpty())
        throw std::invalid_argument("Preference key is empty");
    // The length counts UTF-16 units: 80 pass and 81 are refused, and a character outside the
    // basic plane counts as two.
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
    // The test and the read share one lock, so a concurrent remove cannot fall between them. An
    // absent key gives nullopt, while a stored empty text is returned as a value and hides the
    // default.
    QMutexLocker lock(&m_mutex);
    if (key.isEmpty() || !m_settings->contains(key))
        return std::nullopt;
    return variantToText(m_settings->value(key));
}

bool OrvantaPreferences::hasKey(const QString& key) const
{
    return storedValue(key).has_value();
}

std::optional<QString> OrvantaPreferences::get(const QString& key) const
{
    if (auto stored = storedValue(key))
        return stored;
    const auto it = m_defaults.constFind(key);
    // Only text defaults are returned. A key whose default is a bool, int or double gives nullopt
    // here unless it is stored; its typed getter supplies the default.
    if (it != m_defaults.constEnd() && it->typeId() == QMetaType::QString)
        return it->toString();
    return std::nullopt;
}

// A key missing from the table yields an invalid QVariant, which converts to false. The int and
// double variants below give 0 in the same way.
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
    // Stored text other than true or false, such as "1" or "yes", is ignored and the default
    // applies.
    if (const auto stored = storedValue(key)) {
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
        // Text that is not a whole int falls back to the default: "12x", "1.5" and 99999999999,
        // which overflows, all do.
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
        // Parsing follows the C locale whatever the user's language, matching doubleToText: "1.5"
        // is read, but "1,5" fails and gives the default.
        const double value = stored->trimmed().toDouble(&ok);
        if (ok)
            return value;
    }
    return getDoubleDefault(key);
}

QStringList OrvantaPreferences::getStringList(const QString& key) const
{
    return convertStringToList(get(key).value_or(QString()));
}

// A stored blank hides the key's own default, so the result is then the caller's fallback and not
// that default.
QString OrvantaPreferences::getPath(const QString& key, const QString& fallback) const
{
    const QString text = get(key).value_or(QString());
    return isBlank(text) ? fallback : text;
}

common::localization::Language OrvantaPreferences::getLanguage() const
{
    using common::localization::LanguageInfo;
    return LanguageInfo::fromId(get(LANGUAGE).value_or(QString())).value_or(common::localization::Language::ENGLISH);
}

// --- writes -----------------------------------------------------------------

void OrvantaPreferences::put(const QString& key, const QString& value)
{
    // Both checks run before the lock and the store, so a refused write leaves the old value in
    // place.
    checkKey(key);
    checkValue(value);
    QMutexLocker lock(&m_mutex);
    // Readers see the new value from here on, but it reaches the disk later, through a sync or the
    // deferred write.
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

void OrvantaPreferences::putStringList(const QString& key, const std::optional<QStringList>& list)
{
    // No list and an empty list differ: the first removes the key, so its default applies again,
    // while the second stores an empty text that hides the default and reads back as no items.
    if (!list) {
        remove(key);
        return;
    }
    put(key, convertListToString(*list));
}

void OrvantaPreferences::remove(const QString& key)
{
    // QSettings::remove treats an empty key as the whole current group, so without this guard one
    // empty argument would erase all settings.
    if (key.isEmpty())
        return;
    QMutexLocker lock(&m_mutex);
    m_settings->remove(key);
}

QString OrvantaPreferences::doubleToText(double value)
{
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    // Marks whole numbers as doubles: 1366 is formatted as "1366" and becomes "1366.0". Text with
    // an exponent, such as "1e+30", and infinities or NaN are left as they are, since a suffix
    // would make them unreadable.
    if (std::isfinite(value) && !text.contains(u'.') && !text.contains(u'e'))
        text += QStringLiteral(".0");
    return text;
}

// --- list encoding ----------------------------------------------------------

QString OrvantaPreferences::convertListToString(const QStringList& list)
{
    QStringList escaped;
    escaped.reserve(list.size());
    for (const QString& item : list) {
        QString out;
        out.reserve(item.size());
        for (const QChar c : item) {
            // Escaping both characters keeps delimiters inside items apart from those between
            // items: the items a;b and c are joined as a\;b;c.
            if (c == kEscape || c == kListDelimiter)
                out += kEscape;
            out += c;
        }
        escaped.append(out);
    }
    return escaped.join(kListDelimiter);
}

// Scans once and carries an escape flag from one character to the next. For a\;b;c the backslash
// sets the flag, the next semicolon joins the item, and the second semicolon ends it, giving a;b
// and c.
QStringList OrvantaPreferences::convertStringToList(const QString& text)
{
    QStringList result;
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
                item += c;
                // A backslash before any other character is dropped, so hand-written c\d reads as
                // cd. A single backslash at the end of the text disappears too.
                escaped = false;
            }
        }
        // An empty item counts when a delimiter ended it, but not at the end of the text: ";a"
        // gives an empty item and a, while "a;" gives just a.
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
    // The type of the default decides the type of the result. Text that does not parse is replaced
    // by the default, as in the typed getters, and a key without a default stays text.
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

// Moves the node's current group while it descends, so the caller must hold the store's mutex;
// otherwise another thread's read would be resolved inside a child group. Keys enter the map
// without their group's name, so a child's key replaces a parent's key of the same name.
void OrvantaPreferences::collectKeys(QSettings& settings, QMap<QString, QVariant>& into) const
{
    const QStringList keys = settings.childKeys();
    for (const QString& key : keys)
        into.insert(key, typedValue(key, variantToText(settings.value(key))));
    const QStringList groups = settings.childGroups();
    for (const QString& group : groups) {
        settings.beginGroup(group);
        collectKeys(settings, into);
        settings.endGroup();
    }
}

QMap<QString, QVariant> OrvantaPreferences::getPreferences() const
{
    QMutexLocker lock(&m_mutex);
    QMap<QString, QVariant> result;
    collectKeys(*m_settings, result);
    // An access error is only logged, and the caller still gets the keys that could be collected.
    if (m_settings->status() == QSettings::AccessError)
        log()->info("could not retrieve preference keys");
    return result;
}

void OrvantaPreferences::deleteKey(const QString& key)
{
    const QString trimmed = key.trimmed();
    QMutexLocker lock(&m_mutex);
    // contains() also accepts a nested path such as group/key, so the childKeys test limits
    // deletion to top-level keys. A key that has just a default is not stored and is refused as
    // well.
    if (trimmed.isEmpty() || !m_settings->contains(trimmed) || !m_settings->childKeys().contains(trimmed))
        throw std::invalid_argument("Unknown preference key");
    m_settings->remove(trimmed);
}

void OrvantaPreferences::clear()
{
    // Runs before the keys go, because it needs the trust-store path and certificate setting that
    // were in effect until now.
    clearTruststoreFromCustomCertificates();
    QMutexLocker lock(&m_mutex);
    // The mode stays: only the portable-mode switch moves the files it names.
    const QStringList keys = m_settings->childKeys();
    // childKeys returned a separate list, so removing while looping does not disturb it. Keys
    // inside child groups are not listed and stay.
    for (const QString& key : keys) {
        if (key != MEMORY_STICK_MODE)
            m_settings->remove(key);
    }
    m_settings->sync();
    m_deferredWrites->writtenToDisk();
    // When this throws, the keys are already gone from the node in memory; the exception reports
    // the failed write and does not undo the removal.
    if (m_settings->status() != QSettings::NoError)
        throw std::runtime_error("Cannot communicate with backing store");
}

bool OrvantaPreferences::flush()
{
    bool written = true;
    if (getBoolean(MEMORY_STICK_MODE)) {
        try {
            exportPreferences(getPrefsXmlPath());
        } catch (const std::exception&) {
            log()->warn("Could not export preferences for memory stick mode: {}",
                common::exception::ExceptionText::details(std::current_exception()));
            written = false;
        }
    }
    // The sync stands first so that it runs even when the export failed; with the operands
    // swapped, short-circuiting would skip it.
    return syncSettings() && written;
}

bool OrvantaPreferences::syncSettings()
{
    QMutexLocker lock(&m_mutex);
    // sync() writes pending changes and also loads changes other processes made to the same
    // storage, so values may differ afterwards.
    m_settings->sync();
    m_deferredWrites->writtenToDisk();
    if (m_settings->status() != QSettings::NoError) {
        log()->warn("Cannot communicate with backing store");
        return false;
    }
    return true;
}

std::shared_ptr<OrvantaPreferences::DeferredWriteHold> OrvantaPreferences::holdDeferredWrite()
{
    return std::make_shared<DeferredWriteHold>(m_deferredWrites);
}

// Points m_keptSideWrites at a local list for the duration of change(). A nested call collects
// into its own list and then restores the outer one. The pointer has no lock, so side writes must
// be raised on the thread that runs this.
QList<OrvantaPreferences::SideWrite> OrvantaPreferences::keepSideWrites(const std::function<void()>& change)
{
    QList<SideWrite> kept;
    QList<SideWrite>* outer = std::exchange(m_keptSideWrites, &kept);
    try {
        change();
    } catch (...) {
        // Without restoring here, the pointer would refer to a list that unwinding destroys. The
        // writes collected so far are dropped.
        m_keptSideWrites = outer;
        throw;
    }
    m_keptSideWrites = outer;
    return kept;
}

std::optional<QString> OrvantaPreferences::doSideWrites(const QList<SideWrite>& writes)
{
    std::optional<QString> failure;
    // A failure does not stop the loop: if the first and third of three writes fail, all three are
    // tried and the third's reason is returned.
    for (const SideWrite& write : writes) {
        if (auto reason = write())
            failure = std::move(reason);
    }
    return failure;
}

bool OrvantaPreferences::sideWrite(SideWrite write, QString* reason)
{
    if (m_keptSideWrites) {
        m_keptSideWrites->append(std::move(write));
        // True here means that the write was queued. Its outcome becomes known when the collected
        // list is passed to doSideWrites.
        return true;
    }
    if (auto failure = write()) {
        if (reason)
            *reason = *failure;
        return false;
    }
    return true;
}

// --- XML exchange -----------------------------------------------------------

void OrvantaPreferences::exportPreferences(const QString& path) const
{
    PreferencesExchange(*this).exportTo(path);
}

OrvantaPreferences::PendingImport OrvantaPreferences::readImport(const QString& path) const
{
    return PreferencesExchange(*this).readImport(path);
}

QStringList OrvantaPreferences::changedBy(const PendingImport& pending) const
{
    return PreferencesExchange(*this).changedBy(pending);
}

OrvantaPreferences::ImportResult OrvantaPreferences::storeImport(
    const PendingImport& pending, const QSet<QString>& leaveOut)
{
    return PreferencesExchange(*this).storeImport(pending, leaveOut);
}

OrvantaPreferences::ImportResult OrvantaPreferences::importPreferences(const QString& path)
{
    // If reading throws, storing is never reached, so a bad document changes nothing. The
    // leave-out set is empty here.
    return storeImport(readImport(path));
}

bool OrvantaPreferences::isBoundToThisMachine(const QString& key)
{
    static const QSet<QString> keys { MEMORY_STICK_MODE, TRUSTSTORE_PATH, DEFAULT_OWNER };
    return keys.contains(key);
}

bool OrvantaPreferences::isSecurityKey(const QString& key)
{
    static const QSet<QString> keys { ACCEPT_NON_TRUSTED_CERTS, USE_DEFAULT_CONSOLE_APPLICATION, CONSOLE_COMMAND,
        USE_DEFAULT_FILE_BROWSER_APPLICATION, FILE_BROWSER_COMMAND, USE_PROXY, PROXY_HOSTNAME, PROXY_PORT,
        USE_PROXY_AUTHENTICATION, PERSIST_PASSWORD };
    return keys.contains(key);
}

bool OrvantaPreferences::isKnownKey(const QString& key) const
{
    // These three keys have no default and must be named here. A new key without a default needs
    // the same, or it will count as unknown.
    return m_defaults.contains(key) || key == BIND_NAMES || key == BINDINGS || key == FILE_DIRECTORY;
}

bool OrvantaPreferences::needsRestart(const QString& key)
{
    // The values that reloadGroups hands to the running program, whose
    // users read them at each use or follow their change.
    static const QSet<QString> live { KAFKA_REQUEST_TIMEOUT, KAFKA_API_TIMEOUT, KAFKA_POLL_TIMEOUT_MS,
        KAFKA_MAX_PAGE_SIZE, KAFKA_DEFAULT_PAGE_SIZE, SCHEMA_REG_CONNECT_TIMEOUT, SCHEMA_REG_READ_TIMEOUT,
        OVERRIDE_DEFAULT_FONT_SIZE, MAIN_FONT_SIZE, FX_THEME, OPEN_LAST_EDITED, SHOW_ADVANCED_HINTS, VERSION_CHECK,
        MEMORY_STICK_MODE, USE_PROXY, PROXY_HOSTNAME, PROXY_PORT, USE_PROXY_AUTHENTICATION, PROXY_USERNAME,
        PERSIST_PASSWORD };
    // Keys not listed, including unknown ones, count as needing a restart. Add a key to the set
    // only once running code follows its changes.
    return !live.contains(key);
}

bool OrvantaPreferences::isReachable() const
{
    QMutexLocker lock(&m_mutex);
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

QString OrvantaPreferences::getUserAndHost()
{
    QMutexLocker lock(&m_mutex);
    // Built once and kept, so a later change of the stored owner shows up after a restart. Owner
    // "ops" on host "pc" gives "ops-pc". get() locks the mutex again, which works because it is
    // recursive.
    if (isBlank(m_userAndHost))
        m_userAndHost = get(DEFAULT_OWNER).value_or(m_environment.userName) + u'-' + m_environment.hostName;
    return m_userAndHost;
}

void OrvantaPreferences::clearTruststoreFromCustomCertificates()
{
    // The hook is optional; without one, this does nothing and does not request the TLS group.
    if (m_environment.clearCustomCertificates) {
        auto& ssl = getSSLPreferences();
        m_environment.clearCustomCertificates(ssl.getTruststorePath(), ssl.acceptNonTrustedCerts());
    }
}

// --- groups -----------------------------------------------------------------

void OrvantaPreferences::reloadGroups()
{
    m_groups->reloadGroups();
}

KafkaPreferences& OrvantaPreferences::getKafkaPreferences()
{
    return m_groups->getKafkaPreferences();
}

GuiPreferences& OrvantaPreferences::getGuiPreferences()
{
    return m_groups->getGuiPreferences();
}

// Goes through sideWrite so that file access can be moved to a worker. The path is captured by
// value, and a missing file is not an error. A failed removal is logged but not reported to the
// caller.
void OrvantaPreferences::deletePortableFile()
{
    sideWrite(
        [path = getPrefsXmlPath()]() -> std::optional<QString> {
            if (!isPathWriteable(path) || !QFileInfo::exists(path))
                return std::nullopt;
            QFile file(path);
            if (!file.remove())
                log()->warn("Error accessing filesystem to delete preferences file: {}", file.errorString());
            return std::nullopt;
        },
        nullptr);
}

InternalPreferences& OrvantaPreferences::getInternalPreferences()
{
    return m_groups->getInternalPreferences();
}

QString OrvantaPreferences::themeName(const QString& theme)
{
    return theme == QStringLiteral("Base.css") ? QString() : theme;
}

WorkspacePreferences& OrvantaPreferences::getWorkspacePreferences()
{
    return m_groups->getWorkspacePreferences();
}

QList<SidePaneType> OrvantaPreferences::getVisibleSidePanes() const
{
    // The order is fixed here, clusters before health, because the store keeps one flag per pane
    // and no order.
    QList<SidePaneType> panes;
    if (getBoolean(KAFKA_CLUSTERS_SIDEPANE_VISIBLE))
        panes.append(SidePaneType::KAFKA_CLUSTERS);
    if (getBoolean(GROUP_SIDEPANE_VISIBLE))
        panes.append(SidePaneType::HEALTH);
    return panes;
}

void OrvantaPreferences::storeVisibleSidePanes(const QList<SidePaneType>& panes)
{
    putBoolean(GROUP_SIDEPANE_VISIBLE, panes.contains(SidePaneType::HEALTH));
    putBoolean(KAFKA_CLUSTERS_SIDEPANE_VISIBLE, panes.contains(SidePaneType::KAFKA_CLUSTERS));
}

QMap<SidePaneType, int> OrvantaPreferences::getSidePanePreferredPositions() const
{
    QMap<SidePaneType, int> positions;
    const QStringList names = getStringList(SIDE_PANE_COMPONENT_NAMES);
    const QStringList numbers = getStringList(SIDE_PANE_COMPONENT_PREFERRED_POSITIONS);
    // Names and numbers are two lists paired by index. With names for two panes but a single
    // number, the second pane has no match, ok stays false, and it is skipped; later entries are
    // still read.
    for (qsizetype i = 0; i < names.size(); ++i) {
        const auto type = sidePaneTypeFromName(names.at(i));
        if (!type) {
            log()->debug("Following component is not a side pane: '{}'", names.at(i));
            continue;
        }
        bool ok = false;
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
    for (auto it = positions.constBegin(); it != positions.constEnd(); ++it) {
        names.append(sidePaneTypeName(it.key()));
        numbers.append(QString::number(it.value()));
    }
    // Both lists were filled in one pass over the map, so equal indexes belong together. An empty
    // map stores two empty texts, which read back as no positions.
    putStringList(SIDE_PANE_COMPONENT_NAMES, names);
    putStringList(SIDE_PANE_COMPONENT_PREFERRED_POSITIONS, numbers);
}

SidePanePreferences& OrvantaPreferences::getSidePanePreferences()
{
    return m_groups->getSidePanePreferences();
}

std::unique_ptr<FileHistory> OrvantaPreferences::getFileHistory() const
{
    return FileHistory::of(getStringList(RECENT_DATABASES));
}

void OrvantaPreferences::storeFileHistory(const FileHistory& history)
{
    putStringList(RECENT_DATABASES, FileHistory::absolutePaths(history.paths()));
}

// --- proxy password ---------------------------------------------------------

bool OrvantaPreferences::persistPasswordOn() const
{
    // A proxy group that already exists decides with its live value; otherwise the stored flag
    // counts. The group is not built just to answer this.
    const ProxyPreferences* proxy = m_groups->builtProxyPreferences();
    return proxy ? proxy->persistPassword() : getBoolean(PERSIST_PASSWORD);
}

QString OrvantaPreferences::getProxyPassword()
{
    return ProxyPasswordStore(*this).read();
}

bool OrvantaPreferences::setProxyPassword(const QString& password, QString* reason)
{
    // With remembering off this reports success without storing anything and leaves reason
    // untouched. The flag is tested now, not when a kept write runs later.
    if (!persistPasswordOn())
        return true;
    // The closure holds its own copy of the password but a bare pointer to the store, so the store
    // must outlive any kept write.
    return sideWrite(
        [this, password]() -> std::optional<QString> {
            QString failure;
            if (ProxyPasswordStore(*this).write(password, &failure))
                return std::nullopt;
            return failure;
        },
        reason);
}

bool OrvantaPreferences::removeProxyPassword(QString* reason)
{
    // Unlike storing, removal does not depend on the remember flag, so an entry can still be
    // deleted after remembering was switched off.
    return sideWrite(
        [this]() -> std::optional<QString> {
            QString failure;
            if (ProxyPasswordStore(*this).remove(&failure))
                return std::nullopt;
            return failure;
        },
        reason);
}

// --- proxy, TLS, file and external-application groups ----------------------

ProxyPreferences& OrvantaPreferences::getProxyPreferences()
{
    return m_groups->getProxyPreferences();
}

SSLPreferences& OrvantaPreferences::getSSLPreferences()
{
    return m_groups->getSSLPreferences();
}

FilePreferences& OrvantaPreferences::getFilePreferences()
{
    return m_groups->getFilePreferences();
}

ExternalApplicationsPreferences& OrvantaPreferences::getExternalApplicationsPreferences()
{
    return m_groups->getExternalApplicationsPreferences();
}

} // namespace orvanta::preferences
