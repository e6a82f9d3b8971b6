/*
 * Checks the JSON and XML highlighters as plain functions from text to style runs, with no editor
 * or event loop involved. Expected runs are written in a compact notation, and both sides are
 * compared as strings in it, so a mismatch prints readably. The XML scanner is held to two
 * measures: runs written by hand, and a reference built from the regular expressions, which also
 * judges it on random texts. A last test feeds it long malformed input and checks that its runs
 * cover the whole text.
 */
#include "widgets/controls/codearea/JSONCodeArea.h"
#include "widgets/controls/codearea/XMLCodeArea.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QRandomGenerator>
#include <QtCore/QRegularExpression>
#include <QtTest/QTest>

using namespace orvanta::widgets::controls::codearea;

namespace {

// Runs written compactly: "json-property:3" or ":1" for an unstyled run.
StyleSpans runs(const QStringList& parts)
{
    StyleSpans spans;
    for (const QString& part : parts) {
        // Splits at the last colon. An empty left part is the empty class, so ":1" becomes an
        // unstyled run of length 1.
        const qsizetype colon = part.lastIndexOf(QLatin1Char(':'));
        spans.append({ part.left(colon), part.mid(colon + 1).toInt() });
    }
    return spans;
}

// The inverse of runs(), joined by blanks. Runs of length 0 and neighbours of the same class stay
// visible, so the comparison covers how the text is cut up and not just its colours.
QString describe(const StyleSpans& spans)
{
    QStringList parts;
    for (const StyleSpan& span : spans) {
        parts << span.styleClass + QLatin1Char(':') + QString::number(span.length);
    }
    return parts.join(QLatin1Char(' '));
}

// The tag and attribute passes written with the regular expressions
// themselves (PCRE2), as the reference the scanner must agree with.
StyleSpans referenceXml(const QString& text)
{
    // Static, so the patterns are compiled once and reused over the thousands of random texts.
    static const QRegularExpression tag(XMLCodeArea::XML_TAG_PATTERN);
    static const QRegularExpression attribute(XMLCodeArea::XML_ATTRIBUTE_PATTERN);
    StyleSpans spans;
    qsizetype lastEnd = 0;
    auto matches = tag.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch m = matches.next();
        // The gap before a match is added even when it is empty, which is where the leading ":0"
        // in many expected rows comes from.
        spans.append({ QString(), int(m.capturedStart() - lastEnd) });
        // A named group that took no part in the match reports -1, so a start of 0 or more means
        // the comment branch matched.
        if (m.capturedStart(QStringLiteral("COMMENT")) >= 0) {
            spans.append({ QStringLiteral("comment"), int(m.capturedLength()) });
        } else {
            // For <a href="x"> groups 2 to 5 hold the bracket, the name, the attribute section and
            // the closing bracket. Most lengths are differences between group ends, so the runs
            // adjoin and lose no character.
            spans.append({ QStringLiteral("tagmark"), int(m.capturedEnd(2) - m.capturedStart(2)) });
            spans.append({ QStringLiteral("anytag"), int(m.capturedEnd(3) - m.capturedEnd(2)) });
            const QString section = m.captured(4);
            if (!section.isEmpty()) {
                // The attribute pass runs on the captured section alone, so its offsets count from
                // the start of that section and begin again at 0 for each tag.
                qsizetype sectionEnd = 0;
                auto attributes = attribute.globalMatch(section);
                while (attributes.hasNext()) {
                    const QRegularExpressionMatch a = attributes.next();
                    spans.append({ QString(), int(a.capturedStart() - sectionEnd) });
                    spans.append({ QStringLiteral("attribute"), int(a.capturedLength(1)) });
                    spans.append({ QStringLiteral("tagmark"), int(a.capturedEnd(2) - a.capturedEnd(1)) });
                    spans.append({ QStringLiteral("avalue"), int(a.capturedEnd(3) - a.capturedEnd(2)) });
                    sectionEnd = a.capturedEnd();
                }
                // Unlike the gaps, a rest of length 0 is left out here. In <br/> the slash is such
                // a rest and gives ":1", while <a href="x"> has none and adds no run.
                if (section.size() > sectionEnd) {
                    spans.append({ QString(), int(section.size() - sectionEnd) });
                }
            }
            spans.append({ QStringLiteral("tagmark"), int(m.capturedEnd(5) - m.capturedEnd(4)) });
        }
        lastEnd = m.capturedEnd();
    }
    // Added even when empty, so a text without any match is one unstyled run over its full length.
    spans.append({ QString(), int(text.size() - lastEnd) });
    return spans;
}

} // namespace

class HighlightingTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void json_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        // The runs end with the last styled token: here they add up to 17 of 18 characters, and
        // the closing brace belongs to none.
        QTest::newRow("object of a number and a string")
            << "{\"a\": 1, \"b\": \"x\"}"
            << QStringList { ":1", "json-property:3", ":2", "json-number:1", ":2", "json-property:3", ":2",
                   "json-string:3" };
        QTest::newRow("literals and punctuation stay unstyled")
            << "[true, false, null, {}, []]" << QStringList { ":27" };
        QTest::newRow("empty") << "" << QStringList { ":0" };
        // With no styled token at all, the result is a single unstyled run over the whole text,
        // not an empty list.
        QTest::newRow("not JSON from the start") << "hello" << QStringList { ":5" };
        // Tokens ahead of the fault keep their styles and nothing after it gets any, so the later
        // "b" and 2 are absent although they look well formed.
        QTest::newRow("malformed after a token")
            << "{\"a\": 1, oops \"b\": 2}" << QStringList { ":1", "json-property:3", ":2", "json-number:1" };
        QTest::newRow("unterminated string") << "{\"a\": \"bc" << QStringList { ":1", "json-property:3" };
        QTest::newRow("numbers of every form") << "[-0, 1.5e+3, 2E-2, 10]"
                                               << QStringList { ":1", "json-number:2", ":2", "json-number:6", ":2",
                                                      "json-number:4", ":2", "json-number:2" };
        QTest::newRow("leading zero is malformed") << "[1, 012]" << QStringList { ":1", "json-number:1" };
        QTest::newRow("escapes counted as written") << "[\"a\\\"b\\u00e9\"]" << QStringList { ":1", "json-string:12" };
        // Lengths are in UTF-16 units, so the one visible character takes 2 and the quotes make it
        // 4.
        QTest::newRow("surrogate pair in a string") << QString::fromUtf8("[\"\xF0\x9F\x98\x80\", 1]")
                                                    << QStringList { ":1", "json-string:4", ":2", "json-number:1" };
        QTest::newRow("several root values")
            << "1 \"x\" 2" << QStringList { "json-number:1", ":1", "json-string:3", ":1", "json-number:1" };
        // The bracket directly behind the root number spoils the number itself, so not even the 1
        // is styled.
        QTest::newRow("root number needs a space after it") << "1[2]" << QStringList { ":4" };
        QTest::newRow("trailing comma") << "{\"a\": 1,}"
                                        << QStringList { ":1", "json-property:3", ":2", "json-number:1" };
        // A raw tab is not allowed inside a JSON string. The fault sits in the first token, so all
        // 10 characters stay unstyled.
        QTest::newRow("control character in a string") << QStringLiteral("[\"a\tb\", 1]") << QStringList { ":10" };
        QTest::newRow("unquoted name") << "{a: 1}" << QStringList { ":6" };
        QTest::newRow("word after a literal") << "[\"s\", truex]" << QStringList { ":1", "json-string:3" };
    }

    void json()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        const std::optional<StyleSpans> spans = JSONCodeArea::computeHighlighting(text);
        QVERIFY(spans.has_value());
        QCOMPARE(describe(*spans), describe(runs(expected)));
    }

    void jsonMatchTextForm()
    {
        const JSONCodeArea::Match match { QStringLiteral("json-string"), 3, 7 };
        QCOMPARE(match.toString(), QStringLiteral("Match{kind='json-string', start=3, end=7}"));
        // The order goes by start: 1 comes before 2 although the first match ends later, at 9
        // against 3.
        QVERIFY((JSONCodeArea::Match { {}, 1, 9 } < JSONCodeArea::Match { {}, 2, 3 }));
        QCOMPARE(JSONCodeArea::jsonTokenToClassName(std::nullopt), QString());
        QCOMPARE(JSONCodeArea::jsonTokenToClassName(JsonTokenizer::Kind::Null), QString());
    }

    void xml_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("element with an attribute")
            << "<a href=\"x\">t</a>"
            << QStringList { ":0", "tagmark:1", "anytag:1", ":1", "attribute:4", "tagmark:1", "avalue:3", "tagmark:1",
                   ":1", "tagmark:2", "anytag:1", "tagmark:1", ":0" };
        QTest::newRow("self-closing: the slash stays in the attributes")
            << "<br/>" << QStringList { ":0", "tagmark:1", "anytag:2", ":1", "tagmark:1", ":0" };
        QTest::newRow("spaces after the bracket belong to it")
            << "<  b>" << QStringList { ":0", "tagmark:3", "anytag:1", "tagmark:1", ":0" };
        QTest::newRow("comment over lines") << "x<!-- a\nb -->y" << QStringList { ":1", "comment:12", ":1" };
        // A comment needs at least one character between its opener and closer, so the first
        // closer here does not count and the match runs on to the second, 11 characters in.
        QTest::newRow("empty comment reaches the next closer")
            << "<!---->a-->b" << QStringList { ":0", "comment:11", ":1" };
        QTest::newRow("empty comment without a later closer") << "<!---->" << QStringList { ":7" };
        QTest::newRow("declaration stays unstyled") << "<?xml version=\"1.0\"?>" << QStringList { ":21" };
        QTest::newRow("single-quoted value not recognised")
            << "<a b='c'>" << QStringList { ":0", "tagmark:1", "anytag:1", ":6", "tagmark:1", ":0" };
        QTest::newRow("empty value not recognised")
            << "<a b=\"\">" << QStringList { ":0", "tagmark:1", "anytag:1", ":5", "tagmark:1", ":0" };
        // The tag is cut at the first closing bracket, inside the quotes. The five characters
        // before it are no complete attribute, and the three behind it are plain text.
        QTest::newRow("greater-than inside a value ends the tag")
            << "<a b=\"1>2\">" << QStringList { ":0", "tagmark:1", "anytag:1", ":5", "tagmark:1", ":3" };
        QTest::newRow("unterminated comment") << "<!-- open" << QStringList { ":9" };
        QTest::newRow("tags in CDATA are styled")
            << "<![CDATA[<b>]]>" << QStringList { ":9", "tagmark:1", "anytag:1", "tagmark:1", ":3" };
    }

    void xml()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        const std::optional<StyleSpans> spans = XMLCodeArea::computeHighlighting(text);
        QVERIFY(spans.has_value());
        QCOMPARE(describe(*spans), describe(runs(expected)));
        // The second comparison ties the reference to the same rows, so a mistake in
        // referenceXml() shows up here and not just as a puzzling random failure.
        QCOMPARE(describe(*spans), describe(referenceXml(text)));
    }

    // Random texts over the characters the patterns care about: the scanner
    // and the regular expressions give the same runs.
    void xmlScannerAgreesWithThePatterns()
    {
        // Brackets, dashes and double quotes appear twice and are drawn twice as often as the
        // rest. The three characters added at the end lie outside ASCII, where classes for blanks
        // and letters can differ between a scanner and a pattern.
        const QString alphabet
            = QStringLiteral("<<>>/!--= \"\"ab_9\n\t") + QChar(0x00A0) + QChar(0x2028) + QChar(0x00E9);
        // The fixed seed gives the same texts on each run, so a failure can be repeated.
        QRandomGenerator random(20261219);
        for (int round = 0; round < 20000; ++round) {
            // The upper bound is exclusive, so lengths run from 1 to 39.
            const int length = int(random.bounded(1, 40));
            QString text;
            for (int i = 0; i < length; ++i) {
                text += alphabet.at(random.bounded(int(alphabet.size())));
            }
            const QString scanned = describe(*XMLCodeArea::computeHighlighting(text));
            const QString reference = describe(referenceXml(text));
            if (scanned != reference) {
                QFAIL(qPrintable(QStringLiteral("text %1: scanner %2, patterns %3")
                                     .arg(QString::fromLatin1(QJsonDocument::fromVariant(QVariant(text)).toJson()),
                                         scanned, reference)));
            }
        }
    }

    // Unterminated comment openers and tag starts, the input on which the
    // comment pattern backtracks: the scan covers it and ends.
    void xmlScannerEndsOnHostileText()
    {
        const QString hostile = QStringLiteral("<!--<a ").repeated(200000);
        const std::optional<StyleSpans> spans = XMLCodeArea::computeHighlighting(hostile);
        QVERIFY(spans.has_value());
        int total = 0;
        for (const StyleSpan& span : *spans) {
            total += span.length;
        }
        // The runs must add up to all 1400000 characters, which would not hold if the scan gave up
        // early.
        QCOMPARE(total, int(hostile.size()));
    }
};

// A core application is enough, as static functions are called and no widget is created.
QTEST_GUILESS_MAIN(HighlightingTest)
#include "tst_Highlighting.moc"
