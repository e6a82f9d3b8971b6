// The Schema Registry panel against a fake registry: what refreshing reads,
// how the default level shows when it is not known, what a delete sends and
// what it reports, the create/update dialog's modes and checks, and the
// delete dialog's answers.

#include "common/task/ToolkitTask.h"
#include "gui/panels/registry/CompatibilityInfoCombo.h"
#include "gui/panels/registry/RegistryDialogs.h"
#include "gui/panels/registry/Samples.h"
#include "gui/panels/registry/SchemaCreateUpdateDialogView.h"
#include "gui/panels/registry/SchemaCreateUpdateDialogViewModel.h"
#include "gui/panels/registry/SchemaDeleteDialogView.h"
#include "gui/panels/registry/SchemaRegistryView.h"
#include "gui/panels/registry/SchemaRegistryViewModel.h"
#include "gui/panels/registry/SchemaTableModels.h"
#include "gui/panels/registry/actions/SchemaRemoveAction.h"
#include "gui/theme/ThemeScene.h"
#include "logic/registry/SchemaTextCheck.h"
#include "preferences/WorkspacePreferences.h"
#include "pt/sr/api/HttpStatusException.h"
#include "unit/gui/support/FakeRegistryFacade.h"
#include "unit/gui/support/FormChecks.h"
#include "unit/gui/support/PanelFixture.h"
#include "unit/gui/theme/ThemeCheck.h"
#include "widgets/controls/InfoButton.h"
#include "widgets/controls/InfoCheckBoxField.h"
#include "widgets/controls/InfoLabel.h"

#include <QtCore/QHash>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>

using namespace orvanta;
using gui::panels::registry::SchemaCreateUpdateDialogView;
using gui::panels::registry::SchemaCreateUpdateDialogViewModel;
using gui::panels::registry::SchemaDeleteDialogView;
using gui::panels::registry::SchemaDeleteResponse;
using gui::panels::registry::SchemaRegistryView;
using gui::panels::registry::SchemaRegistryViewModel;
using gui::panels::registry::SchemasColumn;
using gui::panels::registry::Services;
using gui::panels::registry::subjectOf;
using gui::test::FakeRegistryFacade;
using gui::test::PanelFixture;
using pt::sr::model::Compatibility;
using pt::sr::model::SchemaType;
using Choice = SchemaDeleteResponse::DeleteChoice;

// QTest columns keep their values in a QVariant, which needs the type known to the meta-object
// system. The macro has to stand outside any namespace and before the first addColumn or QFETCH
// that uses the type.
Q_DECLARE_METATYPE(pt::sr::model::SchemaType)

namespace {

// A registry whose subjects reads each take the subjects as they are when the
// read starts, hand on the first one, and then wait until the test releases
// them by number (the panel's own first read is number 0); a read released
// as failing fails. Reads still held when it goes (a failed test) are let go.
class OrderedRegistry : public FakeRegistryFacade
{
public:
    ~OrderedRegistry() override
    {
        // A read in flight still uses the mutex and the condition variable, so they must not go
        // before it has left. Setting m_closing satisfies the condition of each waiting read, and
        // the wait ends once the last of them has brought m_inside back to 0.
        std::unique_lock lock(m_lock);
        m_closing = true;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_inside == 0; });
    }
    // Blocks until release() is called, so it must run off the test's thread, which is the one
    // that releases it. The steps are: count itself in, take the list, take a number, hand on the
    // first subject, wait, then fail or hand on the rest.
    KafkaResult<QList<Schema>> getLatestSchemas(
        const ClusterContext& cluster, bool post, const SchemasRead& read = {}) override
    {
        {
            std::lock_guard lock(m_lock);
            // Counted before the list is even taken, so the destructor also waits for a read that
            // has not got its number yet.
            ++m_inside;
        }
        // Counts the read out again on every way out: the failure, the success and an exception
        // from the callback. It takes the lock itself, so the function must not hold it when
        // returning; the blocks below close their locks first. It notifies with the lock held, so
        // the destructor cannot get past its wait and destroy the condition variable during the
        // call.
        struct Leave
        {
            OrderedRegistry* registry;
            ~Leave()
            {
                std::lock_guard lock(registry->m_lock);
                --registry->m_inside;
                registry->m_changed.notify_all();
            }
        } leave { this };
        // The list is taken before the number below is given out. Once started() has reached 2,
        // read 1 has its list, and the test can add versions without changing what that read will
        // answer. The callback is not passed to the base class; this function calls it on its own
        // terms.
        const QList<Schema> all
            = FakeRegistryFacade::getLatestSchemas(cluster, post).getValue().value_or(QList<Schema>());
        int number = 0;
        {
            std::lock_guard lock(m_lock);
            // Numbers follow the order in which reads arrive here, from 0. A started() of 1
            // therefore means that read 0 has its list, not that it has ended.
            number = m_started++;
            m_changed.notify_all();
        }
        // Called without the lock, because the callback is the panel's code and may take its own
        // time. For an empty list it is still called, with an empty part.
        if (read)
            read(all.mid(0, 1));
        bool fails = false;
        {
            std::unique_lock lock(m_lock);
            // The condition is tested before waiting, so a number released early lets its read
            // straight through.
            m_changed.wait(lock, [&] { return m_closing || m_released.contains(number); });
            // A number that was not released gives false here, so a read let go by the destructor
            // ends as a success rather than as a failure.
            fails = m_released.value(number);
        }
        // The first subject has been handed on by now, so a failing read leaves the panel with a
        // part of a list that it has to deal with.
        if (fails)
            return KafkaResult<QList<Schema>>::failure(QStringLiteral("Could not get schemas information"),
                std::make_exception_ptr(std::runtime_error("registry went away")));
        // With a, b and c the callback gets [a] before the wait and [b, c] after it, and the
        // result then carries all three.
        if (read)
            read(all.mid(1));
        return KafkaResult<QList<Schema>>::success(all);
    }
    int started() const
    {
        std::lock_guard lock(m_lock);
        return m_started;
    }
    // Must name a number as counted by started() minus one. Entries stay in the hash, so releasing
    // before the read arrives works too. Passing true for fails makes that read end with an error
    // after its wait.
    void release(int number, bool fails = false)
    {
        std::lock_guard lock(m_lock);
        m_released.insert(number, fails);
        m_changed.notify_all();
    }

private:
    // Mutable because started() is const and still has to lock: the counter is written by the
    // reading threads while the test polls it.
    mutable std::mutex m_lock;
    std::condition_variable m_changed;
    int m_started = 0;
    int m_inside = 0;
    bool m_closing = false;
    QHash<int, bool> m_released;
};

// A registry whose default-level and versions reads, while holding is on for their kind,
// each take their answer when they start and then wait until the test
// releases them by number (counted per kind from the first held read); a
// read released as failing fails. Reads still held when it goes are let go.
class HeldReadsRegistry : public FakeRegistryFacade
{
public:
    // The values serve as indexes into the arrays below, which have two places. A further kind
    // needs all three arrays to grow with it.
    enum Kind { Level, Versions };

    ~HeldReadsRegistry() override
    {
        // One m_inside counts the held reads of both kinds, so a single wait covers them. Reads of
        // a kind that was not being held are not counted and not waited for.
        std::unique_lock lock(m_lock);
        m_closing = true;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_inside == 0; });
    }
    KafkaResult<std::optional<Compatibility>> getSchemaRegDefaultCompatLevel(const ClusterContext& cluster) override
    {
        // The argument is evaluated before held() is entered, so the answer dates from the start
        // of the read. If the level is FORWARD then and becomes NONE during the wait, the read
        // still answers FORWARD.
        return held(Level, FakeRegistryFacade::getSchemaRegDefaultCompatLevel(cluster));
    }
    KafkaResult<QList<Schema>> getAllSchemaVersionsBySubject(
        const ClusterContext& cluster, const QString& subject, bool post) override
    {
        return held(Versions, FakeRegistryFacade::getAllSchemaVersionsBySubject(cluster, subject, post));
    }
    // Decides for reads that arrive afterwards. One that is waiting already keeps waiting when
    // holding is turned off and still needs its release(). The numbering goes on as well; it is
    // not set back to 0.
    void setHolding(Kind kind, bool holding)
    {
        std::lock_guard lock(m_lock);
        m_holding[kind] = holding;
    }
    int started(Kind kind) const
    {
        std::lock_guard lock(m_lock);
        return m_started[kind];
    }
    void release(Kind kind, int number, bool fails = false)
    {
        std::lock_guard lock(m_lock);
        m_released[kind].insert(number, fails);
        m_changed.notify_all();
    }

private:
    // Gets the finished answer and merely delays handing it out, which makes the read look slow
    // without changing what it saw. It is a template because the two kinds answer with different
    // types.
    template <typename T> KafkaResult<T> held(Kind kind, KafkaResult<T> answer)
    {
        std::unique_lock lock(m_lock);
        // Reads that are not held take no number. The panel's first load can thus run freely, and
        // the next held read is still number 0.
        if (!m_holding[kind])
            return answer;
        const int number = m_started[kind]++;
        ++m_inside;
        m_changed.notify_all();
        m_changed.wait(lock, [&] { return m_closing || m_released[kind].contains(number); });
        const bool fails = m_released[kind].value(number);
        // The lock is held again after the wait and stays held until the function returns, so no
        // separate guard is needed here: no callback runs in between. The destructor can pass its
        // own wait only after this thread has let go of the lock.
        --m_inside;
        m_changed.notify_all();
        if (fails)
            return KafkaResult<T>::failure(
                QStringLiteral("Could not read"), std::make_exception_ptr(std::runtime_error("registry went away")));
        return answer;
    }

    mutable std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_holding[2] = { false, false };
    int m_started[2] = { 0, 0 };
    // One hash per kind, from read number to whether that read is to fail. Number 0 of one kind is
    // independent of number 0 of the other.
    QHash<int, bool> m_released[2];
    int m_inside = 0;
    bool m_closing = false;
};

// The order of the members counts. The services are built from the panel and the registry and so
// come last. In destruction the registry goes before the panel, so a registry that waits for its
// held reads does so while the store and the window are still there.
template <typename Registry = FakeRegistryFacade> struct BasicFixture
{
    PanelFixture panel;
    Registry registry;
    Services panelServices = Services::from(panel.services().registryFacade(&registry).build());

    // The panel's tasks count as running: wait until none runs and their outcomes are delivered.
    bool quiet()
    {
        if (!panel.idle())
            return false;
        // Goes through the store's own task list, on top of what the panel fixture reports as
        // idle. A null entry counts as finished.
        for (const auto& task : panel.store.getBackgroundTasks().items()) {
            if (task && !task->isDone())
                return false;
        }
        return true;
    }
    // Quiet, and still quiet once the answers already delivered have run: a
    // refresh's second read starts from the first one's answer.
    bool settle()
    {
        // A round waits for quiet, lets delivered answers run and looks again. When the subjects'
        // answer starts the versions read, the second look finds a task running and another round
        // begins. False means that a round waited ten seconds in vain or that fifty rounds did not
        // end it, so callers must check the result. A read still held counts as running: release
        // it first.
        for (int round = 0; round < 50; ++round) {
            if (!QTest::qWaitFor([this] { return quiet(); }, 10000))
                return false;
            // One delivered answer may post further events, so a single pass could leave some
            // behind.
            for (int i = 0; i < 5; ++i) {
                QCoreApplication::sendPostedEvents();
                QCoreApplication::processEvents();
            }
            if (quiet())
                return true;
        }
        return false;
    }
    QStringList storeVersions(const QString& subject)
    {
        // A schema without a version becomes an empty entry instead of being dropped, so the size
        // still counts it.
        QStringList versions;
        for (const auto& schema : panel.store.getAllSchemaVersionsBySubject(panel.cluster, subject)->items())
            versions << schema.schemaSubject.getVersion().value_or(QString());
        return versions;
    }
    // Empty both when the subject is not in the list and when its entry carries no version; the
    // result does not tell the two apart.
    std::optional<QString> latestInStore(const QString& subject)
    {
        for (const auto& schema : panel.store.getLatestSchemas(panel.cluster)->items()) {
            if (schema.schemaSubject.getSubject() == subject)
                return schema.schemaSubject.getVersion();
        }
        return std::nullopt;
    }
    QStringList shownSubjects()
    {
        // Joins subject and version, as in "a/2", so that a single comparison covers which
        // subjects are there, in what order and at which version.
        QStringList rows;
        for (const auto& schema : panel.store.getLatestSchemas(panel.cluster)->items())
            rows << subjectOf(schema) + u'/' + schema.schemaSubject.getVersion().value_or(QString());
        return rows;
    }
};
using Fixture = BasicFixture<>;

} // namespace

// Qt Test runs the private slots as tests and takes the rows of a test from the slot of the same
// name ending in _data. No state passes from one test to the next: those that need a panel build
// their own fixture. Views and dialogs made with new are given the fixture's window as parent. The
// usual course is to fill the fake registry, create the view, settle(), act, settle() again, and
// then compare the store, the widgets, the recorded calls and the recorded messages.
class tst_SchemaRegistryPanel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The subjects table takes the answers as they come; rows not read yet
    // stay, the selected row stays selected, and a failed read puts the table
    // back as it was.
    void tableFillsAsSubjectsAreRead_data()
    {
        QTest::addColumn<bool>("refresh"); // false: the panel's first read
        QTest::addColumn<bool>("fails");
        QTest::newRow("first read") << false << false;
        QTest::newRow("refresh answers") << true << false;
        QTest::newRow("refresh fails") << true << true;
    }
    void tableFillsAsSubjectsAreRead()
    {
        QFETCH(bool, refresh);
        QFETCH(bool, fails);
        Fixture f;
        for (const char* subject : { "a", "b", "c", "d" })
            f.registry.addVersion(QString::fromLatin1(subject), QStringLiteral("{}"));
        const auto shown = [&f] {
            QStringList rows;
            for (const auto& schema : f.panel.store.getLatestSchemas(f.panel.cluster)->items())
                rows << subjectOf(schema) + u'/' + schema.schemaSubject.getVersion().value_or(QString());
            return rows;
        };
        const auto selectedSubject = [](SchemaRegistryView& view) {
            const auto rows = view.subjectsTable()->selectionModel()->selectedRows();
            return rows.size() == 1 ? rows.first().data().toString() : QString();
        };
        // The registry hands on two subjects and then holds the read. This has to be set before
        // the view exists, because creating the view starts the first read. For the refresh rows
        // it is taken back at once, so that the first load runs to its end and the hold is set
        // again later.
        f.registry.latestHeldAfter = 2;
        f.registry.failLatestRead = fails;
        if (refresh)
            f.registry.latestHeldAfter.reset();
        auto* view = new SchemaRegistryView(f.panelServices, f.panel.cluster, f.panel.keys, &f.panel.window);
        f.panel.window.show();
        if (refresh) {
            QVERIFY(f.settle());
            // c is chosen because it lies behind the point where the read stops. Its row has to
            // keep the selection twice: while it is an old row left in place, and when it is
            // replaced by c/2.
            view->viewModel()->schemaSelected(QStringLiteral("c"));
            QVERIFY(f.settle());
            QCOMPARE(selectedSubject(*view), QStringLiteral("c"));
            // a and c change; the read stops after a and b.
            f.registry.addVersion(QStringLiteral("a"), QStringLiteral("{\"a\":2}"));
            f.registry.addVersion(QStringLiteral("c"), QStringLiteral("{\"c\":2}"));
            f.registry.latestHeldAfter = 2;
            // The first load announced "Found 4 schemas." too. Left in the list, that message
            // would answer for the refresh in the last check.
            f.panel.dialogs.notifications.clear();
        }
        const QStringList before = shown();
        if (refresh)
            view->viewModel()->refreshSchemas();
        // While the refresh is held, a shows its new version, but c is still at 1 because the read
        // has not come that far; d is an old row as well. A first read has no old rows to keep, so
        // just two show.
        const QStringList whileHeld
            = refresh ? QStringList { "a/2", "b/1", "c/1", "d/1" } : QStringList { "a/1", "b/1" };
        QVERIFY(QTest::qWaitFor([&] { return shown() == whileHeld; }, 10000));
        // Matching rows alone do not prove that the read is still under way; this does.
        QVERIFY(f.registry.latestHeld());
        QCOMPARE(view->subjectsTable()->model()->rowCount(), int(whileHeld.size()));
        if (refresh)
            QCOMPARE(selectedSubject(*view), QStringLiteral("c"));

        f.registry.releaseLatest();
        QVERIFY(f.settle());
        // A failure also takes back what was shown meanwhile: a/2 was in the table during the hold
        // and has to return to a/1, as recorded in before.
        const QStringList after = fails ? before
            : refresh                   ? QStringList { "a/2", "b/1", "c/2", "d/1" }
                                        : QStringList { "a/1", "b/1", "c/1", "d/1" };
        QCOMPARE(shown(), after);
        QCOMPARE(view->subjectsTable()->model()->rowCount(), int(after.size()));
        if (refresh)
            QCOMPARE(selectedSubject(*view), QStringLiteral("c"));
        QCOMPARE(f.panel.dialogs.notifications.contains(QStringLiteral("Found 4 schemas.")), !fails);
    }

    // A read that a newer one superseded shows nothing when it ends: neither
    // its list, nor its count, nor its failure.
    void aSupersededReadShowsNothing_data()
    {
        QTest::addColumn<bool>("fill"); // false: the table takes the list once read
        QTest::addColumn<bool>("newerFirst"); // false: the older ends while the newer fills
        QTest::addColumn<bool>("olderFails");
        QTest::newRow("newer ends first") << true << true << false;
        QTest::newRow("older ends during the newer's fill") << true << false << false;
        QTest::newRow("whole lists, newer ends first") << false << true << false;
        QTest::newRow("whole lists, older ends first") << false << false << false;
        // The older read fails when the newer list is already complete. Its error must not be
        // shown, because it concerns a list nobody is waiting for.
        QTest::newRow("older fails after the newer") << true << true << true;
    }
    void aSupersededReadShowsNothing()
    {
        QFETCH(bool, fill);
        QFETCH(bool, newerFirst);
        QFETCH(bool, olderFails);
        BasicFixture<OrderedRegistry> f;
        f.registry.addVersion(QStringLiteral("a"), QStringLiteral("{}"));
        f.registry.addVersion(QStringLiteral("b"), QStringLiteral("{}"));
        auto* view = new SchemaRegistryView(f.panelServices, f.panel.cluster, f.panel.keys, &f.panel.window);
        view->viewModel()->setFillAsRead(fill);
        // The read is held from the start in this registry, so settle() has to come after
        // release(0). Before that it would time out on a task that cannot end.
        QVERIFY(QTest::qWaitFor([&f] { return f.registry.started() == 1; }, 10000));
        f.registry.release(0);
        QVERIFY(f.settle());
        QCOMPARE(f.shownSubjects(), (QStringList { "a/1", "b/1" }));
        f.panel.dialogs.notifications.clear();

        // The older read sees a/1 and b/1; the newer, started after a change, a/2, b/2 and c/1.
        view->viewModel()->refreshSchemas();
        // The older read must have its list before the registry changes. Without this wait it
        // could already see a/2, and both reads would answer alike.
        QVERIFY(QTest::qWaitFor([&f] { return f.registry.started() == 2; }, 10000));
        f.registry.addVersion(QStringLiteral("a"), QStringLiteral("{\"a\":2}"));
        f.registry.addVersion(QStringLiteral("b"), QStringLiteral("{\"b\":2}"));
        f.registry.addVersion(QStringLiteral("c"), QStringLiteral("{}"));
        view->viewModel()->refreshSchemas();
        QVERIFY(QTest::qWaitFor([&f] { return f.registry.started() == 3; }, 10000));
        const QStringList newer { "a/2", "b/2", "c/1" };
        if (newerFirst) {
            // Read 2 is the newer one. Its list and its message are awaited before the older read
            // is let go, so anything the older one adds would show up as a change afterwards.
            f.registry.release(2);
            QVERIFY(QTest::qWaitFor([&] { return f.shownSubjects() == newer; }, 10000));
            QVERIFY(QTest::qWaitFor(
                [&f] { return f.panel.dialogs.notifications.contains(QStringLiteral("Found 3 schemas.")); }, 10000));
            f.registry.release(1, olderFails);
            QVERIFY(f.settle());
        } else {
            // The newer has handed on a/2 (the fill shows it) and waits.
            const QStringList partial = fill ? QStringList { "a/2", "b/1" } : QStringList { "a/1", "b/1" };
            // Without filling, the table does not change before the read ends, so there is nothing
            // to wait for: partial is then what the table shows already, a/1 and b/1.
            if (fill)
                QVERIFY(QTest::qWaitFor([&] { return f.shownSubjects() == partial; }, 10000));
            f.registry.release(1, olderFails);
            // Only the newer read runs on: the older's outcome is in.
            QVERIFY(QTest::qWaitFor(
                [&f] {
                    // settle() cannot be used here, since the newer read is still held and keeps a
                    // task running. Two reads were under way, so a single running task means that
                    // the older one has finished.
                    int running = 0;
                    for (const auto& task : f.panel.store.getBackgroundTasks().items())
                        running += task && !task->isDone() ? 1 : 0;
                    return running == 1;
                },
                10000));
            // The older read's answer may reach the panel through events after its task is done.
            // They have to run before the comparison, or a wrong change would come too late to be
            // noticed.
            for (int i = 0; i < 5; ++i)
                QCoreApplication::processEvents();
            QCOMPARE(f.shownSubjects(), partial);
            f.registry.release(2);
            QVERIFY(f.settle());
        }
        QCOMPARE(f.shownSubjects(), newer);
        QCOMPARE(view->subjectsTable()->model()->rowCount(), 3);
        // The filter picks "Found 3 schemas." but not the message about versions, which reads
        // "schemas versions." and lacks the full stop after "schemas". Exactly one entry means
        // that the older read's count of 2 was not announced.
        QCOMPARE(f.panel.dialogs.notifications.filter(QStringLiteral("schemas.")),
            QStringList { QStringLiteral("Found 3 schemas.") });
        QVERIFY(f.panel.dialogs.errorTitles().isEmpty());
    }

    // The default level shows the latest read's answer: an older read that
    // ends later, answering or failing, shows nothing, and neither does one
    // that started before the level was changed.
    void aSupersededLevelReadShowsNothing_data()
    {
        QTest::addColumn<QString>("older");
        QTest::newRow("older answers last") << QStringLiteral("answers");
        QTest::newRow("older fails last") << QStringLiteral("fails");
        QTest::newRow("older answers after a change") << QStringLiteral("change");
    }
    void aSupersededLevelReadShowsNothing()
    {
        QFETCH(QString, older);
        BasicFixture<HeldReadsRegistry> f;
        using Kind = HeldReadsRegistry::Kind;
        auto* view = new SchemaRegistryView(f.panelServices, f.panel.cluster, f.panel.keys, &f.panel.window);
        // Holding is still off, so this first load ends by itself and takes no number. That makes
        // the next level read number 0.
        QVERIFY(f.settle());
        SchemaRegistryViewModel* model = view->viewModel();
        QVERIFY(model->defaultCompatibility() == Compatibility::BACKWARD);
        f.registry.setHolding(Kind::Level, true);
        // FORWARD is what the older read will bring. No newer state below uses that level, so
        // FORWARD in the panel at the end could come from nowhere but the stale answer.
        f.registry.defaultLevel = Compatibility::FORWARD;
        model->readDefaultCompatibility(); // read 0 sees FORWARD
        QVERIFY(QTest::qWaitFor([&f] { return f.registry.started(Kind::Level) == 1; }, 10000));
        f.registry.defaultLevel = Compatibility::NONE;
        if (older == QStringLiteral("change")) {
            // The change's own refresh is read 1, and sees FULL.
            f.panel.dialogs.confirm = true;
            QVERIFY(!model->setDefaultCompatibility(Compatibility::FULL));
            QVERIFY(QTest::qWaitFor([&f] { return f.registry.started(Kind::Level) == 2; }, 10000));
            // Read 1 is still held at this point, so FULL was not read back from the registry: it
            // shows because the change itself was accepted.
            QVERIFY(model->defaultCompatibility() == Compatibility::FULL);
        } else {
            model->readDefaultCompatibility(); // read 1 sees NONE
            QVERIFY(QTest::qWaitFor([&f] { return f.registry.started(Kind::Level) == 2; }, 10000));
            f.registry.release(Kind::Level, 1);
            // The newer answer has to be in place before the older read is released; otherwise the
            // order being tested would be left to chance.
            QVERIFY(QTest::qWaitFor([model] { return model->defaultCompatibility() == Compatibility::NONE; }, 10000));
        }
        // NONE, or FULL in the row with the change. It is kept before the stale read is released,
        // so that the comparison below notices any later change.
        const auto newest = model->defaultCompatibility();
        f.registry.release(Kind::Level, 0, older == QStringLiteral("fails"));
        // In this row the change's own read is still waiting too. If it were not released,
        // settle() would time out.
        if (older == QStringLiteral("change"))
            f.registry.release(Kind::Level, 1);
        QVERIFY(f.settle());
        QVERIFY(model->defaultCompatibility() == newest);
        QVERIFY(f.panel.dialogs.errorTitles().isEmpty());
    }

    // A versions read shows nothing for a subject whose versions changed
    // while it ran (a delete) or that a newer read took on.
    void aSupersededVersionsReadShowsNothing_data()
    {
        QTest::addColumn<QString>("read"); // which read is overtaken
        // Two ways to start a read, opening a subject and refreshing the panel, are crossed with
        // two ways to overtake it, which gives four rows.
        QTest::addColumn<QString>("overtaken"); // by what
        QTest::newRow("opening, by a delete") << QStringLiteral("open") << QStringLiteral("delete");
        QTest::newRow("refresh, by a delete") << QStringLiteral("refresh") << QStringLiteral("delete");
        QTest::newRow("opening, by a newer read") << QStringLiteral("open") << QStringLiteral("newer");
        QTest::newRow("refresh, by a newer read") << QStringLiteral("refresh") << QStringLiteral("newer");
    }
    void aSupersededVersionsReadShowsNothing()
    {
        QFETCH(QString, read);
        QFETCH(QString, overtaken);
        BasicFixture<HeldReadsRegistry> f;
        using Kind = HeldReadsRegistry::Kind;
        // With three versions, deleting the middle one leaves a gap that is easy to tell: "1",
        // "3". The stale answer still holds "1", "2", "3" and would bring the deleted version
        // back.
        for (const char* schema : { "{}", "{\"v\":2}", "{\"v\":3}" })
            f.registry.addVersion(QStringLiteral("s"), QString::fromLatin1(schema));
        auto* view = new SchemaRegistryView(f.panelServices, f.panel.cluster, f.panel.keys, &f.panel.window);
        QVERIFY(f.settle());
        SchemaRegistryViewModel* model = view->viewModel();
        // A refresh re-reads versions just for subjects opened before. Without this step the
        // refresh rows would start no versions read, and the wait for it below would time out.
        model->schemaSelected(QStringLiteral("s"));
        QVERIFY(f.settle());
        QCOMPARE(f.storeVersions(QStringLiteral("s")), QStringList({ "1", "2", "3" }));

        f.registry.setHolding(Kind::Versions, true);
        if (read == QStringLiteral("open"))
            model->loadVersions(QStringLiteral("s"));
        else
            model->refreshSchemas();
        // From here on read 0 has its answer of three versions, so what happens to the registry
        // next cannot reach it.
        QVERIFY(QTest::qWaitFor([&f] { return f.registry.started(Kind::Versions) == 1; }, 10000));
        QStringList expected;
        if (overtaken == QStringLiteral("delete")) {
            gui::panels::registry::actions::SchemaRemoveAction::remove(
                f.panelServices, f.panel.cluster, QStringLiteral("s"), { Choice::VERSION, true, QStringLiteral("2") });
            // The store has to lose version 2 while read 0 is still held. Its old answer is then
            // released onto a store that has moved on.
            QVERIFY(QTest::qWaitFor([&f] { return f.storeVersions(QStringLiteral("s")).size() == 2; }, 10000));
            expected = QStringList { "1", "3" };
        } else {
            f.registry.addVersion(QStringLiteral("s"), QStringLiteral("{\"v\":4}"));
            model->loadVersions(QStringLiteral("s"));
            // Read 1 started after version 4 was added and so holds four versions, against the
            // three of read 0. It is released first, and read 0 ends last with the shorter, older
            // list.
            QVERIFY(QTest::qWaitFor([&f] { return f.registry.started(Kind::Versions) == 2; }, 10000));
            f.registry.release(Kind::Versions, 1);
            expected = QStringList { "1", "2", "3", "4" };
            QVERIFY(QTest::qWaitFor([&] { return f.storeVersions(QStringLiteral("s")) == expected; }, 10000));
        }
        f.registry.release(Kind::Versions, 0);
        QVERIFY(f.settle());
        QCOMPARE(f.storeVersions(QStringLiteral("s")), expected);
        QVERIFY(f.panel.dialogs.errorTitles().isEmpty());
    }

    void refreshReadsSubjectsThenOnlyTheVersionsOpenedBefore()
    {
        Fixture f;
        f.registry.addVersion(QStringLiteral("a"), QStringLiteral("{}"));
        f.registry.addVersion(QStringLiteral("b"), QStringLiteral("{}"));
        // b gets a second version so that the two counts differ in meaning: the registry has three
        // subjects but four versions.
        f.registry.addVersion(QStringLiteral("b"), QStringLiteral("{\"x\":1}"));
        f.registry.addVersion(QStringLiteral("c"), QStringLiteral("{}"));
        auto* view = new SchemaRegistryView(f.panelServices, f.panel.cluster, f.panel.keys, &f.panel.window);
        QVERIFY(f.settle());
        QCOMPARE(view->subjectsTable()->model()->rowCount(), 3);
        QVERIFY(f.panel.dialogs.notifications.contains(QStringLiteral("Found 3 schemas.")));
        // Nothing opened yet: no versions are read, and that is told too.
        QVERIFY(f.panel.dialogs.notifications.contains(QStringLiteral("Found 0 schemas versions.")));
        // The recorded calls are joined into one text, so a versions call for any subject would be
        // found.
        QVERIFY(!f.registry.calls().join(u',').contains(QStringLiteral("versions")));

        // Selecting b reads its versions once; selecting it again reads nothing.
        view->viewModel()->schemaSelected(QStringLiteral("b"));
        QVERIFY(f.settle());
        QCOMPARE(f.storeVersions(QStringLiteral("b")), QStringList({ "1", "2" }));
        // Going to a in between makes the second selection of b a real change of selection. It
        // also counts a as opened, which the refresh below relies on.
        view->viewModel()->schemaSelected(QStringLiteral("a"));
        QVERIFY(f.settle());
        view->viewModel()->schemaSelected(QStringLiteral("b"));
        QVERIFY(f.settle());
        QCOMPARE(f.registry.calls().filter(QStringLiteral("versions b")).size(), 1);

        // A refresh re-reads exactly the subjects opened, in list order.
        f.registry.clearCalls();
        f.panel.dialogs.notifications.clear();
        view->viewModel()->refreshSchemas();
        QVERIFY(f.settle());
        // c was not opened and is left out. The order is that of the subjects list: a comes first
        // although b was opened before it.
        QCOMPARE(f.registry.calls().filter(QStringLiteral("versions")), QStringList({ "versions a", "versions b" }));
        // One version of a and two of b make three. It is not the number of subjects, which
        // happens to be three as well; that message has no "versions" in it.
        QVERIFY(f.panel.dialogs.notifications.contains(QStringLiteral("Found 3 schemas versions.")));
    }

    // A selection made elsewhere scrolls the table only when its row is out of view.
    void selectionScrollsOnlyToARowOutOfView()
    {
        Fixture f;
        // The number is padded to two digits, s00 to s59, so that sorting by text gives the same
        // order as sorting by number.
        for (int i = 0; i < 60; ++i)
            f.registry.addVersion(QStringLiteral("s%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("{}"));
        auto* view = new SchemaRegistryView(f.panelServices, f.panel.cluster, f.panel.keys, &f.panel.window);
        view->resize(900, 500);
        f.panel.window.show();
        // Row positions and the viewport's size mean something only once the window is on screen,
        // and the checks below compare exactly those.
        QVERIFY(QTest::qWaitForWindowExposed(&f.panel.window));
        QVERIFY(f.settle());
        QTableView* table = view->subjectsTable();
        QCOMPARE(table->model()->rowCount(), 60);
        const auto subjectAt = [table](int row) { return table->model()->index(row, 0).data().toString(); };
        const auto select = [&f, view](const QString& subject) {
            view->viewModel()->schemaSelected(subject);
            return f.settle();
        };
        QVERIFY(select(subjectAt(59)));
        const int scrolled = table->verticalScrollBar()->value();
        // A precondition of the rest: if the table did not scroll for its last row, all rows would
        // fit and the test could not tell scrolling from standing still.
        QVERIFY(scrolled > 0);
        QVERIFY(table->viewport()->rect().contains(table->visualRect(table->model()->index(59, 0))));
        // A row in the middle of the view is selected where it is.
        const int shown = table->rowAt(table->viewport()->height() / 2);
        // rowAt() gives -1 when there is no row at that height. The row must also differ from 59,
        // which is selected already, since choosing it again would move nothing.
        QVERIFY(shown >= 0 && shown < 59);
        QVERIFY(select(subjectAt(shown)));
        QCOMPARE(table->currentIndex().row(), shown);
        QCOMPARE(table->verticalScrollBar()->value(), scrolled);
        // Row 0 lies above the visible part now, so selecting it has to scroll, and showing the
        // first row brings the bar back to 0.
        QVERIFY(select(subjectAt(0)));
        QCOMPARE(table->verticalScrollBar()->value(), 0);
    }

    void theLatestTabShowsTheSelectedSubject()
    {
        Fixture f;
        f.registry.addVersion(QStringLiteral("a"), QStringLiteral("{\"a\":1}"));
        f.registry.addVersion(QStringLiteral("b"), QStringLiteral("{}"));
        f.registry.addVersion(QStringLiteral("b"), QStringLiteral("{\"b\":2}"));
        // A missing label comes back as a text with its name in it, so the comparison fails with a
        // message that says which one was not found.
        const auto label = [](const QWidget* view, const char* name) {
            auto* found = view->findChild<QLabel*>(QLatin1String(name));
            return found ? found->text() : QStringLiteral("<no label %1>").arg(QLatin1String(name));
        };
        const auto code = [](const QWidget* view) {
            QString text;
            // Several editors may bear this name, so the one not hidden is taken. The test uses
            // isHidden() because the window is not shown here: isVisible() would be false for each
            // of them. With none found the text stays empty.
            for (auto* area : view->findChildren<QPlainTextEdit*>(QStringLiteral("latestSchemaCodeArea"))) {
                if (!area->isHidden())
                    text = area->toPlainText();
            }
            return text;
        };
        auto* first = new SchemaRegistryView(f.panelServices, f.panel.cluster, f.panel.keys, &f.panel.window);
        QVERIFY(f.settle());
        auto* tabs = first->findChild<QTabWidget*>(QStringLiteral("lowerTabPane"));
        // Tested before anything is selected: the lower tabs are then disabled and the value
        // labels empty.
        QVERIFY(!tabs->isEnabled());
        QCOMPARE(label(first, "schemaIdValue"), QString());
        QCOMPARE(label(first, "schemaVersionValue"), QString());
        first->viewModel()->schemaSelected(QStringLiteral("b"));
        QVERIFY(f.settle());
        QVERIFY(tabs->isEnabled());
        QCOMPARE(label(first, "paneSubTitle"), QStringLiteral(" / b"));
        // The fake registry numbers schemas as they are registered: a has 1, b's first has 2 and
        // b's second has 3. Id 3 beside version 2 shows that the two labels are not mixed up.
        QCOMPARE(label(first, "schemaIdValue"), QStringLiteral("3"));
        QCOMPARE(label(first, "schemaVersionValue"), QStringLiteral("2"));
        QVERIFY2(code(first).contains(QStringLiteral("\"b\"")), qPrintable(code(first)));

        // A panel made while the store holds a selection shows it once its tabs are filled.
        delete first;
        // Nothing is selected through this second view before the checks. What it shows comes from
        // the selection that outlived the first view in the store.
        auto* second = new SchemaRegistryView(f.panelServices, f.panel.cluster, f.panel.keys, &f.panel.window);
        QVERIFY(f.settle());
        QCOMPARE(label(second, "schemaIdValue"), QStringLiteral("3"));
        QCOMPARE(label(second, "schemaVersionValue"), QStringLiteral("2"));
        QVERIFY2(code(second).contains(QStringLiteral("\"b\"")), qPrintable(code(second)));
        second->viewModel()->schemaSelected(QStringLiteral("a"));
        QVERIFY(f.settle());
        QCOMPARE(label(second, "schemaIdValue"), QStringLiteral("1"));
        QCOMPARE(label(second, "schemaVersionValue"), QStringLiteral("1"));
        QVERIFY2(code(second).contains(QStringLiteral("\"a\"")), qPrintable(code(second)));
        // No selection: the values empty, the tabs disabled and keeping the last subject.
        second->viewModel()->schemaSelected(std::nullopt);
        QVERIFY(f.settle());
        QVERIFY(!second->findChild<QTabWidget*>(QStringLiteral("lowerTabPane"))->isEnabled());
        QCOMPARE(label(second, "paneSubTitle"), QString());
        QCOMPARE(label(second, "schemaIdValue"), QString());
        // The editor keeps its text while the labels above it are emptied, so the two do not
        // follow the same rule when a selection is cleared.
        QVERIFY(code(second).contains(QStringLiteral("\"a\"")));
    }

    void theDefaultLevelIsUnknownUntilReadAndAfterAFailedRead()
    {
        Fixture f;
        // Set before the view is created, because the view reads the default level on its own.
        f.registry.failDefaultRead = true;
        auto* view = new SchemaRegistryView(f.panelServices, f.panel.cluster, f.panel.keys, &f.panel.window);
        auto* combo = view->findChild<gui::panels::registry::CompatibilityInfoCombo*>(
            QStringLiteral("defaultCompatibilityComboBox"));
        // Asked before any answer can have been delivered. A level not read yet is shown as no
        // level at all, not as the first entry of the list, which a user could take for the
        // registry's setting.
        QVERIFY(!combo->level());
        QVERIFY(f.settle());
        QCOMPARE(view->viewModel()->defaultCompatibilityText(), QStringLiteral("unknown"));
        QVERIFY(!combo->level());
        // In a QComboBox an index of -1 means that no entry is current.
        QCOMPARE(combo->getComboBox()->currentIndex(), -1);
        QVERIFY(
            f.panel.dialogs.errorTitles().contains(QStringLiteral("Error retrieving default compatibility level.")));

        // Read once known, then unknown again when a later read fails.
        f.registry.failDefaultRead = false;
        view->viewModel()->readDefaultCompatibility();
        QVERIFY(f.settle());
        // BACKWARD is the fake registry's level when a test sets none. The failed read that
        // follows has to remove it again, so an outdated level does not stay on display as if it
        // were in force.
        QVERIFY(combo->level() == Compatibility::BACKWARD);
        f.registry.failDefaultRead = true;
        view->viewModel()->readDefaultCompatibility();
        QVERIFY(f.settle());
        QVERIFY(!combo->level());
    }

    // The default level's information icon shows while hints are on.
    void theDefaultLevelsHintFollowsThePreference()
    {
        Fixture f;
        auto& workspace = f.panel.preferences.getWorkspacePreferences();
        workspace.setShowAdvancedHints(false);
        auto* view = new SchemaRegistryView(f.panelServices, f.panel.cluster, f.panel.keys, &f.panel.window);
        auto* combo = view->findChild<gui::panels::registry::CompatibilityInfoCombo*>(
            QStringLiteral("defaultCompatibilityComboBox"));
        // Makes sure that there is a hint to show. Otherwise the icon could be hidden for want of
        // a text, and the preference would not be what is tested.
        QVERIFY(combo->isContentPresent());
        // isHidden() tells whether the icon itself was hidden, whether or not its window is on
        // screen; the window is not shown in this test.
        QVERIFY(combo->getIconLbl()->isHidden());
        workspace.setShowAdvancedHints(true);
        QTRY_VERIFY(!combo->getIconLbl()->isHidden());
        workspace.setShowAdvancedHints(false);
        QTRY_VERIFY(combo->getIconLbl()->isHidden());
        // The panel's first reads were not awaited above. They are let finish here, before the
        // fixture they use is destroyed.
        QVERIFY(f.settle());
    }

    void settingTheDefaultLevelAsksAndFollowsTheRegistry()
    {
        Fixture f;
        auto* view = new SchemaRegistryView(f.panelServices, f.panel.cluster, f.panel.keys, &f.panel.window);
        QVERIFY(f.settle());
        SchemaRegistryViewModel* model = view->viewModel();
        // The level in force: nothing asked, nothing sent.
        QVERIFY(model->setDefaultCompatibility(Compatibility::BACKWARD));
        QVERIFY(f.panel.dialogs.ofKind(QStringLiteral("confirmation")).isEmpty());
        // Declined: nothing sent.
        f.panel.dialogs.confirm = false;
        QVERIFY(!model->setDefaultCompatibility(Compatibility::FULL));
        QVERIFY(f.settle());
        QVERIFY(!f.registry.calls().join(u',').contains(QStringLiteral("set default")));
        QVERIFY(model->defaultCompatibility() == Compatibility::BACKWARD);
        // Confirmed: sent, and shown once the registry took it.
        f.panel.dialogs.confirm = true;
        // The selector's new level is not taken over on the spot. settle() covers the registry's
        // answer, which the model then follows.
        QVERIFY(!model->setDefaultCompatibility(Compatibility::FULL));
        QVERIFY(f.settle());
        QVERIFY(f.registry.calls().contains(QStringLiteral("set default FULL")));
        QVERIFY(model->defaultCompatibility() == Compatibility::FULL);
    }

    void deletingTheLatestDeletesTheVersionSeenAndKeepsOlderOnes()
    {
        Fixture f;
        f.registry.addVersion(QStringLiteral("s"), QStringLiteral("{}"));
        f.registry.addVersion(QStringLiteral("s"), QStringLiteral("{\"v\":2}"));
        auto* view = new SchemaRegistryView(f.panelServices, f.panel.cluster, f.panel.keys, &f.panel.window);
        QVERIFY(f.settle());
        // Someone registers version 3 meanwhile; the user saw 2.
        f.registry.addVersion(QStringLiteral("s"), QStringLiteral("{\"v\":3}"));
        gui::panels::registry::actions::SchemaRemoveAction::remove(
            f.panelServices, f.panel.cluster, QStringLiteral("s"), { Choice::LATEST, false, QStringLiteral("2") });
        // The version the user saw is sent along with the choice LATEST, so the call names version
        // 2. Asking the registry for its latest at this moment would have hit version 3, which the
        // user has not seen.
        QVERIFY(f.settle());
        QVERIFY(f.registry.calls().contains(QStringLiteral("delete s 2")));
        QCOMPARE(f.registry.liveVersions(QStringLiteral("s")), QList<int>({ 1, 3 }));
        // Read back: the subject stays, at the registry's latest.
        QCOMPARE(f.latestInStore(QStringLiteral("s")).value_or(QString()), QStringLiteral("3"));
        // The store had not seen version 3 before the delete. It is here because the subject was
        // read again afterwards.
        QCOMPARE(f.storeVersions(QStringLiteral("s")), QStringList({ "1", "3" }));
        QVERIFY(f.panel.dialogs.notifications.contains(QStringLiteral("Deleted schema.")));
        QCOMPARE(view->subjectsTable()->model()->rowCount(), 1);
    }

    void aSoftDeleteWhosePermanentDeleteFailedIsReportedAsSuch_data()
    {
        QTest::addColumn<int>("choice");
        // The choice travels as an int, because no meta type is declared here for its enum; the
        // test casts it back.
        QTest::newRow("version") << int(Choice::VERSION);
        QTest::newRow("all") << int(Choice::ALL);
    }
    void aSoftDeleteWhosePermanentDeleteFailedIsReportedAsSuch()
    {
        QFETCH(int, choice);
        Fixture f;
        f.registry.addVersion(QStringLiteral("s"), QStringLiteral("{}"));
        f.registry.addVersion(QStringLiteral("s"), QStringLiteral("{\"v\":2}"));
        auto* view = new SchemaRegistryView(f.panelServices, f.panel.cluster, f.panel.keys, &f.panel.window);
        QVERIFY(f.settle());
        // Makes the second of two steps fail: the soft delete goes through and the permanent one
        // does not. The deletes below ask for a permanent delete with true, since otherwise the
        // second step would not be tried.
        f.registry.failPermanentDelete = true;
        gui::panels::registry::actions::SchemaRemoveAction::remove(
            f.panelServices, f.panel.cluster, QStringLiteral("s"), { Choice(choice), true, QStringLiteral("2") });
        QVERIFY(f.settle());
        // Half of the work was done, but that must not be announced as a success. One error has to
        // tell both halves, so that the user knows the schema is already gone from the list.
        QVERIFY(!f.panel.dialogs.notifications.contains(QStringLiteral("Deleted schema.")));
        const auto errors = f.panel.dialogs.ofKind(QStringLiteral("error"));
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.first().title, QStringLiteral("Error deleting schema"));
        QVERIFY2(errors.first().message.contains(QStringLiteral("was soft-deleted, but the permanent delete failed")),
            qPrintable(errors.first().message));
        // The tables show what the registry now has.
        if (Choice(choice) == Choice::VERSION) {
            QCOMPARE(f.latestInStore(QStringLiteral("s")).value_or(QString()), QStringLiteral("1"));
        } else {
            QVERIFY(!f.latestInStore(QStringLiteral("s")));
            QCOMPARE(view->subjectsTable()->model()->rowCount(), 0);
        }
    }

    void deletingAWholeSubjectTakesItOut()
    {
        Fixture f;
        f.registry.addVersion(QStringLiteral("gone"), QStringLiteral("{}"));
        f.registry.addVersion(QStringLiteral("kept"), QStringLiteral("{}"));
        auto* view = new SchemaRegistryView(f.panelServices, f.panel.cluster, f.panel.keys, &f.panel.window);
        QVERIFY(f.settle());
        // The subject is selected before it is deleted, to check below that the selection goes
        // with it. A selection left behind would point at a subject that is not in the table.
        view->viewModel()->schemaSelected(QStringLiteral("gone"));
        QVERIFY(f.settle());
        gui::panels::registry::actions::SchemaRemoveAction::remove(
            f.panelServices, f.panel.cluster, QStringLiteral("gone"), { Choice::ALL, false, QString() });
        QVERIFY(f.settle());
        QVERIFY(!f.latestInStore(QStringLiteral("gone")));
        // On failure the panel's subtitle is printed, which helps to see what is still selected.
        QVERIFY2(!view->viewModel()->selectedSchema(), qPrintable(view->viewModel()->subTitle()));
        QCOMPARE(view->subjectsTable()->model()->rowCount(), 1);
    }

    void theFilterMatchesSubjectNamesOnly_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<int>("rows");
        // The rows are counted against the three subjects "orders-value", "Orders/Ä b" and "pay
        // x". "ORDERS" finds the first two whatever their case, " x" finds the last one, and
        // "secret" stands in a schema's text but in no subject name.
        QTest::newRow("empty") << QString() << 3;
        QTest::newRow("capitals") << QStringLiteral("ORDERS") << 2;
        QTest::newRow("leading blank") << QStringLiteral(" x") << 1;
        QTest::newRow("schema text only") << QStringLiteral("secret") << 0;
    }
    void theFilterMatchesSubjectNamesOnly()
    {
        QFETCH(QString, filter);
        QFETCH(int, rows);
        Fixture f;
        f.registry.addVersion(QStringLiteral("orders-value"), QStringLiteral("{\"doc\":\"secret\"}"));
        f.registry.addVersion(QStringLiteral("Orders/Ä b"), QStringLiteral("{}"));
        f.registry.addVersion(QStringLiteral("pay x"), QStringLiteral("{}"));
        auto* view = new SchemaRegistryView(f.panelServices, f.panel.cluster, f.panel.keys, &f.panel.window);
        QVERIFY(f.settle());
        view->findChild<QLineEdit*>(QStringLiteral("consumersSearchField"))->setText(filter);
        // Applies the typed text at once, so that the rows can be counted without waiting.
        view->applyFilterNow();
        QCOMPARE(view->subjectsTable()->model()->rowCount(), rows);
    }

    void theColumnsShowEveryTextInFullAndKeepTheUsersWidths()
    {
        Fixture f;
        // More subjects than the columns are sized from; the widest texts come last.
        for (int i = 0; i < 80; ++i)
            f.registry.addVersion(QStringLiteral("s%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("{}"));
        // A second version for the last subject, with a longer type name. Together with the level
        // set on the next line, the widest texts stand in the last row, where columns sized from
        // the first rows alone would cut them off.
        f.registry.addVersion(QStringLiteral("s79"), QStringLiteral("{}"), SchemaType::PROTOBUF);
        f.registry.subjectLevels.insert(QStringLiteral("s79"), Compatibility::FORWARD_TRANSITIVE);
        f.registry.defaultLevel = Compatibility::NONE;
        auto* view = new SchemaRegistryView(f.panelServices, f.panel.cluster, f.panel.keys, &f.panel.window);
        QVERIFY(f.settle());
        QTableView* table = view->subjectsTable();
        // 81 versions were registered but s79 has two of them, and the table has one row per
        // subject.
        QCOMPARE(table->model()->rowCount(), 80);
        QHeaderView* header = table->horizontalHeader();
        // At least as wide as fitting the column to all its rows would make it.
        header->setResizeContentsPrecision(-1);
        // QTableView makes sizeHintForColumn() protected, while in QAbstractItemView it is public.
        // Calling it through a pointer to the base class is what makes it reachable here.
        const QAbstractItemView* fitted = table;
        for (const auto column :
            { SchemasColumn::SCHEMA_ID, SchemasColumn::TYPE, SchemasColumn::VERSION, SchemasColumn::COMPATIBILITY }) {
            QVERIFY2(header->sectionSize(int(column)) >= fitted->sizeHintForColumn(int(column)),
                qPrintable(QStringLiteral("column %1: %2 < %3")
                               .arg(int(column))
                               .arg(header->sectionSize(int(column)))
                               .arg(fitted->sizeHintForColumn(int(column)))));
            // A column has to hold its own title too, which can be wider than any of its cells.
            QVERIFY(header->sectionSize(int(column)) >= header->sectionSizeHint(int(column)));
        }

        // A width the user chose stays through a refresh that brings new rows.
        header->resizeSection(int(SchemasColumn::COMPATIBILITY), 333);
        f.registry.addVersion(QStringLiteral("t-new"), QStringLiteral("{}"));
        view->viewModel()->refreshSchemas();
        QVERIFY(f.settle());
        // Shows that the refresh did bring the new row. Without it, an unchanged width would prove
        // nothing about a refresh.
        QCOMPARE(table->model()->rowCount(), 81);
        QCOMPARE(header->sectionSize(int(SchemasColumn::COMPATIBILITY)), 333);
    }

    void theDialogsFormsCarryTheirTexts()
    {
        Fixture f;
        const auto text = [](const QWidget& dialog, const char* name) {
            auto* label = dialog.findChild<QLabel*>(QLatin1String(name));
            return label ? label->text() : QStringLiteral("<no label %1>").arg(QLatin1String(name));
        };
        {
            // Each dialog lives in its own block and is gone before the next one is made. No
            // version is given for this one, which leaves the user the choice between the latest
            // version and all of them.
            SchemaDeleteDialogView dialog(
                f.panelServices, f.panel.cluster, QStringLiteral("orders"), std::nullopt, QStringLiteral("2"));
            QCOMPARE(text(dialog, "subjectTitle"), QStringLiteral("Subject:"));
            QCOMPARE(text(dialog, "schemaSubjectLbl"), QStringLiteral("orders"));
            QCOMPARE(text(dialog, "versionTitle"), QStringLiteral("Version:"));
            QCOMPARE(text(dialog, "descriptionLabel"),
                QStringLiteral("You can delete the latest schema version, or all versions, from this dialog."));
            auto* soft = dialog.findChild<widgets::controls::InfoCheckBoxField*>(QStringLiteral("softDeleteCheckbox"));
            QVERIFY(soft);
            QCOMPARE(soft->getText(), QStringLiteral("Soft delete:"));
            QVERIFY(soft->isSelected());
            QCOMPARE(dialog.findChild<QComboBox*>()->count(), 2);
            QCOMPARE(dialog.findChild<QPushButton*>(QStringLiteral("cancelButton"))->text(), QStringLiteral("Cancel"));
            QCOMPARE(dialog.findChild<QPushButton*>(QStringLiteral("deleteButton"))->text(), QStringLiteral("Delete"));
        }
        {
            // False opens the dialog for creating; true would open it for updating the selected
            // subject.
            SchemaCreateUpdateDialogView dialog(f.panelServices, f.panel.cluster, false);
            QCOMPARE(text(dialog, "subjectTitle"), QStringLiteral("Subject:"));
            QCOMPARE(text(dialog, "schemaTypeTitle"), QStringLiteral("Schema Type:"));
            QCOMPARE(text(dialog, "examplesTitle"), QStringLiteral("Schema Examples:"));
            QCOMPARE(text(dialog, "validationTitle"), QStringLiteral("Schema check:"));
            QCOMPARE(text(dialog, "descriptionLabel"), QStringLiteral("You can create a new schema from this dialog."));
            QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("schemaSubjectText"))->placeholderText(),
                QStringLiteral("Schema subject/name..."));
            QCOMPARE(dialog.findChild<QPushButton*>(QStringLiteral("createUpdateSchemaBtn"))->text(),
                QStringLiteral("Create Schema"));
            QCOMPARE(dialog.findChild<QComboBox*>(QStringLiteral("schemaTypeCombo"))->count(), 3);
            // The form places the information controls in their rows, with their texts.
            const auto info = [&dialog](const char* name, const QWidget* row) {
                auto* field = dialog.findChild<widgets::controls::InfoFieldBase*>(QLatin1String(name));
                // A control that exists but sits under another parent gives null as well, so the
                // checks below cover its place in the form and not just its presence.
                return field && field->parentWidget() == row ? field : nullptr;
            };
            const auto row = [&dialog](const char* name) { return dialog.findChild<QWidget*>(QLatin1String(name)); };
            auto* set = qobject_cast<widgets::controls::InfoButton*>(info("setCompatibilityButton", row("compatHbox")));
            QVERIFY(set);
            QCOMPARE(set->getText(), QStringLiteral("Set"));
            QCOMPARE(set->getTextContentForInfoPopOver(),
                QStringLiteral("Compatibility levels are set independently of the schema, and doing so does not "
                               "create a new schema version."));
            // There is no level to set for a subject that does not exist yet, so the button starts
            // disabled.
            QVERIFY(!set->getButton()->isEnabled());
            auto* check = qobject_cast<widgets::controls::InfoButton*>(info("checkCompatibilityBtn", &dialog));
            QVERIFY(check);
            QCOMPARE(check->getText(), QStringLiteral("Check Compatibility"));
            QCOMPARE(check->getTextContentForInfoPopOver(),
                QStringLiteral("Checks the current schema (i.e., in the textbox field) for compatibility with any "
                               "previous versions, based on the schema's compatibility level, as configured on the "
                               "Schema Registry."));
            auto* result
                = qobject_cast<widgets::controls::InfoLabel*>(info("jsonValidationResult", row("jsonValidationHbox")));
            QVERIFY(result);
            QVERIFY(result->getText().isEmpty());
            // The update-only parts are hidden in create mode.
            for (const char* name :
                { "compatibilityLbl", "compatibilityLvlViewOnly", "compatHbox", "checkCompatibilityBtn" })
                QVERIFY2(dialog.findChild<QWidget*>(QLatin1String(name))->isHidden(), name);
            // The tab order follows the form, the editor made in code included;
            // no button takes the default by being focused.
            dialog.show();
            const auto named = [&dialog](const char* name) { return dialog.findChild<QWidget*>(QLatin1String(name)); };
            // The first control of a class inside a named one.
            const auto inner = [&named](const char* name, const char* className) -> QWidget* {
                // These are composite controls, and the keyboard focus goes to a part inside them.
                // The part is looked up by class name with inherits(), which also accepts a
                // derived class. A missing outer control or part gives null.
                QWidget* outer = named(name);
                for (QWidget* widget : outer ? outer->findChildren<QWidget*>() : QList<QWidget*>()) {
                    if (widget->inherits(className))
                        return widget;
                }
                return nullptr;
            };
            // The result is a description of the first thing found wrong, so an empty text means
            // that the order is as listed.
            QCOMPARE(gui::test::tabOrderFault(dialog,
                         { { "subject", named("schemaSubjectText") }, { "type", named("schemaTypeCombo") },
                             { "search", inner("searchTextBar", "QLineEdit") }, { "editor", named("schemaCodeArea") },
                             { "level", inner("setCompatibilityLvl", "QComboBox") },
                             { "Set", inner("setCompatibilityButton", "QPushButton") },
                             { "Check Compatibility", inner("checkCompatibilityBtn", "QPushButton") },
                             { "create/update", named("createUpdateSchemaBtn") },
                             { "Close", dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Close) } }),
                QString());
            QCOMPARE(gui::test::defaultButtons(dialog), QStringList());
            // An example link fills the editor.
            auto* avro = dialog.findChild<QLabel*>(QStringLiteral("avroExample"));
            // Emits the label's own signal in place of a click on the link, whose position in the
            // text the test would otherwise have to find.
            Q_EMIT avro->linkActivated(QStringLiteral("#"));
            QCOMPARE(dialog.findChild<QPlainTextEdit*>(QStringLiteral("schemaCodeArea"))->toPlainText(),
                gui::panels::registry::Samples::avro());
        }
    }

    void theSchemaCheckRefusesEmptyAndTrailingText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<SchemaType>("type");
        QTest::addColumn<int>("line"); // 0: accepted
        for (const SchemaType type : { SchemaType::AVRO, SchemaType::JSON, SchemaType::PROTOBUF }) {
            const QByteArray name = pt::sr::model::toString(type).toLatin1();
            // The tag is built from a temporary byte array. That works because newRow() copies the
            // text within the same statement.
            QTest::newRow(QByteArray(name + " empty").constData()) << QString() << type << 1;
            QTest::newRow(QByteArray(name + " blank").constData()) << QStringLiteral("  \n ") << type << 1;
        }
        for (const SchemaType type : { SchemaType::AVRO, SchemaType::JSON }) {
            const QByteArray name = pt::sr::model::toString(type).toLatin1();
            QTest::newRow(QByteArray(name + " one value").constData())
                << QStringLiteral("{\"type\":\"string\"}\n") << type << 0;
            QTest::newRow(QByteArray(name + " text after the value").constData())
                << QStringLiteral("{\"a\":1}\n{\"b\":2}") << type << 2;
            QTest::newRow(QByteArray(name + " error on line 3").constData())
                << QStringLiteral("{\n\"a\": 1,\n\"b\": ]\n}") << type << 3;
        }
        QTest::newRow("PROTOBUF message")
            << QStringLiteral("syntax = \"proto3\";\nmessage A { string x = 1; }\n") << SchemaType::PROTOBUF << 0;
        QTest::newRow("PROTOBUF broken") << QStringLiteral("syntax = \"proto3\";\nmessage A {\n  string x = ;\n}\n")
                                         << SchemaType::PROTOBUF << 3;
        QTest::newRow("PROTOBUF given JSON") << QStringLiteral("{\"type\":\"string\"}") << SchemaType::PROTOBUF << 1;
    }
    void theSchemaCheckRefusesEmptyAndTrailingText()
    {
        QFETCH(QString, text);
        QFETCH(SchemaType, type);
        QFETCH(int, line);
        const auto error = logic::registry::SchemaTextCheck::check(text, type);
        // On an unexpected error its text is printed. The message is formed only if there is an
        // error, as the optional must not be read when empty.
        if (line == 0) {
            QVERIFY2(!error, error ? qPrintable(error->toString()) : "");
        } else {
            QVERIFY(error);
            QCOMPARE(error->getLineNumber(), line);
            QVERIFY(!error->getMessage().isEmpty());
        }
    }

    void theDialogsVerbsFollowTheModeAfterTheFirstRegistration()
    {
        Fixture f;
        auto* dialog = new SchemaCreateUpdateDialogView(f.panelServices, f.panel.cluster, false, &f.panel.window);
        SchemaCreateUpdateDialogViewModel* model = dialog->viewModel();
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Create Schema"));
        auto* create = dialog->findChild<QPushButton*>(QStringLiteral("createUpdateSchemaBtn"));
        QVERIFY(!create->isEnabled());
        dialog->findChild<QLineEdit*>(QStringLiteral("schemaSubjectText"))->setText(QStringLiteral("   "));
        // A subject made of blanks counts as missing, just like an empty one.
        QVERIFY(!create->isEnabled());
        QCOMPARE(model->subjectError(), QStringLiteral("Please enter a schema subject name."));
        // The slash, the umlaut and the question mark would each need care in a URL. The recorded
        // registration below has to carry the subject exactly as typed.
        dialog->findChild<QLineEdit*>(QStringLiteral("schemaSubjectText"))->setText(QStringLiteral("orders/ü?"));
        QVERIFY(create->isEnabled());
        QCOMPARE(model->verbIngCaps(), QStringLiteral("Creating"));
        dialog->findChild<QPlainTextEdit*>(QStringLiteral("schemaCodeArea"))
            ->setPlainText(QStringLiteral("{\"type\":\"string\"}"));
        create->click();
        // No schema check was run by hand before the click, and the button was enabled all the
        // same: a text that has not failed a check does not block it.
        QVERIFY(f.settle());
        QVERIFY(f.registry.calls().contains(QStringLiteral("register orders/ü? AVRO")));
        // The dialog stays open after a registration and changes its mode. The title and both
        // forms of the verb follow the mode, so a second press is worded as an update.
        QVERIFY(model->isUpdate());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Update Schema"));
        QCOMPARE(model->verbIngCaps(), QStringLiteral("Updating"));
        QCOMPARE(model->verbIng(), QStringLiteral("updating"));
        QCOMPARE(model->result()->schemaSubject.getVersion().value_or(QString()), QStringLiteral("1"));
        // The new subject is in the store and selected.
        const auto selected = f.panel.store.getSelectedSchema(f.panel.cluster)->get();
        QVERIFY(selected && selected->schemaSubject.getSubject() == QStringLiteral("orders/ü?"));
        // A failure now is titled with the update verb.
        f.panel.dialogs.shown.clear();
        model->setSchemaSubject(QString());
        delete dialog;
    }

    void theCreateButtonFollowsTheSchemaCheck()
    {
        Fixture f;
        auto* dialog = new SchemaCreateUpdateDialogView(f.panelServices, f.panel.cluster, false, &f.panel.window);
        auto* create = dialog->findChild<QPushButton*>(QStringLiteral("createUpdateSchemaBtn"));
        auto* code = dialog->findChild<QPlainTextEdit*>(QStringLiteral("schemaCodeArea"));
        auto* result = dialog->findChild<widgets::controls::InfoLabel*>(QStringLiteral("jsonValidationResult"));
        auto* type = dialog->findChild<QComboBox*>(QStringLiteral("schemaTypeCombo"));
        dialog->findChild<QLineEdit*>(QStringLiteral("schemaSubjectText"))->setText(QStringLiteral("orders"));

        code->setPlainText(QStringLiteral("{\"type\": ]"));
        // Runs the check at once instead of after the pause in typing, which lets the test look at
        // the result without waiting.
        dialog->runSchemaCheck();
        QVERIFY(result->getLabel()->text().startsWith(QStringLiteral("failed @ line 1")));
        QVERIFY(!create->isEnabled());
        // A subject typed after the failure does not enable it either.
        dialog->findChild<QLineEdit*>(QStringLiteral("schemaSubjectText"))->setText(QStringLiteral("orders-2"));
        // The button depends on two things, a subject and a text that has not failed. Meeting one
        // of them must not override the other.
        QVERIFY(!create->isEnabled());
        // Editing the failed text keeps it disabled until a check passes: a text
        // mended, or not, is not sent before its check.
        code->setPlainText(QStringLiteral("{\"type\": ]]"));
        QVERIFY(!create->isEnabled());
        code->setPlainText(QStringLiteral("{\"type\":\"string\"}"));
        // The text is valid now but has not been checked again, so the earlier failure still
        // counts. The wait that follows is for the check that starts by itself after the pause.
        QVERIFY(!create->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(create->isEnabled(), 10000);
        QCOMPARE(result->getLabel()->text(), QStringLiteral("success"));
        code->setPlainText(QStringLiteral("{\"type\": ]]"));
        dialog->runSchemaCheck();
        QVERIFY(!create->isEnabled());

        code->setPlainText(QStringLiteral("{\"type\":\"string\"}"));
        dialog->runSchemaCheck();
        QCOMPARE(result->getLabel()->text(), QStringLiteral("success"));
        QVERIFY(create->isEnabled());

        // The same text fails as Protobuf: the type's own check decides.
        type->setCurrentIndex(type->findData(int(SchemaType::PROTOBUF)));
        // Changing the type checks again straight away, without the pause that follows typing;
        // hence no wait here. Back at JSON the unchanged text passes and the button returns.
        QVERIFY(!create->isEnabled());
        type->setCurrentIndex(type->findData(int(SchemaType::JSON)));
        QVERIFY(create->isEnabled());

        // Broken again before the pause ended: pressing checks first and sends nothing.
        code->setPlainText(QStringLiteral("{\"type\":"));
        // The rule for edits depends on the last result. After a failure the button stays disabled
        // until a check passes, but after a success it stays enabled until a check fails. The
        // broken text can therefore still be submitted for a moment, which is why pressing has to
        // check first.
        QVERIFY(create->isEnabled());
        create->click();
        QVERIFY(f.settle());
        QVERIFY(!create->isEnabled());
        QVERIFY(result->getLabel()->text().startsWith(QStringLiteral("failed @ line")));
        // The recorded calls are joined and searched for any registration at all, as none was made
        // earlier in this test either.
        QVERIFY(!f.registry.calls().join(u' ').contains(QStringLiteral("register")));
        delete dialog;
    }

    void aRegistryFailureShowsTheRegistrysOwnMessage()
    {
        Fixture f;
        // The registry's answer to a registration it could not carry out.
        f.registry.registrationFailure = std::make_exception_ptr(pt::sr::api::HttpStatusException(500,
            QStringLiteral("POST"), QStringLiteral("http://127.0.0.1:8081/subjects/orders/versions"),
            "{\"error_code\":50001,\"message\":\"Register operation timed out\"}"));
        auto* dialog = new SchemaCreateUpdateDialogView(f.panelServices, f.panel.cluster, false, &f.panel.window);
        dialog->findChild<QLineEdit*>(QStringLiteral("schemaSubjectText"))->setText(QStringLiteral("orders"));
        dialog->findChild<QPlainTextEdit*>(QStringLiteral("schemaCodeArea"))
            ->setPlainText(QStringLiteral("{\"type\":\"string\"}"));
        // Messages from opening the dialog are dropped, so that the one counted below belongs to
        // the registration.
        f.panel.dialogs.shown.clear();
        dialog->findChild<QPushButton*>(QStringLiteral("createUpdateSchemaBtn"))->click();
        QVERIFY(f.settle());
        QCOMPARE(f.panel.dialogs.shown.size(), 1);
        const auto& shown = f.panel.dialogs.shown.first();
        QCOMPARE(shown.title, QStringLiteral("Error creating schema"));
        // The text ends with the "message" field of the registry's answer. The raw JSON around it
        // must not appear, which the search for "error_code" in the next check stands for.
        QVERIFY2(shown.message.endsWith(QStringLiteral(": Register operation timed out")), qPrintable(shown.message));
        QVERIFY2(!shown.message.contains(QStringLiteral("error_code")), qPrintable(shown.message));
        // Nothing was registered, so the dialog must not change to update mode: the next press is
        // still a first registration.
        QVERIFY(!dialog->viewModel()->isUpdate());
        delete dialog;
    }

    void theSetSelectorStartsAtTheSubjectsLevel()
    {
        Fixture f;
        f.registry.subjectLevels.insert(QStringLiteral("s"), Compatibility::FORWARD);
        f.registry.addVersion(QStringLiteral("s"), QStringLiteral("{}"));
        auto* view = new SchemaRegistryView(f.panelServices, f.panel.cluster, f.panel.keys, &f.panel.window);
        QVERIFY(f.settle());
        // No subject is handed to the dialog below; it works on the selected one. The selection
        // and its level must be in the store before the dialog is made.
        view->viewModel()->schemaSelected(QStringLiteral("s"));
        QVERIFY(f.settle());
        auto* dialog = new SchemaCreateUpdateDialogView(f.panelServices, f.panel.cluster, true, &f.panel.window);
        auto* set
            = dialog->findChild<gui::panels::registry::CompatibilityInfoCombo*>(QStringLiteral("setCompatibilityLvl"));
        auto* press = dialog->findChild<QWidget*>(QStringLiteral("setCompatibilityButton"))->findChild<QPushButton*>();
        QVERIFY(set->level() == Compatibility::FORWARD);
        // The selector shows the level in force, FORWARD, so there is nothing to set yet.
        QVERIFY(!press->isEnabled());
        const int full = set->getComboBox()->findText(QStringLiteral("FULL"));
        set->getComboBox()->setCurrentIndex(full);
        // Changing the index in code does not emit activated(), which QComboBox sends when the
        // user picks an entry. The test emits it to look like a user's choice.
        Q_EMIT set->getComboBox()->activated(full);
        QVERIFY(press->isEnabled());
        press->click();
        QVERIFY(f.settle());
        QVERIFY(f.registry.calls().contains(QStringLiteral("set s FULL")));
        QVERIFY(dialog->viewModel()->compatibilityLvl() == Compatibility::FULL);
        // The registry has taken FULL, which makes it the new level in force. The selector agrees
        // with it again, and the button goes back to disabled.
        QVERIFY(!press->isEnabled());
        delete dialog;
    }

    void aCheckAnswerWithoutAVerdictIsUnknownWithTheRegistrysMessages_data()
    {
        QTest::addColumn<std::optional<bool>>("verdict");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        using Kind = SchemaCreateUpdateDialogViewModel::CheckReport::Kind;
        QTest::newRow("compatible") << std::optional<bool>(true) << int(Kind::COMPATIBLE)
                                    << QStringLiteral("Schema is compatible!");
        QTest::newRow("not compatible") << std::optional<bool>(false) << int(Kind::INCOMPATIBLE)
                                        << QStringLiteral("Schema is not compatible.");
        // An empty optional stands for an answer without a verdict. It has its own kind, because
        // treating it as false would report an incompatibility that the registry did not state.
        QTest::newRow("no verdict") << std::optional<bool>() << int(Kind::UNKNOWN)
                                    << QStringLiteral("The registry did not say whether the schema is compatible.");
    }
    void aCheckAnswerWithoutAVerdictIsUnknownWithTheRegistrysMessages()
    {
        QFETCH(std::optional<bool>, verdict);
        QFETCH(int, kind);
        QFETCH(QString, text);
        pt::sr::model::CompatibilityCheckResponse response;
        response.setIsCompatible(verdict);
        response.messages({ QStringLiteral("reason one") });
        const auto report = SchemaCreateUpdateDialogViewModel::reportOf(response);
        QCOMPARE(int(report.kind), kind);
        // The verdict comes first and the registry's messages follow in the same text, so the
        // start is compared and the reason is searched for.
        QVERIFY(report.message.startsWith(text));
        QVERIFY(report.message.contains(QStringLiteral("reason one")));
    }

    void theDialogsMessagesTakeTheThemeColours_data() { colourcheck::addLooks(); }

    // The subject's error and the schema check's result show in the theme's
    // error and information colours, readable on the dialog, in both looks.
    void theDialogsMessagesTakeTheThemeColours()
    {
        QFETCH(QString, look);
        QWidget root;
        gui::theme::ThemeScene scene(qApp, &root);
        // The look is applied before the dialog is made and shown, so the dialog is drawn in it
        // from the start. The test runs once for each look that the data function adds.
        scene.setStylesheets(colourcheck::sheetsOf(look));
        Fixture f;
        auto* dialog = new SchemaCreateUpdateDialogView(f.panelServices, f.panel.cluster, false, &f.panel.window);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        auto* subjectError = dialog->findChild<QLabel*>(QStringLiteral("schemaSubjectError"));
        auto* result = dialog->findChild<widgets::controls::InfoLabel*>(QStringLiteral("jsonValidationResult"));
        auto* code = dialog->findChild<QPlainTextEdit*>(QStringLiteral("schemaCodeArea"));
        // The error is there from the start, since the subject is still empty. Its colour can be
        // tested without typing anything.
        QCOMPARE(subjectError->text(), QStringLiteral("Please enter a schema subject name."));
        const auto shows = [&scene](QLabel* label, const char* variable) {
            const QColor expected = scene.palette().value(QString::fromLatin1(variable));
            // Judges the drawn picture and not the style settings, so a colour that is set but
            // overruled elsewhere is noticed.
            const QImage picture = label->grab().toImage();
            const colourcheck::SeenText seen = colourcheck::seenText(picture);
            // Two conditions must hold: the theme's exact colour occurs in the picture, and the
            // text stands out from its background by at least 4.5:1. On failure the measured
            // colours and the ratio are printed.
            if (colourcheck::pixelsOf(picture, expected) == 0 || seen.ratio < 4.5) {
                qWarning("%s: %s on %s, %.2f:1", qPrintable(label->text()), qPrintable(seen.text.name()),
                    qPrintable(seen.background.name()), seen.ratio);
                return false;
            }
            return true;
        };
        QVERIFY(shows(subjectError, "-tw-error"));
        code->setPlainText(QStringLiteral("{\"type\": ]"));
        dialog->runSchemaCheck();
        QVERIFY(result->getLabel()->text().startsWith(QStringLiteral("failed @ line 1")));
        QVERIFY(shows(result->getLabel(), "-tw-error"));
        code->setPlainText(QStringLiteral("{\"type\":\"string\"}"));
        dialog->runSchemaCheck();
        QCOMPARE(result->getLabel()->text(), QStringLiteral("success"));
        QVERIFY(shows(result->getLabel(), "-tw-info"));
        delete dialog;
        // The application object is shared by the tests in this program, so its style sheet is
        // emptied again to keep this look away from those that follow.
        qApp->setStyleSheet(QString());
    }

    void theDeleteDialogAnswers()
    {
        Fixture f;
        {
            SchemaDeleteDialogView dialog(
                f.panelServices, f.panel.cluster, QStringLiteral("orders"), std::nullopt, QStringLiteral("4"));
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Delete Schema orders"));
            dialog.show();
            dialog.findChild<QPushButton*>(QStringLiteral("deleteButton"))->click();
            QCOMPARE(dialog.response().choice, Choice::LATEST);
            QCOMPARE(dialog.response().version, QStringLiteral("4"));
            // The soft delete box is ticked when the dialog opens, so pressing Delete straight
            // away asks for no permanent delete.
            QVERIFY(!dialog.response().hardDelete);
        }
        {
            SchemaDeleteDialogView dialog(
                f.panelServices, f.panel.cluster, QStringLiteral("orders"), std::nullopt, QStringLiteral("4"));
            dialog.show();
            auto* choice = dialog.findChild<QComboBox*>();
            choice->setCurrentIndex(choice->findText(SchemaDeleteDialogView::ALL_VERSIONS));
            // Clearing the box for a soft delete is what turns hardDelete on: the answer holds the
            // opposite of the box.
            dialog.findChild<QCheckBox*>()->setChecked(false);
            dialog.findChild<QPushButton*>(QStringLiteral("deleteButton"))->click();
            QCOMPARE(dialog.response().choice, Choice::ALL);
            QVERIFY(dialog.response().hardDelete);
        }
        {
            SchemaDeleteDialogView dialog(
                f.panelServices, f.panel.cluster, QStringLiteral("orders"), QStringLiteral("3"), QString());
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Delete Schema orders version 3"));
            dialog.show();
            // The dialog was opened for one given version, so there is nothing to choose, and the
            // answer is VERSION with that version instead of LATEST or ALL.
            QVERIFY(!dialog.findChild<QComboBox*>()->isEnabled());
            // "No" to "Are you sure?" keeps it open.
            f.panel.dialogs.confirm = false;
            dialog.findChild<QPushButton*>(QStringLiteral("deleteButton"))->click();
            QVERIFY(dialog.isVisible());
            f.panel.dialogs.confirm = true;
            dialog.findChild<QPushButton*>(QStringLiteral("deleteButton"))->click();
            QCOMPARE(dialog.response().choice, Choice::VERSION);
            QCOMPARE(dialog.response().version, QStringLiteral("3"));
        }
        {
            // The cluster's disconnect closes it with CANCEL.
            SchemaDeleteDialogView dialog(
                f.panelServices, f.panel.cluster, QStringLiteral("orders"), std::nullopt, QStringLiteral("1"));
            // Stays empty until the signal arrives, which tells "no answer yet" from an answer of
            // CANCEL.
            std::optional<SchemaDeleteResponse> answer;
            connect(&dialog, &SchemaDeleteDialogView::answered, this,
                [&answer](const SchemaDeleteResponse& response) { answer = response; });
            dialog.show();
            f.panel.cluster.getSuccessfulConnect()->set(false);
            // No events are processed in between, so the dialog has to answer and close while the
            // connection flag is being set. Otherwise it could still offer a delete on a cluster
            // that is gone.
            QVERIFY(answer && answer->choice == Choice::CANCEL);
            QVERIFY(!dialog.isVisible());
            f.panel.cluster.getSuccessfulConnect()->set(true);
        }
    }
};

QTEST_MAIN(tst_SchemaRegistryPanel)
#include "tst_SchemaRegistryPanel.moc"
