#include "TopicFixture.h"
#include "gui/panels/topics/actions/TopicClearAllMessagesAction.h"
#include "gui/panels/topics/actions/TopicCreateUpdateAction.h"
#include "gui/panels/topics/actions/TopicProduceMessageAction.h"
#include "gui/panels/topics/actions/TopicRecreateAction.h"
#include "gui/panels/topics/actions/TopicRemoveAction.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <chrono>
#include <thread>

using namespace topictest;
using namespace orvanta::gui::panels::topics::actions;

// Confirmation, failure and notification texts are compared literally, so rewording a command's
// message means changing it here too.
class TopicActionsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void enablementFollowsTheSelectedTopic()
    {
        Fixture f;
        TopicClearAllMessagesAction clear(f.panelServices, f.context);
        TopicRecreateAction recreate(f.panelServices, f.context, f.events);
        TopicRemoveAction remove(f.panelServices, f.context, f.events);
        TopicProduceMessageAction produce(f.panelServices, f.context, nullptr);
        TopicCreateUpdateAction edit(f.panelServices, f.context, true);
        TopicCreateUpdateAction create(f.panelServices, f.context, false);
        // These five act on the selected topic. The create command is left out because it has to
        // be executable with nothing selected. The list holds plain pointers to the locals above,
        // which outlive it.
        const QList<orvanta::gui::action::SimpleCommand*> bound { &clear, &recreate, &remove, &produce, &edit };
        for (auto* command : bound) {
            QVERIFY(!command->isExecutable());
        }
        QVERIFY(create.isExecutable());
        // The commands were constructed before this selection, so they must follow the store and
        // not a state read once at construction.
        f.store.setSelectedTopic(f.context, topic(QStringLiteral("t")));
        for (auto* command : bound) {
            QVERIFY(command->isExecutable());
        }
        // Run directly without a topic: nothing is asked.
        f.store.setSelectedTopic(f.context, std::nullopt);
        remove.execute();
        QVERIFY(f.dialogs.shown.isEmpty());
    }

    void declinedConfirmationDoesNothing()
    {
        Fixture f;
        f.store.setSelectedTopic(f.context, topic(QStringLiteral("orders")));
        // The recording dialogs answer a confirmation with this value; false plays the user who
        // cancels.
        f.dialogs.confirm = false;
        TopicRemoveAction remove(f.panelServices, f.context, f.events);
        remove.execute();
        QCOMPARE(f.dialogs.shown.size(), 1);
        QCOMPARE(f.dialogs.shown.first().title, QStringLiteral("Delete topic orders"));
        // The recorded message joins the question and the two button texts with '|', so the button
        // labels are checked as well.
        QCOMPARE(f.dialogs.shown.first().message,
            QStringLiteral("Are you sure you want to delete topic orders?|Delete|Cancel"));
        // A wrongly started task would reach the facade a little later, so an immediate check for
        // no calls could pass too early.
        QTest::qWait(50);
        QVERIFY(f.facade.calls().isEmpty());
    }

    void clearingShowsItsOwnBusyText()
    {
        Fixture f;
        f.store.setSelectedTopic(f.context, topic(QStringLiteral("orders")));
        // Holds the clear call open for 300 ms, so the popup is looked at while the operation is
        // still under way.
        f.facade.whileClearing = [] { std::this_thread::sleep_for(std::chrono::milliseconds(300)); };
        TopicClearAllMessagesAction clear(f.panelServices, f.context);
        clear.execute();
        QCOMPARE(f.dialogs.shown.first().message,
            QStringLiteral("Are you sure you want to clear all messages on topic orders?|Clear|Cancel"));
        // value(0) gives a default entry when no popup exists, so the comparison fails cleanly
        // where first() on an empty list would be undefined.
        QCOMPARE(f.masker.popupsOf(f.pane).value(0).content, QStringLiteral("Clearing messages of topic orders..."));
        QTRY_VERIFY(f.facade.last(QStringLiteral("getTopics")));
        f.waitIdle();
        QVERIFY(f.dialogs.notifications.contains(QStringLiteral("Deleted messages cleared")));
        QCOMPARE(f.facade.operations().first(), QStringLiteral("clearTopic"));
    }

    void failedRecreate()
    {
        Fixture f;
        f.store.setSelectedTopic(f.context, topic(QStringLiteral("orders")));
        f.facade.destructiveResult = failed<bool>(QStringLiteral("refused"));
        TopicRecreateAction recreate(f.panelServices, f.context, f.events);
        recreate.execute();
        // The first dialog is the confirmation and the second the failure. Waiting for two keeps
        // last() below from reading the confirmation.
        QTRY_COMPARE(f.dialogs.shown.size(), 2);
        QCOMPARE(f.dialogs.shown.last().title, QStringLiteral("Re-create Topic"));
        QCOMPARE(f.dialogs.shown.last().message, QStringLiteral("Could not re-create topic"));
        // The two checks that follow are for something absent, which means little until the tasks
        // have ended.
        f.waitIdle();
        QVERIFY(f.dialogs.notifications.isEmpty());
        QVERIFY(!f.facade.last(QStringLiteral("getTopics")));
    }

    void deleteTopic_data()
    {
        QTest::addColumn<bool>("gone");
        QTest::newRow("gone") << true;
        QTest::newRow("still listed") << false;
    }
    void deleteTopic()
    {
        QFETCH(bool, gone);
        Fixture f;
        f.store.setSelectedTopic(f.context, topic(QStringLiteral("orders")));
        // Both rows are successful calls; the value inside tells whether the topic is really gone.
        // With false, the selection stays, the list is not reloaded and a dialog reports a
        // possible failure.
        f.facade.destructiveResult = Result<bool>::success(gone);
        // A context menu's command goes with the menu, before the call ends:
        // the outcome is handled all the same.
        QObject listener;
        QStringList replaced;
        f.events->listen(&listener,
            [&replaced](const QString& clusterId, const QString& topic) { replaced << clusterId + u'/' + topic; });
        auto remove = std::make_unique<TopicRemoveAction>(f.panelServices, f.context, f.events);
        remove->execute();
        remove.reset();
        f.waitIdle();
        QCOMPARE(f.facade.operations().first(), QStringLiteral("deleteTopic"));
        // The browser's views hear of the topic only when it is gone.
        QCOMPARE(replaced, gone ? QStringList { f.context.getId() + QStringLiteral("/orders") } : QStringList());
        if (gone) {
            QVERIFY(!f.store.getSelectedTopic(f.context)->get());
            QTRY_VERIFY(f.facade.last(QStringLiteral("getTopics")));
            QVERIFY(f.dialogs.notifications.contains(QStringLiteral("Deleted topic")));
        } else {
            QCOMPARE(f.dialogs.shown.last().title, QStringLiteral("Delete topic possible failure"));
            QCOMPARE(f.store.getSelectedTopic(f.context)->get()->getName(), QStringLiteral("orders"));
            QVERIFY(!f.facade.last(QStringLiteral("getTopics")));
        }
        // Lets the reload finish while replaced and listener still exist: as later locals they are
        // destroyed before the fixture, whose destructor waits too.
        f.waitIdle();
    }

    void dialogsOpenOncePerKey()
    {
        Fixture f;
        f.window.show();
        f.store.setSelectedTopic(f.context, topic(QStringLiteral("a"), { partition(0, 0, 0) }));
        // An edit dialog is kept under its topic's name, the create dialog under the fixed key
        // "create". Executing again for the same key must give back the same dialog, while
        // selecting "b" opens a second one beside "a".
        TopicCreateUpdateAction edit(f.panelServices, f.context, true);
        edit.execute();
        QDialog* first = edit.dialogFor(QStringLiteral("a"));
        QVERIFY(first && first->isVisible());
        edit.execute();
        QCOMPARE(edit.dialogFor(QStringLiteral("a")), first);
        f.store.setSelectedTopic(f.context, topic(QStringLiteral("b"), { partition(0, 0, 0) }));
        edit.execute();
        QVERIFY(edit.dialogFor(QStringLiteral("b")) && edit.dialogFor(QStringLiteral("b")) != first);
        TopicCreateUpdateAction create(f.panelServices, f.context, false);
        create.execute();
        QDialog* created = create.dialogFor(QStringLiteral("create"));
        create.execute();
        QCOMPARE(create.dialogFor(QStringLiteral("create")), created);
        created->close();
        // The closed dialog may leave its key only after further events have run, hence the
        // polling.
        QTRY_VERIFY(!create.dialogFor(QStringLiteral("create")));
        for (const char* key : { "a", "b" }) {
            edit.dialogFor(QString::fromLatin1(key))->close();
        }
        // Gives the event loop time to finish closing both dialogs before the commands and the
        // fixture go out of scope.
        QTest::qWait(20);
    }
};

// The Q_OBJECT class is defined in a source file, so its moc output has to be included after it,
// as done below.
QTEST_MAIN(TopicActionsTest)
#include "tst_TopicActions.moc"
