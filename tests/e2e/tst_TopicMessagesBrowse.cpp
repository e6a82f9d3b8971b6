// The Messages tab and the produce dialog against the kit's broker: records
// written by kcat are browsed from every start position page by page, and a
// record produced through the dialog is read back with kcat. The offsets
// dialog resets a group's committed offsets, read back with the broker's
// consumer-group tool.

#include "../unit/common/support/NullDialogService.h"
#include "gui/panels/consumers/ConsumerOffsetResetDialogView.h"
#include "gui/panels/consumers/PartitionCheckComboBox.h"
#include "gui/panels/messages/InternalPartitionCheckComboBox.h"
#include "gui/panels/messages/TopicMessageTable.h"
#include "gui/panels/messages/TopicMessagesTabView.h"
#include "gui/panels/messages/TopicProduceMessageDialogView.h"
#include "integration/support/BrokerTools.h"
#include "integration/support/KitInjector.h"
#include "integration/support/RdKafkaTestKit.h"
#include "logic/injector/CoreServices.h"
#include "logic/kafka/KafkaWrapperService.h"
#include "pt/emitter/PollingSettings.h"
#include "pt/service/DeserializationService.h"
#include "widgets/controls/InfoComboBox.h"
#include "widgets/controls/InfoTextField.h"

#include <QtTest/QtTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <mutex>

using namespace orvanta;
using namespace orvanta::tests;
using gui::panels::messages::TopicMessagesTabView;
using pt::model::PollingModeDTO;

namespace {

// Given twice in the cluster's serde settings, so that keys and values reach the tests as plain
// text that can be compared with kcat's output.
const QString kString = QStringLiteral("String (raw)");

// Answers every dialog at once and keeps a record of it, which lets the tests wait on a count and
// assert on the lists. One instance serves the whole test class and nothing clears the lists, so
// an error recorded in one test also fails the errors.isEmpty() checks of the tests after it.
class CountingDialogs : public orvanta::tests::NullDialogService
{
public:
    // Guards notes, which notify() raises and noteCount() reads.
    std::mutex lock;
    int notes = 0;
    QStringList errors;
    QStringList informations;
    void showInformationDialogAndWait(const QString& title, const QString&) override { informations << title; }
    // Accepts every confirmation, so an action that asks first goes on without a user.
    bool showConfirmationDialogAndWait(const QString&, const QString&) override { return true; }
    // Drops the text and keeps the count: browse() takes a rise in it as the sign that a page has
    // finished.
    void notify(const QString&) override
    {
        std::lock_guard guard(lock);
        ++notes;
    }
    // Turns the exception into text at once, so that a failed check can print the cause along with
    // the message.
    void showErrorDialogAndWait(const QString& message, std::exception_ptr error) override
    {
        errors << message + ": " + model::support::exceptionText(error);
    }
    void showErrorDialogAndWait(const QString& title, const QString& message, std::exception_ptr) override
    {
        errors << title + ": " + message;
    }
    int noteCount()
    {
        std::lock_guard guard(lock);
        return notes;
    }
};

} // namespace

class tst_TopicMessagesBrowse : public QObject
{
    Q_OBJECT

    QString m_bootstrap;
    model::cluster::ClusterContext m_cluster;
    // Declared before m_services, and therefore destroyed after it, because the injector is given
    // a plain pointer to this object.
    CountingDialogs m_dialogs;
    std::unique_ptr<KitInjector> m_services;
    // Not owned; taken from m_core once initTestCase() has built the services.
    logic::kafka::KafkaWrapperService* m_facade = nullptr;
    logic::injector::CoreServices m_core;

    // Builds the topic model by hand, with just a name and partitions numbered 0 to partitions -
    // 1. The count must match the one passed to createTopic().
    static pt::model::InternalTopic topic(const QString& name, int partitions)
    {
        QMap<std::int32_t, pt::model::InternalPartition> map;
        for (int p = 0; p < partitions; ++p)
            map.insert(p, pt::model::InternalPartition::builder().partition(p).build());
        return pt::model::InternalTopic::builder().name(name).partitions(map).build();
    }

    // Runs one search and then "Next" until there is no next page; one "partition:offset|key|value|headers" per record.
    QStringList browse(TopicMessagesTabView& view)
    {
        QStringList seen;
        // Appends the records of the page on display. The format has to stay identical to that of
        // kcatListing(), since the tests compare whole strings.
        const auto collect = [&] {
            for (const auto& event : view.getViewModel().messages()) {
                const auto& m = *event.getMessage();
                QStringList headers;
                for (const auto& h : m.getHeaders())
                    headers << h.key + u'=' + h.text().value_or(QString());
                // The first record of the browse test becomes "0:0|k0|v0|h=1,h=2". A missing key
                // or value turns into an empty field, so the tombstone t1 reads "1:0|t1||". Key,
                // value and headers go into a single arg() call, which keeps a percent sequence
                // inside a key from being taken for a placeholder.
                seen << QStringLiteral("%1:%2|%3|%4|%5")
                            .arg(*m.getPartition())
                            .arg(*m.getOffset())
                            .arg(
                                m.getKey().value_or(QString()), m.getContent().value_or(QString()), headers.join(u','));
            }
        };
        // Read before the click; a notification that came in between would otherwise be counted as
        // old and the wait would run into its timeout.
        int before = m_dialogs.noteCount();
        view.findChild<QPushButton*>("searchBtn")->click();
        // The bound ends the loop even if hasNext() never turns false.
        for (int page = 0; page < 50; ++page) {
            // qWaitFor keeps the event loop running while it polls, so the view can go on working.
            // On a timeout the errors gathered so far are logged and an empty list is returned,
            // not the pages already read.
            if (!QTest::qWaitFor([&] { return m_dialogs.noteCount() > before; }, 30000)) {
                qWarning("no page: %s", qPrintable(m_dialogs.errors.join('\n')));
                return {};
            }
            collect();
            if (!view.getViewModel().hasNext())
                break;
            // A new baseline for each page, again taken before the click that starts it.
            before = m_dialogs.noteCount();
            view.findChild<QPushButton*>("nextButton")->click();
        }
        return seen;
    }

    // The reference listing, read without the application's own consumer code. kcatConsume()
    // yields key|value|offset|headers, which is reordered here: "k0|v0|0|h=1,h=2" from partition 0
    // becomes "0:0|k0|v0|h=1,h=2". Test data must not contain a '|' of its own.
    QStringList kcatListing(const QString& name, int partitions)
    {
        QStringList all;
        for (int p = 0; p < partitions; ++p) {
            for (const QString& line : kcatConsume(m_bootstrap, name, p)) {
                // split() keeps empty parts, so a tombstone without headers still gives the four
                // fields read below.
                const QStringList parts = line.split(u'|');
                all << QStringLiteral("%1:%2|%3|%4|%5").arg(p).arg(parts[2], parts[0], parts[1], parts[3]);
            }
        }
        return all;
    }

private Q_SLOTS:
    // Runs once before the tests; if a check fails here, QtTest runs none of them. The cluster
    // gets its name and servers first, because the polling settings are created from it.
    void initTestCase()
    {
        KIT_VALUE(bootstrap, "KAFKA_PLAINTEXT");
        m_bootstrap = bootstrap;
        m_cluster.getClusterProperties().setName(QStringLiteral("kit"));
        m_cluster.getClusterProperties().setBootstrapServers(m_bootstrap);
        m_cluster.setPollingSettings(pt::emitter::PollingSettings::create(m_cluster, 1000));
        // Small pages, so that every search pages several times.
        m_services = std::make_unique<KitInjector>(7);
        QVERIFY(m_services->isValid());
        // Set before any view exists, so that the notifications and errors the tests look for
        // arrive in m_dialogs.
        m_services->injector().setDialogService(&m_dialogs);
        m_core = m_services->core();
        m_core.getDeserializationService()->add(
            m_cluster.getIdName(), pt::serdes::SerdeClusterSettings { QStringLiteral("kit"), kString, kString, {} });
        m_facade = m_core.getKafkaWrapperService();
    }

    // Partition 0 gets twelve records and partition 1 four. Each start type must then give no
    // error, no duplicate and no record unknown to kcat, and where the case asks for it, all
    // sixteen.
    void browseFromEveryStartType()
    {
        const QString name = uniqueTopic(QStringLiteral("browse"));
        QVERIFY(createTopic(m_bootstrap, name, 2));
        QStringList lines;
        for (int i = 0; i < 12; ++i)
            lines << QStringLiteral("k%1|v%1").arg(i);
        QVERIFY(kcatProduce(m_bootstrap, name, 0, lines, { "h=1", "h=2" }));
        // Tombstones and a record without key.
        QVERIFY(kcatProduce(m_bootstrap, name, 1, { "t1|", "t2|", "|novalue-key", "k|last" }, {}, true));
        const QStringList expected = kcatListing(name, 2);
        QCOMPARE(expected.size(), 16);
        // Makes sure that the reference itself carries both headers in order, before anything is
        // compared with it.
        QVERIFY(expected.first().endsWith("|h=1,h=2"));

        TopicMessagesTabView view(m_cluster, topic(name, 2), gui::panels::messages::Services::from(m_core));
        view.resize(1000, 700);
        view.show();
        // The serdes are selected some time after the view is shown; a search must not start
        // before both are there.
        QTRY_VERIFY_WITH_TIMEOUT(
            view.getViewModel().selectedKeySerde().has_value() && view.getViewModel().selectedValueSerde().has_value(),
            20000);
        auto* mode = view.findChild<QComboBox*>("searchTypeDropdown");
        auto* offset = view.findChild<QLineEdit*>("offsetTextField");
        struct Case
        {
            PollingModeDTO mode;
            QString offset;
            // False where the start type is expected to leave records out; missing ones are then
            // not reported.
            bool all;
        };
        QStringList faults;
        // Offset 0 is the start of both partitions, so it must yield everything. Offset 3 lies
        // well before the last offset of partition 0, which is 11, so only part of the records can
        // be expected.
        for (const Case& c : { Case { PollingModeDTO::EARLIEST, {}, true }, Case { PollingModeDTO::LATEST, {}, true },
                 Case { PollingModeDTO::FROM_OFFSET, "0", true }, Case { PollingModeDTO::TO_OFFSET, "3", false },
                 Case { PollingModeDTO::FROM_TIMESTAMP, {}, true }, Case { PollingModeDTO::TO_TIMESTAMP, {}, true } }) {
            // Picks the entry by the mode stored as its data, which does not depend on the label
            // shown.
            mode->setCurrentIndex(mode->findData(int(c.mode)));
            // Also empties the field for cases without an offset, so that no value is left over
            // from the case before.
            offset->setText(c.offset);
            // A time well before and one well after the records.
            if (c.mode == PollingModeDTO::FROM_TIMESTAMP)
                view.findChild<QDateEdit*>("datePicker")->setDate(QDate::currentDate().addDays(-1));
            // The picker still holds yesterday from the FROM_TIMESTAMP case.
            if (c.mode == PollingModeDTO::TO_TIMESTAMP)
                view.findChild<QDateEdit*>("datePicker")->setDate(QDate::currentDate().addDays(1));
            const QStringList seen = browse(view);
            const QString label = view.getPollingModeLbl(c.mode) + ' ' + c.offset;
            QVERIFY2(m_dialogs.errors.isEmpty(), qPrintable(label + ": " + m_dialogs.errors.join('\n')));
            // Each record once, as kcat lists it.
            QVERIFY2(QSet<QString>(seen.begin(), seen.end()).size() == seen.size(), qPrintable(label));
            for (const QString& record : seen)
                QVERIFY2(expected.contains(record), qPrintable(label + ": " + record));
            // Gaps are collected rather than failed at once, so that the final check names every
            // start type that lost records.
            if (c.all) {
                QStringList missing;
                for (const QString& record : expected) {
                    if (!seen.contains(record))
                        missing << record;
                }
                if (!missing.isEmpty())
                    faults << label + ": missing " + missing.join(", ");
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    // Kafka allows the same header key more than once and keeps the order. Two headers named h
    // would show up as one if they passed through a map on the way.
    void produceWithRepeatedHeadersReadBackWithKcat()
    {
        const QString name = uniqueTopic(QStringLiteral("produce-dialog"));
        QVERIFY(createTopic(m_bootstrap, name, 3));
        gui::panels::messages::TopicProduceMessageDialogView dialog(
            gui::panels::messages::Services::from(m_core), m_cluster, topic(name, 3));
        dialog.show();
        auto* partition = dialog.findChild<widgets::controls::InfoComboBox*>("partitionDropdown")->getComboBox();
        // A combo box without a selection has index -1.
        const auto chosen = [&dialog](const char* name) {
            return dialog.findChild<widgets::controls::InfoComboBox*>(name)->getComboBox()->currentIndex() >= 0;
        };
        QTRY_VERIFY_WITH_TIMEOUT(chosen("keySerdeDropdown") && chosen("valueSerdeDropdown"), 20000);
        partition->setCurrentIndex(partition->findText("2"));
        dialog.findChild<QPlainTextEdit*>("keyMessageCodeArea")->setPlainText("pk");
        dialog.findChild<QPlainTextEdit*>("messageMessageCodeArea")->setPlainText("pv");
        dialog.addOtherProperty();
        dialog.addOtherProperty();
        // Looked up after both rows were added. Both lists follow the order of the child widgets,
        // so the same index means the same row.
        const auto keys = dialog.findChildren<QLineEdit*>("headerKey");
        const auto values = dialog.findChildren<QLineEdit*>("headerValue");
        keys[0]->setText("h");
        values[0]->setText("a");
        keys[1]->setText("h");
        values[1]->setText("b");
        dialog.findChild<QPushButton*>("produceMsgBtn")->click();
        QTRY_VERIFY_WITH_TIMEOUT(dialog.getViewModel().sentMessageResult().has_value(), 60000);
        QVERIFY2(m_dialogs.errors.isEmpty(), qPrintable(m_dialogs.errors.join('\n')));
        QCOMPARE(dialog.getViewModel().sentMessageResult()->partition, 2);
        // Compares the whole partition: exactly one record, at offset 0 of the new topic, with
        // both headers in the order typed.
        QCOMPARE(kcatConsume(m_bootstrap, name, 2), QStringList { "pk|pv|0|h=a,h=b" });
    }

    // Resets the same group three times, each step starting from the offsets the previous one
    // left: 5 and 6, then 3 and 10, then 3 and 0, and at last 10 and 10.
    void offsetResetThroughTheDialogReadBackWithTheBrokerTool()
    {
        const QString name = uniqueTopic(QStringLiteral("offsets-dialog"));
        QVERIFY(createTopic(m_bootstrap, name, 2));
        QStringList lines;
        for (int i = 0; i < 10; ++i)
            lines << QStringLiteral("k%1|v%1").arg(i);
        QVERIFY(kcatProduce(m_bootstrap, name, 0, lines));
        QVERIFY(kcatProduce(m_bootstrap, name, 1, lines));
        const QString groupId = name + QStringLiteral("-group");
        {
            // An inactive group with offsets 5 and 6 committed.
            auto consumer = makeClient(RD_KAFKA_CONSUMER, m_bootstrap, { { "group.id", groupId } });
            rd_kafka_topic_partition_list_t* offsets = rd_kafka_topic_partition_list_new(2);
            // The add call returns the new entry, whose offset is set in place. librdkafka copies
            // the topic name, so the temporary byte array may go away.
            rd_kafka_topic_partition_list_add(offsets, name.toUtf8().constData(), 0)->offset = 5;
            rd_kafka_topic_partition_list_add(offsets, name.toUtf8().constData(), 1)->offset = 6;
            // The last argument, 0, makes the commit synchronous: the offsets are stored before
            // the group is looked up below. The client never subscribes, so it does not join the
            // group as a member.
            QCOMPARE(rd_kafka_commit(consumer.get(), offsets, 0), RD_KAFKA_RESP_ERR_NO_ERROR);
            rd_kafka_topic_partition_list_destroy(offsets);
            rd_kafka_consumer_close(consumer.get());
        }
        const auto group = m_facade->getConsumer(m_cluster, groupId, false);
        // Checked before the dialog is built, because the value is dereferenced there.
        QVERIFY2(group.isSuccess() && group.getValue(), qPrintable(group.getErrorMessage().value_or(QString())));

        using gui::panels::consumers::ConsumerOffsetResetDialogView;
        ConsumerOffsetResetDialogView dialog(
            gui::panels::consumers::Services::from(m_core), m_cluster, *group.getValue());
        dialog.show();
        auto* types = dialog.findChild<widgets::controls::InfoComboBox*>("tweakComboBox")->getComboBox();
        auto* tweak = dialog.findChild<QPushButton*>("tweakOffsetBtn");
        const auto field = [&dialog](int partition) {
            return dialog.findChild<widgets::controls::InfoTextField*>(QStringLiteral("offsetField%1").arg(partition))
                ->getTextField();
        };
        using Committed = QMap<int, std::optional<qint64>>;
        // Clicks, waits for the dialog's answer and compares the commit as the broker's own tool
        // reports it. An error ends the wait too, so a failed reset is reported with its text
        // instead of after a full minute.
        const auto resetTo = [&](const Committed& expected) {
            // The list grows over the resets, so only an entry beyond this size belongs to the
            // current click.
            const qsizetype before = m_dialogs.informations.size();
            tweak->click();
            QTRY_VERIFY_WITH_TIMEOUT(m_dialogs.informations.size() > before || !m_dialogs.errors.isEmpty(), 60000);
            QVERIFY2(m_dialogs.errors.isEmpty(), qPrintable(m_dialogs.errors.join('\n')));
            QCOMPARE(committedByTool(m_bootstrap, groupId, name), std::optional<Committed>(expected));
        };

        // Typed offsets, starting from the committed ones; one beyond the end is committed as the end.
        types->setCurrentText(QStringLiteral("OFFSET"));
        // The field is filled with the committed offset before anything is typed.
        QCOMPARE(field(0)->text(), QStringLiteral("5"));
        field(0)->setText(QStringLiteral("3"));
        field(1)->setText(QStringLiteral("999"));
        // Each partition holds ten records, offsets 0 to 9, so its end is 10 and the typed 999
        // becomes 10.
        resetTo(Committed { { 0, 3 }, { 1, 10 } });
        // A failing check inside the lambda returns from the lambda only; without this the test
        // would go on with wrong offsets.
        if (QTest::currentTestFailed())
            return;
        // The earliest of the checked partition only.
        types->setCurrentText(QStringLiteral("EARLIEST"));
        dialog.findChild<gui::panels::consumers::PartitionCheckComboBox*>()->setChecked(1, true);
        // Partition 0 is not checked and keeps the 3 from the step before.
        resetTo(Committed { { 0, 3 }, { 1, 0 } });
        if (QTest::currentTestFailed())
            return;
        // A time after every record: the latest offsets, of every partition.
        dialog.findChild<gui::panels::consumers::PartitionCheckComboBox*>()->clearChecks();
        types->setCurrentText(QStringLiteral("TIMESTAMP"));
        dialog.findChild<QDateEdit*>("datePicker")->setDate(QDate::currentDate().addDays(1));
        // Both partitions stood below their end, at 3 and 0, so each has to move for this to hold.
        resetTo(Committed { { 0, 10 }, { 1, 10 } });
        dialog.close();
    }
};

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// here as well.
QTEST_MAIN(tst_TopicMessagesBrowse)
#include "tst_TopicMessagesBrowse.moc"
