/*
 * Fills in the dialog for producing a message and checks that the form arrives at a fake backend
 * as one Send and that the returned metadata comes back as the result. The Server gives out the
 * serializer list, numbers the sends it accepts and throws once fail is set. Serializer lists and
 * send results are polled with the QTRY macros, as they come in through a task executor. The
 * second test sends three times from one dialog, so its expected counts and offsets build on each
 * other.
 */
#include "../../common/support/NullDialogService.h"

#include "common/masker/MaskerService.h"
#include "common/service/StateManager.h"
#include "common/task/DefaultTaskExecutor.h"
#include "gui/panels/messages/TopicProduceMessageDialogView.h"
#include "logic/injector/CoreServices.h"
#include "widgets/controls/InfoCheckBoxField.h"
#include "widgets/controls/InfoComboBox.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

#include <mutex>

using namespace orvanta;
using gui::panels::messages::TopicProduceMessageDialogView;
using gui::panels::messages::TopicProduceMessageDialogViewModel;
using Send = TopicProduceMessageDialogViewModel::Send;

namespace {

// Lets the executor run without a real state manager: tasks handed over are dropped and the list
// stays empty.
class NoStateManager : public common::service::StateManager
{
public:
    common::binding::ObservableList<std::shared_ptr<common::task::ToolkitTask>> tasks;
    void addBackgroundTask(
        std::shared_ptr<common::task::BackgroundTaskBase>, std::shared_ptr<common::task::ToolkitTask>) override
    {
    }
    common::binding::ObservableList<std::shared_ptr<common::task::ToolkitTask>>& getBackgroundTasks() override
    {
        return tasks;
    }
};

class RecordingDialogs : public tests::NullDialogService
{
public:
    QStringList errors;
    // Only errors with a message are recorded, as "title: message"; other dialog calls go to the
    // base class.
    void showErrorDialogAndWait(const QString& title, const QString& message, std::exception_ptr) override
    {
        errors << title + ": " + message;
    }
};

pt::model::InternalTopic topicWith(int partitions)
{
    QMap<std::int32_t, pt::model::InternalPartition> map;
    // Inserted from the highest number down; QMap orders by key, so partitions still come out as
    // 0, 1, 2. With 0 the loop does not run and the topic has no partitions.
    for (int p = partitions - 1; p >= 0; --p)
        map.insert(p, pt::model::InternalPartition::builder().partition(p).build());
    return pt::model::InternalTopic::builder().name("orders").partitions(map).build();
}

pt::model::SerdeDescriptionDTO serde(const QString& name, bool preferred)
{
    pt::model::SerdeDescriptionDTO s;
    s.setName(name);
    s.setPreferred(preferred);
    return s;
}

// Its callbacks capture this, so it must outlive the dialogs it serves; the tests declare it
// before them.
struct Server
{
    std::mutex lock;
    QList<Send> sends;
    bool fail = false;
    // The preferred serializer is second on purpose: a dialog that simply took the first entry
    // would show "Avro" and fail.
    QList<pt::model::SerdeDescriptionDTO> serdes { serde("Avro", false), serde("String", true) };

    TopicProduceMessageDialogViewModel::Backend backend()
    {
        // The target is ignored, so keys and values are offered the same list.
        return { [this](pt::serdes::api::Serde::Target) {
                    std::lock_guard guard(lock);
                    return serdes;
                },
            [this](const Send& send) {
                std::lock_guard guard(lock);
                // Thrown before the append, so a failed send changes neither the count nor the
                // next offset.
                if (fail)
                    throw std::runtime_error("Invalid partition");
                sends << send;
                pt::service::RecordMetadata metadata;
                metadata.partition = send.partition.value_or(0);
                // The send is already in the list here, so the first gets offset 0 and the second
                // offset 1.
                metadata.offset = sends.size() - 1;
                metadata.timestamp = 1700000000123;
                // A missing key or value reports -1, while an empty text reports 0; that keeps
                // null and empty apart.
                metadata.serializedKeySize = send.key ? int(send.key->toUtf8().size()) : -1;
                metadata.serializedValueSize = send.value ? int(send.value->toUtf8().size()) : -1;
                return metadata;
            } };
    }
    int count()
    {
        std::lock_guard guard(lock);
        return int(sends.size());
    }
};

} // namespace

class TopicProduceMessageDialogTest : public QObject
{
    Q_OBJECT

    NoStateManager m_state;
    // The order of these members matters: the executor refers to m_state, the masker to the
    // executor, and m_services keeps pointers to the executor, the masker and the dialogs.
    common::task::DefaultTaskExecutor m_executor { m_state };
    common::masker::MaskerService m_masker { m_executor };
    RecordingDialogs m_dialogs;
    logic::injector::CoreServices m_services = logic::injector::CoreServices::builder()
                                                   .taskExecutor(&m_executor)
                                                   .maskerService(&m_masker)
                                                   .dialogService(&m_dialogs)
                                                   .build();

    // Ends the run with the name when nothing is found, so results need no null check.
    template <typename T>
    static T* child(QWidget* root, const char* name)
    {
        T* found = root->findChild<T*>(QString::fromLatin1(name));
        if (!found)
            qFatal("no child %s", name);
        return found;
    }

    // All header rows use the same object names, so one name yields the fields of every row, and
    // the index in the list serves as the row number.
    static QList<QLineEdit*> fields(QWidget* root, const char* name)
    {
        QList<QLineEdit*> list;
        for (QLineEdit* edit : root->findChildren<QLineEdit*>(QString::fromLatin1(name)))
            list << edit;
        return list;
    }

private Q_SLOTS:
    void partitionsAndSerializers()
    {
        Server server;
        TopicProduceMessageDialogView dialog(m_services, model::cluster::ClusterContext(), topicWith(3),
            server.backend());
        auto* partitions = child<widgets::controls::InfoComboBox>(&dialog, "partitionDropdown")->getComboBox();
        // Three partitions plus "Auto" at index 0, so partition p sits at p + 1 and index 3 reads
        // "2".
        QCOMPARE(partitions->count(), 4);
        QCOMPARE(partitions->itemText(0), "Auto");
        QCOMPARE(partitions->itemText(3), "2");
        // Nothing is chosen at the start, not even "Auto".
        QCOMPARE(partitions->currentIndex(), -1);
        auto* keySerde = child<widgets::controls::InfoComboBox>(&dialog, "keySerdeDropdown")->getComboBox();
        QTRY_COMPARE(keySerde->count(), 2);
        QCOMPARE(keySerde->currentText(), "String");

        // The one serializer left is not preferred, so the list of the second dialog fills but
        // nothing in it is selected. Its topic has no partitions, which leaves "Auto" as the only
        // entry.
        server.serdes = { serde("Avro", false) };
        TopicProduceMessageDialogView none(m_services, model::cluster::ClusterContext(), topicWith(0),
            server.backend());
        auto* nonePartitions = child<widgets::controls::InfoComboBox>(&none, "partitionDropdown")->getComboBox();
        QCOMPARE(nonePartitions->count(), 1);
        auto* noneKey = child<widgets::controls::InfoComboBox>(&none, "keySerdeDropdown")->getComboBox();
        QTRY_COMPARE(noneKey->count(), 1);
        QCOMPARE(noneKey->currentIndex(), -1);
        // Without a serializer nothing is sent and the failure is shown.
        m_dialogs.errors.clear();
        none.sendMessage();
        QTRY_COMPARE(m_dialogs.errors.size(), 1);
        QVERIFY(m_dialogs.errors.first().startsWith("Error sending message: "));
        QCOMPARE(server.count(), 0);
    }

    void sendTakesTheFormAsItStands()
    {
        Server server;
        TopicProduceMessageDialogView dialog(m_services, model::cluster::ClusterContext(), topicWith(3),
            server.backend());
        dialog.show();
        // The two lists load independently of each other.
        QTRY_COMPARE(child<widgets::controls::InfoComboBox>(&dialog, "valueSerdeDropdown")->getComboBox()->count(), 2);
        QTRY_COMPARE(child<widgets::controls::InfoComboBox>(&dialog, "keySerdeDropdown")->getComboBox()->count(), 2);
        auto* key = child<QPlainTextEdit>(&dialog, "keyMessageCodeArea");
        auto* value = child<QPlainTextEdit>(&dialog, "messageMessageCodeArea");
        auto* nullKey = child<widgets::controls::InfoCheckBoxField>(&dialog, "sendNullKeyCheckbox")->getCheckBox();
        key->setPlainText("k1");
        // The leading spaces and the final line break are there to show that the value is sent
        // untrimmed.
        value->setPlainText("  {\"a\": 1}\n");
        // Ticking the box disables the key field but does not empty it; the Send must carry no key
        // although "k1" was entered.
        nullKey->setChecked(true);
        QVERIFY(!key->isEnabled());
        child<widgets::controls::InfoComboBox>(&dialog, "partitionDropdown")->getComboBox()->setCurrentIndex(3);

        // Four header rows; the second is removed; the key "h" repeats; one key is empty.
        for (int i = 0; i < 4; ++i)
            dialog.addOtherProperty();
        // Collected once all four rows exist and before one is removed, so index i is row i in
        // both lists.
        QList<QLineEdit*> keys = fields(&dialog, "headerKey");
        QList<QLineEdit*> values = fields(&dialog, "headerValue");
        const QStringList keyTexts { "h", "gone", "h", "" };
        const QStringList valueTexts { "1", "x", "2", "e" };
        for (int i = 0; i < 4; ++i) {
            keys[i]->setText(keyTexts[i]);
            values[i]->setText(valueTexts[i]);
        }
        dialog.findChildren<QPushButton*>("removeHeader").at(1)->click();
        // Polled, since the removed row's fields may still exist right after the click.
        QTRY_COMPARE(fields(&dialog, "headerKey").size(), 3);
        // This row is left untouched and must still be sent, as the last header with an empty key
        // and value.
        dialog.addOtherProperty();

        child<QPushButton>(&dialog, "produceMsgBtn")->click();
        QTRY_COMPARE(server.count(), 1);
        const Send sent = server.sends.first();
        QCOMPARE(sent.partition, std::optional<int>(2));
        QVERIFY(!sent.key);
        QCOMPARE(sent.value, std::optional<QString>("  {\"a\": 1}\n"));
        QCOMPARE(sent.keySerde, "String");
        // Headers keep the row order, and neither the repeated key nor the empty ones are merged
        // or dropped.
        const pt::model::CreateTopicMessageDTO::HeaderList expected { { "h", "1" }, { "h", "2" }, { "", "e" },
            { "", "" } };
        QCOMPARE(sent.headers, expected);
        // Qt treats a null and an empty QString as equal, so the comparison above cannot tell them
        // apart; this check can.
        QVERIFY(!sent.headers[2].first.isNull());
        QTRY_VERIFY(child<QLabel>(&dialog, "sentMessage")->text().startsWith("Message sent at "));
        QVERIFY(dialog.findChild<QWidget*>("sentMessageGridPane")->findChildren<QLabel*>().size() >= 10);

        // Cleared again, the key text is sent; an empty key field is the empty text.
        nullKey->setChecked(false);
        QVERIFY(key->isEnabled());
        key->clear();
        child<QPushButton>(&dialog, "produceMsgBtn")->click();
        QTRY_COMPARE(server.count(), 2);
        // An optional holding empty text differs from an empty optional, which is what a null key
        // would have given.
        QCOMPARE(server.sends.at(1).key, std::optional<QString>(""));
        // Polled because the metadata reaches the view model after the backend has counted the
        // send. Offset 1 is that of the second one.
        QTRY_COMPARE(dialog.getViewModel().sentMessageResult()->offset, 1);

        // A failed send leaves the last result.
        server.fail = true;
        m_dialogs.errors.clear();
        child<QPushButton>(&dialog, "produceMsgBtn")->click();
        QTRY_COMPARE(m_dialogs.errors.size(), 1);
        QVERIFY(m_dialogs.errors.first().contains("Invalid partition"));
        // Still the second send's offset: the failure reached the user as an error and replaced
        // nothing.
        QCOMPARE(dialog.getViewModel().sentMessageResult()->offset, 1);
    }
};

// Creates the QApplication the widgets need and runs the slots; the .moc include must follow
// because the test class is declared in this source file.
QTEST_MAIN(TopicProduceMessageDialogTest)
#include "tst_TopicProduceMessageDialog.moc"
