/*
 * Checks word-wise caret movement, deletion and case changes on plain text, each with a data table
 * and a test that runs it. All three operations take a text and a caret index and treat the
 * stretch from the caret to the next word boundary as their target. Deletion and case change
 * return the new text together with the new caret, so both are compared.
 */
#include "logic/strings/StringManipulator.h"

#include <QtTest/QTest>

using orvanta::logic::strings::ResultingStringState;
using orvanta::logic::strings::StringManipulator;
using Direction = StringManipulator::Direction;
using LetterCase = StringManipulator::LetterCase;

// Test data columns travel through QVariant, so the two enums have to be known to the meta-type
// system. The macro belongs at global scope, after the aliases it names.
Q_DECLARE_METATYPE(Direction)
Q_DECLARE_METATYPE(LetterCase)

class tst_StringManipulator : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void boundaries_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<Direction>("direction");
        QTest::addColumn<int>("expected");

        QTest::newRow("empty next") << "" << 0 << Direction::NEXT << 0;
        QTest::newRow("empty previous") << "" << 0 << Direction::PREVIOUS << 0;
        QTest::newRow("next from start") << "hello world" << 0 << Direction::NEXT << 5;
        // The caret stands before the space at index 5. Whitespace is passed first and then the
        // whole word, which ends at 11.
        QTest::newRow("next skips the space") << "hello world" << 5 << Direction::NEXT << 11;
        QTest::newRow("next at the end") << "hello world" << 11 << Direction::NEXT << 11;
        QTest::newRow("previous from end") << "hello world" << 11 << Direction::PREVIOUS << 6;
        // Going backward works the same way: from 6 the space is passed, then "hello", down to 0.
        QTest::newRow("previous skips the space") << "hello world" << 6 << Direction::PREVIOUS << 0;
        QTest::newRow("previous at the start") << "hello world" << 0 << Direction::PREVIOUS << 0;
        QTest::newRow("line break is whitespace") << "ab\ncd" << 2 << Direction::NEXT << 5;
    }

    void boundaries()
    {
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(Direction, direction);
        QFETCH(int, expected);
        QCOMPARE(StringManipulator::getNextWordBoundary(caret, text, direction), expected);
    }

    void deletions_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<Direction>("direction");
        QTest::addColumn<QString>("expectedText");
        QTest::addColumn<int>("expectedCaret");

        QTest::newRow("empty") << "" << 0 << Direction::NEXT << "" << 0;
        // The space is deleted along with the word, since the boundary lies at 11. Deleting
        // forward leaves the caret where it was.
        QTest::newRow("kill next word") << "hello world" << 5 << Direction::NEXT << "hello" << 5;
        QTest::newRow("kill rest of word") << "hello world" << 8 << Direction::NEXT << "hello wo" << 8;
        QTest::newRow("kill at end") << "hello world" << 11 << Direction::NEXT << "hello world" << 11;
        // Deleting backward moves the caret to the boundary, here from 11 to 6, because the text
        // before it has become shorter.
        QTest::newRow("kill word backward") << "hello world" << 11 << Direction::PREVIOUS << "hello " << 6;
        QTest::newRow("kill backward over space") << "hello world" << 6 << Direction::PREVIOUS << "world" << 0;
        QTest::newRow("kill backward at start") << "hello world" << 0 << Direction::PREVIOUS << "hello world" << 0;
        QTest::newRow("tab is whitespace") << "a\tb" << 1 << Direction::NEXT << "a" << 1;
    }

    void deletions()
    {
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(Direction, direction);
        QFETCH(QString, expectedText);
        QFETCH(int, expectedCaret);
        const ResultingStringState result = StringManipulator::deleteUntilWordBoundary(caret, text, direction);
        QCOMPARE(result.text, expectedText);
        QCOMPARE(result.caretPosition, expectedCaret);
    }

    void wordCase_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<LetterCase>("letterCase");
        QTest::addColumn<QString>("expectedText");
        QTest::addColumn<int>("expectedCaret");

        QTest::newRow("empty") << "" << 0 << LetterCase::UPPER << "" << 0;
        QTest::newRow("upper first word") << "hello world" << 0 << LetterCase::UPPER << "HELLO world" << 5;
        QTest::newRow("upper skips the space") << "hello world" << 5 << LetterCase::UPPER << "hello WORLD" << 11;
        // Only the text after the caret is treated, so "llo" becomes "Llo" while "he" stays as it
        // is. The caret ends behind the word at 5.
        QTest::newRow("capitalize inside a word")
            << "hello world" << 2 << LetterCase::CAPITALIZED << "heLlo world" << 5;
        // The hyphen starts a new capital but does not end the word, so the caret moves on to 7.
        QTest::newRow("capitalize across a hyphen")
            << "foo-bar baz" << 0 << LetterCase::CAPITALIZED << "Foo-Bar baz" << 7;
        // Nothing follows the caret, so the text is unchanged even though the word before it is in
        // upper case.
        QTest::newRow("lower at the end") << "HELLO" << 5 << LetterCase::LOWER << "HELLO" << 5;
        // The two spaces at 1 and 2 are passed and kept, "b" at 3 is changed, and the caret stops
        // at 4, before the line breaks.
        QTest::newRow("keeps other whitespace") << "a  b\n\nc" << 1 << LetterCase::UPPER << "a  B\n\nc" << 4;
    }

    void wordCase()
    {
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(LetterCase, letterCase);
        QFETCH(QString, expectedText);
        QFETCH(int, expectedCaret);
        const ResultingStringState result = StringManipulator::setWordCase(text, caret, letterCase);
        QCOMPARE(result.text, expectedText);
        QCOMPARE(result.caretPosition, expectedCaret);
    }
};

QTEST_APPLESS_MAIN(tst_StringManipulator)
#include "tst_StringManipulator.moc"
