/*
 * Tests how version texts are parsed, compared and offered as updates, and how the build's own
 * data is read. Parsing is driven by a table whose rows give the three expected numbers and
 * whether anything is logged; the ordering test then builds on parsed versions. The remaining
 * tests cover the development mode switch, the built-in resource, and a BuildInfo made from a
 * given map or from a path that does not exist.
 */
#include "common/buildinfo/BuildInfo.h"
#include "common/buildinfo/Version.h"
#include "common/exception/VeFxException.h"
#include "common/logging/Logger.h"
#include "common/util/VePropertyUtil.h"
#include "unit/common/support/LogCapture.h"

#include <QtTest/QTest>

using namespace orvanta::common::buildinfo;

class BuildInfoTest : public QObject
{
    Q_OBJECT

private:
    // Captures for the whole run, so parse() clears it before each row and sees only that row's
    // output.
    orvanta::tests::LogCapture m_log;

private Q_SLOTS:
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<int>("patch");
        QTest::addColumn<bool>("warns");
        QTest::newRow("0.0.8") << "0.0.8" << 0 << 0 << 8 << false;
        // Parts left out count as 0: "1.2" gives 1, 2, 0.
        QTest::newRow("1.2") << "1.2" << 1 << 2 << 0 << false;
        QTest::newRow("2") << "2" << 2 << 0 << 0 << false;
        QTest::newRow("snapshot") << "1.2.3-SNAPSHOT" << 1 << 2 << 3 << false;
        QTest::newRow("letter first") << "V3.4" << 3 << 4 << 0 << false;
        QTest::newRow("no digits") << "abc" << -1 << -1 << -1 << true;
        // 99999999999 does not fit an int, which makes the whole version unknown, not just its
        // first part.
        QTest::newRow("overflow") << "99999999999.1" << -1 << -1 << -1 << true;
        // This row and the next two also give the unknown version, but without a warning, unlike
        // "abc".
        QTest::newRow("placeholder") << "${version}" << -1 << -1 << -1 << false;
        QTest::newRow("UNKNOWN") << "UNKNOWN" << -1 << -1 << -1 << false;
        QTest::newRow("empty") << "" << -1 << -1 << -1 << false;
    }

    void parse()
    {
        QFETCH(QString, text);
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(int, patch);
        QFETCH(bool, warns);
        m_log.clear();
        const Version version = Version::parse(text);
        QCOMPARE(version.major(), major);
        QCOMPARE(version.minor(), minor);
        QCOMPARE(version.patch(), patch);
        // The text is kept as given, so "1.2" stays "1.2" although its patch reads 0; a negative
        // major marks the unknown version.
        QCOMPARE(version.getFullVersion(), major < 0 ? QStringLiteral("UNKNOWN") : text);
        QCOMPARE(!m_log.text().empty(), warns);
    }

    void ordering()
    {
        const auto v = [](const char* t) { return Version::parse(t); };
        // Parts compare as numbers: 10 beats 9, where a text comparison would put "1.10.0" before
        // "1.9.9".
        QVERIFY(v("1.10.0").isNewerThan(v("1.9.9")));
        QVERIFY(!v("1.2.3").isNewerThan(v("1.2.3")));
        QVERIFY(!v("1.2.3").isNewerThan(Version::UNKNOWN_VERSION()));
        QVERIFY(!Version::UNKNOWN_VERSION().isNewerThan(v("0.0.1")));
        // The highest candidate wins, not the first newer one: 0.1.0 is taken over 0.0.9.
        QCOMPARE(v("0.0.8").shouldBeUpdatedTo({ v("0.0.9"), v("0.1.0"), v("0.0.7") }), std::optional(v("0.1.0")));
        QCOMPARE(v("0.0.8").shouldBeUpdatedTo({ v("0.0.8") }), std::nullopt);
        // Among equal versions the first stays; an unknown one never qualifies.
        const auto first = v("1.0");
        const auto result = v("0.1").shouldBeUpdatedTo({ first, v("1.0.0"), Version::UNKNOWN_VERSION() });
        QCOMPARE(result->getFullVersion(), QStringLiteral("1.0"));
        QVERIFY(v("0.0.8").getChangelogUrl().endsWith("0.0.8"));
        // An unknown current version is offered nothing, however high the candidate.
        QVERIFY(!Version::UNKNOWN_VERSION().shouldBeUpdatedTo({ v("9.9.9") }));
    }

    void devModeFromLaunchPropertyBeforeEnvironment()
    {
        qputenv("VE_DEV_MODE", "false");
        // Contradicts the environment, so the result shows which source wins; the upper case shows
        // that case does not matter.
        orvanta::common::util::VePropertyUtil::setLaunchProperty("VE_DEV_MODE", "TRUE");
        Version::parse("1.0");
        QVERIFY(Version::isDevMode());
        orvanta::common::util::VePropertyUtil::clearLaunchProperty("VE_DEV_MODE");
        Version::parse("1.0");
        QVERIFY(!Version::isDevMode());
        qunsetenv("VE_DEV_MODE");
    }

    void buildResourceIsRead()
    {
        const BuildInfo info;
        // The version the build was made with.
        QCOMPARE(info.getVersion().toString(), QStringLiteral(ORVANTA_VERSION));
        QCOMPARE(info.getVersion().major(), Version::parse(QStringLiteral(ORVANTA_VERSION)).major());
        QCOMPARE(info.getAppDirAppName(), std::optional<QString>("orvanta"));
        QCOMPARE(info.getAppDirAppAuthor(), std::optional<QString>("com.velmorin"));
        QVERIFY(info.getBuildDate().has_value());
        QVERIFY(!BuildInfo::OS_NAME.isEmpty());
        QCOMPARE(BuildInfo::OS_VERSION, BuildInfo::OS_VERSION.toLower());
    }

    void missingKeysAreAbsentAndMissingResourceFails()
    {
        // Values are not trimmed: " x " comes back with its blanks.
        const BuildInfo partial(QHash<QString, QString> { { "version", "0.0.8" }, { "baseUrl", " x " } });
        QCOMPARE(partial.getVersion().getFullVersion(), QStringLiteral("0.0.8"));
        QCOMPARE(partial.getBaseUrl(), std::optional<QString>(" x "));
        QCOMPARE(partial.getDonateUrl(), std::nullopt);
        try {
            BuildInfo missing(":/nowhere.properties");
            QFAIL("no error");
        } catch (const orvanta::common::exception::VeFxException& e) {
            QCOMPARE(e.message(), QStringLiteral("Could not open properties file from path: /build.properties"));
        }
    }
};

QTEST_GUILESS_MAIN(BuildInfoTest)
#include "tst_BuildInfo.moc"
