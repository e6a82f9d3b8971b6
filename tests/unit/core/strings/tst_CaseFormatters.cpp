/*
 * Checks the case formatters, mostly through one table of key, input and expected text, and tests
 * the word and brace handling beneath them separately. Each table row names a formatter by its
 * key; the test picks the matching object and runs it through the common Formatter interface. Text
 * inside braces must keep its case, and whitespace between words is reduced to single spaces.
 */
#include "logic/formatter/casechanger/CapitalizeFormatter.h"
#include "logic/formatter/casechanger/LowerCaseFormatter.h"
#include "logic/formatter/casechanger/TitleParser.h"
#include "logic/formatter/casechanger/UpperCaseFormatter.h"
#include "logic/formatter/casechanger/Word.h"

#include <QtTest/QTest>
#include <stdexcept>

using namespace orvanta::logic::formatter::casechanger;

class tst_CaseFormatters : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void formats_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");

        // The three formatters share these rows: empty input stays empty, and input made only of
        // whitespace contains no words, so it also gives an empty string.
        for (const char* key : { "capitalize", "lower_case", "upper_case" }) {
            QTest::addRow("%s empty", key) << key << ""
                                           << "";
            QTest::addRow("%s only whitespace", key) << key << " \t\n "
                                                     << "";
        }
        QTest::newRow("upper normalises whitespace") << "upper_case"
                                                     << "a  b\tc"
                                                     << "A B C";
        QTest::newRow("capitalize two words") << "capitalize"
                                              << "hello WORLD"
                                              << "Hello World";
        // A hyphen, a tilde and an em dash start a new capital within a word, whereas an
        // apostrophe, an underscore and a slash do not.
        QTest::newRow("capitalize after hyphen") << "capitalize"
                                                 << "jean-luc"
                                                 << "Jean-Luc";
        QTest::newRow("capitalize lowers the rest") << "capitalize"
                                                    << "mcDonald"
                                                    << "Mcdonald";
        QTest::newRow("capitalize after tilde") << "capitalize"
                                                << "a~b"
                                                << "A~B";
        QTest::newRow("apostrophe starts no capital") << "capitalize"
                                                      << "o'NEIL"
                                                      << "O'neil";
        QTest::newRow("em dash starts a capital")
            << "capitalize" << QString::fromUtf8("war\u2014peace") << QString::fromUtf8("War\u2014Peace");
        QTest::newRow("underscore and slash do not") << "capitalize"
                                                     << "a_b/c"
                                                     << "A_b/c";
        QTest::newRow("braces protect") << "capitalize"
                                        << "{BaSIC} stuff"
                                        << "{BaSIC} Stuff";
        QTest::newRow("braces protect in lower") << "lower_case"
                                                 << "ABC {DEF} GHI"
                                                 << "abc {DEF} ghi";
        // The brace opened in the first word still protects the second, so the brace level has to
        // be worked out over the whole text and not word by word.
        QTest::newRow("brace group spans words") << "capitalize"
                                                 << "{new york} city"
                                                 << "{new york} City";
        QTest::newRow("unmatched closing brace") << "upper_case"
                                                 << "}abc"
                                                 << "}ABC";
        // Full Unicode upper-casing would turn this letter into "SS". The result must keep one
        // character for one, in line with Word, which demands as many protection flags as
        // characters.
        QTest::newRow("sharp s keeps one character")
            << "upper_case" << QString::fromUtf8("stra\u00dfe") << QString::fromUtf8("STRA\u00dfE");
        // If the no-break space counted as a separator, it would be replaced by a plain space like
        // the tab above.
        QTest::newRow("no-break space is a word character")
            << "upper_case" << QString::fromUtf8("a\u00a0b") << QString::fromUtf8("A\u00a0B");
    }

    void formats()
    {
        QFETCH(QString, key);
        QFETCH(QString, input);
        QFETCH(QString, expected);
        const CapitalizeFormatter capitalize;
        const LowerCaseFormatter lower;
        const UpperCaseFormatter upper;
        // Any key that matches neither of the first two falls through to the upper-case formatter,
        // so the key comparison below also catches a mistyped key in the table. The casts give the
        // branches a common type.
        const Formatter* formatter = key == capitalize.getKey() ? static_cast<const Formatter*>(&capitalize)
            : key == lower.getKey()                             ? static_cast<const Formatter*>(&lower)
                                                                : static_cast<const Formatter*>(&upper);
        QCOMPARE(formatter->getKey(), key);
        QCOMPARE(formatter->format(input), expected);
    }

    void equalityFollowsTheKey()
    {
        const CapitalizeFormatter a;
        const CapitalizeFormatter b;
        const LowerCaseFormatter lower;
        // Two separate objects of the same formatter are equal and must therefore hash alike.
        QVERIFY(a == b);
        QCOMPARE(a.hashCode(), b.hashCode());
        QVERIFY(!(a == lower));
    }

    void wordsOfDifferentLengthsAreRefused()
    {
        try {
            // Two characters meet one flag, so the constructor has to throw. If it does not, QFAIL
            // ends the test.
            Word word({ u'a', u'b' }, { false });
            QFAIL("no error");
        } catch (const std::invalid_argument& error) {
            QCOMPARE(QString::fromUtf8(error.what()),
                QStringLiteral("the chars and the protectedChars array must be of same length"));
        }
    }

    void protectedCharsFollowTheBraceLevel()
    {
        // "}" drops the level below zero; later characters stay unprotected
        // until enough "{" raise it above zero again.
        const QList<bool> expected { false, false, false, false, false, true, false };
        // The level runs -1, -1, 0, 0, 1, 1, 0 over the seven characters. Only "c" lies inside a
        // positive level; the brace that raises the level to 1 and the one that lowers it again
        // are not marked as protected.
        QCOMPARE(TitleParser::determineProtectedChars(QStringLiteral("}a{b{c}")), expected);
    }
};

QTEST_APPLESS_MAIN(tst_CaseFormatters)
#include "tst_CaseFormatters.moc"
