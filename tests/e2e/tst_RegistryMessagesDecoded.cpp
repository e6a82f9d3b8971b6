// Records written by independent clients with the kit's registry are shown
// decoded in the Messages tab of the real application. The schemas are
// registered over the registry's REST API with curl, the payloads encoded by
// the Avro C library, by protoc and as plain JSON text, framed in the
// registry's wire format and written with kcat. The tab is reached as a user
// reaches it: the cluster in the navigator, its Topics folder, the topic's row.
// The other way round, a record produced through the topic browser's produce
// dialog with the registry serializer is read back by kcat and decoded by the
// Avro C library.

#include "e2e/support/AppHarness.h"
#include "gui/panels/messages/TopicMessageTable.h"
#include "gui/panels/messages/TopicMessagesTabView.h"
#include "gui/panels/messages/TopicProduceMessageDialogView.h"
#include "integration/support/RdKafkaTestKit.h"
#include "logic/state/OrvantaStateManager.h"
#include "widgets/controls/InfoComboBox.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTreeView>
#include <avro.h>

using namespace orvanta;
using gui::panels::messages::TopicMessagesTabView;
using orvanta::tests::e2e::AppHarness;

namespace {

// Registers a schema under the subject with curl; its id, or -1.
int registerSchema(const QString& url, const QString& subject, const QString& schema, const QString& type)
{
    // The schema travels as a JSON string inside the body, so QJsonDocument escapes its quotes and
    // line breaks.
    QJsonObject body { { QStringLiteral("schema"), schema } };
    // A body without schemaType is taken by the registry as an Avro schema.
    if (!type.isEmpty())
        body.insert(QStringLiteral("schemaType"), type);
    QProcess curl;
    // The body is read from standard input, and --data-binary passes it on unchanged. -sS drops
    // the progress output but keeps curl's error messages.
    curl.start(QStringLiteral("curl"),
        { QStringLiteral("-sS"), QStringLiteral("-X"), QStringLiteral("POST"), QStringLiteral("-H"),
            QStringLiteral("Content-Type: application/vnd.schemaregistry.v1+json"), QStringLiteral("--data-binary"),
            QStringLiteral("@-"), url + QStringLiteral("/subjects/") + subject + QStringLiteral("/versions") });
    curl.write(QJsonDocument(body).toJson(QJsonDocument::Compact));
    // The end of input tells curl that the body is complete; with the channel left open it would
    // keep reading until the wait below ran out.
    curl.closeWriteChannel();
    // waitForFinished is also false when curl could not be started, so a missing program gives -1
    // as well.
    if (!curl.waitForFinished(30000) || curl.exitCode() != 0)
        return -1;
    const QByteArray answer = curl.readAllStandardOutput();
    const QJsonObject reply = QJsonDocument::fromJson(answer).object();
    // An HTTP error still ends curl with exit code 0 here, so a refused schema is recognised by
    // the reply having no id, and the reply is logged for its reason.
    if (!reply.contains(QStringLiteral("id")))
        qWarning("registry: %s", answer.constData());
    return reply.value(QStringLiteral("id")).toInt(-1);
}

// The registry's wire format: magic byte 0, the schema id as four big-endian
// bytes, for Protobuf the message indexes, then the payload.
QByteArray framed(int id, const QByteArray& payload, const QByteArray& indexes = {})
{
    // The header is always five bytes: id 258 gives 00 00 00 01 02. With an empty payload and no
    // indexes the result is the bare header, which the produce test uses for its comparison.
    QByteArray out;
    out.append('\0');
    // From the highest byte down, which makes the order big-endian whatever the machine's own
    // order is.
    for (int shift : { 24, 16, 8, 0 })
        out.append(char((quint32(id) >> shift) & 0xFF));
    return out + indexes + payload;
}

// Avro's binary form carries neither names nor types, just the values in the order of these
// fields. Writer and reader below both use this text, and the produce test expects the application
// to write by it too.
const char* const kAvroSchema = R"({"type":"record","name":"Order","namespace":"e2e","fields":[)"
                                R"({"name":"id","type":"long"},{"name":"customer","type":"string"},)"
                                R"({"name":"paid","type":"boolean"},{"name":"amount","type":"double"}]})";

// One Order in Avro's binary encoding, written by the Avro C library.
QByteArray avroOrder(qint64 id, const char* customer, bool paid, double amount)
{
    // The calls below create a schema, a class made from it and a value of that class, each of
    // them counted by reference and released at the end.
    avro_schema_t schema = nullptr;
    if (avro_schema_from_json_length(kAvroSchema, strlen(kAvroSchema), &schema) != 0)
        return {};
    avro_value_iface_t* iface = avro_generic_class_from_schema(schema);
    avro_value_t value;
    avro_generic_value_new(iface, &value);
    avro_value_t field;
    // get_by_name points field at the member inside value, so each set writes into value itself
    // and one variable serves for all four members. The writer follows the schema, so the order of
    // the sets is free.
    avro_value_get_by_name(&value, "id", &field, nullptr);
    avro_value_set_long(&field, id);
    avro_value_get_by_name(&value, "customer", &field, nullptr);
    avro_value_set_string(&field, customer);
    avro_value_get_by_name(&value, "paid", &field, nullptr);
    avro_value_set_boolean(&field, paid ? 1 : 0);
    avro_value_get_by_name(&value, "amount", &field, nullptr);
    avro_value_set_double(&field, amount);
    size_t size = 0;
    // The size is asked for first so that the buffer fits exactly. For 7, "Ada", true and 12.5 it
    // is 14 bytes: one for the id, one for the string's length and three for its letters, one for
    // the boolean and eight for the double.
    avro_value_sizeof(&value, &size);
    QByteArray out(qsizetype(size), '\0');
    // The writer works directly in out's memory and does not own it, so out must not be resized or
    // copied over until the writing is done.
    avro_writer_t writer = avro_writer_memory(out.data(), int64_t(size));
    const bool written = avro_value_write(writer, &value) == 0;
    avro_writer_free(writer);
    // Released in the reverse order of creation: the value, the class it was made from, then the
    // schema under both.
    avro_value_decref(&value);
    avro_value_iface_decref(iface);
    avro_schema_decref(schema);
    // An Order never encodes to zero bytes, so an empty array can stand for failure.
    return written ? out : QByteArray();
}

// An Order read from Avro's binary encoding by the Avro C library; empty when it does not read.
QJsonObject readAvroOrder(const QByteArray& bytes)
{
    avro_schema_t schema = nullptr;
    if (avro_schema_from_json_length(kAvroSchema, strlen(kAvroSchema), &schema) != 0)
        return {};
    avro_value_iface_t* iface = avro_generic_class_from_schema(schema);
    avro_value_t value;
    avro_generic_value_new(iface, &value);
    // The reader uses the caller's bytes in place, without a copy, so they have to live until it
    // is freed.
    avro_reader_t reader = avro_reader_memory(bytes.constData(), int64_t(bytes.size()));
    QJsonObject order;
    // Bytes that do not decode leave order empty, and an empty object differs from whatever Order
    // a caller compares it with.
    if (avro_value_read(reader, &value) == 0) {
        avro_value_t field;
        int64_t id = 0;
        // After get_string this points into value's own memory. The text is therefore copied into
        // a QString before value is released.
        const char* customer = nullptr;
        size_t length = 0;
        // The C library hands out booleans as int, turned into a real bool for the JSON object so
        // that it compares equal to true or false.
        int paid = 0;
        double amount = 0;
        avro_value_get_by_name(&value, "id", &field, nullptr);
        avro_value_get_long(&field, &id);
        avro_value_get_by_name(&value, "customer", &field, nullptr);
        avro_value_get_string(&field, &customer, &length);
        avro_value_get_by_name(&value, "paid", &field, nullptr);
        avro_value_get_boolean(&field, &paid);
        avro_value_get_by_name(&value, "amount", &field, nullptr);
        avro_value_get_double(&field, &amount);
        order = QJsonObject { { "id", qint64(id) }, { "customer", QString::fromUtf8(customer) }, { "paid", paid != 0 },
            { "amount", amount } };
    }
    avro_reader_free(reader);
    avro_value_decref(&value);
    avro_value_iface_decref(iface);
    avro_schema_decref(schema);
    return order;
}

// The value of the record at the offset of partition 0, as kcat reads it.
QByteArray kcatValueAt(const QString& bootstrap, const QString& topic, qint64 offset)
{
    // %s is kcat's format for the record's value. A record that could not be read becomes an empty
    // array, which the caller's size check catches.
    return orvanta::tests::kcatRecordAt(bootstrap, topic, 0, offset, QStringLiteral("%s")).value_or(QByteArray());
}

// The second message type, so that the record carries the message indexes [1].
const char* const kProto = "syntax = \"proto3\";\npackage e2e;\n"
                           "message Unused { string x = 1; }\n"
                           "message Reading { string sensor = 1; int32 level = 2; bool ok = 3; }\n";

// A message in Protobuf's binary encoding, written by protoc from its text form.
QByteArray protocEncode(const QString& type, const QByteArray& text)
{
    // The directory and the schema file in it go away when this object does, so it must outlive
    // the protoc run.
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("reading.proto")));
    if (!file.open(QIODevice::WriteOnly) || file.write(kProto) < 0)
        return {};
    // Closing flushes Qt's buffer; before that protoc could find an empty or incomplete file.
    file.close();
    QProcess protoc;
    // protoc accepts a file only if it lies below an -I path, so the directory is passed along
    // with the file. The type is the full name with its package, such as e2e.Reading.
    protoc.start(QStringLiteral("protoc"),
        { QStringLiteral("--encode=") + type, QStringLiteral("-I"), dir.path(), file.fileName() });
    // With --encode protoc reads the text form from standard input and writes the binary form to
    // standard output, so the end of input has to be signalled here too.
    protoc.write(text);
    protoc.closeWriteChannel();
    if (!protoc.waitForFinished(30000) || protoc.exitCode() != 0) {
        qWarning("protoc: %s", protoc.readAllStandardError().constData());
        return {};
    }
    return protoc.readAllStandardOutput();
}

// Writes one record with kcat: the file's whole content is the value.
bool kcatProduceBytes(const QString& bootstrap, const QString& topic, const QString& key, const QByteArray& value)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("value.bin")));
    // A short write would produce a truncated record, so the count is compared and not just
    // checked for an error.
    if (!file.open(QIODevice::WriteOnly) || file.write(value) != value.size())
        return false;
    file.close();
    QProcess kcat;
    // The value is passed as a file because the framed bytes may contain a line feed, at which
    // kcat would split records read from standard input. Partition 0 is named outright, so the key
    // does not choose the partition.
    kcat.start(QStringLiteral("kcat"),
        { QStringLiteral("-P"), QStringLiteral("-b"), bootstrap, QStringLiteral("-t"), topic, QStringLiteral("-p"),
            QStringLiteral("0"), QStringLiteral("-k"), key, file.fileName() });
    if (!kcat.waitForFinished(30000) || kcat.exitCode() != 0) {
        qWarning("kcat: %s", kcat.readAllStandardError().constData());
        return false;
    }
    return true;
}

// Looked up anew on each call and null while there is no such widget, which the wait in
// initTestCase allows for.
QTreeView* tree()
{
    return AppHarness::find<QTreeView>(QStringLiteral("clusterTree"));
}

// Takes the first plain text editor below the pane. A missing pane or editor gives an empty
// string, so a polling caller can ask before the view has been built.
QString editorText(QWidget* pane)
{
    auto* editor = pane ? pane->findChild<QPlainTextEdit*>() : nullptr;
    return editor ? editor->toPlainText() : QString();
}

// What the tab should show for one record. The key finds the row, the value is compared as JSON so
// that spacing and member order do not matter, and type and id are looked for in the Raw text.
struct Expected
{
    QString key;
    QJsonObject value;
    QString type;
    int schemaId = -1;
};

} // namespace

// The slots run in the order they are declared and build on each other. initTestCase writes three
// records and starts the application, the first test connects and selects the topic, and the
// second produces on that selection. The first test expects exactly three rows, so the record from
// the dialog must come after it.
class tst_RegistryMessagesDecoded : public QObject
{
    Q_OBJECT

    AppHarness m_app;
    QString m_bootstrap;
    QString m_topic;
    // The Avro entry has to stay first: the produce test takes the id of the topic's value schema
    // from it.
    QList<Expected> m_expected;

private Q_SLOTS:
    void initTestCase()
    {
        KIT_VALUE(bootstrap, "KAFKA_PLAINTEXT");
        KIT_VALUE(registry, "SCHEMA_REGISTRY_URL");
        m_bootstrap = bootstrap;
        m_topic = tests::uniqueTopic(QStringLiteral("registry-decoded"));
        // A single partition keeps all records in partition 0, where kcat writes them and reads
        // them back.
        QVERIFY(tests::createTopic(m_bootstrap, m_topic, 1));

        // The topic's name with "-value" is the subject under which a registry serializer looks
        // for the value schema by default, so the produce dialog can find this one. The other two
        // schemas get subjects of their own, where they are not held against the Avro schema as
        // its next version; a reader finds them by id.
        const int avroId = registerSchema(
            registry, m_topic + QStringLiteral("-value"), QString::fromLatin1(kAvroSchema), QStringLiteral("AVRO"));
        const int protoId = registerSchema(
            registry, m_topic + QStringLiteral("-reading"), QString::fromLatin1(kProto), QStringLiteral("PROTOBUF"));
        const QString jsonSchema = QStringLiteral(
            R"({"type":"object","properties":{"title":{"type":"string"},"count":{"type":"integer"}},"required":["title"]})");
        const int jsonId
            = registerSchema(registry, m_topic + QStringLiteral("-note"), jsonSchema, QStringLiteral("JSON"));
        QVERIFY(avroId >= 0 && protoId >= 0 && jsonId >= 0);

        // 12.5, like 3.25 further down, has an exact binary form, so the doubles can be compared
        // for equality after the round trip.
        const QByteArray avro = avroOrder(7, "Ada", true, 12.5);
        QVERIFY(!avro.isEmpty());
        const QByteArray proto = protocEncode(QStringLiteral("e2e.Reading"), "sensor: \"s-1\" level: 42 ok: true");
        QVERIFY(!proto.isEmpty());
        // Message indexes [1]: the count 1 and the index 1, both as zig-zag varints.
        const QByteArray reading = framed(protoId, proto, QByteArray("\x02\x02", 2));
        // JSON records carry their text as it is, so this payload is framed without an encoder and
        // without message indexes.
        const QByteArray note = R"({"title":"json-1","count":3})";
        QVERIFY(kcatProduceBytes(m_bootstrap, m_topic, QStringLiteral("avro-key"), framed(avroId, avro)));
        QVERIFY(kcatProduceBytes(m_bootstrap, m_topic, QStringLiteral("proto-key"), reading));
        QVERIFY(kcatProduceBytes(m_bootstrap, m_topic, QStringLiteral("json-key"), framed(jsonId, note)));
        m_expected = {
            { QStringLiteral("avro-key"),
                QJsonObject { { "id", 7 }, { "customer", "Ada" }, { "paid", true }, { "amount", 12.5 } },
                QStringLiteral("AVRO"), avroId },
            { QStringLiteral("proto-key"), QJsonObject { { "sensor", "s-1" }, { "level", 42 }, { "ok", true } },
                QStringLiteral("PROTOBUF"), protoId },
            { QStringLiteral("json-key"), QJsonObject { { "title", "json-1" }, { "count", 3 } }, QStringLiteral("JSON"),
                jsonId },
        };

        AppHarness::Options options;
        // The addresses are pasted into the JSON without escaping, so they must not contain quotes
        // or backslashes.
        options.clustersFile
            = "{ \"version\" : \"1.0\", \"clusters\" : [ { \"id\" : \"kit-sr\", \"clusterProperties\" : "
              "{ \"name\" : \"kit\", \"bootstrapServers\" : \""
            + m_bootstrap.toUtf8()
            + "\", \"confluentSchemaRegistrySecurity\" : { \"useSchemaRegistry\" : true, \"schemaRegistryUrl\" : \""
            + registry.toUtf8() + "\" } } } ] }";
        QVERIFY(m_app.start(options));
        // One top-level row means that the cluster from the file has arrived in the navigator; the
        // tests look it up there by its name.
        QVERIFY(AppHarness::waitFor([] { return tree() && tree()->model()->rowCount() == 1; }));
    }

    void registryRecordsShowDecodedInTheMessagesTab()
    {
        // The cluster's row, then Connect on the tool bar.
        QVERIFY(AppHarness::connect(QStringLiteral("kit")));
        // Its Topics folder, then the topic's row.
        QVERIFY(AppHarness::openSection(QStringLiteral("kit"), QStringLiteral("Topics")));
        // Filled in by the polling function below and used once it has succeeded.
        QTableView* list = nullptr;
        QModelIndex row;
        // The list appears and fills some time after the section is opened, so each try finds the
        // table anew, and a hidden one counts as missing. The match is exact, so a topic whose
        // name merely contains this one is not taken.
        QVERIFY(AppHarness::waitFor(
            [&] {
                list = AppHarness::find<QTableView>(QStringLiteral("topicListTable"));
                if (!list || !list->isVisible())
                    return false;
                const auto found
                    = list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, m_topic, 1, Qt::MatchExactly);
                row = found.isEmpty() ? QModelIndex() : found.first();
                return row.isValid();
            },
            std::chrono::seconds(30)));
        list->selectRow(row.row());

        TopicMessagesTabView* tab = nullptr;
        QVERIFY(AppHarness::waitFor([&tab] {
            tab = AppHarness::find<TopicMessagesTabView>(QStringLiteral("topicMessagesTab"));
            return tab && tab->isVisible();
        }));
        auto* keySerdes = tab->findChild<QComboBox*>(QStringLiteral("keyDeserializerDropdown"));
        auto* valueSerdes = tab->findChild<QComboBox*>(QStringLiteral("valueDeserializerDropdown"));
        // The choices may arrive after the tab is shown. findText gives -1 for a missing entry,
        // and setCurrentIndex(-1) would silently clear the selection.
        QVERIFY(AppHarness::waitFor(
            [&] {
                return keySerdes->findText(QStringLiteral("String (raw)")) >= 0
                    && valueSerdes->findText(QStringLiteral("Schema Registry")) >= 0;
            },
            std::chrono::seconds(30)));
        // As a user chooses them: the registry for values, plain text for keys, from the oldest record on.
        keySerdes->setCurrentIndex(keySerdes->findText(QStringLiteral("String (raw)")));
        valueSerdes->setCurrentIndex(valueSerdes->findText(QStringLiteral("Schema Registry")));
        auto* mode = tab->findChild<QComboBox*>(QStringLiteral("searchTypeDropdown"));
        mode->setCurrentIndex(mode->findText(QStringLiteral("Oldest")));
        // Clicked last, so that the search runs with the deserializers and the mode chosen above.
        tab->findChild<QPushButton*>(QStringLiteral("searchBtn"))->click();

        auto* table = tab->table();
        QVERIFY2(AppHarness::waitFor([table] { return table->model()->rowCount() == 3; }, std::chrono::seconds(60)),
            qPrintable(QString::number(table->model()->rowCount())));
        // Problems are gathered and reported together at the end, so one failing record does not
        // hide the state of the others.
        QStringList faults;
        for (int r = 0; r < table->model()->rowCount(); ++r) {
            // The panes below show the selected record. Which row holds which record is not
            // assumed; the key decides what to expect.
            table->selectRow(r);
            const QString key
                = table->model()->index(r, int(gui::panels::messages::TopicMessageColumn::KEY)).data().toString();
            const auto it = std::find_if(
                m_expected.cbegin(), m_expected.cend(), [&key](const Expected& e) { return e.key == key; });
            if (it == m_expected.cend()) {
                faults << QStringLiteral("unexpected key ") + key;
                continue;
            }
            // The Message tab shows the decoded value; the Raw tab names the schema.
            QString shown;
            QString raw;
            // The panes follow the selection with a delay and may still show the previous record.
            // The Raw text contains the key, so the wait lasts until it names this row's key; both
            // texts are read in the same pass.
            AppHarness::waitFor([&] {
                shown = editorText(tab->findChild<QWidget*>(QStringLiteral("messageViewBorderPane")));
                raw = editorText(tab->findChild<QWidget*>(QStringLiteral("rawViewBorderPane")));
                return raw.contains(QStringLiteral("Key: \n") + key);
            });
            QJsonParseError error {};
            // Text that is not a JSON object parses to an empty object, which equals none of the
            // expected values and so becomes a fault.
            const QJsonObject decoded = QJsonDocument::fromJson(shown.toUtf8(), &error).object();
            if (decoded != it->value)
                faults << key + QStringLiteral(": shown ") + shown;
            const QStringList lines { QStringLiteral("Value schema type: ") + it->type,
                QStringLiteral("Value schema ID: %1").arg(it->schemaId) };
            for (const QString& line : lines) {
                if (!raw.contains(line))
                    faults << key + QStringLiteral(": no \"") + line + QStringLiteral("\" in ") + raw;
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    void producedWithTheRegistryReadsBackWithAvroC()
    {
        // The topic browser's produce action, on the topic still selected there.
        auto* produce = AppHarness::find<QAbstractButton>(QStringLiteral("topicProduceMsgBtn"));
        // Enabled shows that the selection made by the previous test is still in force.
        QVERIFY(produce && produce->isEnabled());
        produce->click();
        gui::panels::messages::TopicProduceMessageDialogView* dialog = nullptr;
        QVERIFY(AppHarness::waitFor([&dialog] {
            dialog = AppHarness::find<gui::panels::messages::TopicProduceMessageDialogView>(
                QStringLiteral("topicProduceMessageDialog"));
            return dialog && dialog->isVisible();
        }));
        // The named widget wraps the real combo box. It is looked up on each call, and the name
        // must exist, since the result of findChild is used unchecked.
        const auto box = [dialog](const char* name) {
            return dialog->findChild<widgets::controls::InfoComboBox*>(QString::fromLatin1(name))->getComboBox();
        };
        QVERIFY(AppHarness::waitFor(
            [&] {
                return box("keySerdeDropdown")->findText(QStringLiteral("String (raw)")) >= 0
                    && box("valueSerdeDropdown")->findText(QStringLiteral("Schema Registry")) >= 0;
            },
            std::chrono::seconds(30)));
        box("keySerdeDropdown")->setCurrentIndex(box("keySerdeDropdown")->findText(QStringLiteral("String (raw)")));
        box("valueSerdeDropdown")
            ->setCurrentIndex(box("valueSerdeDropdown")->findText(QStringLiteral("Schema Registry")));
        // The partition is fixed because the record is read back from partition 0 by its offset.
        box("partitionDropdown")->setCurrentIndex(box("partitionDropdown")->findText(QStringLiteral("0")));
        dialog->findChild<QPlainTextEdit*>(QStringLiteral("keyMessageCodeArea"))
            ->setPlainText(QStringLiteral("dialog-key"));
        dialog->findChild<QPlainTextEdit*>(QStringLiteral("messageMessageCodeArea"))
            ->setPlainText(QStringLiteral(R"({"id": 8, "customer": "Bob", "paid": false, "amount": 3.25})"));
        // An error would show a dialog: answered, so that the test sees it.
        const qsizetype answered = m_app.answeredDialogs().size();
        m_app.answerNextDialog(QStringLiteral("OK"), std::chrono::seconds(60));
        dialog->findChild<QPushButton*>(QStringLiteral("produceMsgBtn"))->click();
        // Either outcome ends the wait: a result from the view model, or an answered dialog. An
        // error is thus reported at once and not after the full minute.
        QVERIFY2(AppHarness::waitFor(
                     [&] {
                         return dialog->getViewModel().sentMessageResult().has_value()
                             || m_app.answeredDialogs().size() > answered;
                     },
                     std::chrono::seconds(60)),
            "no answer");
        // With no new dialog, the wait can have ended only through the result, which is why the
        // optional may be dereferenced on the next line.
        QVERIFY2(m_app.answeredDialogs().size() == answered, qPrintable(m_app.answeredDialogs().join(u'\n')));
        const auto sent = *dialog->getViewModel().sentMessageResult();
        QCOMPARE(sent.partition, 0);

        // The registry's framing with the topic's schema, and an Order the Avro C library reads.
        const QByteArray value = kcatValueAt(m_bootstrap, m_topic, sent.offset);
        // More than the five header bytes must be there, so that mid(5) has a payload to read.
        QVERIFY2(value.size() > 5, value.toHex().constData());
        // The same id as at registration shows that the serializer used the schema already stored
        // under the topic's subject.
        QCOMPARE(value.left(5), framed(m_expected.first().schemaId, {}));
        QCOMPARE(readAvroOrder(value.mid(5)),
            (QJsonObject { { "id", 8 }, { "customer", "Bob" }, { "paid", false }, { "amount", 3.25 } }));
        dialog->close();
    }

    // Qt Test calls this after the last test even when one has failed, so the application is
    // stopped in that case too.
    void cleanupTestCase() { m_app.stop(); }
};

QTEST_MAIN(tst_RegistryMessagesDecoded)
#include "tst_RegistryMessagesDecoded.moc"
