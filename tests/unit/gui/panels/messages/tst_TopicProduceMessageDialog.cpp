/*
 * Drives the produce-message dialog against fake messages and topic facades and checks what the
 * user sees and what reaches the facade. A Panel bundles the fakes with the services built from
 * them, and a test opens a dialog on those services with a topic of a chosen partition count.
 * Serializer lists, sends and topic reloads finish asynchronously, so the checks poll with the
 * QTRY macros before reading results. State shared with the messages facade is touched under its
 * mutex, and a Panel has to outlive the dialogs opened on it.
 */
#include "gui/panels/messages/TopicProduceMessageDialogView.h"
#include "logic/injector/CoreServices.h"
#include "unit/gui/support/FakeMessagesFacade.h"
#include "unit/gui/support/FakeTopicFacade.h"
#include "unit/gui/support/FormChecks.h"
#include "unit/gui/support/PanelFixture.h"
#include "widgets/controls/InfoCheckBoxField.h"
#include "widgets/controls/InfoComboBox.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>

using namespace orvanta;
using gui::panels::messages::Services;
using gui::panels::messages::TopicProduceMessageDialogView;
using gui::panels::messages::TopicProduceMessageDialogViewModel;
using Sent = tests::FakeMessagesFacade::Sent;

namespace {

// Builds the topic "orders" with partitions numbered from 0 to partitions - 1. A count of 0 skips
// the loop and gives a topic with an empty partition map.
pt::model::InternalTopic topicWith(int partitions)
{
    QMap<std::int32_t, pt::model::InternalPartition> map;
    // Inserting from the highest number down makes no difference to the result, because QMap
    // iterates in key order: topicWith(3) inserts 2, 1, 0 and reads back as 0, 1, 2.
    for (int p = partitions - 1; p >= 0; --p)
        map.insert(p, pt::model::InternalPartition::builder().partition(p).build());
    return pt::model::InternalTopic::builder().name("orders").partitions(map).build();
}

// The dialog's services over a stand-in messages facade offering two
// serializers, the second preferred.
struct Panel
{
    // Member order matters here. The topic facade is built on the fixture's store, and
    // panelServices is built from the addresses of both facades, so each must be declared after
    // what it uses. Destruction runs in reverse, so the services go before the facades they were
    // given.
    tests::FakeMessagesFacade messages;
    gui::test::PanelFixture f;
    topictest::FakeFacade topics { f.store };
    Services panelServices = Services::from(f.services().messagesFacade(&messages).topicsFacade(&topics).build());

    Panel()
    {
        // This runs after panelServices is built, which works because the services were given the
        // address of the facade. The list must be in place before a dialog is opened, since the
        // dialog fills its combo boxes from it.
        messages.serializers
            = { tests::FakeMessagesFacade::serde("Avro", false), tests::FakeMessagesFacade::serde("String", true) };
    }
    // Returns a copy taken under the lock, so the caller can compare fields after the mutex is
    // released. The index must be below the number of records sent, so tests wait on sentCount()
    // first.
    Sent sent(int index)
    {
        QMutexLocker lock(&messages.mutex);
        return messages.sent.at(index);
    }
    // How often the topic list was read again.
    int topicReloads() const { return int(topics.operations().count(QStringLiteral("getTopics"))); }
    // Flattens the error dialogs recorded by the fixture to "title: message", which lets a test
    // check both parts with one string.
    QStringList errors() const
    {
        QStringList list;
        for (const auto& dialog : f.dialogs.ofKind(QStringLiteral("error")))
            list << dialog.title + QStringLiteral(": ") + dialog.message;
        return list;
    }
};

} // namespace

class TopicProduceMessageDialogTest : public QObject
{
    Q_OBJECT

    template <typename T> static T* child(QWidget* root, const char* name)
    {
        // The search covers the whole widget tree below root. A missing name aborts the run
        // through qFatal, so callers use the result without a null check.
        T* found = root->findChild<T*>(QString::fromLatin1(name));
        if (!found)
            qFatal("no child %s", name);
        return found;
    }

    // Collects the line edits that share one object name, one for each header row. The list is a
    // snapshot: after a row is removed it must be fetched again.
    static QList<QLineEdit*> fields(QWidget* root, const char* name)
    {
        QList<QLineEdit*> list;
        for (QLineEdit* edit : root->findChildren<QLineEdit*>(QString::fromLatin1(name)))
            list << edit;
        return list;
    }

private Q_SLOTS:
    // The form's labels and tabs carry their texts, the Message tab is shown
    // first, Tab walks the form from top to bottom, and no button takes Enter
    // as the default.
    void formTextsTabOrderAndNoDefault()
    {
        // The panel is declared before the dialog so that it is destroyed after it.
        Panel p;
        TopicProduceMessageDialogView dialog(p.panelServices, model::cluster::ClusterContext(), topicWith(2));
        dialog.show();
        QCOMPARE(gui::test::labelTexts(dialog,
                     { "descriptionLabel", "topicTitle", "topicName", "partitionTitle", "keySerdeTitle",
                         "valueSerdeTitle", "headerKeyTitle", "headerValueTitle" }),
            (QStringList { "You can produce one or more messages from this dialog.", "Topic:", "orders",
                "Partition:", "Key serializer:", "Value serializer:", "Header key", "Header value" }));
        auto* tabs = child<QTabWidget>(&dialog, "topicMessagesLowerTabPane");
        QCOMPARE(tabs->count(), 3);
        QCOMPARE((QStringList { tabs->tabText(0), tabs->tabText(1), tabs->tabText(2) }),
            (QStringList { "Key", "Message", "Headers" }));
        QCOMPARE(tabs->currentIndex(), 1);
        QCOMPARE(
            child<widgets::controls::InfoCheckBoxField>(&dialog, "sendNullKeyCheckbox")->getText(), "Send null key");
        auto* nullMessage = child<widgets::controls::InfoCheckBoxField>(&dialog, "sendNullMessageCheckbox");
        QCOMPARE(nullMessage->getText(), "Send null message");
        QVERIFY(!nullMessage->isSelected());
        QCOMPARE(child<QPushButton>(&dialog, "addOtherProperty")->text(), "Add header");
        auto* produce = child<QPushButton>(&dialog, "produceMsgBtn");
        QCOMPARE(produce->text(), "Produce message");

        // InfoComboBox wraps the real QComboBox, and the tab order has to be checked on that inner
        // widget.
        const auto combo = [&dialog](const char* name) {
            return child<widgets::controls::InfoComboBox>(&dialog, name)->getComboBox();
        };
        auto* buttons = dialog.findChild<QDialogButtonBox*>();
        // The expected chain goes through the Message tab's own widgets only, as that is the tab
        // on show. An empty string means the order matched.
        QCOMPARE(
            gui::test::tabOrderFault(dialog,
                { { "partition", combo("partitionDropdown") }, { "key serializer", combo("keySerdeDropdown") },
                    { "value serializer", combo("valueSerdeDropdown") }, { "tab bar", tabs->findChild<QTabBar*>() },
                    { "send null message", nullMessage->getCheckBox() },
                    { "message editor", child<QWidget>(&dialog, "messageMessageCodeArea") },
                    { "produce button", produce }, { "close button", buttons->button(QDialogButtonBox::Close) } }),
            QString());
        QCOMPARE(gui::test::defaultButtons(dialog), QStringList());
        // The produce button sits in the button box, beside Close.
        QCOMPARE(buttons->buttonRole(produce), QDialogButtonBox::ActionRole);
    }

    void partitionsAndSerializers()
    {
        Panel p;
        TopicProduceMessageDialogView dialog(p.panelServices, model::cluster::ClusterContext(), topicWith(3));
        auto* partitions = child<widgets::controls::InfoComboBox>(&dialog, "partitionDropdown")->getComboBox();
        // "Auto" comes before the partitions, so an entry's index is its partition number plus
        // one: three partitions give four entries, and index 3 reads "2". Nothing is selected at
        // the start.
        QCOMPARE(partitions->count(), 4);
        QCOMPARE(partitions->itemText(0), "Auto");
        QCOMPARE(partitions->itemText(3), "2");
        QCOMPARE(partitions->currentIndex(), -1);
        auto* keySerde = child<widgets::controls::InfoComboBox>(&dialog, "keySerdeDropdown")->getComboBox();
        QTRY_COMPARE(keySerde->count(), 2);
        QCOMPARE(keySerde->currentText(), "String");

        // The first dialog's loading must be finished before the serializer list is replaced, or
        // it could pick up the new list.
        QTRY_VERIFY(p.f.idle());
        {
            QMutexLocker lock(&p.messages.mutex);
            p.messages.serializers = { tests::FakeMessagesFacade::serde("Avro", false) };
        }
        TopicProduceMessageDialogView none(p.panelServices, model::cluster::ClusterContext(), topicWith(0));
        auto* nonePartitions = child<widgets::controls::InfoComboBox>(&none, "partitionDropdown")->getComboBox();
        QCOMPARE(nonePartitions->count(), 1);
        auto* noneKey = child<widgets::controls::InfoComboBox>(&none, "keySerdeDropdown")->getComboBox();
        QTRY_COMPARE(noneKey->count(), 1);
        // The only serializer offered is not marked as preferred, so it is listed but not
        // selected.
        QCOMPARE(noneKey->currentIndex(), -1);
        QCOMPARE(noneKey->currentText(), QString());
        // Without a serializer nothing is sent and the failure is shown.
        none.sendMessage();
        QTRY_COMPARE(p.errors().size(), 1);
        QVERIFY(p.errors().first().startsWith("Error sending message: "));
        QCOMPARE(p.messages.sentCount(), 0);
    }

    // The model's values reach the form; a serializer or partition it does
    // not offer is none.
    void theFormFollowsTheModel()
    {
        Panel p;
        TopicProduceMessageDialogView dialog(p.panelServices, model::cluster::ClusterContext(), topicWith(3));
        auto* keySerde = child<widgets::controls::InfoComboBox>(&dialog, "keySerdeDropdown")->getComboBox();
        QTRY_COMPARE(keySerde->count(), 2);
        auto* partitions = child<widgets::controls::InfoComboBox>(&dialog, "partitionDropdown")->getComboBox();
        auto* value = child<QPlainTextEdit>(&dialog, "messageMessageCodeArea");
        TopicProduceMessageDialogViewModel& vm = dialog.getViewModel();
        QCOMPARE(vm.property("keySerde").toString(), "String");

        // Setting the property by name goes through Qt's property system, and the combo box is
        // expected to follow without any call on the view.
        vm.setProperty("keySerde", "Avro");
        QCOMPARE(keySerde->currentText(), "Avro");
        QCOMPARE(vm.selectedKeySerde()->getName(), "Avro");
        vm.setProperty("keySerde", "Unknown");
        QVERIFY(!vm.selectedKeySerde());
        QCOMPARE(keySerde->currentIndex(), -1);

        vm.setProperty("partitionIndex", 2);
        QCOMPARE(partitions->currentIndex(), 2);
        // With three partitions the valid indexes are 0 to 3, so 9 is out of range and the model
        // falls back to -1, no selection.
        vm.setProperty("partitionIndex", 9);
        QCOMPARE(vm.partitionIndex(), -1);
        QCOMPARE(partitions->currentIndex(), -1);

        vm.setProperty("message", "m");
        QCOMPARE(value->toPlainText(), "m");
        vm.setProperty("sendNullMessage", true);
        QVERIFY(child<widgets::controls::InfoCheckBoxField>(&dialog, "sendNullMessageCheckbox")
                    ->getCheckBox()
                    ->isChecked());
        QVERIFY(!value->isEnabled());
        // Lets background work end before the dialog and the panel are destroyed.
        QTRY_VERIFY(p.f.idle());
    }

    void sendTakesTheFormAsItStands()
    {
        Panel p;
        TopicProduceMessageDialogView dialog(p.panelServices, model::cluster::ClusterContext(), topicWith(3));
        dialog.show();
        // The two lists load independently of each other.
        QTRY_COMPARE(child<widgets::controls::InfoComboBox>(&dialog, "valueSerdeDropdown")->getComboBox()->count(), 2);
        QTRY_COMPARE(child<widgets::controls::InfoComboBox>(&dialog, "keySerdeDropdown")->getComboBox()->count(), 2);
        auto* key = child<QPlainTextEdit>(&dialog, "keyMessageCodeArea");
        auto* value = child<QPlainTextEdit>(&dialog, "messageMessageCodeArea");
        auto* nullKey = child<widgets::controls::InfoCheckBoxField>(&dialog, "sendNullKeyCheckbox")->getCheckBox();
        key->setPlainText("k1");
        // The leading spaces and the trailing newline show that the value is sent exactly as
        // typed, without trimming.
        value->setPlainText("  {\"a\": 1}\n");
        // The key editor still holds "k1", so the later check for a missing key proves that the
        // checkbox wins over the text.
        nullKey->setChecked(true);
        QVERIFY(!key->isEnabled());
        // Index 3 is partition 2, because index 0 is "Auto".
        child<widgets::controls::InfoComboBox>(&dialog, "partitionDropdown")->getComboBox()->setCurrentIndex(3);

        // Four header rows; the second is removed; the key "h" repeats; one key is empty.
        for (int i = 0; i < 4; ++i)
            dialog.addOtherProperty();
        QList<QLineEdit*> keys = fields(&dialog, "headerKey");
        QList<QLineEdit*> values = fields(&dialog, "headerValue");
        const QStringList keyTexts { "h", "gone", "h", "" };
        const QStringList valueTexts { "1", "x", "2", "e" };
        for (int i = 0; i < 4; ++i) {
            keys[i]->setText(keyTexts[i]);
            values[i]->setText(valueTexts[i]);
        }
        dialog.findChildren<QPushButton*>("removeHeader").at(1)->click();
        // Polls until the removed row's field has left the widget tree. The pointers in keys and
        // values are not used past this point.
        QTRY_COMPARE(fields(&dialog, "headerKey").size(), 3);
        // Adds a blank row, which is expected in the record as a header with empty key and value.
        dialog.addOtherProperty();

        // Taken just before the first click, so that the later counts measure only the reloads
        // caused by sending.
        const int reloads = p.topicReloads();
        child<QPushButton>(&dialog, "produceMsgBtn")->click();
        QTRY_COMPARE(p.messages.sentCount(), 1);
        // The topic list reloads after each record sent, so its counts follow.
        QTRY_COMPARE(p.topicReloads(), reloads + 1);
        const Sent sent = p.sent(0);
        QCOMPARE(sent.topic, "orders");
        QCOMPARE(sent.partition, std::optional<int>(2));
        QVERIFY(!sent.key);
        QCOMPARE(sent.value, std::optional<QString>("  {\"a\": 1}\n"));
        QCOMPARE(sent.keySerde, "String");
        // The row "gone" is missing, both "h" rows survive in form order, and rows with an empty
        // key are kept. The headers therefore have to be a list of pairs, as a map would merge the
        // duplicates.
        const pt::model::CreateTopicMessageDTO::HeaderList expected { { "h", "1" }, { "h", "2" }, { "", "e" },
            { "", "" } };
        QCOMPARE(sent.headers, expected);
        // QString compares null and empty as equal, so the list comparison above cannot tell them
        // apart and this needs its own check.
        QVERIFY(!sent.headers[2].first.isNull());
        QTRY_VERIFY(child<QLabel>(&dialog, "sentMessage")->text().startsWith("Message sent at "));
        QVERIFY(dialog.findChild<QWidget*>("sentMessageGridPane")->findChildren<QLabel*>().size() >= 10);

        // Cleared again, the key text is sent; an empty key field is the empty text.
        nullKey->setChecked(false);
        QVERIFY(key->isEnabled());
        key->clear();
        child<QPushButton>(&dialog, "produceMsgBtn")->click();
        QTRY_COMPARE(p.messages.sentCount(), 2);
        // An optional holding empty text differs from an empty optional, so this separates an
        // empty key from the null key of the first send.
        QCOMPARE(p.sent(1).key, std::optional<QString>(""));
        // Waits for the second send's result to reach the view model, so that the failed send
        // below has a known value to leave untouched.
        QTRY_COMPARE(dialog.getViewModel().sentMessageResult()->offset, 1);
        QTRY_COMPARE(p.topicReloads(), reloads + 2);

        // A failed send leaves the last result.
        QTRY_VERIFY(p.f.idle());
        {
            QMutexLocker lock(&p.messages.mutex);
            p.messages.failSend = QStringLiteral("Invalid partition");
        }
        child<QPushButton>(&dialog, "produceMsgBtn")->click();
        QTRY_COMPARE(p.errors().size(), 1);
        QVERIFY(p.errors().first().contains("Invalid partition"));
        QCOMPARE(dialog.getViewModel().sentMessageResult()->offset, 1);
        // Nothing was sent: no reload.
        QCOMPARE(p.topicReloads(), reloads + 2);
    }
};

// QTEST_MAIN supplies main() and the application object and runs the private slots as tests. The
// moc output is included because the Q_OBJECT class is defined in a source file rather than a
// header.
QTEST_MAIN(TopicProduceMessageDialogTest)
#include "tst_TopicProduceMessageDialog.moc"
