/*
 * Tests a bar that searches a code area for typed text, ignoring case, and selects the current hit
 * in that area. Typing starts a pause, and the search runs when it ends; the up and down steps
 * then move through the stored hits and wrap at both ends. Most tests type through typeSearch,
 * which waits for the pause to end, while the table of hits calls performSearch directly. Hits are
 * start offsets in UTF-16 units of the searched text, counted from 0, whereas the label counts
 * from 1.
 */
#include "common/localization/Localization.h"
#include "widgets/controls/CustomTextField.h"
#include "widgets/controls/SearchTextBar.h"
#include "widgets/controls/codearea/BaseCodeArea.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>

using namespace orvanta::widgets::controls;
using codearea::BaseCodeArea;

namespace {

// Types the text and waits for the search that follows the pause.
void typeSearch(SearchTextBar& bar, const QString& text)
{
    // Setting the text starts the same pause as typing does. The wait returns as soon as nothing
    // is pending, so the 10000 milliseconds are an upper limit and not a fixed delay.
    bar.getSearchField()->setText(text);
    QVERIFY(QTest::qWaitFor([&bar] { return !bar.isSearchPending(); }, 10000));
}

// Start and end come back in ascending order whichever way the cursor selected; with nothing
// selected both are the cursor position.
QPair<int, int> selection(const QPlainTextEdit& area)
{
    return { area.textCursor().selectionStart(), area.textCursor().selectionEnd() };
}

} // namespace

class SearchTextBarTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs the test of the same name without "_data" once for each row, so the two names
    // must change together, as must the column names and the QFETCH calls.
    void findsCaseInsensitiveHits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QList<int>>("hits");
        QTest::newRow("upper case in lower text") << "xabcx"
                                                  << "ABC" << QList<int> { 1 };
        // The search goes on behind a hit: after 0 it continues at 2, so offset 1 is not reported.
        QTest::newRow("no overlap") << "aaaa"
                                    << "aa" << QList<int> { 0, 2 };
        // Blanks must not be trimmed from the search text. The pairs of blanks stand at 1 and 4,
        // around the "b" at 3.
        QTest::newRow("blanks are searched") << "a  b  c"
                                             << "  " << QList<int> { 1, 4 };
        QTest::newRow("none") << "hello"
                              << "z" << QList<int> {};
        // Lower-casing U+0130 gives two characters; offsets stay those of the text.
        QTest::newRow("dotted capital I before the hit")
            << QString::fromUtf8("\xC4\xB0stanbul key=Value") << "value" << QList<int> { 13 };
        // Each emoji takes two units, so the blank is at 4 and the first hit at 5. Counting code
        // points would give 3.
        QTest::newRow("surrogate pairs before the hit")
            << QString::fromUtf8("\xF0\x9F\x98\x80\xF0\x9F\x98\x80 Kafka kafka") << "KAFKA" << QList<int> { 5, 11 };
        // The sharp s counts as one unit, which puts the capital letters at 15 and the small ones
        // at 19. Expanding it to "ss" before the search would shift both by one.
        QTest::newRow("non-ASCII letters")
            << QString::fromUtf8("Straße STRASSE ÄÖÜ äöü") << QString::fromUtf8("äöü") << QList<int> { 15, 19 };
    }

    void findsCaseInsensitiveHits()
    {
        QFETCH(QString, text);
        QFETCH(QString, search);
        QFETCH(QList<int>, hits);
        BaseCodeArea area(text, false);
        SearchTextBar bar(&area);
        bar.performSearch(&area, search, bar.getCountLabel());
        QCOMPARE(bar.getHits(), hits);
        if (hits.isEmpty()) {
            QCOMPARE(bar.getCountLabel()->text(), QStringLiteral("0 found"));
            QCOMPARE(bar.getCurrentHit(), -1);
        } else {
            QCOMPARE(bar.getCountLabel()->text(), QStringLiteral("1 of %1 found").arg(hits.size()));
            QCOMPARE(selection(area), qMakePair(hits.first(), hits.first() + int(search.size())));
            // The selected text keeps the case it has in the area, so both sides are folded before
            // they are compared.
            QCOMPARE(area.textCursor().selectedText().toCaseFolded(), search.toCaseFolded());
        }
    }

    void searchesOnceAfterThePause()
    {
        BaseCodeArea area(QStringLiteral("one two one two one"), false);
        SearchTextBar bar(&area);
        // Each key starts the pause again; nothing is searched before it ends.
        for (const char* key : { "o", "n", "e" }) {
            QTest::keyClicks(bar.getSearchField(), key);
            QVERIFY(bar.isSearchPending());
            QCOMPARE(bar.getCountLabel()->text(), QStringLiteral("0 found"));
        }
        // The search text is found at 0, 8 and 16, and the label changes only once the pause after
        // the last key has run out.
        QTRY_COMPARE(bar.getCountLabel()->text(), QStringLiteral("1 of 3 found"));
        QVERIFY(!bar.isSearchPending());
    }

    void stepsWrapAround()
    {
        BaseCodeArea area(QStringLiteral("ab ab ab"), false);
        SearchTextBar bar(&area);
        typeSearch(bar, QStringLiteral("ab"));
        QCOMPARE(bar.getCountLabel()->text(), QStringLiteral("1 of 3 found"));
        // The hits are at 0, 3 and 6. Going up from the first wraps to the last, the down button
        // wraps back, and Return steps down to the one at 3.
        bar.searchUp();
        QCOMPARE(bar.getCountLabel()->text(), QStringLiteral("3 of 3 found"));
        QCOMPARE(selection(area), qMakePair(6, 8));
        bar.getDownButton()->click();
        QCOMPARE(bar.getCountLabel()->text(), QStringLiteral("1 of 3 found"));
        QTest::keyClick(bar.getSearchField(), Qt::Key_Return);
        QCOMPARE(selection(area), qMakePair(3, 5));

        BaseCodeArea single(QStringLiteral("just one"), false);
        bar.setCodeArea(&single);
        typeSearch(bar, QStringLiteral("one"));
        // With a single hit, a step in either direction wraps to that same hit.
        bar.searchDown();
        QCOMPARE(bar.getCountLabel()->text(), QStringLiteral("1 of 1 found"));
        bar.searchUp();
        QCOMPARE(selection(single), qMakePair(5, 8));
    }

    void clearingKeepsTheSelectionAndStopsStepping()
    {
        BaseCodeArea area(QStringLiteral("find me"), false);
        SearchTextBar bar(&area);
        typeSearch(bar, QStringLiteral("me"));
        typeSearch(bar, QString());
        QCOMPARE(bar.getCountLabel()->text(), QStringLiteral("0 found"));
        QCOMPARE(selection(area), qMakePair(5, 7));
        // Clearing the search drops the hits but leaves the old selection, so a step has nowhere
        // to go and must not move it.
        bar.searchDown();
        QCOMPARE(selection(area), qMakePair(5, 7));
    }

    void newCodeAreaIsSearchedAtOnce()
    {
        BaseCodeArea first(QStringLiteral("key"), false);
        BaseCodeArea second(QStringLiteral("key key"), false);
        SearchTextBar bar(&first);
        bar.setCodeArea(&second);
        QCOMPARE(bar.getCountLabel()->text(), QStringLiteral("0 found"));
        typeSearch(bar, QStringLiteral("KEY"));
        QCOMPARE(bar.getCountLabel()->text(), QStringLiteral("1 of 2 found"));
        // The label is checked without waiting: a new area is searched immediately with the text
        // already in the field.
        bar.setCodeArea(&first);
        QCOMPARE(bar.getCountLabel()->text(), QStringLiteral("1 of 1 found"));
        // Without an area the pause still has to end, or typeSearch would time out, and the count
        // is 0.
        bar.setCodeArea(nullptr);
        typeSearch(bar, QStringLiteral("other"));
        QCOMPARE(bar.getCountLabel()->text(), QStringLiteral("0 found"));
    }

    void hitOfAShorterTextStaysWithinIt()
    {
        BaseCodeArea area(QStringLiteral("abc abc"), true);
        SearchTextBar bar(&area);
        typeSearch(bar, QStringLiteral("abc"));
        area.setPlainText(QStringLiteral("ab"));
        bar.searchDown();
        // The stored second hit runs from 4 to 7, but the text now has two characters. Both ends
        // are held to 2, giving an empty selection at the end of the text.
        QCOMPARE(selection(area), qMakePair(2, 2));
    }

    // The count keeps room for a long count in its own smaller font, not in
    // the bar's: a wider room pushes the field aside.
    // A field too narrow for its placeholder shows it whole as its tooltip;
    // one with room for it has none.
    void aCutPlaceholderShowsAsTooltip()
    {
        QWidget window;
        auto* bar = new SearchTextBar(&window);
        CustomTextField* field = bar->getSearchField();
        const QString placeholder = field->placeholderText();
        QCOMPARE(placeholder, QStringLiteral("Search for text..."));
        const int needed = field->fontMetrics().horizontalAdvance(placeholder);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Takes the field's width out of the bar's preferred width and puts back half of what the
        // placeholder needs, so the placeholder cannot fit.
        bar->resize(bar->sizeHint().width() - field->width() + needed / 2, bar->sizeHint().height());
        QTRY_VERIFY(field->width() < needed);
        QCOMPARE(field->toolTip(), placeholder);
        bar->resize(bar->width() + needed + 200, bar->height());
        QTRY_VERIFY(field->width() > needed + 100);
        QCOMPARE(field->toolTip(), QString());
        // A tooltip of its own is kept.
        field->setToolTip(QStringLiteral("own"));
        bar->resize(bar->width() - needed - 200, bar->height());
        QTRY_VERIFY(field->width() < needed);
        QCOMPARE(field->toolTip(), QStringLiteral("own"));
    }

    void countRoomIsMeasuredInTheCountsFont()
    {
        const QString sheet = qApp->styleSheet();
        qApp->setStyleSheet(QStringLiteral("[styleClass~=\"search-text-bar-count-label\"] { font-size: 6pt; }"));
        {
            // The inner block destroys the bar before the application's style sheet is put back.
            SearchTextBar bar;
            bar.show();
            QVERIFY(QTest::qWaitForWindowExposed(&bar));
            auto* count = bar.findChild<QLabel*>();
            QVERIFY(count);
            // Makes sure the sheet took effect; if the label had the bar's font, the width check
            // below could not tell the two fonts apart.
            QCOMPARE(count->font().pointSize(), 6);
            const QString longest = orvanta::common::localization::Localization::lang("%0 of %1 found", 9999, 9999);
            // The room is exactly the width of the text with two four-digit numbers, measured with
            // the label's own font.
            QCOMPARE(count->minimumWidth(), count->fontMetrics().horizontalAdvance(longest));
        }
        qApp->setStyleSheet(sheet);
    }
};

QTEST_MAIN(SearchTextBarTest)
#include "tst_SearchTextBar.moc"
