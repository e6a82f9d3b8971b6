/*
 * Checks how decimal text is split into sign, digits and scale, how its canonical form is written,
 * and how doubles become text. Qt Test runs the slot ending in _data first and then the slot of
 * the same name once per row. Accepted text goes through both splitDecimal and
 * JsonNode::canonicalDecimal, so a row ties the parts to the canonical form, while refused text
 * must make splitDecimal throw.
 */
#include "pt/util/DecimalText.h"
#include "pt/util/JsonNode.h"

#include <QtTest/QTest>
#include <limits>
#include <stdexcept>

using orvanta::pt::util::JsonNode;
using orvanta::pt::util::splitDecimal;

class DecimalTextTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("negative");
        QTest::addColumn<QString>("digits");
        QTest::addColumn<qlonglong>("scale");
        QTest::addColumn<QString>("canonical");
        QTest::newRow("integer") << "42" << false << "42" << 0LL << "42";
        QTest::newRow("fraction") << "-12.50" << true << "1250" << 2LL << "-12.50";
        // Leading zeros are dropped but a zero after the point counts: +007.0 gives digits 70 at
        // scale 1, that is 70 / 10.
        QTest::newRow("leading zeros") << "+007.0" << false << "70" << 1LL << "7.0";
        // The scale is the number of fraction digits minus the exponent: 1 - 3 = -2, and 15 * 10^2
        // is 1500.
        QTest::newRow("exponent") << "1.5e3" << false << "15" << -2LL << "1.5E+3";
        QTest::newRow("negative exponent") << "25E-9" << false << "25" << 9LL << "2.5E-8";
        QTest::newRow("small") << "0.000001" << false << "1" << 6LL << "0.000001";
        // A decimal zero loses its sign but keeps its scale of 2.
        QTest::newRow("negative zero") << "-0.00" << false << "0" << 2LL << "0.00";
        QTest::newRow("point first") << ".5" << false << "5" << 1LL << "0.5";
    }

    void parts()
    {
        QFETCH(QString, text);
        const auto parts = splitDecimal(text.toStdString());
        QTEST(parts.negative, "negative");
        QTEST(QString::fromStdString(parts.digits), "digits");
        // QTEST reads the column by the type of the actual value, so the cast must match the
        // qlonglong column.
        QTEST(qlonglong(parts.scale), "scale");
        QTEST(QString::fromStdString(JsonNode::canonicalDecimal(text.toStdString())), "canonical");
    }

    void refused_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("sign only") << "-";
        QTest::newRow("two points") << "1.2.3";
        QTest::newRow("letter") << "12a";
        QTest::newRow("empty exponent") << "1e";
        QTest::newRow("bad exponent") << "1e+x";
        // The exponent does not fit in 64 bits, and this must still surface as
        // std::invalid_argument; std::out_of_range would not match.
        QTest::newRow("huge exponent") << "1e99999999999999999999";
    }

    void refused()
    {
        QFETCH(QString, text);
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, splitDecimal(text.toStdString()));
    }

    // Doubles as Java's Double.toString writes them, with the shortest digits that read back.
    void doubles_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("integral") << 5.0 << "5.0";
        QTest::newRow("fraction") << 3.25 << "3.25";
        QTest::newRow("negative") << -2.5 << "-2.5";
        QTest::newRow("shortest digits") << 0.1 << "0.1";
        QTest::newRow("many digits") << 123.456 << "123.456";
        QTest::newRow("trailing zeros") << 1000000.0 << "1000000.0";
        QTest::newRow("just below 1e7") << 9999999.0 << "9999999.0";
        // Plain notation holds from 1e-3 up to but not including 1e7, so this is the first large
        // value with an exponent.
        QTest::newRow("1e7 turns scientific") << 1e7 << "1.0E7";
        QTest::newRow("large") << 1.5e10 << "1.5E10";
        QTest::newRow("lower bound") << 0.001 << "0.001";
        QTest::newRow("below 1e-3") << 0.00099 << "9.9E-4";
        QTest::newRow("small negative") << -1.25e-5 << "-1.25E-5";
        QTest::newRow("largest") << 1.7976931348623157e308 << "1.7976931348623157E308";
        QTest::newRow("zero") << 0.0 << "0.0";
        // Unlike the decimal text above, a double zero keeps its sign.
        QTest::newRow("negative zero") << -0.0 << "-0.0";
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << "NaN";
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << "Infinity";
        QTest::newRow("negative infinity") << -std::numeric_limits<double>::infinity() << "-Infinity";
    }

    void doubles()
    {
        QFETCH(double, value);
        QTEST(QString::fromStdString(JsonNode::doubleText(value)), "text");
        // The string starts with a character, so a method that replaced the text instead of
        // appending would fail the comparison after substr(1).
        std::string appended = "x";
        JsonNode::appendDoubleText(appended, value);
        QTEST(QString::fromStdString(appended.substr(1)), "text");
    }
};

QTEST_GUILESS_MAIN(DecimalTextTest)
#include "tst_DecimalText.moc"
