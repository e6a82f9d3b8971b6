/*
 * Checks how the undo manager tells its listeners which steps can be undone and redone next. Edits
 * that only carry a name are added, and a recorder stores the pair of descriptions from each
 * event. Registering a listener announces at once; the tests call postUndoRedoEvent after later
 * changes and then look at the last pair.
 */
#include "logic/undo/CountingUndoManager.h"

#include <QtTest/QTest>

using orvanta::logic::undo::CountingUndoManager;
using orvanta::logic::undo::UndoableEdit;
using orvanta::logic::undo::UndoRedoEvent;

namespace {

// Undo and redo do nothing because only the presentation names reach the events under test.
struct NamedEdit : UndoableEdit
{
    explicit NamedEdit(QString name)
        : name(std::move(name))
    { }
    void undo() override { }
    void redo() override { }
    QString getUndoPresentationName() const override { return QStringLiteral("Undo ") + name; }
    QString getRedoPresentationName() const override { return QStringLiteral("Redo ") + name; }
    QString name;
};

// The listener captures this, so the recorder has to stay alive and in place for as long as the
// manager may still call it.
struct Recorder
{
    QList<QPair<QString, QString>> events;
    CountingUndoManager::Listener listener()
    {
        return [this](const UndoRedoEvent& event) {
            events.append({ event.getUndoDescription(), event.getRedoDescription() });
        };
    }
};

} // namespace

class tst_CountingUndoManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void registeringAnnouncesToEveryListener()
    {
        CountingUndoManager manager;
        Recorder first;
        Recorder second;
        manager.registerListener(&first, first.listener());
        // With no edits present, the event carries the plain defaults.
        QCOMPARE(first.events, (QList<QPair<QString, QString>> { { "Undo", "Redo" } }));

        manager.registerListener(&second, second.listener());
        // Registering the second listener announces to the first one too, which therefore has two
        // events against one.
        QCOMPARE(first.events.size(), 2);
        QCOMPARE(second.events.size(), 1);

        // Every announcement is delivered, changed or not.
        manager.postUndoRedoEvent();
        manager.postUndoRedoEvent();
        // Two more posts raise the counts from 2 to 4 and from 1 to 3.
        QCOMPARE(first.events.size(), 4);
        QCOMPARE(second.events.size(), 3);
    }

    void announcesTheNamesOfTheNextSteps()
    {
        CountingUndoManager manager;
        Recorder recorder;
        manager.addEdit(std::make_unique<NamedEdit>(QStringLiteral("rename")));
        manager.addEdit(std::make_unique<NamedEdit>(QStringLiteral("move")));
        manager.registerListener(&recorder, recorder.listener());
        QCOMPARE(recorder.events.last(), qMakePair(QStringLiteral("Undo move"), QStringLiteral("Redo")));

        // "move" was added last, so it is undone first and becomes the next redo, leaving "rename"
        // as the next undo.
        manager.undo();
        manager.postUndoRedoEvent();
        QCOMPARE(recorder.events.last(), qMakePair(QStringLiteral("Undo rename"), QStringLiteral("Redo move")));

        // A new edit drops the undone one.
        manager.addEdit(std::make_unique<NamedEdit>(QStringLiteral("copy")));
        QVERIFY(!manager.canRedo());
        manager.postUndoRedoEvent();
        QCOMPARE(recorder.events.last(), qMakePair(QStringLiteral("Undo copy"), QStringLiteral("Redo")));
    }
};

QTEST_APPLESS_MAIN(tst_CountingUndoManager)
#include "tst_CountingUndoManager.moc"
