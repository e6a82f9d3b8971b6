/*
 * Pins down the exact texts and parse results of the formatting, string and launch property
 * helpers. Numbers, byte counts and durations are table-driven: a slot ending in _data fills the
 * rows for the slot of the same name, which runs once per row. The other slots call the helpers
 * directly. Apart from the default locale set at the start, only the property test changes
 * process-wide state, and it removes its entries again.
 */
#include "common/util/VeBytesFormatter.h"
#include "common/util/VeDateFormatUtils.h"
#include "common/util/VePropertyUtil.h"
#include "common/util/VeStringUtils.h"

#include <QtTest/QTest>
#include <limits>

using namespace orvanta::common::util;

class FormattingTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this once before the first test. The expected texts use a decimal point, as in
    // "1.50 KB", which a machine's own locale might write with a comma.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // Values are cut, not rounded: 1999 gives 1.9k. A zero tenth is dropped, so 1050 gives 1k, and
    // 999999 stays 999k instead of becoming 1M.
    void abbreviateNumber_data()
    {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("0") << qint64(0) << "0";
        QTest::newRow("999") << qint64(999) << "999";
        QTest::newRow("1000") << qint64(1000) << "1k";
        QTest::newRow("1050") << qint64(1050) << "1k";
        QTest::newRow("1100") << qint64(1100) << "1.1k";
        QTest::newRow("1999") << qint64(1999) << "1.9k";
        QTest::newRow("-1500") << qint64(-1500) << "-1.5k";
        QTest::newRow("10000") << qint64(10000) << "10k";
        QTest::newRow("999999") << qint64(999999) << "999k";
        QTest::newRow("1000000") << qint64(1000000) << "1M";
        QTest::newRow("123456789") << qint64(123456789) << "123M";
        // The smallest qint64 has no positive counterpart, so code that simply negates the value
        // would overflow here.
        QTest::newRow("min") << std::numeric_limits<qint64>::min() << "-9.2E";
    }

    void abbreviateNumber()
    {
        QFETCH(qint64, value);
        QFETCH(QString, expected);
        QCOMPARE(VeStringUtils::abbreviateNumber(value), expected);
    }

    // Units step by 1024, so 1536 is 1.50 KB. Counts below 1024, negative ones included, stay in
    // plain bytes.
    void byteCounts_data()
    {
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("expected");
        QTest::newRow("1023") << qint64(1023) << "1023 bytes";
        QTest::newRow("negative") << qint64(-5) << "-5 bytes";
        QTest::newRow("1024") << qint64(1024) << "1.00 KB";
        QTest::newRow("1536") << qint64(1536) << "1.50 KB";
        QTest::newRow("1048576") << qint64(1048576) << "1.00 MB";
        // The cast comes first so that the product, 5368709120, is computed in 64 bits.
        QTest::newRow("5 GB") << qint64(5) * 1024 * 1024 * 1024 << "5.00 GB";
    }

    void byteCounts()
    {
        QFETCH(qint64, count);
        QFETCH(QString, expected);
        QCOMPARE(VeBytesFormatter::byteCountToDisplaySize(count, 2), expected);
    }

    // Units that are zero are left out, except that an empty result reads "0s", and a part of a
    // second is cut off. 90061 s is 86400 + 3600 + 60 + 1, one of each unit. A year counts as 365
    // days, so 366 days give "1y 1d".
    void durations_data()
    {
        QTest::addColumn<qint64>("millis");
        QTest::addColumn<QString>("expected");
        QTest::newRow("0") << qint64(0) << "0s";
        QTest::newRow("999 ms") << qint64(999) << "0s";
        QTest::newRow("61 s") << qint64(61000) << "1m 1s";
        QTest::newRow("1 h") << qint64(3600000) << "1h";
        QTest::newRow("1d 1h 1m 1s") << qint64(90061000) << "1d 1h 1m 1s";
        QTest::newRow("366 days") << qint64(366) * 86400000 << "1y 1d";
    }

    void durations()
    {
        QFETCH(qint64, millis);
        QFETCH(QString, expected);
        QCOMPARE(VeDateFormatUtils::formatDuration(millis), expected);
    }

    void negativeDurationFails()
    {
        try {
            VeDateFormatUtils::formatDuration(-1);
            // Reached only if nothing was thrown.
            QFAIL("no error");
        } catch (const std::invalid_argument& e) {
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Duration must be non-negative"));
        }
    }

    void shorteningAndCleaning()
    {
        QCOMPARE(VeStringUtils::limitStringLength(QString(), 5), QStringLiteral(""));
        // QCOMPARE treats a null and an empty QString as equal, so this needs a check of its own.
        QVERIFY(!VeStringUtils::limitStringLength(QString(), 5).isNull());
        QCOMPARE(VeStringUtils::limitStringLength("abcde", 5), QStringLiteral("abcde"));
        // Here the limit includes the dots: two letters and three dots make 5.
        QCOMPARE(VeStringUtils::limitStringLength("abcdef", 5), QStringLiteral("ab..."));
        QCOMPARE(VeStringUtils::removeNewlinesAndDuplicateWhitespace("a\nb  c", 200), QStringLiteral("ab c"));
        // Here the dots come on top of the limit, so a limit of 3 gives six characters.
        QCOMPARE(VeStringUtils::removeNewlinesAndDuplicateWhitespace("abcdef", 3), QStringLiteral("abc..."));
        // The line break vanishes without a substitute, joining a and b, while the tab and the
        // lone carriage return collapse into one space.
        QCOMPARE(VeStringUtils::removeNewlinesAndDuplicateWhitespace("a\r\nb\t\rc", 200), QStringLiteral("ab c"));
        QCOMPARE(VeStringUtils::removeNewlines("a\r\nb\rc\n"), QStringLiteral("ab\rc"));
        QCOMPARE(VeStringUtils::removeEmptyLines("a\n\n  \nb"), QStringLiteral("a\nb"));
        // A last line of blanks with no newline after it is kept, unlike the blank lines in the
        // middle above.
        QCOMPARE(VeStringUtils::removeEmptyLines("a\n  "), QStringLiteral("a\n  "));
        QCOMPARE(VeStringUtils::quote(QString(), ";", '\\'), QStringLiteral(""));
        QCOMPARE(VeStringUtils::quote("plain", ";", '\\'), QStringLiteral("plain"));
        // Both the listed character and the escape character itself get escaped: a;b\c becomes
        // a\;b\\c.
        QCOMPARE(VeStringUtils::quote("a;b\\c", ";", '\\'), QStringLiteral("a\\;b\\\\c"));
        QCOMPARE(VeStringUtils::capitalizeFirst("hElLo"), QStringLiteral("Hello"));
        QCOMPARE(VeStringUtils::capitalizeFirst("i"), QStringLiteral("I"));
        QCOMPARE(VeStringUtils::capitalizeFirst(""), QStringLiteral(""));
        QVERIFY(VeStringUtils::isBlank(QString()));
        QVERIFY(VeStringUtils::isBlank(" \t"));
        QVERIFY(!VeStringUtils::isNullOrEmpty(" "));
        QVERIFY(VeStringUtils::getsBytesOrEmpty(QString()).isEmpty());
        QCOMPARE(VeStringUtils::getsBytesOrEmpty("ä"), QByteArray("\xc3\xa4"));
    }

    // Only an optional minus and ASCII digits are accepted; a plus, blanks or other scripts'
    // digits give no value. 2147483648 is one above the qint32 maximum, so it fails as an int but
    // passes as a long.
    void safeNumbers()
    {
        QCOMPARE(VeStringUtils::safeIntOrNull("-12"), std::optional<qint32>(-12));
        QCOMPARE(VeStringUtils::safeIntOrNull("+12"), std::nullopt);
        QCOMPARE(VeStringUtils::safeIntOrNull(" 12"), std::nullopt);
        QCOMPARE(VeStringUtils::safeIntOrNull("2147483648"), std::nullopt);
        QCOMPARE(VeStringUtils::safeIntOrNull(""), std::nullopt);
        QCOMPARE(VeStringUtils::safeIntOrNull("-"), std::nullopt);
        QCOMPARE(VeStringUtils::safeIntOrNull(QString()), std::nullopt);
        QCOMPARE(VeStringUtils::safeLongOrNull("2147483648"), std::optional<qint64>(2147483648LL));
        QCOMPARE(VeStringUtils::safeLongOrNull("99999999999999999999"), std::nullopt);
        QCOMPARE(VeStringUtils::safeLongOrNull("١٢"), std::nullopt);
    }

    // Only the scheme decides, after trimming and regardless of case; even "http:" without a host
    // passes.
    void httpUrls()
    {
        QVERIFY(VeStringUtils::isValidHttpUrl("  https://registry:8081  "));
        QVERIFY(VeStringUtils::isValidHttpUrl("HTTP://host"));
        QVERIFY(VeStringUtils::isValidHttpUrl("http:"));
        QVERIFY(!VeStringUtils::isValidHttpUrl("ftp://host"));
        QVERIFY(!VeStringUtils::isValidHttpUrl("no colon"));
        QVERIFY(!VeStringUtils::isValidHttpUrl(QString()));
    }

    void propertiesBeforeEnvironment()
    {
        qputenv("ORVANTA_TEST_SWITCH", "false");
        QVERIFY(!VePropertyUtil::checkProperty("ORVANTA_TEST_SWITCH", "true", "false"));
        // The -D argument is taken out of the list and from then on outranks the environment's
        // "false". TRUE matches "true", so case is ignored.
        const QStringList rest = VePropertyUtil::takeLaunchProperties({ "orvanta", "-DORVANTA_TEST_SWITCH=TRUE", "x" });
        QCOMPARE(rest, (QStringList { "orvanta", "x" }));
        QVERIFY(VePropertyUtil::checkProperty("ORVANTA_TEST_SWITCH", "true", "false"));
        // Both sources have to go before the third argument, the default, can take effect in the
        // last two checks.
        VePropertyUtil::clearLaunchProperty("ORVANTA_TEST_SWITCH");
        qunsetenv("ORVANTA_TEST_SWITCH");
        QVERIFY(!VePropertyUtil::checkProperty("ORVANTA_TEST_SWITCH", "true", "false"));
        QVERIFY(VePropertyUtil::checkProperty("ORVANTA_TEST_SWITCH", "true", "True"));
    }

    void timeOfDay() { QCOMPARE(VeDateFormatUtils::formatTime(QTime(7, 5, 9)), QStringLiteral("07:05:09")); }
};

QTEST_GUILESS_MAIN(FormattingTest)
#include "tst_Formatting.moc"
