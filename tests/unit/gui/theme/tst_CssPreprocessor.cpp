/*
 * Pins down how style sheets with variables and colour functions become a palette and a plain Qt
 * style sheet. The value cases wrap one expression in a root block and compare the text it
 * resolves to; the others compose whole sheets and look at the palette, the variables, the
 * generated rules or the error message. The sheets are strings in the tests, so no resource is
 * read.
 */
#include "gui/theme/CssPreprocessor.h"

#include <QtTest/QTest>

using orvanta::gui::theme::CssParseException;
using orvanta::gui::theme::CssPreprocessor;
using orvanta::gui::theme::ParsedSheet;

namespace {

// Parses the sheets in order, then resolves them together. The em cases that give no size rest on
// the default: 9 pt at 96 dpi is 12 px, so 3em is 36px.
CssPreprocessor::Result compose(const QStringList& sheets, double fontPoints = 9)
{
    QList<ParsedSheet> parsed;
    for (const QString& sheet : sheets)
        parsed.append(CssPreprocessor::parse(sheet));
    return CssPreprocessor::compose(parsed, fontPoints);
}

QString value(const QString& expression)
{
    return compose({ QStringLiteral(":root { -x: %1; }").arg(expression) }).values.value("-x");
}

} // namespace

class CssPreprocessorTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void derive_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("expected");
        QTest::newRow("0% is the colour") << "derive(#e07137, 0%)"
                                          << "#e07137";
        QTest::newRow("100% is white") << "derive(#0b2341, 100%)"
                                       << "#ffffff";
        QTest::newRow("-100% is black") << "derive(#0b2341, -100%)"
                                        << "#000000";
        // Half of the way from 128 to 255: 128 + 127 * 0.5 = 191.5, rounded to 192 = 0xc0.
        QTest::newRow("grey halfway up") << "derive(#808080, 50%)"
                                         << "#c0c0c0";
        // A negative percentage goes towards black: 128 * 0.5 = 64 = 0x40.
        QTest::newRow("grey halfway down") << "derive(#808080, -50%)"
                                           << "#404040";
        // the base sheet's window background and its dark counterpart
        QTest::newRow("light window") << "derive(#ebebeb, 26.4%)"
                                      << "#f0f0f0";
        // A tinted colour is not moved channel by channel: 0x14 = 20 would become 82, not 0x3f =
        // 63. The expected value fits a brightness rising from 36 to 36 + 219 * 0.264 = 94 = 0x5e
        // while the saturation shrinks by 26.4%.
        QTest::newRow("dark window") << "derive(#141824, 26.4%)"
                                     << "#3f475e";
        QTest::newRow("past white clamps") << "derive(#123456, 250%)"
                                           << "#ffffff";
    }
    void derive()
    {
        QFETCH(QString, expression);
        QFETCH(QString, expected);
        QCOMPARE(value(expression), expected);
    }

    void ladder_data()
    {
        QTest::addColumn<QString>("background");
        QTest::addColumn<QString>("expected");
        // Begins with a comma because the rows put the background before it. The background's
        // brightness picks the place on the scale: #808080 is at 128 / 255 = 50%, between the two
        // black stops, and #f0f0f0 at 94% is past the last stop and takes its colour.
        const QString stops = QStringLiteral(", #ffffff 45%, #000000 46%, #000000 59%, #404040 60%)");
        QTest::newRow("dark background, light text") << "ladder(#141824" + stops << "#ffffff";
        QTest::newRow("mid background, dark text") << "ladder(#808080" + stops << "#000000";
        QTest::newRow("bright background, mid text") << "ladder(#f0f0f0" + stops << "#404040";
        // 119 / 255 = 46.7% of the way from black to white is 119 again, so this ladder gives a
        // grey back unchanged.
        QTest::newRow("between two stops mixes") << "ladder(#777777, #000000 0%, #ffffff 100%)"
                                                 << "#777777";
    }
    void ladder()
    {
        QFETCH(QString, background);
        QFETCH(QString, expected);
        // The column holds the whole ladder expression, not the background alone.
        QCOMPARE(value(background), expected);
    }

    void colourForms()
    {
        // Alpha is the last pair of digits, 0x22 = 34, unlike QColor's own eight-digit form, which
        // has it first. The output writes alpha from 0 to 255.
        QCOMPARE(value("#00000022"), QStringLiteral("rgba(0, 0, 0, 34)"));
        QCOMPARE(value("#fff"), QStringLiteral("#ffffff"));
        // Here the input's alpha runs from 0 to 1: 0.16 * 255 = 40.8, rounded to 41.
        QCOMPARE(value("rgba(163, 183, 230, 0.16)"), QStringLiteral("rgba(163, 183, 230, 41)"));
        QCOMPARE(value("transparent"), QStringLiteral("transparent"));
        QCOMPARE(compose({ ":root { -x: transparent; }" }).palette.value("-x"), QColor(0, 0, 0, 0));
        // Translucent colours keep their alpha in the palette, also through another variable.
        QCOMPARE(compose({ ":root { -x: #00000022; -y: -x; }" }).palette.value("-y"), QColor(0, 0, 0, 34));
        QCOMPARE(
            compose({ ":root { -z: rgba(163, 183, 230, 0.16); }" }).palette.value("-z"), QColor(163, 183, 230, 41));
        QCOMPARE(value("fade(#808080, 30%)"), QStringLiteral("rgba(128, 128, 128, 77)"));
        // fade scales the alpha already there instead of replacing it: 34 * 0.5 = 17.
        QCOMPARE(value("fade(#00000022, 50%)"), QStringLiteral("rgba(0, 0, 0, 17)"));
        QCOMPARE(value("derive(#00000022, 0%)"), QStringLiteral("rgba(0, 0, 0, 34)"));
        QCOMPARE(value("3em"), QStringLiteral("36px"));
        QCOMPARE(compose({ ":root { -x: 0.5em 1em; }" }, 12).values.value("-x"), QStringLiteral("8px 16px"));
        // The font size comes out in points, 1.5 * 12 = 18, the padding in pixels, 12 pt = 16 px.
        // The comparison also fixes the layout of the output, down to the final newline.
        QCOMPARE(compose({ "QLabel { font-size: 1.5em; padding: 1em; }" }, 12).styleSheet,
            QStringLiteral("QLabel {\n    font-size: 18pt;\n    padding: 16px;\n}\n"));
        QCOMPARE(value("1px solid #123456"), QStringLiteral("1px solid #123456"));
    }

    void lastDefinitionWins()
    {
        // Variables are resolved after the sheets are merged, not while each is read. The second
        // sheet redefines -tw-base, so even the first sheet's QToolBar rule gets #141824 through
        // -tw-toolbar.
        const auto result = compose({
            ":root { -tw-base: #ebebeb; -tw-toolbar: derive(-tw-base, 0%); -tw-accent: #e07137; }\n"
            "QToolBar { background: -tw-toolbar; border: 1px solid -tw-accent; }",
            ":root { -tw-base: #141824; }\nQToolBar { color: -tw-base; }",
        });
        // a variable defined through another follows the later sheet's value of that other
        QCOMPARE(result.palette.value("-tw-toolbar"), QColor("#141824"));
        QCOMPARE(result.palette.value("-tw-accent"), QColor("#e07137"));
        QVERIFY(result.styleSheet.contains("background: #141824;"));
        QVERIFY(result.styleSheet.contains("border: 1px solid #e07137;"));
        // the later sheet's rules come after the base rules
        QVERIFY(result.styleSheet.indexOf("color: #141824;") > result.styleSheet.indexOf("background: #141824;"));
    }

    void undefinedVariablesTakeNoEffect()
    {
        // -a leads to an unknown name and -b to itself. Neither is an error: the declarations that
        // use them are dropped and the rest of the rule stays.
        const auto result = compose({ ":root { -a: -nowhere; -b: -b; -c: #010203; }\n"
                                      "QLabel { color: -nowhere; background: -c; border: 1px solid -b; }" });
        QVERIFY(!result.values.contains("-a"));
        QVERIFY(!result.values.contains("-b")); // a cycle defines nothing
        QVERIFY(!result.styleSheet.contains("color"));
        QVERIFY(!result.styleSheet.contains("border"));
        QVERIFY(result.styleSheet.contains("background: #010203;"));
    }

    void brokenInput_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("message");
        // An unclosed brace is reported at the line that opens it, not at the end of the text.
        QTest::newRow("open brace") << "QLabel { color: red;\n"
                                    << "line 1: '{' without '}'";
        QTest::newRow("stray close") << "QLabel { color: red; }\n}"
                                     << "line 2: '}' without '{'";
        QTest::newRow("no colon") << ":root {\n  -a #fff;\n}"
                                  << "line 2: declaration without ':'";
        // Line counting must go on through a comment of two lines, an earlier rule and a blank
        // line: "margin 2px" stands on the eighth.
        QTest::newRow("no colon after other rules and declarations")
            << "QLabel {\n  color: red;\n  /* a\n  b */ padding: 1px;\n}\nQPushButton { color: blue;\n\n  margin "
               "2px;\n}"
            << "line 8: declaration without ':'";
        QTest::newRow("no value") << "QLabel { color: ; }"
                                  << "has no value";
        QTest::newRow("nested") << "QLabel { QPushButton { color: red; } }"
                                << "nested '{'";
        QTest::newRow("property in root") << ":root {\n color: red; }"
                                          << "line 2: 'color' in the root block is no variable";
        QTest::newRow("bad colour") << ":root { -a: derive(#12, 10%); }"
                                    << "'#12' is no colour";
        QTest::newRow("bad percentage") << ":root { -a: derive(#123456, 10); }"
                                        << "expected a percentage";
        QTest::newRow("comment") << "/* open\nQLabel { color: red; }"
                                 << "line 1: unterminated comment";
        QTest::newRow("text at the end") << "QLabel { color: red; }\nQPushButton"
                                         << "line 2: text after the last rule";
    }
    void brokenInput()
    {
        QFETCH(QString, sheet);
        QFETCH(QString, message);
        // compose covers parsing and resolving, so an error from either step counts. An exception
        // of another type is not caught here.
        try {
            compose({ sheet });
            QFAIL("broken input must fail");
        } catch (const CssParseException& e) {
            QVERIFY2(QString::fromUtf8(e.what()).contains(message), e.what());
        }
    }

    void commentsAndStringsSurvive()
    {
        // Braces inside a comment open no block, and a semicolon inside quotes ends no
        // declaration. The comment itself is absent from the output.
        const auto result = compose({ "/* a { b } */ QLabel { font-family: \"a;b\"; color: #ff0000; }" });
        QCOMPARE(result.styleSheet, QStringLiteral("QLabel {\n    font-family: \"a;b\";\n    color: #ff0000;\n}\n"));
    }
};

QTEST_MAIN(CssPreprocessorTest)
#include "tst_CssPreprocessor.moc"
