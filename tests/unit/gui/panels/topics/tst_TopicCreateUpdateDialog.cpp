/*
 * Drives the create and update dialog through its own widgets and compares the form with what its
 * view model would send or the facade received. Widgets are looked up by object name, so renaming
 * one in the dialog breaks the lookups here. The helpers lead from a name to the inner spinner and
 * its editor, which lets the tests read shown text and not just stored values. Most tests stay on
 * an unsent form; the update test at the end clicks the button and waits for the request and the
 * reload.
 */
#include "TopicFixture.h"
#include "gui/panels/topics/create/TopicCreateUpdateDialogView.h"
#include "model/dto/InternalTopicConfig.h"
#include "unit/gui/support/FormChecks.h"
#include "widgets/controls/InfoComboBox.h"
#include "widgets/controls/InfoCustomTextField.h"
#include "widgets/controls/InfoIntegerSpinner.h"
#include "widgets/controls/InfoTextField.h"

#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>

using namespace topictest;
using orvanta::gui::panels::topics::create::TopicCreateUpdateDialogView;
using orvanta::widgets::controls::InfoIntegerSpinner;
using orvanta::widgets::controls::InfoLongSpinner;
using orvanta::widgets::controls::spinner::NumberSpinner;

namespace {

// Number fields come in two wrapper types, an integer and a long one, and both hand out a
// NumberSpinner. Precondition: the name belongs to one of the two, because the last cast is used
// without a null check.
NumberSpinner* spinner(QWidget& dialog, const char* name)
{
    auto* field = dialog.findChild<QWidget*>(QString::fromLatin1(name));
    if (auto* i = qobject_cast<InfoIntegerSpinner*>(field)) {
        return i->getSpinner();
    }
    return qobject_cast<InfoLongSpinner*>(field)->getSpinner();
}

// Reads the text and not the number, since a blank field and a field showing 0 have to be told
// apart.
QString editorText(QWidget& dialog, const char* name)
{
    return TopicCreateUpdateDialogView::editorOf(spinner(dialog, name))->text();
}

// Emits the label's signal directly, so the link needs no mouse position and the dialog need not
// be shown. A failing QVERIFY returns from this helper only; the calling test runs on with the
// failure recorded.
void clickLink(QWidget& dialog, const char* id)
{
    auto* link = dialog.findChild<QLabel*>(QString::fromLatin1(id));
    QVERIFY(link);
    Q_EMIT link->linkActivated(QStringLiteral("#"));
}

// The spinner's own filter decides what typed text enters.
bool accepts(NumberSpinner* field, QString text)
{
    // The position stands for a cursor behind the last character. Text is a copy and position a
    // local, so changes validate() makes to them end here. Intermediate counts as accepted,
    // because a half-typed number must be allowed to stand.
    int position = int(text.size());
    return field->validate(text, position) != QValidator::Invalid;
}

} // namespace

// Tests passing false to the dialog's constructor get the create form; the one passing true gets
// the update form, filled from the topic selected in the store.
class TopicCreateUpdateDialogTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void createMode()
    {
        Fixture f;
        TopicCreateUpdateDialogView dialog(f.panelServices, f.context, false);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Create Topic"));
        auto* tabs = dialog.findChild<QTabWidget*>(QStringLiteral("tabPane"));
        // Tab 1 is the Advanced tab, whose operations need an existing topic; the update test
        // finds it enabled.
        QVERIFY(!tabs->isTabEnabled(1));
        QCOMPARE(editorText(dialog, "partitionsSpinner"), QStringLiteral("2"));
        // These settings start blank, which leaves them to the broker. Partitions is the exception
        // and starts at 2.
        for (const char* name : { "replicationFactorSpinner", "minInSyncReplicasSpinner", "retentionTimeMsSpinner",
                 "retentionSizeBytesSpinner", "maxMessageSizeBytesSpinner" }) {
            // Passing the name makes a failure inside the loop say which field it was.
            QVERIFY2(editorText(dialog, name).isEmpty(), name);
        }
        auto* button = dialog.findChild<QPushButton*>(QStringLiteral("createUpdateBtn"));
        QCOMPARE(button->text(), QStringLiteral("Create Topic"));
        QVERIFY(!button->isEnabled());
        auto* name = dialog.findChild<orvanta::widgets::controls::InfoTextField*>(QStringLiteral("name"));
        name->getTextField()->setText(QStringLiteral("orders"));
        QVERIFY(button->isEnabled());
        // A name made of blanks counts as no name.
        name->getTextField()->setText(QStringLiteral("  "));
        QVERIFY(!button->isEnabled());
        // The name is made valid again, so that the button can go disabled below only because of
        // the partitions.
        name->getTextField()->setText(QStringLiteral("orders"));
        TopicCreateUpdateDialogView::editorOf(spinner(dialog, "partitionsSpinner"))->clear();
        // Nothing moves the focus or presses Enter here, so the emptied text is committed by hand.
        spinner(dialog, "partitionsSpinner")->commitValue();
        QVERIFY(!button->isEnabled());
        // What would be sent can be read even while the form is invalid. Blank numbers leave no
        // key behind, and the policy remains as the single entry.
        QCOMPARE(dialog.getViewModel().configsToSend(), (QMap<QString, QString> { { "cleanup.policy", "delete" } }));
    }

    // The form's labels carry their texts, Tab walks the form from top to
    // bottom, and only the create button acts as the default.
    void formTextsTabOrderAndDefault()
    {
        Fixture f;
        TopicCreateUpdateDialogView dialog(f.panelServices, f.context, false);
        dialog.show();
        QCOMPARE(
            orvanta::gui::test::labelTexts(dialog,
                { "generalHeader", "nameTitle", "partitionsTitle", "replicationFactorTitle", "minInSyncReplicasTitle",
                    "cleanupPolicyTitle", "retentionTimeTitle", "retentionSizeTitle", "maxMessageSizeTitle",
                    "advancedHeader", "increasePartitionsTitle", "updateReplicationFactorTitle" }),
            (QStringList { "General", "Name", "Partitions", "Replication Factor", "Min In-sync Replicas",
                "Cleanup Policy", "Retention time (ms)", "Retention size (bytes)", "Max message size (bytes)",
                "Advanced", "Increase Partitions To", "Update Replication Factor" }));
        auto* tabs = dialog.findChild<QTabWidget*>(QStringLiteral("tabPane"));
        QCOMPARE(tabs->tabText(0), QStringLiteral("Topic Properties"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("Advanced"));
        QCOMPARE(tabs->currentIndex(), 0);
        // partitionsSpinner is missing from this list on purpose of the form: a blank there is an
        // error and not a request for the default.
        for (const char* name : { "replicationFactorSpinner", "minInSyncReplicasSpinner", "retentionTimeMsSpinner",
                 "retentionSizeBytesSpinner", "maxMessageSizeBytesSpinner", "replicationFactorUpdateSpinner" }) {
            QVERIFY2(TopicCreateUpdateDialogView::editorOf(spinner(dialog, name))->placeholderText()
                    == QStringLiteral("Blank for default"),
                name);
        }
        QCOMPARE(dialog.findChild<QPushButton*>(QStringLiteral("increasePartitionsBtn"))->text(),
            QStringLiteral("Increase Partitions"));
        QCOMPARE(dialog.findChild<QPushButton*>(QStringLiteral("setReplicationFactorBtn"))->text(),
            QStringLiteral("Set Replication Factor"));

        // Finds plain widgets by name; the wrapped fields are resolved to their inner control
        // below, as that is what the order is checked against.
        const auto named = [&dialog](const char* name) { return dialog.findChild<QWidget*>(QLatin1String(name)); };
        auto* name = dialog.findChild<orvanta::widgets::controls::InfoTextField*>(QStringLiteral("name"));
        auto* policy = dialog.findChild<orvanta::widgets::controls::InfoComboBox*>(QStringLiteral("cleanupPolicy"));
        // The entries stand in the expected order, each with a label for the report. An empty
        // result means no fault, and comparing with an empty string prints the fault when there is
        // one.
        QCOMPARE(orvanta::gui::test::tabOrderFault(dialog,
                     { { "tab bar", tabs->findChild<QTabBar*>() }, { "name", name->getTextField() },
                         { "partitions", spinner(dialog, "partitionsSpinner") },
                         { "replication factor", spinner(dialog, "replicationFactorSpinner") },
                         { "min in-sync replicas", spinner(dialog, "minInSyncReplicasSpinner") },
                         { "cleanup policy", policy->getComboBox() },
                         { "retention time", spinner(dialog, "retentionTimeMsSpinner") },
                         { "retention size", spinner(dialog, "retentionSizeBytesSpinner") },
                         { "max message size", spinner(dialog, "maxMessageSizeBytesSpinner") },
                         { "create button", named("createUpdateBtn") },
                         { "close button", dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Close) } }),
            QString());
        QCOMPARE(orvanta::gui::test::defaultButtons(dialog), QStringList { "createUpdateBtn" });
    }

    void quickLinksAndFilters()
    {
        Fixture f;
        TopicCreateUpdateDialogView dialog(f.panelServices, f.context, false);
        clickLink(dialog, "eightWeeks");
        // Eight weeks are 56 days of 86400000 ms, which gives 4838400000. That is beyond a 32-bit
        // integer, so the value has to stay 64-bit from the link through the editor to the model.
        QCOMPARE(editorText(dialog, "retentionTimeMsSpinner"), QStringLiteral("4838400000"));
        QCOMPARE(dialog.getViewModel().configValues().retentionTimeMs, std::optional<qint64>(4838400000LL));
        // Only the presence of the readable duration is checked, not its wording.
        QVERIFY(!dialog.findChild<QLabel*>(QStringLiteral("retentionDurationLbl"))->text().isEmpty());
        clickLink(dialog, "oneHundredGb");
        // 100 * 1024 * 1024 * 1024 = 107374182400, so the link counts in binary units; the
        // one-megabyte link gives 1024 * 1024 = 1048576 likewise.
        QCOMPARE(editorText(dialog, "retentionSizeBytesSpinner"), QStringLiteral("107374182400"));
        clickLink(dialog, "oneMb");
        QCOMPARE(editorText(dialog, "maxMessageSizeBytesSpinner"), QStringLiteral("1048576"));

        NumberSpinner* size = spinner(dialog, "retentionSizeBytesSpinner");
        QVERIFY(accepts(size, QStringLiteral("-1")));
        // A lone minus is the first keystroke of -1. If the filter refused it, -1 could be pasted
        // but not typed.
        QVERIFY(accepts(size, QStringLiteral("-")));
        TopicCreateUpdateDialogView::editorOf(size)->setText(QStringLiteral("-"));
        // A lone minus is not yet a number, so there is no size to describe and the label must be
        // blank.
        QVERIFY(dialog.findChild<QLabel*>(QStringLiteral("retentionSizeLbl"))->text().isEmpty());
        NumberSpinner* maxSize = spinner(dialog, "maxMessageSizeBytesSpinner");
        // The maximum message size takes no negative number and ends at the largest 32-bit
        // integer: 2147483647 enters, 2147483648 does not.
        QVERIFY(!accepts(maxSize, QStringLiteral("-")));
        QVERIFY(!accepts(maxSize, QStringLiteral("2147483648")));
        QVERIFY(accepts(maxSize, QStringLiteral("2147483647")));
        // Unlimited retention can be entered.
        QVERIFY(accepts(spinner(dialog, "retentionTimeMsSpinner"), QStringLiteral("-1")));
    }

    void otherPropertyRows()
    {
        Fixture f;
        TopicCreateUpdateDialogView dialog(f.panelServices, f.context, false);
        // Rows are added through the method directly. The lists below are indexed in the order the
        // rows were added.
        dialog.addOtherProperty();
        dialog.addOtherProperty();
        dialog.addOtherProperty();
        auto keys = dialog.findChildren<QComboBox*>(QStringLiteral("otherPropertyKey"));
        auto values = dialog.findChildren<orvanta::widgets::controls::InfoCustomTextField*>(
            QStringLiteral("otherPropertyValue"));
        QCOMPARE(keys.size(), 3);
        // The same number of keys as otherPropertyKeys() offers, so the box holds no extra blank
        // entry.
        QCOMPARE(keys.first()->count(), 22);
        keys[0]->setCurrentIndex(keys[0]->findText(QStringLiteral("segment.bytes")));
        // Choosing a key fills in its default, here 1024 * 1024 * 1024 bytes.
        QCOMPARE(values[0]->getText(), QStringLiteral("1073741824"));
        // A typed value belongs to the key it was typed for: switching to segment.ms replaces the
        // 5 with that key's default of seven days, 7 * 86400000 = 604800000 ms.
        values[0]->setText(QStringLiteral("5"));
        keys[0]->setCurrentIndex(keys[0]->findText(QStringLiteral("segment.ms")));
        QCOMPARE(values[0]->getText(), QStringLiteral("604800000"));
        keys[1]->setCurrentIndex(keys[1]->findText(QStringLiteral("preallocate")));
        keys[2]->setCurrentIndex(keys[2]->findText(QStringLiteral("message.format.version")));
        // An example version is not a value to send.
        QVERIFY(values[2]->getText().isEmpty());
        values[2]->setText(QStringLiteral("3.0"));
        // Remove the middle row: its key leaves what is sent, the others stay.
        auto* remove = dialog.findChildren<QLabel*>(QStringLiteral("otherPropertyRemove")).at(1);
        // Index 1 is the preallocate row. Taking the middle one shows that the rows around it keep
        // their own keys and values.
        Q_EMIT remove->linkActivated(QStringLiteral("#"));
        // Runs the events the removal may have queued before the model is read.
        QTest::qWait(0);
        // segment.ms is sent although its value is just the filled-in default: in create mode a
        // row counts as soon as it has a key and a value.
        QCOMPARE(dialog.getViewModel().configsToSend(),
            (QMap<QString, QString> {
                { "cleanup.policy", "delete" }, { "segment.ms", "604800000" }, { "message.format.version", "3.0" } }));
    }

    // The topic keeps data for ever: an untouched update must not shorten it.
    void updateKeepsUnlimitedRetention()
    {
        Fixture f;
        using orvanta::pt::model::InternalTopicConfig;
        // One partition, an unlimited retention.ms and no entries for retention size, message size
        // or in-sync replicas. The checks below rely on each of these.
        const auto existing
            = topicBuilder(QStringLiteral("forever"), { partition(0, 0, 5, { 1 }) })
                  .replicationFactor(1)
                  .cleanUpPolicy(orvanta::pt::model::CleanupPolicy::DELETE)
                  .topicConfigs({ InternalTopicConfig::builder()
                                      .name("retention.ms")
                                      .value(QStringLiteral("-1"))
                                      .build(),
                      InternalTopicConfig::builder().name("cleanup.policy").value(QStringLiteral("delete")).build() })
                  .build();
        f.store.setSelectedTopic(f.context, existing);
        TopicCreateUpdateDialogView dialog(f.panelServices, f.context, true);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Update Topic"));
        QCOMPARE(editorText(dialog, "retentionTimeMsSpinner"), QStringLiteral("-1"));
        QVERIFY(dialog.findChild<QTabWidget*>(QStringLiteral("tabPane"))->isTabEnabled(1));
        // The count on the first tab is locked for an existing topic; raising it goes through the
        // Advanced tab, whose spinner starts at the present count of 1.
        QVERIFY(!dialog.findChild<QWidget*>(QStringLiteral("partitionsSpinner"))->isEnabled());
        QCOMPARE(editorText(dialog, "partitionsUpdateSpinner"), QStringLiteral("1"));
        // Partitions can only be added: the button waits for a higher count.
        auto* increase = dialog.findChild<QPushButton*>(QStringLiteral("increasePartitionsBtn"));
        QVERIFY(!increase->isEnabled());
        // One step gives 2, which is above the present count and enables the button. Stepping back
        // to 1 asks for no change and disables it again.
        spinner(dialog, "partitionsUpdateSpinner")->stepBy(1);
        QVERIFY(increase->isEnabled());
        spinner(dialog, "partitionsUpdateSpinner")->stepBy(-1);
        QVERIFY(!increase->isEnabled());
        // Commits the field without editing it, as a user passing through it would. The shown -1
        // must survive this and still count as unchanged.
        spinner(dialog, "retentionTimeMsSpinner")->commitValue();
        dialog.findChild<QPushButton*>(QStringLiteral("createUpdateBtn"))->click();
        // The request is made by a task, so it has to be waited for before the result of last() is
        // dereferenced.
        QTRY_VERIFY(f.facade.last(QStringLiteral("updateTopic")));
        // Nothing was changed, so nothing is sent: not retention.ms=1, and no
        // placeholder for the settings the topic has no entry for.
        QCOMPARE(f.facade.last(QStringLiteral("updateTopic"))->configs, (QMap<QString, QString>()));
        // Settings without an entry stay blank after the update as well, and are not filled with a
        // default.
        QVERIFY(editorText(dialog, "retentionSizeBytesSpinner").isEmpty());
        QTRY_VERIFY(f.facade.last(QStringLiteral("getTopics")));
        f.waitIdle();
    }
};

QTEST_MAIN(TopicCreateUpdateDialogTest)
#include "tst_TopicCreateUpdateDialog.moc"
