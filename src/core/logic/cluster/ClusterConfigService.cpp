/*
 * Keeps cluster definitions in a JSON file, moves their passwords to the OS keyring where one
 * works, and joins the two again on reading. A read goes from load through runMigrations to
 * fromStoredJson, which puts keyring secrets back into the JSON before the model parses it. A
 * change loads the file afresh under a file lock, edits the list and saves it through toStoredJson
 * and writeLocked. m_keyringTexts, m_keyringSlots and m_unresolvedSecrets carry what a load learnt
 * to the next save. New keyring entries are written before the file and replaced ones removed
 * after it.
 */
#include "logic/cluster/ClusterConfigService.h"

#include "common/exception/CausedException.h"
#include "common/exception/IOException.h"
#include "common/exception/VeFxException.h"
#include "common/io/AtomicFileWriter.h"
#include "common/io/FileLock.h"
#include "common/localization/Localization.h"
#include "common/logging/Logger.h"
#include "model/kafka/enums/BrokerSecurityType.h"
#include "model/support/JsonFieldError.h"
#include "preferences/KafkaPreferences.h"
#include "preferences/Keyring.h"
#include "preferences/OrvantaPreferences.h"
#include "pt/emitter/PollingSettings.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMutexLocker>
#include <QtCore/QScopeGuard>
#include <QtCore/QUrl>

namespace orvanta::logic::cluster {

using common::exception::ExceptionText;
using common::exception::VeFxException;
using common::localization::Localization;
using model::cluster::ClusterContext;
using model::cluster::ClusterProperties;
using model::cluster::ClustersConfig;
using model::cluster::ClusterSecurity;
using model::cluster::SchemaRegistrySecurity;
using model::support::Json;

namespace {

// The two security names serve twice: as objects inside the stored cluster properties and as the
// groups inside a keyring entry. Renaming one would cut off both the files and the entries saved
// under the old name.
const char* const kClusterProperties = "clusterProperties";
const char* const kSecurity = "security";
const char* const kRegistrySecurity = "confluentSchemaRegistrySecurity";
// Marks a stored cluster whose secrets are in the OS keyring.
const char* const kSecretsInKeyring = "secretsInKeyring";
// Which of the cluster's two keyring entries holds them (absent: the first).
const char* const kSecretsSlot = "secretsKeyringSlot";
// Written by propertiesJson and read back by contextFromStored, since the model's own JSON does
// not carry them.
const char* const kDefaultKeySerde = "defaultKeySerde";
const char* const kDefaultValueSerde = "defaultValueSerde";

// Two accounts per cluster let new secrets be written while the file still names the old ones. For
// the id "abc", slot 0 gives "cluster:abc" and slot 1 gives "cluster:abc#1". Changing either form
// would orphan entries already saved.
QString keyringAccount(const QString& id, int slot)
{
    return QStringLiteral("cluster:") + id + (slot == 0 ? QString() : QStringLiteral("#%1").arg(slot));
}

int storedSlot(const Json& stored)
{
    // A missing property, a text, 1.0 or 7 all count as slot 0. The result is 0 or 1, which the
    // flip by 1 - currentSlot in toStoredJson relies on.
    const auto it = stored.find(kSecretsSlot);
    return it != stored.end() && it->is_number_integer() && it->get<int>() == 1 ? 1 : 0;
}

// What a cluster's secrets in the keyring were saved for, stored with them:
// a definition changed behind the program's back (other servers, another
// protocol or SASL mechanism, the host-name check off, other key or trust
// stores, another registry or its proxy use) gets none.
const char* const kSecretsBinding = "boundTo";

// Hashes the compact JSON text of the list. Dumping a list instead of joining the texts keeps the
// fields apart: "a", "bc" and "ab", "c" give different input. The result is 64 lower-case hex
// digits.
QString bindingHash(const Json& parts)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(QByteArray::fromStdString(parts.dump()), QCryptographicHash::Sha256).toHex());
}

// Unset and empty give the same text, so a setting that goes from absent to "" leaves the binding
// as it was.
std::string textOf(const std::optional<QString>& value)
{
    return value.value_or(QString()).toStdString();
}

// Each element and its position feed the hash. Adding, dropping or reordering one makes stored
// bindings stop matching, and those clusters then load without their passwords, unless the former
// form is still accepted, as fromStoredJson does with earlierSecretsBinding. The registry address
// must have gone through separateRegistryCredentials first, or one definition would hash
// differently on load and on save.
QString secretsBinding(const ClusterContext& context)
{
    const ClusterProperties& properties = context.getClusterProperties();
    const ClusterSecurity& security = properties.getSecurity();
    const SchemaRegistrySecurity& registry = properties.getConfluentSchemaRegistrySecurity();
    // The first element names the form, which an earlier binding lacks.
    Json parts = Json::array({ 2 });
    parts.push_back(properties.getBootstrapServers().toStdString());
    parts.push_back(model::kafka::enums::getConfigValue(security.getSecurityType()).toStdString());
    parts.push_back(textOf(security.getSaslType()));
    parts.push_back(security.isValidateSslEndpointHostname());
    parts.push_back(textOf(security.getKeystoreLocation()));
    parts.push_back(textOf(security.getTruststoreLocation()));
    parts.push_back(textOf(registry.getSchemaRegistryUrl()));
    parts.push_back(registry.isValidateSslEndpointHostname());
    parts.push_back(textOf(registry.getKeystoreLocation()));
    parts.push_back(textOf(registry.getTruststoreLocation()));
    parts.push_back(registry.isUseProxyIfConfigured());
    return bindingHash(parts);
}

// The binding of entries saved when it named the servers, the security type
// and the registry's address only.
QString earlierSecretsBinding(const ClusterContext& context)
{
    // This list begins with a text and the present one with the number 2, so the hashed inputs
    // never coincide. The result is used for comparison only; entries are written with the form of
    // secretsBinding.
    const ClusterProperties& properties = context.getClusterProperties();
    Json parts = Json::array();
    parts.push_back(properties.getBootstrapServers().toStdString());
    parts.push_back(model::kafka::enums::getConfigValue(properties.getSecurity().getSecurityType()).toStdString());
    parts.push_back(textOf(properties.getConfluentSchemaRegistrySecurity().getSchemaRegistryUrl()));
    return bindingHash(parts);
}

// --- the file's pretty printing ----------------------------------------------

void printValue(const Json& value, int indent, QString& out);

// The indent counts spaces, not levels; printObject adds 2 for its members.
void newline(int indent, QString& out)
{
    out += u'\n';
    out += QString(indent, u' ');
}

// Puts each member on its own line and the closing brace back at the indent of the line that
// opened the object. At indent 0, {"a":1} becomes an opening brace, a line with two spaces and "a"
// : 1, and a closing brace at the margin.
void printObject(const Json& object, int indent, QString& out)
{
    if (object.empty()) {
        out += QStringLiteral("{ }");
        return;
    }
    out += u'{';
    bool first = true;
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!first)
            out += u',';
        first = false;
        newline(indent + 2, out);
        // The key is wrapped in a Json value so that the library escapes quotes and control
        // characters in it. The strict handler makes dump throw on bytes that are not UTF-8
        // instead of replacing them, so a save fails rather than alter a text silently.
        out += QString::fromStdString(Json(it.key()).dump(-1, ' ', false, Json::error_handler_t::strict));
        out += QStringLiteral(" : ");
        printValue(it.value(), indent + 2, out);
    }
    newline(indent, out);
    out += u'}';
}

// Elements follow each other on one line and get the array's own indent, not a deeper one. An
// object inside therefore opens right after the bracket, and its closing brace stands under the
// member that holds the array.
void printArray(const Json& array, int indent, QString& out)
{
    if (array.empty()) {
        out += QStringLiteral("[ ]");
        return;
    }
    out += QStringLiteral("[ ");
    bool first = true;
    for (const auto& element : array) {
        if (!first)
            out += QStringLiteral(", ");
        first = false;
        printValue(element, indent, out);
    }
    out += QStringLiteral(" ]");
}

// Objects and arrays recurse through here. For plain values, -1 asks for no line breaks and false
// leaves non-ASCII characters unescaped.
void printValue(const Json& value, int indent, QString& out)
{
    if (value.is_object())
        printObject(value, indent, out);
    else if (value.is_array())
        printArray(value, indent, out);
    else
        out += QString::fromStdString(value.dump(-1, ' ', false, Json::error_handler_t::strict));
}

// --- secrets ------------------------------------------------------------------

// Moves the secret fields of one security object into `into`.
void takeSecrets(Json& security, const QStringList& fields, Json& into)
{
    // Callers reach the section with operator[], which yields null for a missing name, so a
    // definition without this section passes through here with nothing taken.
    if (!security.is_object())
        return;
    for (const QString& field : fields) {
        const std::string name = field.toStdString();
        const auto it = security.find(name);
        if (it == security.end())
            continue;
        // Copied before the erase, which invalidates the iterator.
        into[name] = *it;
        security.erase(it);
    }
}

// Fills the fields of one security object from the keyring's copy where the
// file has none (values in clear in the file win).
void giveSecrets(Json& security, const Json& secrets)
{
    if (!secrets.is_object())
        return;
    // A section that is null or of another type becomes an empty object, even when there turns out
    // to be nothing to add.
    if (!security.is_object())
        security = Json::object();
    for (auto it = secrets.begin(); it != secrets.end(); ++it) {
        if (!security.contains(it.key()))
            security[it.key()] = it.value();
    }
}

// The stored form of one definition's properties, with the two serde
// names, which the model leaves out, as its first properties.
Json propertiesJson(const ClusterProperties& properties)
{
    // The model's members are copied last, so its value would win if it ever wrote one of the
    // serde names itself. An empty serde name is not written, and contextFromStored then leaves
    // the model's value alone.
    const Json base = properties.toJson();
    Json json = Json::object();
    if (!properties.getDefaultKeySerde().isEmpty())
        json[kDefaultKeySerde] = properties.getDefaultKeySerde().toStdString();
    if (!properties.getDefaultValueSerde().isEmpty())
        json[kDefaultValueSerde] = properties.getDefaultValueSerde().toStdString();
    for (auto it = base.begin(); it != base.end(); ++it)
        json[it.key()] = it.value();
    return json;
}

// Absent and null both mean no value. Any other type is an error that names its place: with the
// path "clusters[0]" and the name "id" the text is "clusters[0].id must be a text".
std::optional<QString> readText(const Json& object, const char* name, const QString& path)
{
    const auto it = object.find(name);
    if (it == object.end() || it->is_null())
        return std::nullopt;
    if (!it->is_string())
        throw model::support::JsonFieldError(
            QStringLiteral("%1.%2 must be a text").arg(path, QString::fromLatin1(name)));
    return QString::fromStdString(it->get<std::string>());
}

// Parses JSON text. A syntax error names its place only: the text around it
// may be a secret.
Json parseJson(const QString& text)
{
    try {
        return Json::parse(text.toStdString());
    } catch (const Json::parse_error& e) {
        throw model::support::JsonFieldError(
            QStringLiteral("The file is not well-formed JSON (error at byte %1)").arg(qulonglong(e.byte)));
    }
}

QString describe(const std::exception_ptr& error)
{
    return ExceptionText::textForm(error);
}

} // namespace

// The preferences pointer is not owned: it may be null, and otherwise has to outlive the service.
// A null keyring is accepted too; reading or writing secrets then counts as an unavailable
// keyring.
ClusterConfigService::ClusterConfigService(QString version, QString binaryDirectory, QString configDirectory,
    preferences::KafkaPreferences* kafkaPreferences, std::shared_ptr<preferences::Keyring> keyring)
    : m_version(std::move(version))
    , m_binaryDirectory(std::move(binaryDirectory))
    , m_configDirectory(std::move(configDirectory))
    , m_kafkaPreferences(kafkaPreferences)
    , m_keyring(std::move(keyring))
{ }

// The service keeps a pointer into the given preferences, so they must stay alive as long as it
// does.
std::unique_ptr<ClusterConfigService> ClusterConfigService::forPreferences(
    preferences::OrvantaPreferences& preferences, const QString& version)
{
    const auto& environment = preferences.environment();
    return std::make_unique<ClusterConfigService>(version, environment.binaryDirectory,
        environment.clusterConfigDirectory, &preferences.getKafkaPreferences(), environment.keyring);
}

// The portable and the normal definitions are separate files. Other state that must tell them
// apart, such as m_blockedFiles, uses this path as its key.
QString ClusterConfigService::getConfigFilePath(bool portable) const
{
    return QDir(portable ? m_binaryDirectory : m_configDirectory).absoluteFilePath(kFileName);
}

std::optional<QString> ClusterConfigService::takeRegistryCredentials(QString& urls)
{
    if (!urls.contains(u'@'))
        return std::nullopt;
    std::optional<QString> credentials;
    QStringList parts = urls.split(u',');
    for (QString& part : parts) {
        const qsizetype scheme = part.indexOf(QStringLiteral("://"));
        if (scheme < 0)
            continue;
        const qsizetype authority = scheme + 3;
        qsizetype end = part.size();
        for (const QChar stop : { u'/', u'?', u'#' }) {
            const qsizetype at = part.indexOf(stop, authority);
            if (at >= 0)
                end = std::min(end, at);
        }
        // The last @ is the divider, since a password may hold an unescaped one. The start
        // position end - 1 cannot be negative, which lastIndexOf would count from the end of the
        // text: end is at least authority, and that is at least 3.
        const qsizetype at = part.lastIndexOf(u'@', end - 1);
        if (at < authority)
            continue;
        const QString info = part.mid(authority, at - authority);
        part.remove(authority, at - authority + 1);
        // Later addresses lose their credentials as well, but only the first ones are returned.
        // The first colon divides name from password; a name alone gives "user:".
        if (!credentials) {
            const qsizetype colon = info.indexOf(u':');
            const QString user = colon < 0 ? info : info.left(colon);
            const QString password = colon < 0 ? QString() : info.mid(colon + 1);
            credentials
                = QUrl::fromPercentEncoding(user.toUtf8()) + u':' + QUrl::fromPercentEncoding(password.toUtf8());
        }
    }
    if (credentials)
        urls = parts.join(u',');
    return credentials;
}

// Runs on load and again in toStoredJson, so neither the address hashed into the binding nor the
// one written to the file carries a user name and password taken from it. Basic authentication
// that is already set wins over the address. The log gets the cluster's name, not the credentials.
void ClusterConfigService::separateRegistryCredentials(ClusterContext& context)
{
    auto& registry = context.getClusterProperties().confluentSchemaRegistrySecurity();
    QString urls = registry.getSchemaRegistryUrl().value_or(QString());
    const std::optional<QString> credentials = takeRegistryCredentials(urls);
    if (!credentials)
        return;
    registry.setSchemaRegistryUrl(urls);
    if (registry.getBasicAuthUserPass().value_or(QString()).isEmpty()) {
        registry.setBasicAuthUserPass(*credentials);
        log()->warn("The Schema Registry address of cluster {} held a user name and password: they are kept as its "
                    "basic authentication",
            context.getClusterProperties().getName());
    } else {
        log()->warn("The Schema Registry address of cluster {} held a user name and password beside its basic "
                    "authentication: the address's are dropped",
            context.getClusterProperties().getName());
    }
}

// The definitions file and its cleaned backup both go through here and so share one layout. The
// text ends with a line break.
QString ClusterConfigService::toFileText(const Json& json)
{
    QString out;
    printValue(json, 0, out);
    out += u'\n';
    return out;
}

// The reporter is later called with m_reporterLock held, and during a load or save with m_mutex
// held too. It should return quickly and must not set a reporter itself. The same goes for the
// notice reporter.
void ClusterConfigService::setProblemReporter(ProblemReporter reporter)
{
    std::lock_guard lock(m_reporterLock);
    m_reporter = std::move(reporter);
}

void ClusterConfigService::setNoticeReporter(NoticeReporter reporter)
{
    std::lock_guard lock(m_reporterLock);
    m_noticeReporter = std::move(reporter);
}

// Logged first, so the problem is on record even when no reporter is set. The reporter runs on the
// thread that did the load or save.
void ClusterConfigService::report(const QString& problem)
{
    log()->error("{}", problem);
    std::lock_guard lock(m_reporterLock);
    if (m_reporter)
        m_reporter(problem);
}

void ClusterConfigService::reportKeyringProblem(const std::exception& error, const QString& problem, bool portable)
{
    // The exception's type decides. The KeyringUnavailableException that fromStoredJson and
    // toStoredJson throw for a null m_keyring takes this branch as well.
    if (dynamic_cast<const preferences::KeyringUnavailableException*>(&error) != nullptr) {
        // No keyring is a state of the system, not a fault of one cluster:
        // one notice per run, whichever cluster met it first.
        log()->warn("{}", problem);
        if (m_noKeyringNoticed)
            return;
        // Set whether or not a reporter is there to receive the notice; from now on further
        // clusters add only the log line above.
        m_noKeyringNoticed = true;
        const QString notice = Localization::lang(
            QStringLiteral("No keyring service is available, so the passwords of your clusters are kept, readable "
                           "only by you, in\n%0\nPasswords kept in the keyring before cannot be read until it is "
                           "available again; the first save after that moves them there."),
            QDir::toNativeSeparators(getConfigFilePath(portable)));
        std::lock_guard lock(m_reporterLock);
        if (m_noticeReporter)
            m_noticeReporter(notice);
        else
            log()->info("{}", notice);
        return;
    }
    // The whole text is the key, cluster name and reason included. A cluster that fails again in
    // the same way is only logged, which matters because each change loads the file again; a new
    // reason is reported.
    if (m_reportedProblems.contains(problem)) {
        log()->warn("{}", problem);
        return;
    }
    m_reportedProblems.insert(problem);
    report(problem);
}

// --- loading ------------------------------------------------------------------

QList<ClusterContext> ClusterConfigService::getSavedClusterConfigs(bool portable)
{
    // load takes m_mutex again on the same thread, so it has to be a recursive mutex. seedIfEmpty,
    // updateConfigFileWithClusterContext and a migration inside load depend on that too.
    QMutexLocker lock(&m_mutex);
    return load(portable).clusters;
}

// A missing file gives an empty list and is no error. Whatever is thrown while reading, migrating
// or parsing ends in the one handler below, which empties the list, sets unreadable and hands the
// file to keepAside. A keyring that fails for one cluster is dealt with in fromStoredJson and does
// not make the file unreadable.
ClusterConfigService::Loaded ClusterConfigService::load(bool portable)
{
    QMutexLocker lock(&m_mutex);
    Loaded loaded;
    const QString path = getConfigFilePath(portable);
    if (!QFileInfo::exists(path))
        return loaded;
    try {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw common::exception::IOException(QStringLiteral("Could not open %1: %2").arg(path, file.errorString()));
        QByteArray bytes = file.readAll();
        // readAll returns what it got and does not throw, so a read cut short shows only here.
        // Without the check the partial text would go on to the parser as if it were the whole
        // file.
        if (file.error() != QFileDevice::NoError)
            throw common::exception::IOException(QStringLiteral("Could not read %1: %2").arg(path, file.errorString()));
        // Closed before runMigrations, which may replace the file at this path; an open handle can
        // prevent that on Windows.
        file.close();
        const QString text = runMigrations(bytes, path, portable);
        const Json document = parseJson(text);
        if (!document.is_object())
            throw model::support::JsonFieldError(QStringLiteral("The file does not hold a cluster configuration"));
        const auto clusters = document.find("clusters");
        if (clusters == document.end() || !clusters->is_array())
            throw model::support::JsonFieldError(QStringLiteral("The file holds no list of clusters"));
        // The whole document must fit the model, unknown properties aside.
        (void)ClustersConfig::fromJson(document);
        // What the keyring holds for the clusters is learnt afresh: another
        // instance may have changed the file.
        m_keyringTexts.clear();
        m_keyringSlots.clear();
        m_unresolvedSecrets.clear();
        // Refills the three collections just cleared, so it has to come after that. Runtime parts
        // follow last because they are built from the finished contexts.
        loaded.clusters = fromStoredJson(*clusters, QStringLiteral("clusters"), portable);
        attachRuntimeParts(loaded.clusters);
    } catch (const std::exception&) {
        const QString reason = describe(std::current_exception());
        log()->error("Could not read cluster config file: {}", reason);
        loaded.clusters.clear();
        // Tells a file that failed from one that holds no clusters; seedIfEmpty imports nothing in
        // the first case.
        loaded.unreadable = true;
        keepAside(path, reason);
    }
    return loaded;
}

// Returns the definitions as text in the object form that load expects. A file whose first
// non-blank character is [ has the older list form: its clusters are read, saved in the newer form
// and read back from disk, so load parses what was really written. Other text is returned as it
// is.
QString ClusterConfigService::runMigrations(const QByteArray& bytes, const QString& path, bool portable)
{
    // Stateless makes a multi-byte sequence cut off at the end of the file count as an error
    // instead of being held back for a next call. The decoding itself happens on the assignment to
    // text, so hasError can only be asked afterwards.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        throw model::support::JsonFieldError(QStringLiteral("The file is not UTF-8 text"));
    if (!text.trimmed().startsWith(u'['))
        return text;
    log()->warn("Migrating cluster config JSON (array list) to newer format");
    const Json array = parseJson(text);
    const QList<ClusterContext> clusters = fromStoredJson(array, QStringLiteral("clusters"), portable);
    try {
        // When a change started this load, the write uses the lock that change holds; otherwise
        // writeLocked takes one of its own. Passwords in the old file move to the keyring on the
        // way, where toStoredJson can put them there.
        saveFile(clusters, portable);
    } catch (const std::exception&) {
        // The old file is readable: use it as it is and convert it later.
        log()->error(
            "Could not convert the cluster config file {}: {}", path, ExceptionText::details(std::current_exception()));
        // Wraps the untouched list the way saveFile would, in memory only, so load goes on with a
        // single form. The file keeps its old form, and the next load tries the conversion again.
        Json document = Json::object();
        document["version"] = m_version.toStdString();
        document["clusters"] = array;
        return QString::fromStdString(document.dump());
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw common::exception::IOException(QStringLiteral("Could not open %1: %2").arg(path, file.errorString()));
    text = QString::fromUtf8(file.readAll());
    log()->warn("Done migrating cluster config JSON");
    return text;
}

void ClusterConfigService::keepAside(const QString& path, const QString& reason)
{
    // The stamp is exact to the second only and QFile::rename does not overwrite an existing file,
    // so a free name is searched for: a second file within the same second gets "-2" appended, a
    // third "-3".
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = path + QStringLiteral(".unreadable-") + stamp;
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = path + QStringLiteral(".unreadable-") + stamp + u'-' + QString::number(n);
    if (QFile::rename(path, aside)) {
        m_blockedFiles.remove(path);
        report(Localization::lang(QStringLiteral("The cluster definitions file %0 could not be read (%1). It was kept "
                                                 "as %2; the cluster list starts empty."),
            path, reason, aside));
        return;
    }
    // Makes updateConfigFileWithClusterContext refuse to write: its new list would start from an
    // empty one and replace definitions that could not be read.
    m_blockedFiles.insert(path);
    report(Localization::lang(
        QStringLiteral("The cluster definitions file %0 could not be read (%1), nor be renamed. No change of the "
                       "clusters is saved until the file is repaired or removed."),
        path, reason));
}

// Turns stored clusters into contexts, joining in keyring secrets where the entry can be read and
// is bound to this very definition. When the keyring fails for a cluster, it is still returned
// without those secrets, and its id goes into m_unresolvedSecrets so that a later save keeps
// naming the entry.
QList<ClusterContext> ClusterConfigService::fromStoredJson(const Json& clusters, const QString& path, bool portable)
{
    if (!clusters.is_array())
        throw model::support::JsonFieldError(path + QStringLiteral(" must be a list"));
    QList<ClusterContext> result;
    result.reserve(qsizetype(clusters.size()));
    int index = 0;
    // Taken as a copy because secrets are put into it before it is parsed. The caller's list stays
    // free of them, which matters to runMigrations, as it may still turn that list into text.
    for (Json stored : clusters) {
        const QString itemPath = QStringLiteral("%1[%2]").arg(path).arg(index++);
        if (!stored.is_object())
            throw model::support::JsonFieldError(itemPath + QStringLiteral(" must be an object"));
        // A property that is present but not a boolean makes value() throw. This stands outside
        // the try below, so such a file counts as unreadable as a whole.
        const bool inKeyring = stored.value(kSecretsInKeyring, false) == true;
        const std::optional<QString> id = readText(stored, "id", itemPath);
        if (inKeyring && id) {
            const int slot = storedSlot(stored);
            // Recorded before the read, so that after a failed one a save still knows which entry
            // the file names: it can keep the reference, or put new passwords into the other slot.
            m_keyringSlots.insert(*id, slot);
            try {
                if (!m_keyring)
                    throw preferences::KeyringUnavailableException("No keyring is available");
                const QString account = keyringAccount(*id, slot);
                const auto secret = m_keyring->read(kKeyringService, account);
                if (!secret)
                    throw preferences::KeyringException("The keyring holds no entry for this cluster");
                Json secrets = Json::parse(secret->toStdString());
                // Parsed here without the secrets, only to compute the binding. Going through
                // contextFromStored takes credentials out of the registry address first, just as a
                // save does, so both sides hash the same address.
                const ClusterContext definition = contextFromStored(stored, itemPath);
                const QString binding = secretsBinding(definition);
                // Has to equal what the keyring really holds, because toStoredJson compares
                // against it to decide whether to write. If the new binding cannot be stored, the
                // old text is restored; the next save to the keyring then sees a difference and
                // writes the entry again. The passwords are used in either case.
                QString text = *secret;
                if (!secrets.contains(kSecretsBinding)
                    || secrets[kSecretsBinding] == earlierSecretsBinding(definition).toStdString()) {
                    // Saved before secrets were bound, or bound to fewer of
                    // the settings: they are bound to the definition as it is
                    // now, at this first load.
                    secrets[kSecretsBinding] = binding.toStdString();
                    text = QString::fromStdString(secrets.dump());
                    try {
                        m_keyring->write(kKeyringService, account, text);
                    } catch (const std::exception& e) {
                        log()->warn("Could not bind the passwords of cluster {} in the OS keyring: {}", *id, e.what());
                        text = *secret;
                    }
                } else if (secrets[kSecretsBinding] != binding.toStdString()) {
                    // The entry stays, still named by the file, for the
                    // definition it was saved with.
                    m_unresolvedSecrets.insert(*id);
                    // The name serves the message only; the id stands in when the definition has
                    // none.
                    QString name = *id;
                    if (const auto p = stored.find(kClusterProperties); p != stored.end() && p->is_object())
                        name = readText(*p, "name", itemPath).value_or(*id);
                    const QString problem = Localization::lang(
                        QStringLiteral("The passwords of cluster %0 were saved for other servers, other security "
                                       "settings or another Schema Registry than %1 now names, so they are not "
                                       "used. Check the cluster's settings and enter its passwords again."),
                        name, getConfigFilePath(portable));
                    // Reported once for the same text, since each change loads the file again and
                    // would repeat the message.
                    if (!m_reportedProblems.contains(problem)) {
                        m_reportedProblems.insert(problem);
                        report(problem);
                    }
                    // The definition is returned just as the file has it, and continue skips the
                    // joining below as well as the common append at the end of the loop.
                    result.append(contextFromStored(stored, itemPath));
                    continue;
                }
                // Only groups the entry really has are joined in, so operator[] does not create an
                // empty section for the others.
                auto properties = stored.find(kClusterProperties);
                if (properties != stored.end() && properties->is_object()) {
                    if (secrets.contains(kSecurity))
                        giveSecrets((*properties)[kSecurity], secrets[kSecurity]);
                    if (secrets.contains(kRegistrySecurity))
                        giveSecrets((*properties)[kRegistrySecurity], secrets[kRegistrySecurity]);
                }
                // Done after the steps that can throw, so an id gets its text here only when its
                // entry was read and accepted.
                m_keyringTexts.insert(*id, text);
                m_unresolvedSecrets.remove(*id);
            } catch (const std::exception& e) {
                // Covers a missing keyring, a missing entry and an entry that does not parse
                // alike. The entry is not removed: it may become readable later, and until new
                // passwords are entered toStoredJson goes on naming it.
                m_unresolvedSecrets.insert(*id);
                QString name = *id;
                if (const auto p = stored.find(kClusterProperties); p != stored.end() && p->is_object())
                    name = readText(*p, "name", itemPath).value_or(*id);
                reportKeyringProblem(e,
                    Localization::lang(
                        QStringLiteral("The passwords of cluster %0 could not be read from the OS keyring: %1"), name,
                        QString::fromUtf8(e.what())),
                    portable);
            }
        }
        result.append(contextFromStored(stored, itemPath));
    }
    return result;
}

// For a cluster with keyring secrets this runs twice: first without them, to compute the binding,
// then with them, to build the result. The serde names are set separately because
// ClusterContext::fromJson does not bring them along.
ClusterContext ClusterConfigService::contextFromStored(const Json& stored, const QString& itemPath)
{
    ClusterContext context = ClusterContext::fromJson(stored, itemPath);
    separateRegistryCredentials(context);
    if (const auto p = stored.find(kClusterProperties); p != stored.end() && p->is_object()) {
        const QString propertiesPath = itemPath + QStringLiteral(".clusterProperties");
        if (const auto key = readText(*p, kDefaultKeySerde, propertiesPath))
            context.getClusterProperties().setDefaultKeySerde(*key);
        if (const auto value = readText(*p, kDefaultValueSerde, propertiesPath))
            context.getClusterProperties().setDefaultValueSerde(*value);
    }
    return context;
}

void ClusterConfigService::attachRuntimeParts(QList<ClusterContext>& clusters)
{
    for (ClusterContext& context : clusters) {
        // The try stands inside the loop so that one cluster whose settings fail keeps its place
        // in the list, lacking only the parts not yet attached, and the others are still served.
        try {
            const int pollTimeout = m_kafkaPreferences != nullptr ? m_kafkaPreferences->kafkaPollTimeoutMs() : 1000;
            context.setPollingSettings(pt::emitter::PollingSettings::create(context.getClusterProperties().getName(),
                context.getClusterProperties().getPollingThrottleRate(), pollTimeout));
            // The factory is optional; without one the contexts get no registry client from here.
            if (m_clientFactory)
                context.setSchemaRegistryClient(m_clientFactory(context));
        } catch (const std::exception& e) {
            log()->error(
                "Couldn't process configuration for {}: {}", context.getClusterProperties().getName(), e.what());
        }
    }
}

// --- changing -----------------------------------------------------------------

int ClusterConfigService::seedIfEmpty(bool portable, const QString& seedPath)
{
    // Imports only when the file is missing or is readable and holds no clusters, and returns the
    // number of definitions imported, otherwise 0. Holding m_mutex from the check to the last save
    // keeps another thread of this service from adding a cluster in between.
    QMutexLocker lock(&m_mutex);
    const QString path = getConfigFilePath(portable);
    if (QFileInfo::exists(path)) {
        const Loaded loaded = load(portable);
        if (loaded.unreadable || !loaded.clusters.isEmpty() || m_blockedFiles.contains(path))
            return 0;
    }
    QFile file(seedPath);
    if (!file.open(QIODevice::ReadOnly))
        throw common::exception::IOException(
            QStringLiteral("Could not open the cluster seed file %1: %2").arg(seedPath, file.errorString()));
    const QString text = QString::fromUtf8(file.readAll());
    const ClustersConfig seed = ClustersConfig::fromJson(parseJson(text), seedPath);
    const QList<ClusterContext> clusters = seed.getClusters().value_or(QList<ClusterContext> {});
    // Each definition takes the normal way of a single save, with its file lock and keyring
    // handling. If one of them throws, those before it stay saved.
    for (const ClusterContext& context : clusters)
        updateConfigFileWithClusterContext(portable, context, Operation::SAVE);
    log()->info("Imported {} cluster definitions from {}", clusters.size(), seedPath);
    return int(clusters.size());
}

// SAVE replaces the cluster with the same id in place or appends a new one; DELETE drops it. From
// A, B, C, saving B keeps the order, saving D gives A, B, C, D, and deleting B gives A, C.
// Deleting an unknown id writes the list back as it was. Problems with the folder, the lock or the
// write arrive as VeFxException with a localized text.
ClustersConfig ClusterConfigService::updateConfigFileWithClusterContext(
    bool portable, const ClusterContext& context, Operation operation)
{
    QMutexLocker lock(&m_mutex);
    log()->info("Saving cluster config {} to configuration; operation: {}", context.getIdName(),
        operation == Operation::SAVE ? "SAVE" : "DELETE");
    const QString path = getConfigFilePath(portable);
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        throw VeFxException(QStringLiteral("Problems creating config folder: IOException: Could not create ") + folder,
            Localization::lang(QStringLiteral("Problems creating config folder: %0"), folder), nullptr);

    // Read, change and write under the file's lock: a save of another
    // instance in between would otherwise be lost.
    std::unique_ptr<common::io::FileLock> fileLock;
    try {
        fileLock = std::make_unique<common::io::FileLock>(path);
    } catch (const std::exception&) {
        throw VeFxException(QStringLiteral("Problems saving config file: ") + describe(std::current_exception()),
            Localization::lang(
                QStringLiteral("Problems saving config file: %0"), ExceptionText::message(std::current_exception())),
            std::current_exception());
    }
    // Waits for at most kLockWaitMs. Only Busy ends the change; where the file system offers no
    // locks the save goes on with a warning, since it could otherwise never succeed there. m_mutex
    // still keeps this service's own threads apart.
    const auto state = fileLock->lock(std::chrono::milliseconds(kLockWaitMs));
    if (state == common::io::FileLock::State::Busy)
        throw VeFxException(QStringLiteral("Problems saving config file: ") + path
                + QStringLiteral(" is being written by another instance"),
            Localization::lang(QStringLiteral("The cluster definitions file %0 is being saved by another instance of "
                                              "Orvanta; try again."),
                path),
            nullptr);
    if (state == common::io::FileLock::State::Unsupported)
        log()->warn("Could not acquire file lock. Maybe we are on a network drive? {}", fileLock->lockFile());
    // Set before load, because a load may convert an old file and thereby save: writeLocked then
    // finds this lock and uses it. The guard is declared after fileLock and so runs first on
    // leaving, which means m_heldLock never points to a destroyed lock.
    m_heldLock = fileLock.get();
    const auto release = qScopeGuard([this] { m_heldLock = nullptr; });

    // The change is applied to the list as it is on disk now, not to what a caller loaded earlier.
    // The load also refreshes the slots and texts that saveFile uses to choose keyring entries.
    Loaded loaded = load(portable);
    if (m_blockedFiles.contains(path))
        throw VeFxException(QStringLiteral("Problems saving config file: ") + path
                + QStringLiteral(" could not be read and is kept unchanged"),
            Localization::lang(QStringLiteral("The cluster definitions file %0 could not be read; it is kept "
                                              "unchanged until it is repaired or removed."),
                path),
            nullptr);
    QList<ClusterContext> clusters;
    if (operation == Operation::SAVE) {
        bool replaced = false;
        for (const ClusterContext& existing : loaded.clusters) {
            if (existing.hasSameId(context)) {
                clusters.append(context);
                replaced = true;
            } else {
                clusters.append(existing);
            }
        }
        if (!replaced)
            clusters.append(context);
    } else {
        for (const ClusterContext& existing : loaded.clusters) {
            if (!existing.hasSameId(context))
                clusters.append(existing);
        }
    }
    const int slot = m_keyringSlots.value(context.getId(), 0);
    const bool hadEntry = m_keyringSlots.contains(context.getId());
    ClustersConfig written = saveFile(clusters, portable);
    // Comes after the save, because that write is what leaves the definitions from before the
    // delete in the backup.
    if (operation == Operation::DELETE)
        forgetSecretsInBackup(path, context.getId());
    // The entry goes only once the file no longer names it, so a failed save leaves the cluster
    // with its passwords. Portable files carry passwords themselves and have no entry to remove. A
    // keyring failure is logged and the delete stands.
    if (operation == Operation::DELETE && !portable && m_keyring && !context.getId().isEmpty()) {
        QStringList accounts { keyringAccount(context.getId(), slot) };
        // When the load saw no entry for the id, slot is 0 by default and proves nothing, so both
        // accounts are tried: "cluster:abc" and "cluster:abc#1" for the id "abc".
        if (!hadEntry)
            accounts.append(keyringAccount(context.getId(), 1));
        try {
            for (const QString& account : accounts)
                m_keyring->remove(kKeyringService, account);
            m_keyringTexts.remove(context.getId());
            m_keyringSlots.remove(context.getId());
        } catch (const std::exception& e) {
            log()->warn("Could not remove the passwords of cluster {} from the OS keyring: {}",
                context.getClusterProperties().getName(), e.what());
        }
    }
    return written;
}

void ClusterConfigService::forgetSecretsInBackup(const QString& path, const QString& id)
{
    // The backup holds the definitions as they were before the delete: the
    // deleted cluster stays there, without its passwords.
    const QString backup = path + QStringLiteral(".bak");
    if (!QFileInfo::exists(backup))
        return;
    try {
        QFile file(backup);
        if (!file.open(QIODevice::ReadOnly))
            throw common::exception::IOException(file.errorString());
        Json document = Json::parse(file.readAll().toStdString());
        file.close();
        // The backup may still have the older form, a bare list, or the newer one with the list
        // under "clusters".
        Json* clusters = document.is_array() ? &document : nullptr;
        if (document.is_object() && document.contains("clusters"))
            clusters = &document["clusters"];
        if (clusters == nullptr || !clusters->is_array())
            throw model::support::JsonFieldError(QStringLiteral("The backup holds no list of clusters"));
        bool changed = false;
        for (Json& stored : *clusters) {
            // A cluster without an id compares as null, which never equals a text, so it is passed
            // over.
            if (!stored.is_object() || stored.value("id", Json()) != Json(id.toStdString()))
                continue;
            auto properties = stored.find(kClusterProperties);
            if (properties == stored.end() || !properties->is_object())
                continue;
            // Receives the secrets only so that it can be seen whether there were any; it is
            // discarded with its contents.
            Json dropped = Json::object();
            takeSecrets((*properties)[kSecurity], ClusterSecurity::sensitiveFields(), dropped);
            takeSecrets((*properties)[kRegistrySecurity], SchemaRegistrySecurity::sensitiveFields(), dropped);
            if (const auto registry = properties->find(kRegistrySecurity);
                registry != properties->end() && registry->is_object()) {
                QString urls = QString::fromStdString(registry->value("schemaRegistryUrl", std::string()));
                if (takeRegistryCredentials(urls)) {
                    (*registry)["schemaRegistryUrl"] = urls.toStdString();
                    changed = true;
                }
            }
            // A bare reference counts as a change too, since the entry it names is about to be
            // removed from the keyring.
            changed = changed || !dropped.empty() || stored.contains(kSecretsInKeyring);
            stored.erase(kSecretsInKeyring);
            stored.erase(kSecretsSlot);
        }
        if (changed)
            common::io::AtomicFileWriter::writeFile(
                backup, toFileText(document), false, common::io::FileAccess::OwnerOnly);
    } catch (const std::exception& e) {
        // A backup that cannot be cleaned may hold the passwords: it goes.
        log()->warn("Could not remove a deleted cluster's passwords from {}, so it is removed: {}", backup, e.what());
        QFile::remove(backup);
    }
}

// Each removal has its own try, so one failing account does not keep the rest. Nothing derived
// from std::exception leaves this method, which saveFile needs when it cleans up while handling
// another error.
void ClusterConfigService::removeFromKeyring(const QStringList& accounts)
{
    for (const QString& account : accounts) {
        try {
            if (m_keyring)
                m_keyring->remove(kKeyringService, account);
        } catch (const std::exception& e) {
            log()->warn("Could not remove the keyring entry {}: {}", account, e.what());
        }
    }
}

// Builds the list for the file and writes new secrets to the keyring as it goes. m_keyringTexts
// and m_keyringSlots are only read here; what should change in them is collected in changes, and
// saveFile applies it once the file is written.
Json ClusterConfigService::toStoredJson(const QList<ClusterContext>& clusters, bool portable, KeyringChanges& changes)
{
    Json array = Json::array();
    // A copy, so that taking credentials out of the address does not need the caller's const list
    // to change.
    for (ClusterContext context : clusters) {
        separateRegistryCredentials(context);
        Json stored = context.toJson();
        stored[kClusterProperties] = propertiesJson(context.getClusterProperties());
        Json& properties = stored[kClusterProperties];
        Json secrets = Json::object();
        Json brokerSecrets = Json::object();
        Json registrySecrets = Json::object();
        takeSecrets(properties[kSecurity], ClusterSecurity::sensitiveFields(), brokerSecrets);
        takeSecrets(properties[kRegistrySecurity], SchemaRegistrySecurity::sensitiveFields(), registrySecrets);
        if (!brokerSecrets.empty())
            secrets[kSecurity] = brokerSecrets;
        if (!registrySecrets.empty())
            secrets[kRegistrySecurity] = registrySecrets;
        const QString& id = context.getId();
        const int currentSlot = m_keyringSlots.value(id, 0);
        // No secrets can mean two things. If the load could not get them, the reference stays, or
        // the entry would be lost for good with the next save of any cluster. If the load had
        // them, the user has cleared them and the entry is no longer needed.
        if (secrets.empty()) {
            if (m_unresolvedSecrets.contains(id) && !portable) {
                // Secrets the keyring could not give this run stay referenced.
                stored[kSecretsInKeyring] = true;
                if (currentSlot != 0)
                    stored[kSecretsSlot] = currentSlot;
            } else if (m_keyringTexts.contains(id) && m_keyring) {
                // The passwords were cleared: their entry goes once the file
                // no longer names it.
                changes.removeAfterSave.append(keyringAccount(id, currentSlot));
                changes.forgotten.insert(id);
            }
        } else if (portable || id.isEmpty()) {
            // In portable mode the file travels without the keyring.
            giveSecrets(properties[kSecurity], secrets.value(kSecurity, Json::object()));
            giveSecrets(properties[kRegistrySecurity], secrets.value(kRegistrySecurity, Json::object()));
        } else {
            // Added before the comparison below, so a change of servers alone also counts: the
            // hash differs, the text differs, and the unchanged passwords are stored again under
            // the new binding.
            secrets[kSecretsBinding] = secretsBinding(context).toStdString();
            const QString text = QString::fromStdString(secrets.dump());
            bool inKeyring = true;
            int slot = currentSlot;
            const auto known = m_keyringTexts.constFind(id);
            if (known == m_keyringTexts.constEnd() || *known != text) {
                // The file on disk still names the current entry: the new
                // secrets go to the other one.
                const bool hasEntry = m_keyringSlots.contains(id);
                // With an entry in slot 0 the new text goes to slot 1, and the other way round; a
                // first entry goes to slot 0. If the program stops before the file is written, the
                // file and the entry it names still fit together.
                slot = hasEntry ? 1 - currentSlot : 0;
                try {
                    if (!m_keyring)
                        throw preferences::KeyringUnavailableException("No keyring is available");
                    const QString account = keyringAccount(id, slot);
                    m_keyring->write(kKeyringService, account, text);
                    // Noted only after the write succeeded. saveFile removes these entries again
                    // if the file cannot be written, and removes the replaced ones only after it
                    // has been.
                    changes.written.append(account);
                    if (hasEntry)
                        changes.removeAfterSave.append(keyringAccount(id, currentSlot));
                    changes.texts.insert(id, text);
                    changes.slots.insert(id, slot);
                } catch (const std::exception& e) {
                    // Without a keyring the passwords stay in the file, which is
                    // then readable by its owner only.
                    inKeyring = false;
                    reportKeyringProblem(e,
                        Localization::lang(QStringLiteral("The passwords of cluster %0 could not be stored in the "
                                                          "OS keyring (%1); they are kept in %2, readable only by "
                                                          "you."),
                            context.getClusterProperties().getName(), QString::fromUtf8(e.what()),
                            getConfigFilePath(portable)),
                        portable);
                }
            }
            m_unresolvedSecrets.remove(id);
            if (inKeyring) {
                stored[kSecretsInKeyring] = true;
                // Slot 0 is left out of the file, since storedSlot reads a missing property as 0.
                if (slot != 0)
                    stored[kSecretsSlot] = slot;
            } else {
                // Only the two groups are put back, so the binding hash does not end up in the
                // file.
                giveSecrets(properties[kSecurity], secrets.value(kSecurity, Json::object()));
                giveSecrets(properties[kRegistrySecurity], secrets.value(kRegistrySecurity, Json::object()));
            }
        }
        array.push_back(std::move(stored));
    }
    return array;
}

void ClusterConfigService::writeLocked(const QString& path, const QString& text)
{
    // The file names the user's hosts and keyring entries, and may hold
    // passwords: it and its backup are the user's alone.
    const auto access = common::io::FileAccess::OwnerOnly;
    // updateConfigFileWithClusterContext may already hold the lock on this very path; the writer
    // then gets that one and no second lock is taken.
    if (m_heldLock != nullptr && m_heldLock->target() == path) {
        common::io::AtomicFileWriter::writeFile(path, text, true, access, QStringConverter::Utf8, m_heldLock);
        return;
    }
    // A save outside a change (the conversion of an old file) locks alone.
    common::io::FileLock lock(path);
    // Only Busy is refused; an unsupported lock lets the write go on.
    if (lock.lock(std::chrono::milliseconds(kLockWaitMs)) == common::io::FileLock::State::Busy)
        throw common::exception::IOException(path + QStringLiteral(" is being written by another instance"));
    common::io::AtomicFileWriter::writeFile(path, text, true, access, QStringConverter::Utf8, &lock);
}

// Writes the whole list and returns it with runtime parts attached. Say the password of "abc"
// changes while slot 0 is in use: toStoredJson writes "cluster:abc#1", the file is saved naming
// slot 1, and then "cluster:abc" is removed. If the file cannot be written, "cluster:abc#1" goes
// instead and the old file still fits its entry.
ClustersConfig ClusterConfigService::saveFile(const QList<ClusterContext>& clusters, bool portable)
{
    QMutexLocker lock(&m_mutex);
    const QString path = getConfigFilePath(portable);
    log()->info("Saving configuration to {}", path);
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        throw VeFxException(QStringLiteral("Problems creating config folder: IOException: Could not create ") + folder,
            Localization::lang(QStringLiteral("Problems creating config folder: %0"), folder), nullptr);

    ClustersConfig config;
    config.setVersion(m_version);
    config.setClusters(clusters);
    KeyringChanges changes;
    try {
        Json document = Json::object();
        document["version"] = m_version.toStdString();
        document["clusters"] = toStoredJson(clusters, portable, changes);
        writeLocked(path, toFileText(document));
    } catch (const VeFxException&) {
        // This exception already has its final texts, so it is passed on without being wrapped a
        // second time; the new entries still have to go.
        removeFromKeyring(changes.written);
        throw;
    } catch (const std::exception&) {
        // The file keeps naming the old entries; the new ones go.
        removeFromKeyring(changes.written);
        throw VeFxException(QStringLiteral("Problems saving config file: ") + describe(std::current_exception()),
            Localization::lang(
                QStringLiteral("Problems saving config file: %0"), ExceptionText::message(std::current_exception())),
            std::current_exception());
    }
    // The file names the new entries now: the ones it named before go.
    removeFromKeyring(changes.removeAfterSave);
    // Updated only now, so that after a failed save these maps still describe the entries the file
    // on disk names.
    for (auto it = changes.texts.cbegin(); it != changes.texts.cend(); ++it)
        m_keyringTexts.insert(it.key(), it.value());
    for (auto it = changes.slots.cbegin(); it != changes.slots.cend(); ++it)
        m_keyringSlots.insert(it.key(), it.value());
    for (const QString& id : changes.forgotten) {
        m_keyringTexts.remove(id);
        m_keyringSlots.remove(id);
    }
    // toStoredJson worked on copies, so the contexts returned here still hold their secrets and
    // can be used at once. They replace the plain list set above.
    QList<ClusterContext> attached = clusters;
    attachRuntimeParts(attached);
    config.setClusters(attached);
    return config;
}

} // namespace orvanta::logic::cluster
