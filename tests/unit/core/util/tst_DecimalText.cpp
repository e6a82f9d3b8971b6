#include "pt/util/DecimalText.h"
#include "pt/util/JsonNode.h"

#include <QtTest/QTest>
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
        QTest::newRow("leading zeros") << "+007.0" << false << "70" << 1LL << "7.0";
        QTest::newRow("exponent") << "1.5e3" << false << "15" << -2LL << "1.5E+3";
        QTest::newRow("negative exponent") << "25E-9" << false << "25" << 9LL << "2.5E-8";
        QTest::newRow("small") << "0.000001" << false << "1" << 6LL << "0.000001";
        QTest::newRow("negative zero") << "-0.00" << false << "0" << 2LL << "0.00";
        QTest::newRow("point first") << ".5" << false << "5" << 1LL << "0.5";
    }

    void parts()
    {
        QFETCH(QString, text);
        const auto parts = splitDecimal(text.toStdString());
        QTEST(parts.negative, "negative");
        QTEST(QString::fromStdString(parts.digits), "digits");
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
        QTest::newRow("huge exponent") << "1e99999999999999999999";
    }

    void refused()
    {
        QFETCH(QString, text);
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, splitDecimal(text.toStdString()));
    }
};

QTEST_GUILESS_MAIN(DecimalTextTest)
#include "tst_DecimalText.moc"
