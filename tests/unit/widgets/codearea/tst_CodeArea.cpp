/*
 * Drives the editors through a live Qt event loop: each test builds an area, types or waits for
 * its signals, then compares text, style runs, caret and undo state. Loading and highlighting
 * finish asynchronously, so the tests wait on highlightingApplied and textLoaded, or poll a
 * condition, before they look. Where a test must catch a computation halfway, HeldArea puts in a
 * highlighter steered through a Gate that the test and the worker share. The menu, factory and
 * pane tests at the end mostly check results right after the call.
 */
#include "unit/common/support/LogCapture.h"
#include "widgets/controls/codearea/CodeAreaColors.h"
#include "widgets/controls/codearea/CodeAreaUtil.h"
#include "widgets/controls/codearea/contextmenu/CanEditContextMenu.h"
#include "widgets/controls/codearea/contextmenu/ReadOnlyTextContextMenu.h"

#include <QtCore/QElapsedTimer>
#include <QtGui/QTextBlock>
#include <QtGui/QTextLayout>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>
#include <atomic>
#include <thread>

using namespace orvanta::widgets::controls::codearea;
using contextmenu::CanEditContextMenu;
using contextmenu::ReadOnlyTextContextMenu;

namespace {

// An editor whose computation marks every character "mark" and can be held
// at its start until released (or until it is cancelled).
class HeldArea : public BaseCodeArea
{
public:
    // Touched by the test and by the worker without a lock, hence the atomics. The defaults let a
    // computation run straight through and succeed, so a test sets just the flags it changes, and
    // sets them before the area is built, since the first run may start soon after.
    struct Gate
    {
        std::atomic<int> started { 0 };
        std::atomic<int> finished { 0 };
        std::atomic<bool> open { true };
        std::atomic<bool> fail { false };
        // When true, a cancelled run leaves its wait although the gate is closed. When false, a
        // closed gate holds the run even after cancellation, so the test must open it or the
        // worker loops on.
        std::atomic<bool> stopOnCancel { true };
    };

    HeldArea(const QString& text, bool editable, std::shared_ptr<Gate> gate)
        : BaseCodeArea(text, editable)
        , m_gate(std::move(gate))
    { }

protected:
    HighlightFunction highlighter() const override
    {
        // The lambda captures this copy of the pointer and not the area itself, so the gate stays
        // alive for as long as the function does, whatever happens to the area.
        std::shared_ptr<Gate> gate = m_gate;
        return [gate](const QString& text, const std::atomic<bool>& cancelled) -> std::optional<StyleSpans> {
            // Counted before the wait, so started == 1 tells the test that the worker is inside
            // the computation and, with a closed gate, held there.
            ++gate->started;
            while (!gate->open && !(gate->stopOnCancel && cancelled)) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            // Counted before the throw, so a failing run counts as finished too. It says nothing
            // about whether the result or the error has reached the area yet.
            ++gate->finished;
            if (gate->fail) {
                throw std::runtime_error("broken highlighter");
            }
            // One run over the whole text makes its length show which text was seen: "abc" gives
            // 3, "abc" with a second line "d" gives 5.
            return StyleSpans { { QStringLiteral("mark"), int(text.size()) } };
        };
    }

private:
    std::shared_ptr<Gate> m_gate;
};

// Opens the menu near the area's top left corner and hides it again at once. The items keep the
// enabled states set at the opening, so a test can read and trigger them without a popup on
// screen.
void openMenu(contextmenu::ContextMenuBase* menu, QPlainTextEdit* area)
{
    menu->popupFor(area, area->mapToGlobal(QPoint(5, 5)));
    menu->hide();
}

} // namespace

class CodeAreaTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void textIsShownAsGivenWithNothingToUndo()
    {
        const QString text = QStringLiteral("  keep the blanks\t\n");
        BaseCodeArea area(text, true);
        QCOMPARE(area.toPlainText(), text);
        // The text has 19 characters, trailing tab and newline included, so the caret is expected
        // at 19, on the empty last line.
        QCOMPARE(area.textCursor().position(), int(text.size()));
        QVERIFY(!area.textCursor().hasSelection());
        QVERIFY(!area.document()->isUndoAvailable());
        QVERIFY(!area.document()->isModified());
        QCOMPARE(area.lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QVERIFY(area.isReadOnly() == false);
        QVERIFY(!BaseCodeArea(text, false).document()->isUndoAvailable());
    }

    void jsonIsHighlightedAfterLoadingOutsideTheUndoHistory()
    {
        JSONCodeArea area(QStringLiteral("{\"a\": 1, \"b\": \"x\"}"), false);
        // The spy is attached after construction, so the test relies on the signal coming out of
        // the event loop that wait() runs, not from inside the constructor.
        QSignalSpy applied(&area, &BaseCodeArea::highlightingApplied);
        QVERIFY(applied.wait(5000));
        // Index 0 is the brace, 1 the opening quote of the name "a", 6 the digit 1, and 15 the x
        // between the quotes at 14 and 16.
        QCOMPARE(area.styleClassAt(0), QString());
        QCOMPARE(area.styleClassAt(1), QStringLiteral("json-property"));
        QCOMPARE(area.styleClassAt(6), QStringLiteral("json-number"));
        QCOMPARE(area.styleClassAt(15), QStringLiteral("json-string"));
        QVERIFY(!area.isInitialHighlightingArmed());
        QVERIFY(!area.document()->isUndoAvailable());
        // The colours reach the line's layout.
        const QList<QTextLayout::FormatRange> formats = area.document()->firstBlock().layout()->formats();
        QVERIFY(!formats.isEmpty());
        QCOMPARE(formats.first().format.foreground().color(),
            CodeAreaColors::instance()->color(QStringLiteral("json-property")));
        // The formats are read right after the switch, with no event loop in between, so the
        // palette change must recolour existing layouts synchronously, without a new highlighting
        // run.
        CodeAreaColors::instance()->useDark();
        QCOMPARE(area.document()->firstBlock().layout()->formats().first().format.foreground().color(),
            QColor(0xff, 0x8d, 0x3e));
        // The palette is one shared instance, so the light colours are put back for the tests that
        // follow.
        CodeAreaColors::instance()->useLight();
    }

    void typedTextStaysUnstyledUntilThePause()
    {
        JSONCodeArea area(QStringLiteral("[1]"), true);
        QSignalSpy applied(&area, &BaseCodeArea::highlightingApplied);
        QVERIFY(applied.wait(5000));
        // Drops the signal of the initial highlighting, so that the count of 0 further down speaks
        // of the typing alone.
        applied.clear();
        QTextCursor cursor(area.document());
        // Position 2 lies between the 1 and the closing bracket, so the keys turn "[1]" into "[1,
        // 2]" and then "[1, 22]", where index 4 is the first new digit.
        cursor.setPosition(2);
        area.setTextCursor(cursor);
        QElapsedTimer sinceLastKey;
        // -1 stands for no application yet, as 0 would be a valid elapsed time. The slot keeps the
        // first time and ignores later ones.
        qint64 appliedAfter = -1;
        connect(&area, &BaseCodeArea::highlightingApplied, &area, [&] {
            if (appliedAfter < 0)
                appliedAfter = sinceLastKey.elapsed();
        });
        QTest::keyClicks(&area, ", 2");
        // Started before the last key: the pause starts as that key arrives.
        sinceLastKey.start();
        QTest::keyClick(&area, '2');
        QCOMPARE(area.toPlainText(), QStringLiteral("[1, 22]"));
        // Typing alone styles nothing: the styles come after the pause,
        // measured from below only, which a loaded machine can only lengthen.
        QCOMPARE(area.styleClassAt(4), QString());
        QCOMPARE(applied.count(), 0);
        QVERIFY(applied.wait(30000));
        // A coarse timer may fire up to 5 % early, and the clock counts whole milliseconds.
        QVERIFY2(
            appliedAfter >= BaseCodeArea::kEditQuietPeriod.count() * 9 / 10, qPrintable(QString::number(appliedAfter)));
        QCOMPARE(area.styleClassAt(4), QStringLiteral("json-number"));
        QCOMPARE(area.styleClassAt(1), QStringLiteral("json-number"));
    }

    void emptyEditableAreaIsHighlightedByBothPipelines()
    {
        JSONCodeArea area(QString(), true);
        QVERIFY(area.isInitialHighlightingArmed());
        // Each application: whether the one-shot pipeline was still armed
        // (it disarms as it applies), and the style of the typed digit.
        QList<std::pair<bool, QString>> applied;
        connect(&area, &BaseCodeArea::highlightingApplied, &area, [&] {
            applied.append({ area.isInitialHighlightingArmed(), area.styleClassAt(0) });
        });
        QTest::keyClicks(&area, "7");
        // The one-shot pipeline styles the first text; the editing one
        // follows after its pause, however long both take.
        QTRY_COMPARE_WITH_TIMEOUT(applied.size(), 2, 30000);
        const QString number = QStringLiteral("json-number");
        // Both entries say false because the one-shot pipeline has already disarmed when its own
        // signal goes out. Both see a number at index 0, as a lone 7 is a valid root value.
        QCOMPARE(applied, (QList<std::pair<bool, QString>> { { false, number }, { false, number } }));
    }

    void resultForAnOlderTextIsDropped()
    {
        auto gate = std::make_shared<HeldArea::Gate>();
        gate->open = false;
        // Cancellation is ignored here, so the run for "abc" cannot stop early and does deliver a
        // late result of length 3, the one that has to be dropped.
        gate->stopOnCancel = false;
        HeldArea area(QStringLiteral("abc"), true, gate);
        QList<StyleSpans> seen;
        connect(&area, &BaseCodeArea::highlightingApplied, &area, [&] { seen << area.styleSpans(); });
        QTRY_COMPARE(gate->started.load(), 1);
        // The computation for "abc" runs to its end, after the text has changed.
        area.appendPlainText(QStringLiteral("d"));
        gate->open = true;
        QTRY_VERIFY(!seen.isEmpty());
        // Keeps the event loop turning after the first result, so that a stale one would still
        // have time to arrive and be recorded.
        QTest::qWait(700);
        // appendPlainText starts a new paragraph, so the text is "abc", a line break and "d": 5
        // characters.
        const StyleSpans current { { QStringLiteral("mark"), 5 } };
        for (const StyleSpans& spans : std::as_const(seen)) {
            QCOMPARE(spans, current);
        }
        QCOMPARE(area.styleSpans(), current);
    }

    void destroyingTheAreaMidRunEndsTheWorker()
    {
        auto gate = std::make_shared<HeldArea::Gate>();
        gate->open = false;
        auto* area = new HeldArea(QStringLiteral("text"), true, gate);
        // Deleting before the worker has entered the computation would not exercise a run in
        // progress.
        QTRY_COMPARE(gate->started.load(), 1);
        delete area;
        // Read straight after the delete. The gate is still closed, so cancellation is what lets
        // the run end, and the destructor has to wait for that end before it returns.
        QCOMPARE(gate->finished.load(), 1);
        // Nothing arrives for the deleted area.
        QTest::qWait(20);
        QCoreApplication::processEvents();
    }

    void largeTextLoadsOnTheWorker()
    {
        QString big = QStringLiteral("[");
        while (big.size() < BaseCodeArea::kBackgroundLoadChars) {
            big += QStringLiteral("{\"n\":1,\"s\":\"x\"},");
        }
        // The final 0 follows the last comma and keeps the array valid JSON. Text that does not
        // parse is shown unformatted, and the check of the indented beginning would then fail.
        big += QStringLiteral("0]");
        std::unique_ptr<JSONCodeArea> area(CodeAreaUtil::getJsonCodeArea(big, true));
        QVERIFY(area->isLoading());
        // The area was asked for as editable but stays read-only until textLoaded, so no typing
        // can mix with the text being loaded.
        QVERIFY(area->isReadOnly());
        QSignalSpy loaded(area.get(), &BaseCodeArea::textLoaded);
        QSignalSpy applied(area.get(), &BaseCodeArea::highlightingApplied);
        QVERIFY(loaded.wait(30000));
        QVERIFY(!area->isLoading());
        QVERIFY(!area->isReadOnly());
        QVERIFY(area->toPlainText().startsWith(QStringLiteral("[\n  {\n    \"n\": 1,")));
        QVERIFY(!area->document()->isUndoAvailable());
        // characterCount() includes the final paragraph separator, so the last caret position is
        // one less.
        QCOMPARE(area->textCursor().position(), area->document()->characterCount() - 1);
        QVERIFY(applied.wait(30000));
        // In the indented text the bracket, line break, two blanks, brace, line break and four
        // blanks fill 0 to 9, which puts the opening quote of "n" at 10.
        QCOMPARE(area->styleClassAt(10), QStringLiteral("json-property"));
        QTest::keyClicks(area.get(), "1");
        QVERIFY(area->document()->isUndoAvailable());

        // An editor closed while its text loads leaves nothing behind.
        auto* closed = new BaseCodeArea(big, false);
        // Deleted before the event loop has turned once. The wait that follows gives anything
        // still queued for the area the chance to be delivered and do harm.
        delete closed;
        QTest::qWait(20);
        QCoreApplication::processEvents();
    }

    // A long text opens at its start, the caret at its end, whether it loads
    // at once or on the worker, and whether the area shows before or after.
    void aLongTextOpensAtItsStart_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("shownFirst");
        QTest::newRow("loaded at once") << 3000 << false;
        QTest::newRow("loaded on the worker") << 40000 << false;
        QTest::newRow("loaded on the worker, shown meanwhile") << 40000 << true;
    }
    void aLongTextOpensAtItsStart()
    {
        QFETCH(int, lines);
        QFETCH(bool, shownFirst);
        QString text;
        for (int i = 0; i < lines; ++i)
            text += QStringLiteral("line %1 of the record's value\n").arg(i, 5, 10, QLatin1Char('0'));
        // Each line has 33 characters and the ending 7, so the rows come to 99007 and 1320007
        // characters. The row names hold while kBackgroundLoadChars lies between the two.
        text += QStringLiteral("the end");
        QWidget window;
        window.resize(500, 300);
        auto* layout = new QVBoxLayout(&window);
        auto* area = new BaseCodeArea(text, false);
        const bool background = area->isLoading();
        QCOMPARE(background, text.size() >= BaseCodeArea::kBackgroundLoadChars);
        QSignalSpy loaded(area, &BaseCodeArea::textLoaded);
        if (shownFirst) {
            // addWidget makes the window the parent, so the area is destroyed with the window at
            // the end of the test.
            layout->addWidget(area);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
        }
        // An area that loaded at once has finished by now, so waiting for textLoaded would run
        // into the timeout.
        if (background)
            QVERIFY(loaded.wait(60000));
        if (!shownFirst) {
            layout->addWidget(area);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
        }
        QCoreApplication::processEvents();
        QCOMPARE(area->textCursor().position(), area->document()->characterCount() - 1);
        QCOMPARE(area->verticalScrollBar()->value(), 0);
        QCOMPARE(area->cursorForPosition(QPoint(0, 0)).blockNumber(), 0);
        // Shows that the text is taller than the view. Without this, a scroll value of 0 would
        // hold for a short text as well and prove nothing.
        QVERIFY(area->verticalScrollBar()->maximum() > 0);
    }

    void failureIsLoggedAndLeavesTheStyles()
    {
        orvanta::tests::LogCapture log;
        auto gate = std::make_shared<HeldArea::Gate>();
        gate->fail = true;
        HeldArea area(QStringLiteral("abc"), false, gate);
        QTRY_COMPARE(gate->finished.load(), 1);
        // Waited for separately, because the computation counts itself finished before it throws,
        // and the error is logged after that.
        QTRY_COMPARE(log.count("Error computing highlighting"), 1);
        QVERIFY(log.text().find("broken highlighter") != std::string::npos);
        QCOMPARE(area.styleClassAt(0), QString());
        // The one-shot pipeline disarms when it applies a result. A failed run applies none, so it
        // stays armed.
        QVERIFY(area.isInitialHighlightingArmed());
    }

    void plainAreaNeverStyles()
    {
        orvanta::tests::LogCapture log;
        BaseCodeArea area(QStringLiteral("{\"a\": 1}"), true);
        QTest::keyClicks(&area, "2");
        QTest::qWait(600);
        // The 8 given characters and the typed 2 make one unstyled run of 9. The empty log shows
        // that having no highlighter is not treated as a failure.
        QCOMPARE(area.styleSpans(), (StyleSpans { { QString(), 9 } }));
        QVERIFY(area.isInitialHighlightingArmed());
        QCOMPARE(log.text(), std::string());
    }

    void editableMenuFollowsSelectionAndHistory()
    {
        BaseCodeArea area(QStringLiteral("hello"), true);
        area.show();
        auto* menu = qobject_cast<CanEditContextMenu*>(area.getContextMenu());
        QVERIFY(menu != nullptr);
        QStringList texts;
        for (QAction* action : menu->actions()) {
            texts << (action->isSeparator() ? QStringLiteral("|") : action->text());
        }
        QCOMPARE(texts.join(QLatin1Char(',')), QStringLiteral("Undo,Redo,|,Cut,Copy,Paste,Delete,|,Select All"));
        openMenu(menu, &area);
        QVERIFY(!menu->cutItem()->isEnabled());
        QVERIFY(!menu->copyItem()->isEnabled());
        QVERIFY(menu->pasteItem()->isEnabled());
        // Delete is offered even without a selection, unlike Cut and Copy. Triggering it then
        // leaves the text as it is, as the next step shows.
        QVERIFY(menu->deleteItem()->isEnabled());
        QVERIFY(menu->selectAllItem()->isEnabled());
        QVERIFY(!menu->undoItem()->isEnabled());
        QVERIFY(!menu->redoItem()->isEnabled());

        menu->deleteItem()->trigger();
        QCOMPARE(area.toPlainText(), QStringLiteral("hello"));
        QTest::keyClicks(&area, "!");
        // The enabled states are refreshed at the opening, so the menu is opened again after each
        // change before its items are checked.
        openMenu(menu, &area);
        QVERIFY(menu->undoItem()->isEnabled());
        menu->undoItem()->trigger();
        QCOMPARE(area.toPlainText(), QStringLiteral("hello"));
        openMenu(menu, &area);
        QVERIFY(menu->redoItem()->isEnabled());

        menu->selectAllItem()->trigger();
        openMenu(menu, &area);
        QVERIFY(menu->copyItem()->isEnabled());
        QVERIFY(menu->cutItem()->isEnabled());
        // Delete removes the selection captured at the opening.
        QTextCursor cursor(area.document());
        cursor.setPosition(1);
        // Selects "el", from 1 to 3. Moving the caret to the end then clears the selection in the
        // editor, yet Delete still takes out those two characters and leaves "hlo".
        cursor.setPosition(3, QTextCursor::KeepAnchor);
        area.setTextCursor(cursor);
        openMenu(menu, &area);
        area.moveCursor(QTextCursor::End);
        menu->deleteItem()->trigger();
        QCOMPARE(area.toPlainText(), QStringLiteral("hlo"));
    }

    void readOnlyMenuOffersCopyAndSelectAll()
    {
        BaseCodeArea area(QStringLiteral("text"), false);
        area.show();
        auto* menu = qobject_cast<ReadOnlyTextContextMenu*>(area.getContextMenu());
        QVERIFY(menu != nullptr);
        QCOMPARE(menu->actions().size(), 3);
        area.selectAll();
        openMenu(menu, &area);
        QVERIFY(menu->copyItem()->isEnabled());
        // Moving without keeping the anchor drops the selection, which turns Copy off at the next
        // opening.
        area.moveCursor(QTextCursor::Start);
        openMenu(menu, &area);
        QVERIFY(!menu->copyItem()->isEnabled());

        BaseCodeArea empty(QString(), false);
        // Selecting all of an empty text gives an empty selection, so Copy must stay disabled.
        empty.selectAll();
        openMenu(empty.getContextMenu(), &empty);
        QVERIFY(!empty.getContextMenu()->copyItem()->isEnabled());
    }

    void factoryLaysOutAndNamesTheEditors()
    {
        orvanta::tests::LogCapture log;
        std::unique_ptr<JSONCodeArea> json(CodeAreaUtil::getJsonCodeArea(QStringLiteral("{\"a\":[1,2]}"), true));
        QCOMPARE(json->objectName(), QStringLiteral("jsonCodeArea"));
        // The JSON layout indents by two blanks and has no line break at the end, while the XML
        // layout below indents by four and ends with one.
        QCOMPARE(json->toPlainText(), QStringLiteral("{\n  \"a\": [\n    1,\n    2\n  ]\n}"));
        QVERIFY(!json->document()->isUndoAvailable());

        std::unique_ptr<JSONCodeArea> broken(CodeAreaUtil::getJsonCodeArea(QStringLiteral(" { "), false));
        // Text that cannot be parsed is shown exactly as given, blanks included, and costs one log
        // entry. The count of 1 also shows that the valid text before it logged no such message.
        QCOMPARE(broken->toPlainText(), QStringLiteral(" { "));
        QCOMPARE(log.count("Could not parse JSON: Error occurred while formatting JSON"), 1);

        std::unique_ptr<XMLCodeArea> xml(CodeAreaUtil::getXmlCodeArea(QStringLiteral("<a><b>t</b></a>"), false));
        QCOMPARE(xml->objectName(), QStringLiteral("xmlCodeArea"));
        QCOMPARE(xml->toPlainText(), QStringLiteral("<a>\n    <b>t</b>\n</a>\n"));
        std::unique_ptr<XMLCodeArea> badXml(CodeAreaUtil::getXmlCodeArea(QStringLiteral("<a>"), false));
        QCOMPARE(badXml->toPlainText(), QStringLiteral("<a>"));
        QCOMPARE(log.count("Could not parse XML: Error occurred while formatting XML"), 1);
        std::unique_ptr<BaseCodeArea> plain(CodeAreaUtil::getBaseCodeArea(QStringLiteral("x"), false));
        QCOMPARE(plain->objectName(), QStringLiteral("baseCodeArea"));
    }

    void paneShowsOnlyTheNewestEditor()
    {
        QWidget pane;
        QPointer<BaseCodeArea> first = CodeAreaUtil::addJsonCodeAreaInPane(&pane, QStringLiteral("1"), false);
        BaseCodeArea* second = CodeAreaUtil::addXmlCodeAreaInPane(&pane, QStringLiteral("<a/>"), false);
        // Delivers pending deleteLater() requests by hand, as no event loop runs in this test to
        // do it. The QPointer turns null when the first editor is really gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(first.isNull());
        QCOMPARE(pane.layout()->count(), 1);
        QCOMPARE(pane.layout()->itemAt(0)->widget(), second);
    }
};

QTEST_MAIN(CodeAreaTest)
#include "tst_CodeArea.moc"
