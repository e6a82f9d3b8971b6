// Proves the test kit's broker with librdkafka alone: every listener and way
// of authenticating carries admin requests, records with headers and
// consumer groups, and bad credentials fail clearly and quickly.

#include "integration/support/KitEnvironment.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QMap>
#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>
#include <QtCore/QUuid>
#include <QtTest/QTest>
#include <atomic>
#include <functional>
#include <librdkafka/rdkafka.h>
#include <memory>
#include <mutex>
#include <optional>

using orvanta::tests::KitEnvironment;

namespace {

// Limit for admin requests and for flushing the producer. adminRequest waits a little longer than
// this on its own side.
constexpr int kAdminTimeoutMs = 30000;
// Shared by the producing and the consuming helper: one must write exactly as many records as the
// other waits for.
constexpr int kRecordCount = 5;

// Turns a C destroy function into a deleter for unique_ptr. The function is a template argument,
// so the deleter holds no data and the pointer stays as small as a raw one. unique_ptr does not
// call it for null, which the destroy functions therefore need not handle.
template <auto Destroy> struct Deleter
{
    template <typename T> void operator()(T* p) const { Destroy(p); }
};
using HandlePtr = std::unique_ptr<rd_kafka_t, Deleter<rd_kafka_destroy>>;
using QueuePtr = std::unique_ptr<rd_kafka_queue_t, Deleter<rd_kafka_queue_destroy>>;
using EventPtr = std::unique_ptr<rd_kafka_event_t, Deleter<rd_kafka_event_destroy>>;
using OptionsPtr = std::unique_ptr<rd_kafka_AdminOptions_t, Deleter<rd_kafka_AdminOptions_destroy>>;
using NewTopicPtr = std::unique_ptr<rd_kafka_NewTopic_t, Deleter<rd_kafka_NewTopic_destroy>>;
using ConfigResourcePtr = std::unique_ptr<rd_kafka_ConfigResource_t, Deleter<rd_kafka_ConfigResource_destroy>>;
using AclBindingPtr = std::unique_ptr<rd_kafka_AclBinding_t, Deleter<rd_kafka_AclBinding_destroy>>;
using MessagePtr = std::unique_ptr<rd_kafka_message_t, Deleter<rd_kafka_message_destroy>>;
using HeadersPtr = std::unique_ptr<rd_kafka_headers_t, Deleter<rd_kafka_headers_destroy>>;
using TopicPtr = std::unique_ptr<rd_kafka_topic_t, Deleter<rd_kafka_topic_destroy>>;

// One error from the error callback or from a failed delivery, with its text copied so that it
// outlasts the callback.
struct ReportedError
{
    rd_kafka_resp_err_t code;
    QString reason;
};

// Holds copies of the bytes, because the message they came from is destroyed right after it has
// been read. A header that the message lacks is left empty.
struct ConsumedRecord
{
    QByteArray value;
    QByteArray traceHeader;
    QByteArray sourceHeader;
};

// A librdkafka handle with what its callbacks reported.
class Client
{
public:
    // Takes properties as name=value strings with all placeholders already resolved. On failure it
    // returns null and puts the reason in error; on success error is left untouched.
    static std::unique_ptr<Client> create(rd_kafka_type_t type, const QStringList& properties, QString* error)
    {
        // The constructor is private, so make_unique cannot be used. The object lives on the heap
        // because librdkafka keeps its address for the callbacks, and it must not move.
        auto client = std::unique_ptr<Client>(new Client);
        rd_kafka_conf_t* conf = rd_kafka_conf_new();
        char errstr[512];
        for (const QString& property : properties) {
            // Splits at the first equals sign only, so a value may contain more of them:
            // sasl.password=a=b gives the name sasl.password and the value a=b.
            const qsizetype equals = property.indexOf('=');
            const QByteArray name = property.left(equals).toUtf8();
            const QByteArray value = property.mid(equals + 1).toUtf8();
            if (rd_kafka_conf_set(conf, name.constData(), value.constData(), errstr, sizeof errstr)
                != RD_KAFKA_CONF_OK) {
                *error = QStringLiteral("%1: %2").arg(QString::fromUtf8(name), QString::fromUtf8(errstr));
                // Until rd_kafka_new has succeeded the configuration belongs to this function, so
                // each early return has to destroy it.
                rd_kafka_conf_destroy(conf);
                return nullptr;
            }
        }
        // The callbacks are static and get this pointer back as their last argument, which is how
        // they find the Client they report to.
        rd_kafka_conf_set_opaque(conf, client.get());
        rd_kafka_conf_set_error_cb(conf, &Client::onError);
        // Delivery reports exist only for producers. A consumer's delivered count stays 0.
        if (type == RD_KAFKA_PRODUCER)
            rd_kafka_conf_set_dr_msg_cb(conf, &Client::onDelivery);
        // On success the handle owns conf.
        client->m_handle.reset(rd_kafka_new(type, conf, errstr, sizeof errstr));
        if (!client->m_handle) {
            *error = QString::fromUtf8(errstr);
            rd_kafka_conf_destroy(conf);
            return nullptr;
        }
        return client;
    }

    rd_kafka_t* handle() const { return m_handle.get(); }
    // Counts messages the broker acknowledged, over the whole life of the handle.
    int delivered() const { return m_delivered; }

    // Returns a copy made under the lock, so callers can walk through the errors while callbacks
    // add new ones.
    QList<ReportedError> errors() const
    {
        std::lock_guard lock(m_mutex);
        return m_errors;
    }

    // Serves callbacks until an error with CODE was reported or TIMEOUT_MS passed.
    std::optional<ReportedError> waitForError(rd_kafka_resp_err_t code, int timeoutMs)
    {
        return waitForError([code](const ReportedError& e) { return e.code == code; }, timeoutMs);
    }
    // Errors are delivered only while the handle is polled, so waiting means polling in steps of
    // 100 ms. The whole list is searched after each step, including errors reported before the
    // call, and a match stays in the list. At least one poll happens even with a timeout of 0, and
    // the wait may exceed the timeout by up to one step.
    std::optional<ReportedError> waitForError(const std::function<bool(const ReportedError&)>& matches, int timeoutMs)
    {
        QElapsedTimer timer;
        timer.start();
        do {
            rd_kafka_poll(handle(), 100);
            for (const ReportedError& e : errors()) {
                if (matches(e))
                    return e;
            }
        } while (timer.elapsed() < timeoutMs);
        return std::nullopt;
    }

private:
    Client() = default;

    // Keeps each reported error. Nothing is decided here, because librdkafka also reports
    // temporary trouble this way; waitForError picks what a test looks for.
    static void onError(rd_kafka_t*, int code, const char* reason, void* opaque)
    {
        auto* self = static_cast<Client*>(opaque);
        std::lock_guard lock(self->m_mutex);
        self->m_errors.append({ static_cast<rd_kafka_resp_err_t>(code), QString::fromUtf8(reason) });
    }

    // Called once for each produced message, from within rd_kafka_poll or rd_kafka_flush. Failures
    // join the same list as the general errors, so a test sees both in one place.
    static void onDelivery(rd_kafka_t*, const rd_kafka_message_t* message, void* opaque)
    {
        auto* self = static_cast<Client*>(opaque);
        if (message->err == RD_KAFKA_RESP_ERR_NO_ERROR) {
            ++self->m_delivered;
        } else {
            std::lock_guard lock(self->m_mutex);
            self->m_errors.append({ message->err, QString::fromUtf8(rd_kafka_err2str(message->err)) });
        }
    }

    HandlePtr m_handle;
    // Guards m_errors only; the delivered count is atomic and needs no lock. It is mutable so that
    // errors() can stay const.
    mutable std::mutex m_mutex;
    QList<ReportedError> m_errors;
    std::atomic<int> m_delivered { 0 };
};

// Gives the readable text followed by the symbolic name in brackets.
QString errorText(const rd_kafka_error_t* error)
{
    return QStringLiteral("%1 (%2)").arg(
        QString::fromUtf8(rd_kafka_error_string(error)), QString::fromUtf8(rd_kafka_error_name(error)));
}

// Runs one admin request and waits for its result event.
template <typename Submit> EventPtr adminRequest(Client& client, rd_kafka_admin_op_t op, Submit submit, QString* error)
{
    // Each request gets its own queue, so the event that arrives there can only be the answer to
    // this request.
    QueuePtr queue(rd_kafka_queue_new(client.handle()));
    OptionsPtr options(rd_kafka_AdminOptions_new(client.handle(), op));
    char errstr[256];
    rd_kafka_AdminOptions_set_request_timeout(options.get(), kAdminTimeoutMs, errstr, sizeof errstr);
    // For topic creation the broker is also told to wait until the new topic is in place, so that
    // a producer can use it straight after.
    if (op == RD_KAFKA_ADMIN_OP_CREATETOPICS)
        rd_kafka_AdminOptions_set_operation_timeout(options.get(), kAdminTimeoutMs, errstr, sizeof errstr);
    // The caller's function makes the actual librdkafka call, which only starts the request. The
    // answer arrives as an event on the queue.
    submit(options.get(), queue.get());
    // Waits 5 seconds longer than the request timeout, 35 against 30, so that librdkafka's own
    // timeout error arrives as an event and is reported with its real text.
    EventPtr event(rd_kafka_queue_poll(queue.get(), kAdminTimeoutMs + 5000));
    if (!event) {
        *error = QStringLiteral("no admin result within %1 ms").arg(kAdminTimeoutMs + 5000);
        return nullptr;
    }
    // This error concerns the request as a whole. Errors for a single topic, resource or ACL are
    // inside the result, and the callers check those themselves.
    if (rd_kafka_event_error(event.get()) != RD_KAFKA_RESP_ERR_NO_ERROR) {
        *error = QString::fromUtf8(rd_kafka_event_error_string(event.get()));
        return nullptr;
    }
    // The result and all its strings belong to this event, so callers hold on to it for as long as
    // they read from the result.
    return event;
}

// Returns an empty string on success and a description of the problem otherwise, as do the other
// helpers down to topicMetadataError. Tests print that text when they fail.
QString createTopic(Client& client, const QString& topic, int partitions, const QMap<QByteArray, QByteArray>& configs)
{
    char errstr[256];
    // The replication factor is 1, which a single broker can satisfy. Null means that librdkafka
    // rejected the arguments locally, before anything was sent.
    NewTopicPtr newTopic(rd_kafka_NewTopic_new(topic.toUtf8().constData(), partitions, 1, errstr, sizeof errstr));
    if (!newTopic)
        return QString::fromUtf8(errstr);
    for (auto it = configs.cbegin(); it != configs.cend(); ++it)
        rd_kafka_NewTopic_set_config(newTopic.get(), it.key().constData(), it.value().constData());
    QString error;
    EventPtr event = adminRequest(
        client, RD_KAFKA_ADMIN_OP_CREATETOPICS,
        [&](rd_kafka_AdminOptions_t* options, rd_kafka_queue_t* queue) {
            // The call copies the topic description, so the array may vanish when the lambda
            // returns.
            rd_kafka_NewTopic_t* topics[] = { newTopic.get() };
            rd_kafka_CreateTopics(client.handle(), topics, 1, options, queue);
        },
        &error);
    if (!event)
        return QStringLiteral("CreateTopics: ") + error;
    size_t count = 0;
    const rd_kafka_topic_result_t** results
        = rd_kafka_CreateTopics_result_topics(rd_kafka_event_CreateTopics_result(event.get()), &count);
    // One topic was asked for, so any other number of results means the answer cannot be matched
    // to it.
    if (count != 1)
        return QStringLiteral("CreateTopics returned %1 results").arg(count);
    // A refusal such as an already existing topic shows up here, although the request itself
    // succeeded.
    if (rd_kafka_topic_result_error(results[0]) != RD_KAFKA_RESP_ERR_NO_ERROR)
        return QStringLiteral("CreateTopics %1: %2")
            .arg(topic, QString::fromUtf8(rd_kafka_topic_result_error_string(results[0])));
    return {};
}

// Writes records key-0 to key-4, each with a matching value and two headers, and returns once all
// are acknowledged. The partition is the index modulo the count: with three partitions the records
// go to 0, 1, 2, 0 and 1. The producer must be fresh, as its delivered count is compared with the
// number written here.
QString produceRecords(Client& producer, const QString& topic, int partitions)
{
    const QByteArray name = topic.toUtf8();
    for (int i = 0; i < kRecordCount; ++i) {
        const QByteArray key = "key-" + QByteArray::number(i);
        const QByteArray value = "value-" + QByteArray::number(i);
        const QByteArray trace = "trace-" + QByteArray::number(i);
        HeadersPtr headers(rd_kafka_headers_new(2));
        // The trace header differs from record to record, so a mix-up between records would be
        // noticed. A length of -1 tells librdkafka to measure the text itself, and both name and
        // value are copied.
        rd_kafka_header_add(headers.get(), "trace", -1, trace.constData(), trace.size());
        rd_kafka_header_add(headers.get(), "source", -1, "kit", -1);
        // The copy flag makes librdkafka take its own copy of the value, since the local arrays
        // end with each turn of the loop. The headers pass to the message only if the call
        // succeeds; on an error they stay with the unique_ptr, which destroys them on return.
        const rd_kafka_resp_err_t err = rd_kafka_producev(producer.handle(), RD_KAFKA_V_TOPIC(name.constData()),
            RD_KAFKA_V_PARTITION(i % partitions), RD_KAFKA_V_KEY(key.constData(), static_cast<size_t>(key.size())),
            RD_KAFKA_V_VALUE(const_cast<char*>(value.constData()), static_cast<size_t>(value.size())),
            RD_KAFKA_V_MSGFLAGS(RD_KAFKA_MSG_F_COPY), RD_KAFKA_V_HEADERS(headers.get()), RD_KAFKA_V_END);
        if (err != RD_KAFKA_RESP_ERR_NO_ERROR)
            return QStringLiteral("produce: ") + QString::fromUtf8(rd_kafka_err2str(err));
        // The message owns the headers now.
        (void)headers.release();
    }
    // Producing only queues the records. Flushing sends them and also runs the delivery callbacks,
    // so the count checked next is complete.
    const rd_kafka_resp_err_t flushed = rd_kafka_flush(producer.handle(), kAdminTimeoutMs);
    if (flushed != RD_KAFKA_RESP_ERR_NO_ERROR)
        return QStringLiteral("flush: ") + QString::fromUtf8(rd_kafka_err2str(flushed));
    // Flush succeeds once every message has been dealt with, even if some failed for good. Only
    // the count shows that all five arrived.
    if (producer.delivered() != kRecordCount)
        return QStringLiteral("%1 of %2 records delivered").arg(producer.delivered()).arg(kRecordCount);
    return {};
}

// Returns a copy of the last header with that name, or an empty array if the message has no
// headers or not this one. The header list belongs to the message and is not destroyed here.
QByteArray headerValue(const rd_kafka_message_t* message, const char* name)
{
    rd_kafka_headers_t* headers = nullptr;
    if (rd_kafka_message_headers(message, &headers) != RD_KAFKA_RESP_ERR_NO_ERROR)
        return {};
    const void* value = nullptr;
    size_t size = 0;
    if (rd_kafka_header_get_last(headers, name, &value, &size) != RD_KAFKA_RESP_ERR_NO_ERROR)
        return {};
    return QByteArray(static_cast<const char*>(value), static_cast<qsizetype>(size));
}

// Reads the topic through a consumer group and commits what it read.
QString consumeRecords(Client& consumer, const QString& topic, QHash<QByteArray, ConsumedRecord>* records)
{
    // Joins the main event queue to the consumer's queue, so that polling for messages also serves
    // the error callback.
    rd_kafka_poll_set_consumer(consumer.handle());
    rd_kafka_topic_partition_list_t* subscription = rd_kafka_topic_partition_list_new(1);
    // A subscription names only the topic. The group protocol assigns the partitions, hence the
    // unassigned marker.
    rd_kafka_topic_partition_list_add(subscription, topic.toUtf8().constData(), RD_KAFKA_PARTITION_UA);
    const rd_kafka_resp_err_t subscribed = rd_kafka_subscribe(consumer.handle(), subscription);
    // Subscribing copies the list, so it can be destroyed at once, before the outcome is checked
    // and on both paths.
    rd_kafka_topic_partition_list_destroy(subscription);
    if (subscribed != RD_KAFKA_RESP_ERR_NO_ERROR)
        return QStringLiteral("subscribe: ") + QString::fromUtf8(rd_kafka_err2str(subscribed));

    QElapsedTimer timer;
    timer.start();
    // Records are stored by key, so a record delivered twice counts once and the loop ends with
    // five different keys. The 60 seconds also cover joining the group, during which polls return
    // nothing.
    while (records->size() < kRecordCount && timer.elapsed() < 60000) {
        MessagePtr message(rd_kafka_consumer_poll(consumer.handle(), 500));
        if (!message)
            continue;
        // Any error message ends the read, so a refused topic is reported with its cause, not as a
        // timeout.
        if (message->err != RD_KAFKA_RESP_ERR_NO_ERROR)
            return QStringLiteral("consume: ") + QString::fromUtf8(rd_kafka_message_errstr(message.get()));
        // Key, value and headers point into the message, so they are copied before it is destroyed
        // at the end of the turn.
        const QByteArray key(static_cast<const char*>(message->key), static_cast<qsizetype>(message->key_len));
        records->insert(key,
            { QByteArray(static_cast<const char*>(message->payload), static_cast<qsizetype>(message->len)),
                headerValue(message.get(), "trace"), headerValue(message.get(), "source") });
    }
    if (records->size() < kRecordCount)
        return QStringLiteral("consumed %1 of %2 records in 60 s").arg(records->size()).arg(kRecordCount);
    // Null stands for the current positions of all assigned partitions, and 0 makes the call wait
    // for the broker. The commit leaves the group with stored offsets, so it can still be listed
    // after its only member has left.
    const rd_kafka_resp_err_t committed = rd_kafka_commit(consumer.handle(), nullptr, 0);
    if (committed != RD_KAFKA_RESP_ERR_NO_ERROR)
        return QStringLiteral("commit: ") + QString::fromUtf8(rd_kafka_err2str(committed));
    // Closing leaves the group in an orderly way before the handle is destroyed.
    const rd_kafka_resp_err_t closed = rd_kafka_consumer_close(consumer.handle());
    if (closed != RD_KAFKA_RESP_ERR_NO_ERROR)
        return QStringLiteral("close: ") + QString::fromUtf8(rd_kafka_err2str(closed));
    return {};
}

// The source tells whether a value was set on the topic itself or comes from a default, which the
// value alone cannot show.
struct ConfigValue
{
    QString value;
    rd_kafka_ConfigSource_t source;
};

// Fills configs with every setting the broker reports for the topic, defaults included.
QString describeTopicConfig(Client& client, const QString& topic, QHash<QString, ConfigValue>* configs)
{
    ConfigResourcePtr resource(rd_kafka_ConfigResource_new(RD_KAFKA_RESOURCE_TOPIC, topic.toUtf8().constData()));
    QString error;
    EventPtr event = adminRequest(
        client, RD_KAFKA_ADMIN_OP_DESCRIBECONFIGS,
        [&](rd_kafka_AdminOptions_t* options, rd_kafka_queue_t* queue) {
            rd_kafka_ConfigResource_t* resources[] = { resource.get() };
            rd_kafka_DescribeConfigs(client.handle(), resources, 1, options, queue);
        },
        &error);
    if (!event)
        return QStringLiteral("DescribeConfigs: ") + error;
    size_t count = 0;
    const rd_kafka_ConfigResource_t** results
        = rd_kafka_DescribeConfigs_result_resources(rd_kafka_event_DescribeConfigs_result(event.get()), &count);
    if (count != 1)
        return QStringLiteral("DescribeConfigs returned %1 resources").arg(count);
    // An unknown topic or a refused permission is reported for the resource, not for the event.
    if (rd_kafka_ConfigResource_error(results[0]) != RD_KAFKA_RESP_ERR_NO_ERROR)
        return QString::fromUtf8(rd_kafka_ConfigResource_error_string(results[0]));
    size_t entryCount = 0;
    const rd_kafka_ConfigEntry_t** entries = rd_kafka_ConfigResource_configs(results[0], &entryCount);
    for (size_t i = 0; i < entryCount; ++i) {
        // The broker leaves out the value of sensitive settings, so null is turned into a null
        // string.
        const char* value = rd_kafka_ConfigEntry_value(entries[i]);
        configs->insert(QString::fromUtf8(rd_kafka_ConfigEntry_name(entries[i])),
            { value ? QString::fromUtf8(value) : QString(), rd_kafka_ConfigEntry_source(entries[i]) });
    }
    return {};
}

// Appends the ids of all groups that the cluster reports, not only those of this test.
QString listConsumerGroups(Client& client, QStringList* groups)
{
    QString error;
    EventPtr event = adminRequest(
        client, RD_KAFKA_ADMIN_OP_LISTCONSUMERGROUPS,
        [&](rd_kafka_AdminOptions_t* options, rd_kafka_queue_t* queue) {
            rd_kafka_ListConsumerGroups(client.handle(), options, queue);
        },
        &error);
    if (!event)
        return QStringLiteral("ListConsumerGroups: ") + error;
    const rd_kafka_ListConsumerGroups_result_t* result = rd_kafka_event_ListConsumerGroups_result(event.get());
    size_t errorCount = 0;
    // The listing collects answers from the brokers and can succeed in part. One error is enough
    // to fail here, because a group might be absent from the list for that reason alone.
    const rd_kafka_error_t** errors = rd_kafka_ListConsumerGroups_result_errors(result, &errorCount);
    if (errorCount > 0)
        return QStringLiteral("ListConsumerGroups: ") + errorText(errors[0]);
    size_t count = 0;
    const rd_kafka_ConsumerGroupListing_t** listings = rd_kafka_ListConsumerGroups_result_valid(result, &count);
    for (size_t i = 0; i < count; ++i)
        groups->append(QString::fromUtf8(rd_kafka_ConsumerGroupListing_group_id(listings[i])));
    return {};
}

// Adds an ACL that forbids one principal to describe exactly this topic, from any host. In Kafka a
// deny rule wins over rules that allow, so it takes effect whatever else is permitted.
QString denyTopicDescribe(Client& client, const QString& topic, const QString& principal)
{
    char errstr[256];
    AclBindingPtr acl(rd_kafka_AclBinding_new(RD_KAFKA_RESOURCE_TOPIC, topic.toUtf8().constData(),
        RD_KAFKA_RESOURCE_PATTERN_LITERAL, principal.toUtf8().constData(), "*", RD_KAFKA_ACL_OPERATION_DESCRIBE,
        RD_KAFKA_ACL_PERMISSION_TYPE_DENY, errstr, sizeof errstr));
    if (!acl)
        return QString::fromUtf8(errstr);
    QString error;
    EventPtr event = adminRequest(
        client, RD_KAFKA_ADMIN_OP_CREATEACLS,
        [&](rd_kafka_AdminOptions_t* options, rd_kafka_queue_t* queue) {
            rd_kafka_AclBinding_t* acls[] = { acl.get() };
            rd_kafka_CreateAcls(client.handle(), acls, 1, options, queue);
        },
        &error);
    if (!event)
        return QStringLiteral("CreateAcls: ") + error;
    size_t count = 0;
    const rd_kafka_acl_result_t** results
        = rd_kafka_CreateAcls_result_acls(rd_kafka_event_CreateAcls_result(event.get()), &count);
    if (count != 1)
        return QStringLiteral("CreateAcls returned %1 results").arg(count);
    // A null error means that the ACL was created.
    if (const rd_kafka_error_t* aclError = rd_kafka_acl_result_error(results[0]))
        return QStringLiteral("CreateAcls: ") + errorText(aclError);
    return {};
}

// The error a metadata request for TOPIC reports for it.
QString topicMetadataError(Client& client, const QString& topic, rd_kafka_resp_err_t* topicError)
{
    // There are two kinds of outcome. The returned text says that the request itself failed;
    // topicError receives what the broker says about the topic, and is written only when the
    // answer contains it. Callers therefore preset topicError to a value that cannot pass for the
    // expected one.
    TopicPtr handle(rd_kafka_topic_new(client.handle(), topic.toUtf8().constData(), nullptr));
    const rd_kafka_metadata_t* metadata = nullptr;
    // The 0 asks for the given topic only, not for all topics of the cluster.
    const rd_kafka_resp_err_t err = rd_kafka_metadata(client.handle(), 0, handle.get(), &metadata, 15000);
    if (err != RD_KAFKA_RESP_ERR_NO_ERROR)
        return QStringLiteral("metadata: ") + QString::fromUtf8(rd_kafka_err2str(err));
    const bool found = metadata->topic_cnt == 1;
    // The error code is read before the metadata it lies in is destroyed.
    if (found)
        *topicError = metadata->topics[0].err;
    rd_kafka_metadata_destroy(metadata);
    return found ? QString() : QStringLiteral("metadata has no entry for ") + topic;
}

// Builds a name from the prefix, the current data row and eight random hex digits, so rows and
// repeated runs do not share topics or groups. The row "SASL_PLAINTEXT SCRAM-SHA-256" with prefix
// kit-topic gives kit-topic-sasl-plaintext-scram-sha-256- and the digits. A test without data rows
// has no tag, and the middle part is left out.
QString uniqueName(const QString& prefix)
{
    QString tag = QString::fromUtf8(QTest::currentDataTag()).toLower();
    // Each run of other characters becomes one hyphen, which keeps the name within what Kafka
    // allows for topics: "SSL mutual PKCS#12" turns into ssl-mutual-pkcs-12.
    tag.replace(QRegularExpression(QStringLiteral("[^a-z0-9]+")), QStringLiteral("-"));
    const QString suffix = QUuid::createUuid().toString(QUuid::Id128).left(8);
    return tag.isEmpty() ? prefix + QLatin1Char('-') + suffix : QStringLiteral("%1-%2-%3").arg(prefix, tag, suffix);
}

// Replaces every ${KEY} with the kit's value; fails the test for a missing key.
QStringList resolve(const QStringList& properties)
{
    static const QRegularExpression placeholder(QStringLiteral(R"(\$\{([A-Z0-9_]+)\})"));
    QStringList resolved;
    // Takes each property by value, since the placeholders are replaced in place.
    for (QString property : properties) {
        QRegularExpressionMatch match;
        // Searches again from the start after each replacement, so a property may hold several
        // placeholders. The whole ${KEY} is replaced, while the captured part without the braces
        // is the name to look up.
        while ((match = placeholder.match(property)).hasMatch())
            property.replace(
                match.capturedStart(), match.capturedLength(), KitEnvironment::instance().require(match.captured(1)));
        resolved.append(property);
    }
    return resolved;
}

// Makes the client check the broker's certificate against the kit's CA and its host name against
// the address used. The path stays a placeholder until resolve runs.
const QStringList kSslVerified = {
    QStringLiteral("ssl.ca.location=${KAFKA_SSL_CA_PEM}"),
    QStringLiteral("ssl.endpoint.identification.algorithm=https"),
};

// Without a password argument the kit's own one is used, and its key is derived from the user key:
// KAFKA_PLAIN_USER leads to KAFKA_PLAIN_PASSWORD. A given password is used literally, which lets
// the failure tests pair a valid user with a wrong password.
QStringList saslProperties(
    const QString& protocol, const QString& mechanism, const QString& userKey, const QString& password = {})
{
    const QString passwordKey = QString(userKey).replace(QStringLiteral("_USER"), QStringLiteral("_PASSWORD"));
    return { QStringLiteral("security.protocol=") + protocol, QStringLiteral("sasl.mechanisms=") + mechanism,
        QStringLiteral("sasl.username=${%1}").arg(userKey),
        QStringLiteral("sasl.password=") + (password.isEmpty() ? QStringLiteral("${%1}").arg(passwordKey) : password) };
}

// Automatic topic creation is off, so a client cannot bring a topic into being just by asking for
// it. The security settings come last and would override an earlier entry of the same name, as
// librdkafka keeps the value set last.
QStringList clientProperties(const QString& addressKey, const QStringList& security)
{
    return QStringList { QStringLiteral("bootstrap.servers=${%1}").arg(addressKey),
        QStringLiteral("allow.auto.create.topics=false"), QStringLiteral("socket.timeout.ms=15000") }
    + security;
}

} // namespace

// For each test with a _data partner, Qt Test first calls that one to create the rows and then
// runs the test once for each row, so one failing listener does not hide the others.
class KafkaListeners : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parsesTheEnvironmentFile();
    void kitFilesExist();
    void roundTrip_data();
    void roundTrip();
    void mutualTlsAuthenticatesTheClientCertificate();
    void wrongSaslPasswordFails_data();
    void wrongSaslPasswordFails();
    void untrustedCertificateFails_data();
    void untrustedCertificateFails();
};

// Needs no broker. The text covers the edge cases of the format: a carriage return is stripped,
// indented comments are skipped, only the first equals sign separates, an empty value is kept, and
// lines without a separator or without a key are ignored. A repeated key takes its last value, so
// port 9093 wins over 9092. The last line has no line break and still counts.
void KafkaListeners::parsesTheEnvironmentFile()
{
    const QMap<QString, QString> values = KitEnvironment::parse("# comment line\n"
                                                                "\n"
                                                                "KAFKA_PLAINTEXT=127.0.0.1:9092\r\n"
                                                                "  # indented comment\n"
                                                                "SASL_JAAS=a=b c=\"d\"\n"
                                                                "EMPTY=\n"
                                                                "no separator\n"
                                                                "=no key\n"
                                                                "KAFKA_PLAINTEXT=127.0.0.1:9093");
    const QMap<QString, QString> expected { { QStringLiteral("KAFKA_PLAINTEXT"), QStringLiteral("127.0.0.1:9093") },
        { QStringLiteral("SASL_JAAS"), QStringLiteral("a=b c=\"d\"") }, { QStringLiteral("EMPTY"), QString() } };
    QCOMPARE(values, expected);
}

// Checks that every file the kit names can be read and is not empty, so that a broken kit shows
// here and not as an obscure TLS error in a later test.
void KafkaListeners::kitFilesExist()
{
    const QStringList fileKeys {
        QStringLiteral("KAFKA_SSL_CA_PEM"),
        QStringLiteral("KAFKA_SSL_TRUSTSTORE_P12"),
        QStringLiteral("KAFKA_SSL_TRUSTSTORE_JKS"),
        QStringLiteral("KAFKA_SSL_SERVER_CERT_PEM"),
        QStringLiteral("KAFKA_SSL_CLIENT_CERT_PEM"),
        QStringLiteral("KAFKA_SSL_CLIENT_KEY_PEM"),
        QStringLiteral("KAFKA_SSL_CLIENT_KEY_ENCRYPTED_PEM"),
        QStringLiteral("KAFKA_SSL_CLIENT_P12"),
        QStringLiteral("KAFKA_SSL_CLIENT_JKS"),
        QStringLiteral("KAFKA_SSL_UNTRUSTED_CA_PEM"),
        QStringLiteral("KAFKA_BROKER_LOG"),
    };
    for (const QString& key : fileKeys) {
        KIT_VALUE(path, key);
        QVERIFY2(QFileInfo(path).isReadable() && QFileInfo(path).size() > 0, qPrintable(key + QLatin1Char('=') + path));
    }
    // keytool writes JKS files with this magic number.
    KIT_VALUE(jks, QStringLiteral("KAFKA_SSL_CLIENT_JKS"));
    // Four bytes are enough for the comparison, and a shorter file fails it too.
    QFile jksFile(jks);
    QVERIFY(jksFile.open(QIODevice::ReadOnly));
    QCOMPARE(jksFile.read(4).toHex(), QByteArray("feedfeed"));
}

// One row for each combination of listener and way of authenticating. Rows hold placeholders, not
// values; they are resolved inside the test, so a key the kit lacks fails the row that needs it.
void KafkaListeners::roundTrip_data()
{
    QTest::addColumn<QStringList>("properties");
    const QString plain = QStringLiteral("PLAIN");
    const QString scram256 = QStringLiteral("SCRAM-SHA-256");
    const QString scram512 = QStringLiteral("SCRAM-SHA-512");
    const QString saslPlaintext = QStringLiteral("sasl_plaintext");
    const QString saslSsl = QStringLiteral("sasl_ssl");

    QTest::newRow("PLAINTEXT") << clientProperties(
        QStringLiteral("KAFKA_PLAINTEXT"), { QStringLiteral("security.protocol=plaintext") });
    QTest::newRow("SASL_PLAINTEXT PLAIN") << clientProperties(QStringLiteral("KAFKA_SASL_PLAINTEXT"),
        saslProperties(saslPlaintext, plain, QStringLiteral("KAFKA_PLAIN_USER")));
    QTest::newRow("SASL_PLAINTEXT SCRAM-SHA-256") << clientProperties(QStringLiteral("KAFKA_SASL_PLAINTEXT"),
        saslProperties(saslPlaintext, scram256, QStringLiteral("KAFKA_SCRAM_SHA_256_USER")));
    QTest::newRow("SASL_PLAINTEXT SCRAM-SHA-512") << clientProperties(QStringLiteral("KAFKA_SASL_PLAINTEXT"),
        saslProperties(saslPlaintext, scram512, QStringLiteral("KAFKA_SCRAM_SHA_512_USER")));
    // Encrypted, with the broker verified, but without a client certificate. The two mutual rows
    // use the same listener and add one.
    QTest::newRow("SSL CA only") << clientProperties(
        QStringLiteral("KAFKA_SSL"), QStringList { QStringLiteral("security.protocol=ssl") } + kSslVerified);
    QTest::newRow("SSL mutual PEM") << clientProperties(QStringLiteral("KAFKA_SSL"),
        QStringList { QStringLiteral("security.protocol=ssl"),
            QStringLiteral("ssl.certificate.location=${KAFKA_SSL_CLIENT_CERT_PEM}"),
            QStringLiteral("ssl.key.location=${KAFKA_SSL_CLIENT_KEY_PEM}") }
            + kSslVerified);
    // A PKCS#12 store carries the certificate and the key in one file and needs its password,
    // unlike the separate PEM files above.
    QTest::newRow("SSL mutual PKCS#12") << clientProperties(QStringLiteral("KAFKA_SSL"),
        QStringList { QStringLiteral("security.protocol=ssl"),
            QStringLiteral("ssl.keystore.location=${KAFKA_SSL_CLIENT_P12}"),
            QStringLiteral("ssl.keystore.password=${KAFKA_SSL_STORE_PASSWORD}") }
            + kSslVerified);
    QTest::newRow("SASL_SSL PLAIN") << clientProperties(QStringLiteral("KAFKA_SASL_SSL"),
        saslProperties(saslSsl, plain, QStringLiteral("KAFKA_PLAIN_USER")) + kSslVerified);
    QTest::newRow("SASL_SSL SCRAM-SHA-512") << clientProperties(QStringLiteral("KAFKA_SASL_SSL"),
        saslProperties(saslSsl, scram512, QStringLiteral("KAFKA_SCRAM_SHA_512_USER")) + kSslVerified);
}

// Sends one client configuration through everything the application needs: creating a topic,
// producing, consuming in a group, reading topic settings and listing groups.
void KafkaListeners::roundTrip()
{
    QFETCH(QStringList, properties);
    // A failed look-up inside resolve marks the test as failed but cannot end this function, hence
    // the check that follows.
    const QStringList resolved = resolve(properties);
    if (QTest::currentTestFailed())
        return;
    const QString topic = uniqueName(QStringLiteral("kit-topic"));
    const QString group = uniqueName(QStringLiteral("kit-group"));
    // Fewer partitions than records, so each partition gets at least one of the five.
    constexpr int partitions = 3;

    QString error;
    // A producer handle can also send admin requests, so one client does both. The message timeout
    // is a producer property and is therefore added only here; it bounds how long an undeliverable
    // record is retried.
    auto admin = Client::create(
        RD_KAFKA_PRODUCER, resolved + QStringList { QStringLiteral("message.timeout.ms=30000") }, &error);
    QVERIFY2(admin, qPrintable(error));

    // Both settings differ from being merely unset, so they can be recognised when they are read
    // back. A compacted topic accepts only records with a key, which produceRecords gives each of
    // its records.
    error = createTopic(
        *admin, topic, partitions, { { "retention.ms", "3600000" }, { "cleanup.policy", "compact,delete" } });
    QVERIFY2(error.isEmpty(), qPrintable(error));

    error = produceRecords(*admin, topic, partitions);
    QVERIFY2(error.isEmpty(), qPrintable(error));

    {
        // The group is new and the records are already written, so it must start at the earliest
        // offset; from the latest it would receive none. With automatic commits off, the explicit
        // commit in consumeRecords is what stores the offsets.
        auto consumer = Client::create(RD_KAFKA_CONSUMER,
            resolved
                + QStringList { QStringLiteral("group.id=") + group, QStringLiteral("auto.offset.reset=earliest"),
                    QStringLiteral("enable.auto.commit=false") },
            &error);
        QVERIFY2(consumer, qPrintable(error));
        QHash<QByteArray, ConsumedRecord> records;
        error = consumeRecords(*consumer, topic, &records);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        for (int i = 0; i < kRecordCount; ++i) {
            const QByteArray key = "key-" + QByteArray::number(i);
            // Checked before the look-ups below, because operator[] would insert an empty record
            // for an absent key and hide the real problem.
            QVERIFY2(records.contains(key), key.constData());
            QCOMPARE(records[key].value, "value-" + QByteArray::number(i));
            QCOMPARE(records[key].traceHeader, "trace-" + QByteArray::number(i));
            QCOMPARE(records[key].sourceHeader, QByteArray("kit"));
        }
    }

    // By now the block above has released the consumer; the remaining checks use the admin client
    // only.
    QHash<QString, ConfigValue> configs;
    error = describeTopicConfig(*admin, topic, &configs);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(configs.value(QStringLiteral("retention.ms")).value, QStringLiteral("3600000"));
    // The source proves that the value was set on this topic and is not a broker default that
    // happens to match.
    QCOMPARE(configs.value(QStringLiteral("retention.ms")).source, RD_KAFKA_CONFIG_SOURCE_DYNAMIC_TOPIC_CONFIG);
    QCOMPARE(configs.value(QStringLiteral("cleanup.policy")).value, QStringLiteral("compact,delete"));
    QVERIFY(configs.contains(QStringLiteral("segment.bytes")));
    // The counterpart: segment.bytes was not given at creation, so it must be listed with some
    // other source.
    QVERIFY(configs.value(QStringLiteral("segment.bytes")).source != RD_KAFKA_CONFIG_SOURCE_DYNAMIC_TOPIC_CONFIG);

    QStringList groups;
    error = listConsumerGroups(*admin, &groups);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // Groups of other rows and tests may still exist, so only the presence of this one is checked.
    QVERIFY2(groups.contains(group), qPrintable(groups.join(QLatin1Char(' '))));
}

// The SSL listener requests a client certificate: with one the broker knows
// the client as the certificate's subject, without one as ANONYMOUS.
void KafkaListeners::mutualTlsAuthenticatesTheClientCertificate()
{
    const QString topic = uniqueName(QStringLiteral("kit-acl"));
    QString error;
    // Topic and ACL are set up over the plaintext listener, so the setup does not depend on the
    // certificates under test. Without security settings librdkafka uses its plaintext default.
    auto admin
        = Client::create(RD_KAFKA_PRODUCER, resolve(clientProperties(QStringLiteral("KAFKA_PLAINTEXT"), {})), &error);
    QVERIFY2(admin, qPrintable(error));
    error = createTopic(*admin, topic, 1, {});
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // Only the certificate's subject is denied. A refusal is therefore the sign that the broker
    // has recognised the client by its certificate.
    error = denyTopicDescribe(*admin, topic, QStringLiteral("User:CN=orvanta-client"));
    QVERIFY2(error.isEmpty(), qPrintable(error));

    const QStringList ssl = QStringList { QStringLiteral("security.protocol=ssl") } + kSslVerified;
    // The two clients differ in nothing but the certificate and key, so a different answer can
    // only come from those.
    const QStringList mutual = ssl
        + QStringList { QStringLiteral("ssl.certificate.location=${KAFKA_SSL_CLIENT_CERT_PEM}"),
              QStringLiteral("ssl.key.location=${KAFKA_SSL_CLIENT_KEY_PEM}") };
    auto anonymous
        = Client::create(RD_KAFKA_PRODUCER, resolve(clientProperties(QStringLiteral("KAFKA_SSL"), ssl)), &error);
    QVERIFY2(anonymous, qPrintable(error));
    auto certified
        = Client::create(RD_KAFKA_PRODUCER, resolve(clientProperties(QStringLiteral("KAFKA_SSL"), mutual)), &error);
    QVERIFY2(certified, qPrintable(error));

    // ACLs reach the broker's authorizer shortly after CreateAcls returns.
    rd_kafka_resp_err_t certifiedError = RD_KAFKA_RESP_ERR_NO_ERROR;
    // Repeats the metadata request until the broker refuses it or 15 seconds have passed. The
    // preset value is success, so the condition cannot hold until the broker has really answered
    // with the refusal.
    QTRY_VERIFY_WITH_TIMEOUT((error = topicMetadataError(*certified, topic, &certifiedError)).isEmpty()
            && certifiedError == RD_KAFKA_RESP_ERR_TOPIC_AUTHORIZATION_FAILED,
        15000);
    // Starts as a failure, so the success expected below must come from the broker's answer. This
    // client is asked second, when the deny rule is known to be in force; any earlier, its success
    // would prove nothing.
    rd_kafka_resp_err_t anonymousError = RD_KAFKA_RESP_ERR__FAIL;
    error = topicMetadataError(*anonymous, topic, &anonymousError);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(anonymousError, RD_KAFKA_RESP_ERR_NO_ERROR);
}

// User and mechanism are valid in each row and only the password is wrong, so the login is what
// has to fail.
void KafkaListeners::wrongSaslPasswordFails_data()
{
    QTest::addColumn<QStringList>("properties");
    const QString wrong = QStringLiteral("not-the-password");
    QTest::newRow("SASL_PLAINTEXT PLAIN") << clientProperties(QStringLiteral("KAFKA_SASL_PLAINTEXT"),
        saslProperties(
            QStringLiteral("sasl_plaintext"), QStringLiteral("PLAIN"), QStringLiteral("KAFKA_PLAIN_USER"), wrong));
    QTest::newRow("SASL_PLAINTEXT SCRAM-SHA-256") << clientProperties(QStringLiteral("KAFKA_SASL_PLAINTEXT"),
        saslProperties(QStringLiteral("sasl_plaintext"), QStringLiteral("SCRAM-SHA-256"),
            QStringLiteral("KAFKA_SCRAM_SHA_256_USER"), wrong));
    QTest::newRow("SASL_PLAINTEXT SCRAM-SHA-512") << clientProperties(QStringLiteral("KAFKA_SASL_PLAINTEXT"),
        saslProperties(QStringLiteral("sasl_plaintext"), QStringLiteral("SCRAM-SHA-512"),
            QStringLiteral("KAFKA_SCRAM_SHA_512_USER"), wrong));
    // The TLS part is complete and correct here, so that the connection gets as far as the
    // password check.
    QTest::newRow("SASL_SSL SCRAM-SHA-512") << clientProperties(QStringLiteral("KAFKA_SASL_SSL"),
        saslProperties(QStringLiteral("sasl_ssl"), QStringLiteral("SCRAM-SHA-512"),
            QStringLiteral("KAFKA_SCRAM_SHA_512_USER"), wrong)
            + kSslVerified);
}

void KafkaListeners::wrongSaslPasswordFails()
{
    QFETCH(QStringList, properties);
    QString error;
    // Creation succeeds in spite of the wrong password: it only checks the settings, while
    // connecting happens in the background. The failure therefore has to be awaited as a reported
    // error.
    auto client = Client::create(RD_KAFKA_PRODUCER, resolve(properties), &error);
    QVERIFY2(client, qPrintable(error));
    QElapsedTimer timer;
    timer.start();
    const auto reported = client->waitForError(RD_KAFKA_RESP_ERR__AUTHENTICATION, 20000);
    QVERIFY2(reported, "no authentication error within 20 s");
    // The code alone would not show the user what happened, so the text is checked as well.
    QVERIFY2(reported->reason.contains(QStringLiteral("Authentication failed")), qPrintable(reported->reason));
    QVERIFY(timer.elapsed() < 20000);

    // A client that cannot log in must not obtain metadata either. A failed call hands out no
    // metadata, so there is nothing to destroy.
    const rd_kafka_metadata_t* metadata = nullptr;
    QVERIFY(rd_kafka_metadata(client->handle(), 1, nullptr, &metadata, 3000) != RD_KAFKA_RESP_ERR_NO_ERROR);
}

// The client trusts a CA that did not sign the broker's certificate. The SASL row keeps the
// correct password, which leaves the certificate as the only cause of failure.
void KafkaListeners::untrustedCertificateFails_data()
{
    QTest::addColumn<QStringList>("properties");
    const QString untrusted = QStringLiteral("ssl.ca.location=${KAFKA_SSL_UNTRUSTED_CA_PEM}");
    QTest::newRow("SSL") << clientProperties(
        QStringLiteral("KAFKA_SSL"), { QStringLiteral("security.protocol=ssl"), untrusted });
    QTest::newRow("SASL_SSL") << clientProperties(QStringLiteral("KAFKA_SASL_SSL"),
        saslProperties(QStringLiteral("sasl_ssl"), QStringLiteral("PLAIN"), QStringLiteral("KAFKA_PLAIN_USER"))
            + QStringList { untrusted });
}

void KafkaListeners::untrustedCertificateFails()
{
    QFETCH(QStringList, properties);
    QString error;
    auto client = Client::create(RD_KAFKA_PRODUCER, resolve(properties), &error);
    QVERIFY2(client, qPrintable(error));
    // librdkafka reports the failed verification as an SSL error, or as a
    // transport error when it meets it while reading the handshake.
    const auto reported = client->waitForError(
        [](const ReportedError& e) {
            // A transport error also stands for refused or dropped connections, so it counts only
            // when its text names the certificate. Other errors are passed over and the wait goes
            // on.
            return e.code == RD_KAFKA_RESP_ERR__SSL
                || (e.code == RD_KAFKA_RESP_ERR__TRANSPORT
                    && e.reason.contains(QStringLiteral("certificate verify failed")));
        },
        20000);
    // On a timeout the message lists everything that was reported, by name and text, to show what
    // happened instead.
    QVERIFY2(reported, qPrintable(QStringLiteral("no SSL error within 20 s; reported: %1").arg([&] {
        QStringList all;
        for (const ReportedError& e : client->errors())
            all << QString::fromUtf8(rd_kafka_err2name(e.code)) + QStringLiteral(": ") + e.reason;
        return all.join(QStringLiteral("; "));
    }())));
    // Still needed after the match: an error with the SSL code was accepted whatever its text, and
    // it might be some other TLS problem.
    QVERIFY2(reported->reason.contains(QStringLiteral("certificate verify failed")), qPrintable(reported->reason));

    const rd_kafka_metadata_t* metadata = nullptr;
    // Without a completed handshake no request can be answered, so this has to fail within its 3
    // seconds.
    QVERIFY(rd_kafka_metadata(client->handle(), 1, nullptr, &metadata, 3000) != RD_KAFKA_RESP_ERR_NO_ERROR);
}

QTEST_GUILESS_MAIN(KafkaListeners)
#include "tst_KafkaListeners.moc"
