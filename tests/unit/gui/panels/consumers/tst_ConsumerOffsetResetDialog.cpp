#include "gui/panels/consumers/ConsumerOffsetResetDialogView.h"
#include "gui/panels/consumers/PartitionCheckComboBox.h"
#include "logic/injector/CoreServices.h"
#include "unit/gui/support/FakeConsumerGroupsFacade.h"
#include "unit/gui/support/FormChecks.h"
#include "unit/gui/support/PanelFixture.h"
#include "widgets/controls/InfoComboBox.h"
#include "widgets/controls/InfoTextField.h"

#include <QtCore/QTimeZone>
#include <QtGui/QWheelEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTimeEdit>

using namespace orvanta;
using gui::panels::consumers::ConsumerOffsetResetDialogView;
using gui::panels::consumers::ConsumerOffsetResetDialogViewModel;
using gui::panels::consumers::PartitionCheckComboBox;
using gui::panels::consumers::Services;
using Reset = tests::FakeConsumerGroupsFacade::Reset;

namespace {

// Group "g": orders 0..2 committed (10/42, 11/43, 12/44 unless given), payments 0 assigned but never committed.
pt::model::InternalConsumerGroup group(const QList<std::int64_t>& committed = { 10, 11, 12 })
{
    QMap<pt::model::kafka::TopicPartition, std::int64_t> offsets, ends;
    for (int p = 0; p < 3; ++p) {
        offsets.insert(pt::model::kafka::TopicPartition("orders", p), committed.at(p));
        ends.insert(pt::model::kafka::TopicPartition("orders", p), 42 + p);
    }
    auto member = pt::model::InternalConsumerGroup::InternalMember::builder()
                      .consumerId("c1")
                      .host("/h")
                      .assignment({ pt::model::kafka::TopicPartition("payments", 0) })
                      .build();
    return pt::model::InternalConsumerGroup::builder()
        .groupId("g")
        .offsets(offsets)
        .endOffsets(ends)
        .members({ member })
        .build();
}

// The dialog's services over a stand-in consumer-groups facade that knows group "g".
struct Fixture : gui::test::PanelFixture
{
    Fixture()
        : groups(store)
        , panelServices(Services::from(services().consumerGroupsFacade(&groups).build()))
    {
        groups.groups << group();
    }
    ~Fixture()
    {
        // No task may reach the facade once it is gone.
        executor.shutdown();
        executor.awaitTermination(std::chrono::seconds(10));
        QCoreApplication::sendPostedEvents();
    }

    int resetCount()
    {
        QMutexLocker lock(&groups.mutex);
        return int(groups.resetRequests.size());
    }
    Reset resetAt(int index)
    {
        QMutexLocker lock(&groups.mutex);
        return groups.resetRequests.at(index);
    }
    QStringList reads()
    {
        QMutexLocker lock(&groups.mutex);
        return groups.consumerReads;
    }
    // What the cluster answers when the group is read again.
    void committed(const QList<std::int64_t>& offsets)
    {
        QMutexLocker lock(&groups.mutex);
        groups.groups = { group(offsets) };
    }
    // The dialogs shown, as "confirm <title>", "info <title>: <text>", "error <title>: <text>".
    QStringList shown() const
    {
        QStringList list;
        for (const auto& d : dialogs.shown) {
            if (d.kind == QStringLiteral("confirmation"))
                list << QStringLiteral("confirm ") + d.title;
            else if (d.kind == QStringLiteral("information"))
                list << QStringLiteral("info ") + d.title + QStringLiteral(": ") + d.message;
            else
                list << d.kind + u' ' + d.title + QStringLiteral(": ") + d.message;
        }
        return list;
    }

    tests::FakeConsumerGroupsFacade groups;
    Services panelServices;
};

} // namespace

class ConsumerOffsetResetDialogTest : public QObject
{
    Q_OBJECT

    template <typename T> static T* child(QWidget* root, const QString& name)
    {
        T* found = root->findChild<T*>(name);
        if (!found)
            qFatal("no child %s", qPrintable(name));
        return found;
    }
    static QLineEdit* offsetField(QWidget* root, int partition)
    {
        return child<widgets::controls::InfoTextField>(root, QStringLiteral("offsetField%1").arg(partition))
            ->getTextField();
    }
    static int offsetRows(QWidget* root)
    {
        int rows = 0;
        for (auto* field : root->findChildren<widgets::controls::InfoTextField*>()) {
            if (field->objectName().startsWith("offsetField") && !field->testAttribute(Qt::WA_WState_Hidden))
                ++rows;
        }
        return rows;
    }

private Q_SLOTS:
    // The form's labels carry their texts, Tab walks the form from top to
    // bottom (the timestamp row included once shown), and no button takes
    // Enter as the default.
    void formTextsTabOrderAndNoDefault()
    {
        Fixture f;
        ConsumerOffsetResetDialogView dialog(f.panelServices, f.cluster, group());
        dialog.show();
        QCOMPARE(dialog.windowTitle(), "Offsets Tweak");
        QCOMPARE(gui::test::labelTexts(dialog,
                     { "tweakHeader", "consumerGroupTitle", "topicTitle", "tweakTypeTitle", "partitionsTitle",
                         "timestampTitle" }),
            (QStringList { "Offsets Tweak", "Consumer Group", "Topic", "Tweak Type", "Partitions", "Timestamp" }));
        QVERIFY(child<QLabel>(&dialog, "descriptionLbl")->text().startsWith("You can tweak offsets"));
        QCOMPARE(child<QLabel>(&dialog, "consumerGroupLbl")->text(), "g");
        auto* tweak = child<QPushButton>(&dialog, "tweakOffsetBtn");
        QCOMPARE(tweak->text(), "Tweak Offset(s)");

        auto* types = child<widgets::controls::InfoComboBox>(&dialog, "tweakComboBox")->getComboBox();
        types->setCurrentText("TIMESTAMP");
        QCOMPARE(gui::test::tabOrderFault(dialog,
                     { { "topic", child<QComboBox>(&dialog, "topicComboBox") }, { "tweak type", types },
                         { "partitions", dialog.findChild<PartitionCheckComboBox*>() },
                         { "date", child<QDateEdit>(&dialog, "datePicker") },
                         { "time", child<QTimeEdit>(&dialog, "timePicker") }, { "tweak button", tweak },
                         { "close button", dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Close) } }),
            QString());
        QCOMPARE(gui::test::defaultButtons(dialog), QStringList());
    }

    void openingStateAndRows()
    {
        Fixture f;
        ConsumerOffsetResetDialogView dialog(f.panelServices, f.cluster, group());
        dialog.show();
        auto* topics = child<QComboBox>(&dialog, "topicComboBox");
        QCOMPARE(topics->count(), 2);
        QCOMPARE(topics->currentText(), "orders");
        auto* types = child<widgets::controls::InfoComboBox>(&dialog, "tweakComboBox")->getComboBox();
        QCOMPARE(types->currentText(), "EARLIEST");
        auto* partitions = dialog.findChild<PartitionCheckComboBox*>();
        QCOMPARE(partitions->text(), "ALL");
        QVERIFY(child<QWidget>(&dialog, "offsetGrid")->isHidden());
        // The fields start from the group's committed offsets.
        QCOMPARE(offsetField(&dialog, 1)->text(), "11");

        types->setCurrentText("OFFSET");
        QVERIFY(child<QWidget>(&dialog, "offsetGrid")->isVisible());
        QCOMPARE(offsetRows(&dialog), 3);
        // An emptied field gets its committed offset back when the focus leaves it; letters and
        // numbers beyond the 64-bit range cannot be typed.
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QLineEdit* field = offsetField(&dialog, 1);
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, "x99999999999999999999");
        QCOMPARE(field->text(), QString(18, u'9'));
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QCOMPARE(field->text(), QString());
        offsetField(&dialog, 2)->setFocus();
        QTRY_COMPARE(field->text(), "11");
        partitions->setChecked(2, true);
        QCOMPARE(partitions->text(), "2");
        QTRY_COMPARE(offsetRows(&dialog), 1);
        partitions->setChecked(2, false);
        QTRY_COMPARE(offsetRows(&dialog), 3);

        // A partition without a committed offset has no end offset: its field starts empty.
        topics->setCurrentIndex(topics->findText("payments"));
        QCOMPARE(partitions->text(), "ALL");
        QTRY_COMPARE(offsetRows(&dialog), 1);
        QCOMPARE(offsetField(&dialog, 0)->text(), QString());
        types->setCurrentText("TIMESTAMP");
        QVERIFY(child<QWidget>(&dialog, "timestampGrid")->isVisible());
        QVERIFY(child<QWidget>(&dialog, "offsetGrid")->isHidden());
        // Today's date, taken from the calendar only: typing, arrows and the wheel leave it.
        auto* date = child<QDateEdit>(&dialog, "datePicker");
        QCOMPARE(date->date(), QDate::currentDate());
        date->setFocus();
        QTest::keyClicks(date, "1999");
        QTest::keyClick(date, Qt::Key_Up);
        QTest::keyClick(date, Qt::Key_Backspace);
        QWheelEvent wheel(QPointF(5, 5), date->mapToGlobal(QPointF(5, 5)), {}, { 0, 120 }, Qt::NoButton, {},
            Qt::NoScrollPhase, false);
        QApplication::sendEvent(date, &wheel);
        QCOMPARE(date->date(), QDate::currentDate());
        QVERIFY(date->calendarPopup());
    }

    // The model's choices reach the form: its topic brings that topic's
    // partitions, its type the rows of that type.
    void theFormFollowsTheModel()
    {
        Fixture f;
        ConsumerOffsetResetDialogView dialog(f.panelServices, f.cluster, group());
        dialog.show();
        ConsumerOffsetResetDialogViewModel& vm = dialog.getViewModel();
        QCOMPARE(vm.topic(), "orders");
        vm.setProperty("topic", "payments");
        QCOMPARE(child<QComboBox>(&dialog, "topicComboBox")->currentText(), "payments");
        vm.setProperty("tweakType", int(ConsumerOffsetResetDialogViewModel::Type::OFFSET));
        QCOMPARE(
            child<widgets::controls::InfoComboBox>(&dialog, "tweakComboBox")->getComboBox()->currentText(), "OFFSET");
        QVERIFY(child<QWidget>(&dialog, "offsetGrid")->isVisible());
        QTRY_COMPARE(offsetRows(&dialog), 1);
        vm.setProperty("tweakType", int(ConsumerOffsetResetDialogViewModel::Type::LATEST));
        QVERIFY(child<QWidget>(&dialog, "offsetGrid")->isHidden());
        const ConsumerOffsetResetDialogViewModel::Request request = vm.takeRequest();
        QCOMPARE(request.topic, "payments");
        QCOMPARE(request.type, ConsumerOffsetResetDialogViewModel::Type::LATEST);
    }

    void resetsSendWhatTheFormShows()
    {
        Fixture f;
        ConsumerOffsetResetDialogView dialog(f.panelServices, f.cluster, group());
        dialog.show();
        auto* types = child<widgets::controls::InfoComboBox>(&dialog, "tweakComboBox")->getComboBox();
        auto* partitions = dialog.findChild<PartitionCheckComboBox*>();
        auto* tweak = child<QPushButton>(&dialog, "tweakOffsetBtn");

        // Every partition: confirmed first; refused, nothing is sent.
        f.dialogs.confirm = false;
        tweak->click();
        QCOMPARE(f.shown(), QStringList { "confirm Offsets Tweak" });
        QCOMPARE(f.resetCount(), 0);
        f.dialogs.confirm = true;
        tweak->click();
        QTRY_COMPARE(f.resetCount(), 1);
        QCOMPARE(f.resetAt(0).kind, "earliest");
        QCOMPARE(f.resetAt(0).groupId, "g");
        QCOMPARE(f.resetAt(0).topic, "orders");
        QVERIFY(f.resetAt(0).partitions.isEmpty());
        QTRY_VERIFY(f.shown().contains("info Offsets updated: The offsets were successfully updated!"));
        QTRY_COMPARE(f.reads(), QStringList { "g" });
        // The group is read again and the count of groups read is told.
        QTRY_COMPARE(f.dialogs.notifications, QStringList { "Refreshed 1 consumer." });

        types->setCurrentText("LATEST");
        partitions->setChecked(2, true);
        partitions->setChecked(0, true);
        f.dialogs.shown.clear();
        tweak->click();
        QTRY_COMPARE(f.resetCount(), 2);
        QCOMPARE(f.resetAt(1).kind, "latest");
        QCOMPARE(f.resetAt(1).partitions, (QList<int> { 0, 2 }));
        QVERIFY(!f.shown().contains("confirm Offsets Tweak"));
        // The group read again keeps the checks.
        QTRY_COMPARE(f.dialogs.notifications.size(), 2);
        QCOMPARE(partitions->text(), "0, 2");

        // Offsets: the shown fields, an emptied one left out.
        types->setCurrentText("OFFSET");
        QTRY_COMPARE(offsetRows(&dialog), 2);
        offsetField(&dialog, 0)->setText("7");
        offsetField(&dialog, 2)->clear();
        tweak->click();
        QTRY_COMPARE(f.resetCount(), 3);
        QCOMPARE(f.resetAt(2).kind, "offsets");
        QCOMPARE(f.resetAt(2).offsets, (QMap<int, qint64> { { 0, 7 } }));
        QTRY_COMPARE(f.dialogs.notifications.size(), 3);
        // A lone minus sign is no offset.
        offsetField(&dialog, 0)->setText("-");
        QTRY_VERIFY(f.shown().contains("info Offsets updated: The offsets were successfully updated!"));
        f.dialogs.shown.clear();
        tweak->click();
        QCOMPARE(f.shown().size(), 1);
        QVERIFY(f.shown().first().startsWith("error Error updating offsets: "));
        QCOMPARE(f.resetCount(), 3);

        // Time: the local time in the system's zone.
        types->setCurrentText("TIMESTAMP");
        child<QDateEdit>(&dialog, "datePicker")->setDate(QDate(2024, 3, 1));
        child<QTimeEdit>(&dialog, "timePicker")->setTime(QTime(12, 0));
        tweak->click();
        QTRY_COMPARE(f.resetCount(), 4);
        QCOMPARE(f.resetAt(3).kind, "timestamp");
        QCOMPARE(*f.resetAt(3).timestamp,
            QDateTime(QDate(2024, 3, 1), QTime(12, 0), QTimeZone::systemTimeZone()).toMSecsSinceEpoch());
        // Every reset read the group again.
        QTRY_COMPARE(f.dialogs.notifications.size(), 4);
    }

    // With no partition checked every partition shows a field, yet only the ones
    // the user changed are sent, after a question that names them.
    void offsetsChangeOnlyTheEditedPartitions()
    {
        Fixture f;
        ConsumerOffsetResetDialogView dialog(f.panelServices, f.cluster, group());
        dialog.show();
        child<widgets::controls::InfoComboBox>(&dialog, "tweakComboBox")->getComboBox()->setCurrentText("OFFSET");
        QCOMPARE(offsetRows(&dialog), 3);
        auto* tweak = child<QPushButton>(&dialog, "tweakOffsetBtn");

        // Untouched, or typed back to the committed offset: nothing to send, no question; a
        // warning of its own, not a failure with an exception's details.
        offsetField(&dialog, 2)->setText("012");
        tweak->click();
        QCOMPARE(f.shown(),
            QStringList { "warning Offsets Tweak: No offset was changed: enter a new offset for at least one "
                          "partition." });
        QCOMPARE(f.resetCount(), 0);

        offsetField(&dialog, 1)->setText("30");
        f.dialogs.shown.clear();
        f.dialogs.confirm = false;
        tweak->click();
        QCOMPARE(f.shown(), QStringList { "confirm Offsets Tweak" });
        QCOMPARE(f.dialogs.shown.first().message,
            "No partition is selected: the offsets of topic orders will be set, partition 1 to 30. Every other "
            "partition keeps its offset. Continue?");
        QCOMPARE(f.resetCount(), 0);
        f.dialogs.confirm = true;
        tweak->click();
        QTRY_COMPARE(f.resetCount(), 1);
        QCOMPARE(f.resetAt(0).kind, "offsets");
        QCOMPARE(f.resetAt(0).offsets, (QMap<int, qint64> { { 1, 30 } }));
    }

    // Each reset reads the group again, and the fields and what they are
    // compared with follow it: a change typed back is sent as a change, and
    // after a reset to the earliest offsets the fields show those.
    void theFieldsFollowTheGroupReadAfterEachReset()
    {
        Fixture f;
        ConsumerOffsetResetDialogView dialog(f.panelServices, f.cluster, group());
        dialog.show();
        child<widgets::controls::InfoComboBox>(&dialog, "tweakComboBox")->getComboBox()->setCurrentText("OFFSET");
        auto* tweak = child<QPushButton>(&dialog, "tweakOffsetBtn");

        f.committed({ 10, 30, 12 });
        offsetField(&dialog, 1)->setText("30");
        tweak->click();
        QTRY_COMPARE(f.resetCount(), 1);
        QCOMPARE(f.resetAt(0).offsets, (QMap<int, qint64> { { 1, 30 } }));
        QTRY_COMPARE(offsetField(&dialog, 1)->placeholderText(), "30");
        QCOMPARE(offsetField(&dialog, 1)->text(), "30");

        // Undone: the old offset goes out, and only that one.
        f.committed({ 10, 11, 12 });
        offsetField(&dialog, 1)->setText("11");
        tweak->click();
        QTRY_COMPARE(f.resetCount(), 2);
        QCOMPARE(f.resetAt(1).offsets, (QMap<int, qint64> { { 1, 11 } }));
        QTRY_COMPARE(offsetField(&dialog, 1)->placeholderText(), "11");

        // Earliest with one partition checked: the fields show the new offsets, the check stays.
        auto* types = child<widgets::controls::InfoComboBox>(&dialog, "tweakComboBox")->getComboBox();
        types->setCurrentText("EARLIEST");
        auto* partitions = dialog.findChild<PartitionCheckComboBox*>();
        partitions->setChecked(2, true);
        f.committed({ 10, 11, 0 });
        tweak->click();
        QTRY_COMPARE(f.resetCount(), 3);
        QTRY_COMPARE(f.dialogs.notifications.size(), 3);
        QCOMPARE(partitions->text(), "2");
        types->setCurrentText("OFFSET");
        QTRY_COMPARE(offsetRows(&dialog), 1);
        QCOMPARE(offsetField(&dialog, 2)->text(), "0");

        // Every outcome of a reset is told without waiting.
        for (const auto& shown : f.dialogs.shown) {
            if (shown.kind != QStringLiteral("confirmation"))
                QVERIFY2(!shown.waited, qPrintable(shown.kind + u' ' + shown.message));
        }
        QCOMPARE(f.dialogs.ofKind("information").size(), 3);
    }

    // After a reset the group is read again: a group the cluster no longer has, a failed read.
    void refreshAfterResetTellsItsOutcome()
    {
        struct Case
        {
            bool known;
            QString failure;
            QStringList notes;
            QStringList errorTitles;
        };
        for (const Case& c : { Case { false, {}, { "Refreshed 0 consumer." }, {} },
                 Case { true, "gone", {}, { "Error retrieving consumer." } } }) {
            Fixture f;
            if (!c.known)
                f.groups.groups.clear();
            f.groups.failConsumer = c.failure;
            ConsumerOffsetResetDialogView dialog(f.panelServices, f.cluster, group());
            dialog.show();
            dialog.findChild<PartitionCheckComboBox*>()->setChecked(0, true);
            child<QPushButton>(&dialog, "tweakOffsetBtn")->click();
            QTRY_COMPARE(f.reads(), QStringList { "g" });
            if (c.errorTitles.isEmpty()) {
                QTRY_COMPARE(f.dialogs.notifications, c.notes);
            } else {
                QTRY_COMPARE(f.dialogs.errorTitles(), c.errorTitles);
                QVERIFY(f.dialogs.notifications.isEmpty());
            }
            QVERIFY(f.shown().contains("info Offsets updated: The offsets were successfully updated!"));
        }
    }

    // A failed reset shows the cause and reads nothing again.
    void aFailedResetIsReported()
    {
        Fixture f;
        f.groups.failReset = QStringLiteral("group is not empty");
        ConsumerOffsetResetDialogView dialog(f.panelServices, f.cluster, group());
        dialog.show();
        dialog.findChild<PartitionCheckComboBox*>()->setChecked(0, true);
        child<QPushButton>(&dialog, "tweakOffsetBtn")->click();
        QTRY_COMPARE(f.dialogs.errorTitles(), QStringList { "Error updating offsets" });
        QVERIFY(f.dialogs.ofKind("error").first().message.contains("group is not empty"));
        QVERIFY(!f.dialogs.ofKind("error").first().waited);
        QTRY_VERIFY(f.idle());
        QVERIFY(f.reads().isEmpty());
        QVERIFY(!f.shown().contains("info Offsets updated: The offsets were successfully updated!"));
    }
};

QTEST_MAIN(ConsumerOffsetResetDialogTest)
#include "tst_ConsumerOffsetResetDialog.moc"
