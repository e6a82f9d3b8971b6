/*
 * Moves preferences between the store's QSettings and an XML document. An export copies the
 * settings into a node tree under the store's mutex, checks it and writes it to the file. An
 * import runs in two calls: readImport() parses, filters and checks without storing anything, and
 * storeImport() later writes the accepted entries. Between the two, changedBy() can tell which
 * keys would get a new value. Failures of exportTo() and readImport() leave as a VeFxException
 * that carries the original exception.
 */
#include "preferences/PreferencesExchange.h"

#include "common/exception/VeFxException.h"
#include "common/localization/Localization.h"
#include "common/logging/Logger.h"
#include "common/preferences/PreferenceLimits.h"
#include "preferences/PreferencesXml.h"

#include <QtCore/QFile>
#include <QtCore/QMutexLocker>
#include <QtCore/QSaveFile>
#include <QtCore/QSet>
#include <QtCore/QSettings>
#include <cmath>
#include <limits>

namespace orvanta::preferences {

namespace {

// Copies the current group and, by recursion, its subgroups. The settings object holds the
// position, so each beginGroup() needs its endGroup() before the next sibling is read. A child
// gets its name from the caller; the topmost node stays unnamed, as exportTo() passes its path
// separately.
PreferencesXml::Node readNode(QSettings& settings)
{
    PreferencesXml::Node node;
    const QStringList keys = settings.childKeys();
    for (const QString& key : keys)
        node.entries.append({ key, OrvantaPreferences::variantToText(settings.value(key)) });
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
    static const QSet<QString> positive { OrvantaPreferences::KAFKA_REQUEST_TIMEOUT,
        OrvantaPreferences::KAFKA_API_TIMEOUT, OrvantaPreferences::KAFKA_POLL_TIMEOUT_MS,
        OrvantaPreferences::KAFKA_MAX_PAGE_SIZE, OrvantaPreferences::KAFKA_DEFAULT_PAGE_SIZE,
        OrvantaPreferences::SCHEMA_REG_CONNECT_TIMEOUT, OrvantaPreferences::SCHEMA_REG_READ_TIMEOUT,
        OrvantaPreferences::MAIN_FONT_SIZE };
    // A zero or negative timeout, page size or font size is refused: "0" lies outside 1 to
    // 2147483647.
    if (positive.contains(key))
        return std::make_pair(qint64(1), qint64(std::numeric_limits<int>::max()));
    if (key == QStringLiteral("remoteServerPort"))
        return std::make_pair(qint64(1), qint64(65535));
    return std::nullopt;
}

// Checks an imported value against the type of the key's default.
void checkTyped(const QString& key, const QString& value, const QVariant& fallback)
{
    // The lambda always throws, so no case goes on after calling it. The three-argument arg()
    // replaces the markers in one pass, so a "%2" inside the imported value is left as it is.
    const auto refuse = [&key, &value](const QString& what) {
        throw std::invalid_argument(
            QStringLiteral("The value \"%1\" of %2 is not %3").arg(value, key, what).toStdString());
    };
    // The default's type selects the check. A text default falls to the last case, which accepts
    // any value.
    switch (fallback.typeId()) {
    case QMetaType::Bool:
        if (value.compare(QStringLiteral("true"), Qt::CaseInsensitive) != 0
            && value.compare(QStringLiteral("false"), Qt::CaseInsensitive) != 0)
            refuse(QStringLiteral("true or false"));
        break;
    case QMetaType::Int: {
        bool ok = false;
        // Parsed with 64 bits and then compared with the range, so "3000000000" is read correctly
        // and refused for exceeding the int maximum, not cut down to some other number.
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
    default:
        break;
    }
}

// The results of checkKey() and checkValue() are not looked at: a refusal has to arrive as an
// exception, which then ends the whole import.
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

// Merges into the current group: keys the node does not name keep their stored values. Values are
// written as text, whatever the type of the default.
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
    const PreferencesXml::Node* current = &root;
    for (const QString& name : path) {
        const PreferencesXml::Node* next = nullptr;
        // The loop does not stop at the first match, so among siblings of the same name the last
        // one is taken. The pointer returned leads into the given tree and is valid only as long
        // as that tree.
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

void checkWritable(const PreferencesXml::Node& node)
{
    for (const auto& [key, value] : node.entries) {
        // firstUnwritable() gives a position, so 0 is a hit too and a negative result means none
        // was found. The null character is tested on its own.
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

void PreferencesExchange::exportTo(const QString& path) const
{
    log()->debug("Exporting preferences {}", path);
    try {
        PreferencesXml::Node node;
        {
            // The lock covers only the copying. Checking and writing work on the copy, so a slow
            // disk does not hold up other users of the store.
            QMutexLocker lock(&m_store.m_mutex);
            node = readNode(*m_store.m_settings);
        }
        // A value that XML cannot hold (stored by another program) would
        // leave a broken document: name it and write nothing.
        checkWritable(node);
        // QSaveFile writes to a temporary file and puts it in place at commit(). An exception
        // before that leaves an existing file at the path untouched.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            throw std::runtime_error(
                QStringLiteral("Could not open %1 for writing: %2").arg(path, file.errorString()).toStdString());
        PreferencesXml::write(file, OrvantaPreferences::kNodePath, node);
        if (!file.commit())
            throw std::runtime_error(
                QStringLiteral("Could not write %1: %2").arg(path, file.errorString()).toStdString());
    } catch (const std::exception&) {
        throw common::exception::VeFxException(QStringLiteral("Could not export preferences"),
            common::localization::Localization::lang(QStringLiteral("Could not export preferences")),
            std::current_exception());
    }
}

OrvantaPreferences::PendingImport PreferencesExchange::readImport(const QString& path) const
{
    try {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error(
                QStringLiteral("Could not open %1: %2").arg(path, file.errorString()).toStdString());
        const PreferencesXml::Node root = PreferencesXml::read(file);
        // Only this program's own node is taken; other nodes of the
        // document are left out, so an import never touches other settings.
        const QStringList nodePath = OrvantaPreferences::kNodePath.split(u'/', Qt::SkipEmptyParts);
        const PreferencesXml::Node* own = findNode(root, nodePath);
        // Entries elsewhere are the total less those in this program's node: 12 in the document
        // and 10 below the node give 2. Without that node, they all count as elsewhere.
        const qsizetype otherEntries = countEntries(root) - (own != nullptr ? countEntries(*own) : 0);
        if (otherEntries > 0)
            log()->warn("Ignoring {} entries outside {} in {}", otherEntries, OrvantaPreferences::kNodePath, path);
        // Only the keys this program knows are taken: a key it does not read
        // would sit in the store for good, listed and exported again.
        PendingImport pending;
        pending.path = path;
        PreferencesXml::Node known;
        if (own != nullptr) {
            for (const auto& entry : own->entries) {
                if (m_store.isKnownKey(entry.first))
                    known.entries.append(entry);
                else
                    pending.ignored << entry.first;
            }
            // Subgroups are never imported. They are reported with a trailing slash, which tells
            // them from ignored keys.
            for (const auto& child : own->children)
                pending.ignored << child.name + u'/';
        }
        // Also reached when the node was not found, since nothing was gathered then.
        if (known.entries.isEmpty())
            throw std::runtime_error(
                QStringLiteral("%1 holds no preferences of %2").arg(path, OrvantaPreferences::kNodePath).toStdString());
        if (!pending.ignored.isEmpty())
            log()->warn("Ignoring {} unknown preferences in {}: {}", pending.ignored.size(), path,
                pending.ignored.join(QStringLiteral(", ")).toStdString());
        // Everything is checked before anything is stored.
        checkNode(known);
        // A known key without a default has no type to check against and passes with the general
        // checks alone.
        for (const auto& [key, value] : known.entries) {
            if (m_store.m_defaults.contains(key))
                checkTyped(key, value, m_store.m_defaults.value(key));
        }
        pending.entries = known.entries;
        return pending;
    } catch (const std::exception&) {
        throw common::exception::VeFxException(QStringLiteral("Could not import preferences"),
            common::localization::Localization::lang(QStringLiteral("Could not import preferences")),
            std::current_exception());
    }
}

// Compares typed values, not texts, so both sides pass through typedValue(). A key not yet stored
// is measured against its default: importing a value equal to the default is then no change.
QStringList PreferencesExchange::changedBy(const PendingImport& pending) const
{
    QStringList changed;
    QMutexLocker lock(&m_store.m_mutex);
    for (const auto& [key, value] : pending.entries) {
        const QVariant before = m_store.m_settings->contains(key)
            ? m_store.typedValue(key, OrvantaPreferences::variantToText(m_store.m_settings->value(key)))
            : m_store.m_defaults.value(key);
        if (before != m_store.typedValue(key, value))
            changed << key;
    }
    return changed;
}

OrvantaPreferences::ImportResult PreferencesExchange::storeImport(
    const PendingImport& pending, const QSet<QString>& leaveOut) const
{
    ImportResult result;
    result.ignored = pending.ignored;
    // Holds what is really to be written. Keys in leaveOut that the import does not contain have
    // no effect and are not reported.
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
        QMutexLocker lock(&m_store.m_mutex);
        // Has to come before the writing, as it compares with the values still stored; afterwards
        // no difference would be left. One lock spans both steps so that no other holder of the
        // mutex can change the store in between. changedBy() locks the same mutex again, so it
        // must be a recursive one.
        result.changed = changedBy(taken);
        writeNode(*m_store.m_settings, node);
    }
    // Counts the entries written, including those equal to the old value: 10 taken with 3 in
    // changed is a normal result.
    result.taken = taken.entries.size();
    if (!result.leftOut.isEmpty())
        log()->info("Left out of the import of {}: {}", pending.path, result.leftOut.join(QStringLiteral(", ")));
    log()->info("Imported {} preferences from {}", result.taken, pending.path);
    return result;
}

} // namespace orvanta::preferences
