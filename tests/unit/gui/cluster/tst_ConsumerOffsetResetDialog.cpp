/*
 * Drives the offset reset dialog through its widgets and checks what reaches a fake backend. Each
 * test builds a Server, hands its two callbacks to the view and then compares the requests and
 * group reads it recorded, while RecordingDialogs keeps the messages the user would have seen.
 * What follows a click is mostly polled with the QTRY macros, since resets and group reads go
 * through a task executor. Within a test the steps share one dialog, so later checks build on the
 * choices and counts left by earlier ones.
 */
#include "../../common/support/NullDialogService.h"

#include "common/masker/MaskerService.h"
#include "common/service/StateManager.h"
#include "common/task/DefaultTaskExecutor.h"
#include "gui/panels/consumers/ConsumerOffsetResetDialogView.h"
#include "gui/panels/consumers/PartitionCheckComboBox.h"
#include "logic/injector/CoreServices.h"
#include "widgets/controls/InfoComboBox.h"
#include "widgets/controls/InfoTextField.h"

#include <QtGui/QWheelEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtCore/QTimeZone>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QTimeEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <mutex>

using namespace orvanta;
using gui::panels::consumers::ConsumerOffsetResetDialogView;
using gui::panels::consumers::ConsumerOffsetResetDialogViewModel;
using gui::panels::consumers::PartitionCheckComboBox;
using Request = ConsumerOffsetResetDialogViewModel::Request;
using Type = ConsumerOffsetResetDialogViewModel::Type;

namespace {

// Meets the executor's need for a state manager without keeping anything: added tasks are dropped,
// so the list it returns stays empty.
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

// Turns each dialog into one line of text, kind first, then the title and, for most kinds, the
// message. Tests can then compare plain strings such as "confirm Offsets Tweak".
class RecordingDialogs : public tests::NullDialogService
{
public:
    QStringList shown;
    QStringList notes;
    // The answer to every confirmation; false plays a user who refuses.
    bool confirm = true;
    void notify(const QString& message) override { notes << message; }
    // This overload has no message, so the recorded line ends with the title. The failed group
    // read is matched in that form.
    void showErrorDialogAndWait(const QString& title, std::exception_ptr) override { shown << "error " + title; }
    void showErrorDialogAndWait(const QString& title, const QString& message, std::exception_ptr) override
    {
        shown << "error " + title + ": " + message;
    }
    void showInformationDialogAndWait(const QString& title, const QString& message) override
    {
        shown << "info " + title + ": " + message;
    }
    // Answers at once instead of blocking. The line is recorded before the answer is given, so a
    // refused confirmation shows up too.
    bool showConfirmationDialogAndWait(const QString& title, const QString&) override
    {
        shown << "confirm " + title;
        return confirm;
    }
};

// The fake backend. Its callbacks capture this, so a Server has to outlive the dialog that holds
// them; the tests declare it first, which makes it the later one to be destroyed.
struct Server
{
    // Held by both callbacks while they append, and by count() while it reads.
    std::mutex lock;
    QList<Request> resets;
    QStringList refreshed;
    // What the group's read gives: the group, none, or a failure.
    enum class Read { GROUP, NONE, FAIL } read = Read::GROUP;
    ConsumerOffsetResetDialogViewModel::Backend backend()
    {
        // Returning normally is what makes a reset count as successful; this callback never throws
        // on purpose.
        return { [this](const Request& r) {
                    std::lock_guard guard(lock);
                    resets << r;
                },
            [this](const QString& id) -> std::optional<pt::model::InternalConsumerGroup> {
                std::lock_guard guard(lock);
                // Recorded before the outcome is chosen, so a read that fails or finds nothing is
                // still listed.
                refreshed << id;
                if (read == Read::FAIL)
                    throw std::runtime_error("gone");
                if (read == Read::NONE)
                    return std::nullopt;
                // The group that comes back has an id and nothing else, which is enough for it to
                // be counted as one refreshed consumer.
                return pt::model::InternalConsumerGroup::builder().groupId(id).build();
            } };
    }
    int count()
    {
        std::lock_guard guard(lock);
        // The cast gives the comparison macros the same type as the int literals they are compared
        // with.
        return int(resets.size());
    }
};

// Group "g": orders 0..2 committed (10/42, 11/43, 12/44), payments 0 assigned but never committed.
pt::model::InternalConsumerGroup group()
{
    QMap<pt::model::kafka::TopicPartition, std::int64_t> offsets, ends;
    for (int p = 0; p < 3; ++p) {
        // Each value names its partition: partition 1 has 11 committed and 43 as its end, so a 43
        // in a field can only be the end offset of partition 1.
        offsets.insert(pt::model::kafka::TopicPartition("orders", p), 10 + p);
        ends.insert(pt::model::kafka::TopicPartition("orders", p), 42 + p);
    }
    // The payments topic enters the group through this assignment alone, with neither a committed
    // nor an end offset.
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

} // namespace

class ConsumerOffsetResetDialogTest : public QObject
{
    Q_OBJECT

    NoStateManager m_state;
    // Members are built in declaration order and these depend on it: the executor refers to
    // m_state, the masker to the executor, and m_services holds pointers to all that follow.
    common::task::DefaultTaskExecutor m_executor { m_state };
    common::masker::MaskerService m_masker { m_executor };
    RecordingDialogs m_dialogs;
    logic::injector::CoreServices m_services = logic::injector::CoreServices::builder()
                                                   .taskExecutor(&m_executor)
                                                   .maskerService(&m_masker)
                                                   .dialogService(&m_dialogs)
                                                   .build();

    // Stops the whole run with the missing name instead of returning null, so callers use the
    // result unchecked.
    template <typename T>
    static T* child(QWidget* root, const QString& name)
    {
        T* found = root->findChild<T*>(name);
        if (!found)
            qFatal("no child %s", qPrintable(name));
        return found;
    }
    // The named widget is a wrapper; typing, focus and text belong to the line edit inside it.
    // Partition 1 is found as "offsetField1".
    static QLineEdit* offsetField(QWidget* root, int partition)
    {
        return child<widgets::controls::InfoTextField>(root, QStringLiteral("offsetField%1").arg(partition))
            ->getTextField();
    }
    static int offsetRows(QWidget* root)
    {
        int rows = 0;
        for (auto* field : root->findChildren<widgets::controls::InfoTextField*>()) {
            // Reads the field's own hidden flag instead of isVisible(), so a row is not lost from
            // the count merely because a parent is hidden.
            if (field->objectName().startsWith("offsetField") && !field->testAttribute(Qt::WA_WState_Hidden))
                ++rows;
        }
        return rows;
    }

private Q_SLOTS:
    // QtTest runs this before each test function. The dialogs object is shared by all of them, so
    // lines or a refusal left by one would otherwise leak into the next.
    void init()
    {
        m_dialogs.shown.clear();
        m_dialogs.notes.clear();
        m_dialogs.confirm = true;
    }

    // Follows one dialog from its opening state through the offset rows to the timestamp form.
    void openingStateAndRows()
    {
        Server server;
        ConsumerOffsetResetDialogView dialog(m_services, model::cluster::ClusterContext(), group(), server.backend());
        dialog.show();
        auto* topics = child<QComboBox>(&dialog, "topicComboBox");
        // Two topics: orders from the offsets and payments from the member's assignment.
        QCOMPARE(topics->count(), 2);
        QCOMPARE(topics->currentText(), "orders");
        auto* types = child<widgets::controls::InfoComboBox>(&dialog, "tweakComboBox")->getComboBox();
        QCOMPARE(types->currentText(), "EARLIEST");
        auto* partitions = dialog.findChild<PartitionCheckComboBox*>();
        // With no partition checked the box reads "ALL".
        QCOMPARE(partitions->text(), "ALL");
        QVERIFY(child<QWidget>(&dialog, "offsetGrid")->isHidden());
        // The fields are filled even while their grid is hidden: 42 + 1 for partition 1.
        QCOMPARE(offsetField(&dialog, 1)->text(), "43");

        types->setCurrentText("OFFSET");
        QVERIFY(child<QWidget>(&dialog, "offsetGrid")->isVisible());
        QCOMPARE(offsetRows(&dialog), 3);
        // An emptied field gets its end offset back when the focus leaves it; letters and
        // numbers beyond the 64-bit range cannot be typed.
        dialog.activateWindow();
        // Widgets get focus events only in an active window, and the refill tested below hangs on
        // the focus leaving the field.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QLineEdit* field = offsetField(&dialog, 1);
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, "x99999999999999999999");
        // The letter is dropped and eighteen nines stay. A nineteenth would make
        // 9999999999999999999, above the 64-bit maximum of 9223372036854775807.
        QCOMPARE(field->text(), QString(18, u'9'));
        field->selectAll();
        // The field may stay empty as long as it has the focus; the end offset returns only after
        // the move to partition 2's field.
        QTest::keyClick(field, Qt::Key_Backspace);
        QCOMPARE(field->text(), QString());
        offsetField(&dialog, 2)->setFocus();
        QTRY_COMPARE(field->text(), "43");
        partitions->setChecked(2, true);
        QCOMPARE(partitions->text(), "2");
        // Checking partition 2 narrows the rows from three to one. Unchecking it leaves nothing
        // checked, which means all again, so the three rows come back.
        QTRY_COMPARE(offsetRows(&dialog), 1);
        partitions->setChecked(2, false);
        QTRY_COMPARE(offsetRows(&dialog), 3);

        // A partition without a committed offset has no end offset: its field starts empty.
        topics->setCurrentIndex(topics->findText("payments"));
        QCOMPARE(partitions->text(), "ALL");
        // Payments has partition 0 only, hence a single row.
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
        // One wheel notch upwards (120) over the date field. The event is built by hand and sent
        // directly, so it has been handled by the time the date is compared.
        QWheelEvent wheel(QPointF(5, 5), date->mapToGlobal(QPointF(5, 5)), {}, { 0, 120 }, Qt::NoButton, {},
            Qt::NoScrollPhase, false);
        QApplication::sendEvent(date, &wheel);
        QCOMPARE(date->date(), QDate::currentDate());
        QVERIFY(date->calendarPopup());
    }

    // Makes four successful resets on one dialog, one for each type. The expected counts 1 to 4
    // and the indexes 0 to 3 follow from that order, so a reset added in between shifts all later
    // ones.
    void resetsSendWhatTheFormShows()
    {
        Server server;
        ConsumerOffsetResetDialogView dialog(m_services, model::cluster::ClusterContext(), group(), server.backend());
        dialog.show();
        auto* types = child<widgets::controls::InfoComboBox>(&dialog, "tweakComboBox")->getComboBox();
        auto* partitions = dialog.findChild<PartitionCheckComboBox*>();
        auto* tweak = child<QPushButton>(&dialog, "tweakOffsetBtn");

        // Every partition: confirmed first; refused, nothing is sent.
        m_dialogs.confirm = false;
        tweak->click();
        QCOMPARE(m_dialogs.shown, QStringList { "confirm Offsets Tweak" });
        QCOMPARE(server.count(), 0);
        m_dialogs.confirm = true;
        tweak->click();
        QTRY_COMPARE(server.count(), 1);
        QCOMPARE(server.resets[0].type, Type::EARLIEST);
        // An empty list is how a request says all partitions, and the timestamp is set only for a
        // reset by time.
        QVERIFY(server.resets[0].partitions.isEmpty());
        QVERIFY(!server.resets[0].timestamp);
        // Looked up with contains because the list already holds the two confirmations.
        QTRY_VERIFY(m_dialogs.shown.contains("info Offsets updated: The offsets were successfully updated!"));
        QTRY_COMPARE(server.refreshed, QStringList { "g" });
        // The group is read again and the count of groups read is told.
        QTRY_COMPARE(m_dialogs.notes, QStringList { "Refreshed 1 consumer." });

        types->setCurrentText("LATEST");
        // Checked as 2, then 0, but the request is expected to list 0, 2: ascending, not in the
        // order of the clicks.
        partitions->setChecked(2, true);
        partitions->setChecked(0, true);
        // Emptied so that the check below sees this reset only. With partitions picked by hand no
        // confirmation is asked.
        m_dialogs.shown.clear();
        tweak->click();
        QTRY_COMPARE(server.count(), 2);
        QCOMPARE(server.resets[1].partitions, (QList<int> { 0, 2 }));
        QVERIFY(!m_dialogs.shown.contains("confirm Offsets Tweak"));

        // Offsets: the shown fields, an emptied one left out.
        types->setCurrentText("OFFSET");
        // Partitions 0 and 2 are still checked after the change of type, which gives two rows.
        QTRY_COMPARE(offsetRows(&dialog), 2);
        offsetField(&dialog, 0)->setText("7");
        // clear() moves no focus, so the end offset is not put back before the click and partition
        // 2 stays out of the map.
        offsetField(&dialog, 2)->clear();
        tweak->click();
        QTRY_COMPARE(server.count(), 3);
        QCOMPARE(server.resets[2].offsets, (QMap<int, qint64> { { 0, 7 } }));
        // A lone minus sign is no offset.
        offsetField(&dialog, 0)->setText("-");
        m_dialogs.shown.clear();
        tweak->click();
        QCOMPARE(m_dialogs.shown.size(), 1);
        QVERIFY(m_dialogs.shown.first().startsWith("error Error updating offsets: "));
        QCOMPARE(server.count(), 3);

        // Time: the local time in the system's zone.
        types->setCurrentText("TIMESTAMP");
        child<QDateEdit>(&dialog, "datePicker")->setDate(QDate(2024, 3, 1));
        child<QTimeEdit>(&dialog, "timePicker")->setTime(QTime(12, 0));
        tweak->click();
        QTRY_COMPARE(server.count(), 4);
        // The expected value is worked out in the system's zone as well, so the test holds on a
        // machine in any zone. The request carries milliseconds since the epoch.
        QCOMPARE(*server.resets[3].timestamp,
            QDateTime(QDate(2024, 3, 1), QTime(12, 0), QTimeZone::systemTimeZone()).toMSecsSinceEpoch());
        // Every reset read the group again.
        QTRY_COMPARE(m_dialogs.notes.size(), 4);
    }

    // After a reset the group is read again: a group that came back, none, a failed read.
    void refreshAfterResetTellsItsOutcome()
    {
        struct Case
        {
            Server::Read read;
            QStringList notes;
            // Empty when a note is expected instead of an error dialog.
            QString error;
        };
        for (const Case& c : { Case { Server::Read::NONE, { "Refreshed 0 consumer." }, {} },
                 Case { Server::Read::FAIL, {}, "error Error retrieving consumer." } }) {
            // QtTest calls this once for the whole function, so the second case needs it again to
            // start with empty lists.
            init();
            Server server;
            server.read = c.read;
            ConsumerOffsetResetDialogView dialog(
                m_services, model::cluster::ClusterContext(), group(), server.backend());
            dialog.show();
            // One checked partition avoids the confirmation for all partitions.
            dialog.findChild<PartitionCheckComboBox*>()->setChecked(0, true);
            child<QPushButton>(&dialog, "tweakOffsetBtn")->click();
            QTRY_COMPARE(server.refreshed, QStringList { "g" });
            if (c.error.isEmpty()) {
                QTRY_COMPARE(m_dialogs.notes, c.notes);
            } else {
                QTRY_VERIFY(m_dialogs.shown.contains(c.error));
                QVERIFY(m_dialogs.notes.isEmpty());
            }
            // The reset itself went through in both cases, so its success is told even when the
            // read after it fails.
            QVERIFY(m_dialogs.shown.contains("info Offsets updated: The offsets were successfully updated!"));
        }
    }
};

// Supplies main() with a QApplication and runs the private slots. The .moc include below is needed
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(ConsumerOffsetResetDialogTest)
#include "tst_ConsumerOffsetResetDialog.moc"
