/*
 * Turns each registry operation into a RestTransport request and the JSON answer back into a model
 * record or list. A call builds its Request with request(), withBody() and addFlag(), runs it
 * through m_transport.execute(), and hands the answer to decode() or array(), which both read it
 * through parse(). The request goes along to these helpers so that an error text can name the
 * method and path. Transport failures and non-success statuses pass through from execute()
 * untouched; answers that parse() or array() refuse become std::invalid_argument.
 */
#include "pt/sr/api/KafkaSrRestClient.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace orvanta::pt::sr::api {

namespace {

using Json = model::SrRecordText::Json;
using Request = RestTransport::Request;

// Path values must be encoded here, because the transport appends the path as it stands. A subject
// "a/b" becomes "a%2Fb" and so stays one path segment instead of two.
QString segment(const QString& value)
{
    return RestTransport::encode(value);
}

QString flag(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// An absent value adds no parameter, which leaves the choice to the registry; false is sent
// explicitly as "false".
void addFlag(Request& request, const char* name, std::optional<bool> value)
{
    if (value)
        request.query.append({ QString::fromLatin1(name), flag(*value) });
}

Request request(const char* method, QString path)
{
    Request r;
    r.method = method;
    r.path = std::move(path);
    return r;
}

// Takes the request by value, so a call can wrap request(...) directly. A present jsonBody is also
// what makes the transport send the JSON content type.
template <typename Record> Request withBody(Request r, const Record& body)
{
    r.jsonBody = QByteArray::fromStdString(body.toJson().dump());
    return r;
}

// An empty answer reads as an empty object (every field absent); nesting is bounded as it is read.
Json parse(const RestTransport::Response& response, const Request& request)
{
    // This test has to precede the parser, for which an empty text is an error. A body of nothing
    // but white space counts as empty too.
    if (response.body.trimmed().isEmpty())
        return Json::object();
    // Syntax errors and the refusals of parseAnswer leave as the same exception type, so callers
    // need to handle just std::invalid_argument. Method and path are put in front, since the
    // parser's own text doesn't tell which call failed.
    try {
        return model::SrRecordText::parseAnswer(response.body.constBegin(), response.body.constEnd());
    } catch (const Json::parse_error& e) {
        throw std::invalid_argument("The answer to " + request.method.toStdString() + " " + request.path.toStdString()
            + " is not JSON: " + e.what());
    } catch (const std::invalid_argument& e) {
        throw std::invalid_argument("The answer to " + request.method.toStdString() + " " + request.path.toStdString()
            + " is refused: " + e.what());
    }
}

template <typename Record> Record decode(const RestTransport::Response& response, const Request& request)
{
    return Record::fromJson(parse(response, request));
}

// Reads an answer that has to be a list. parse() gives an empty object for an empty body, so an
// empty object is taken as an empty list; a literal "{}" from the registry reads the same way. Any
// other value that is not an array is refused.
Json array(const RestTransport::Response& response, const Request& request)
{
    Json json = parse(response, request);
    if (json.is_object() && json.empty())
        return Json::array();
    if (!json.is_array())
        throw std::invalid_argument(
            "The answer to " + request.method.toStdString() + " " + request.path.toStdString() + " is not a list");
    return json;
}

} // namespace

KafkaSrRestClient::KafkaSrRestClient(SrClientSettings settings)
    : m_transport(std::move(settings))
{ }

model::CompatibilityConfig KafkaSrRestClient::getGlobalCompatibilityLevel()
{
    const Request r = request("GET", QStringLiteral("/config/"));
    return decode<model::CompatibilityConfig>(m_transport.execute(r), r);
}

model::CompatibilityLevelChange KafkaSrRestClient::updateGlobalCompatibilityLevel(
    const model::CompatibilityLevelChange& body)
{
    const Request r = withBody(request("PUT", QStringLiteral("/config/")), body);
    return decode<model::CompatibilityLevelChange>(m_transport.execute(r), r);
}

model::CompatibilityConfig KafkaSrRestClient::getSubjectCompatibilityLevel(
    const QString& subject, std::optional<bool> defaultToGlobal)
{
    // Building the path and adding the query are separate steps: the subject is encoded here, the
    // query values later by the transport.
    Request r = request("GET", QStringLiteral("/config/") + segment(subject));
    addFlag(r, "defaultToGlobal", defaultToGlobal);
    return decode<model::CompatibilityConfig>(m_transport.execute(r), r);
}

model::CompatibilityLevelChange KafkaSrRestClient::updateSubjectCompatibilityLevel(
    const QString& subject, const model::CompatibilityLevelChange& body)
{
    const Request r = withBody(request("PUT", QStringLiteral("/config/") + segment(subject)), body);
    return decode<model::CompatibilityLevelChange>(m_transport.execute(r), r);
}

void KafkaSrRestClient::deleteSubjectCompatibilityLevel(const QString& subject)
{
    // The answer's body is dropped without being parsed. A failure still shows, as execute()
    // throws on a non-success status.
    m_transport.execute(request("DELETE", QStringLiteral("/config/") + segment(subject)));
}

QStringList KafkaSrRestClient::getAllSubjectNames(
    const std::optional<QString>& subjectPrefix, std::optional<bool> deleted)
{
    Request r = request("GET", QStringLiteral("/subjects"));
    // The prefix goes in unencoded, because the transport encodes query values itself; encoding it
    // here as well would turn "%" into "%25". A present but empty prefix is still sent.
    if (subjectPrefix)
        r.query.append({ QStringLiteral("subjectPrefix"), *subjectPrefix });
    addFlag(r, "deleted", deleted);
    QStringList names;
    for (const Json& item : array(m_transport.execute(r), r)) {
        // One item of the wrong type refuses the whole answer, so a caller never gets a partial
        // list.
        if (!item.is_string())
            throw std::invalid_argument("A subject name in the answer is not a text");
        names.append(QString::fromStdString(item.get<std::string>()));
    }
    return names;
}

QList<std::int32_t> KafkaSrRestClient::getSubjectVersions(const QString& subject)
{
    const Request r = request("GET", QStringLiteral("/subjects/") + segment(subject) + QStringLiteral("/versions"));
    QList<std::int32_t> versions;
    for (const Json& item : array(m_transport.execute(r), r)) {
        // The range is checked on the 64-bit value, before the narrowing below could change it.
        // For example 2147483648 is one above INT32_MAX and is refused, and so is 1.0, which is
        // not an integer in JSON terms here.
        if (!item.is_number_integer() || item.get<std::int64_t>() < INT32_MIN || item.get<std::int64_t>() > INT32_MAX)
            throw std::invalid_argument("A version in the answer is not a 32-bit integer");
        versions.append(std::int32_t(item.get<std::int64_t>()));
    }
    return versions;
}

model::SubjectId KafkaSrRestClient::registerNewSchema(const QString& subject, const model::NewSubject& body)
{
    const Request r = withBody(
        request("POST", QStringLiteral("/subjects/") + segment(subject) + QStringLiteral("/versions")), body);
    return decode<model::SubjectId>(m_transport.execute(r), r);
}

model::SchemaSubject KafkaSrRestClient::getSubjectVersion(
    const QString& subject, const QString& version, std::optional<bool> deleted)
{
    // Subject and version are encoded one by one so that the slashes between them remain
    // separators. A number or "latest" passes through the encoding unchanged.
    Request r = request(
        "GET", QStringLiteral("/subjects/") + segment(subject) + QStringLiteral("/versions/") + segment(version));
    addFlag(r, "deleted", deleted);
    return decode<model::SchemaSubject>(m_transport.execute(r), r);
}

void KafkaSrRestClient::deleteSubjectVersion(
    const QString& subject, const QString& version, std::optional<bool> permanent)
{
    Request r = request(
        "DELETE", QStringLiteral("/subjects/") + segment(subject) + QStringLiteral("/versions/") + segment(version));
    addFlag(r, "permanent", permanent);
    // As with the other deletions, success is the mere return of execute(); what the registry
    // lists in its answer is not read.
    m_transport.execute(r);
}

void KafkaSrRestClient::deleteAllSubjectVersions(const QString& subject, std::optional<bool> permanent)
{
    Request r = request("DELETE", QStringLiteral("/subjects/") + segment(subject));
    addFlag(r, "permanent", permanent);
    m_transport.execute(r);
}

model::CompatibilityCheckResponse KafkaSrRestClient::checkSchemaCompatibility(
    const QString& subject, const QString& version, std::optional<bool> verbose, const model::NewSubject& body)
{
    // The body holds the candidate schema, while subject and version in the path name what it is
    // checked against.
    Request r = withBody(request("POST",
                             QStringLiteral("/compatibility/subjects/") + segment(subject)
                                 + QStringLiteral("/versions/") + segment(version)),
        body);
    addFlag(r, "verbose", verbose);
    return decode<model::CompatibilityCheckResponse>(m_transport.execute(r), r);
}

model::SchemaSubject KafkaSrRestClient::getSchemaById(std::int32_t id)
{
    const Request r = request("GET", QStringLiteral("/schemas/ids/") + QString::number(id));
    Json json = parse(m_transport.execute(r), r);
    // The check comes before the erasures, because erasing by key from a JSON value that is not an
    // object throws the JSON library's own exception type.
    model::SrRecordText::requireObject(json, "SchemaSubject");
    // only what the answer is about: a subject and a version of some other
    // property name would mislead
    json.erase("subject");
    // Erasing a key that is absent does nothing, so answers without these properties need no
    // special case. Both erasures must precede fromJson(), which reads the remaining properties.
    json.erase("version");
    model::SchemaSubject schema = model::SchemaSubject::fromJson(json);
    // The id comes from the argument and replaces whatever the answer said, so it is set even
    // after an empty answer.
    schema.setId(id);
    return schema;
}

} // namespace orvanta::pt::sr::api
