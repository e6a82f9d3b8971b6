#include "common/localization/Localization.h"
#include "common/localization/LocalizationTranslator.h"
#include "common/logging/Logger.h"
#include "unit/common/support/LogCapture.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

using orvanta::common::localization::Language;
using orvanta::common::localization::Localization;
using orvanta::common::localization::LocalizationTranslator;

class LocalizationTest : public QObject
{
    Q_OBJECT

private:
    orvanta::tests::LogCapture m_log;

    void writeFile(const QString& path, const QByteArray& content)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

private Q_SLOTS:
    // Runs first: the process has set no language yet.
    void firstLookupLoadsEnglishFromBuiltInCatalogs()
    {
        QCOMPARE(Localization::catalogLoadCount(), 0);
        QCOMPARE(Localization::lang("Refresh"), QStringLiteral("Refresh"));
        QCOMPARE(Localization::catalogLoadCount(), 1);
        QCOMPARE(Localization::lang("Any file"), QStringLiteral("Any file"));
        QCOMPARE(Localization::catalogLoadCount(), 1);
        // The built-in catalogs are merged: texts of both are present.
        const auto keys = Localization::bundle()->getKeys();
        QVERIFY(keys.contains(QStringLiteral("%0 file (%1)")));
        QVERIFY(keys.contains(QStringLiteral("Copy Log")));
        QVERIFY(Localization::currentLocale().has_value());
        QCOMPARE(Localization::currentLocale()->language(), QLocale::English);
    }

    void settingTheSameLanguageTwiceLoadsOnce()
    {
        const int before = Localization::catalogLoadCount();
        Localization::setLanguage(Language::ENGLISH);
        Localization::setLanguage(Language::ENGLISH);
        QVERIFY(Localization::catalogLoadCount() - before <= 1);
    }

    void placeholders_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("expected");
        QTest::newRow("unknown key, one value") << "Hello %0!" << QStringList { "World" } << "Hello World!";
        QTest::newRow("no values keeps %0") << "Keep %0" << QStringList {} << "Keep %0";
        QTest::newRow("one value keeps %1") << "%0 and %1" << QStringList { "a" } << "a and %1";
        QTest::newRow("%10 is %1 then 0") << "%10" << QStringList { "a", "b" } << "b0";
        QTest::newRow("value text is replaced by later steps") << "%0" << QStringList { "x%1", "y" } << "xy";
        QTest::newRow("dollar and backslash literal") << "%0" << QStringList { "$1\\n" } << "$1\\n";
        QTest::newRow("ten values") << "%0%1%2%3%4%5%6%7%8%9"
                                    << QStringList { "0", "1", "2", "3", "4", "5", "6", "7", "8", "9" } << "0123456789";
        QTest::newRow("catalog text with values")
            << "%0 file (%1)" << QStringList { "XML", "*.xml" } << "XML file (*.xml)";
    }

    void placeholders()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, values);
        QFETCH(QString, expected);
        m_log.clear();
        QCOMPARE(Localization::langList(text, values), expected);
        QVERIFY(m_log.text().empty());
    }

    void valuesOfAnyKindBecomeText()
    {
        QCOMPARE(Localization::lang("%0 %1 %2 %3", 42, true, 1.5, std::string("s")), QStringLiteral("42 true 1.5 s"));
    }

    void elevenValuesFail()
    {
        try {
            Localization::lang("x", 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10);
            QFAIL("no error");
        } catch (const std::invalid_argument& e) {
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Translations can only have at most 10 parameters"));
        }
    }

    void absentValueFails()
    {
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, Localization::lang("%0", QString()));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, Localization::lang("%0", static_cast<const char*>(nullptr)));
    }

    void translatorLooksUpPercentTexts()
    {
        LocalizationTranslator translator;
        QCOMPARE(translator.translate("Form", "%Copy Log"), QStringLiteral("Copy Log"));
        QCOMPARE(translator.translate("Form", "%Not in any catalog"), QStringLiteral("Not in any catalog"));
        QVERIFY(translator.translate("Form", "Plain").isNull());
        // Installed, it serves what uic-generated code asks for.
        QVERIFY(QCoreApplication::installTranslator(&translator));
        QCOMPARE(QCoreApplication::translate("Form", "%Copy Log"), QStringLiteral("Copy Log"));
        QCOMPARE(QCoreApplication::translate("Form", "Plain"), QStringLiteral("Plain"));
        QCoreApplication::removeTranslator(&translator);
    }

    void catalogsMergeApplicationOverCommonAndEmptyValuesWarn()
    {
        QTemporaryDir dir;
        writeFile(dir.filePath("common_en.properties"),
            "# comment\nShared=common\nOnly\\ common=c\nEmpty=\nAfter\\:=After\\:\nMulti=one \\\n    two\n");
        writeFile(dir.filePath("app.properties"), "Shared=base\n");
        writeFile(dir.filePath("app_en.properties"), "Shared=application\nUnicode=\\u00e4\n");
        Localization::setCatalogBases(dir.filePath("common"), dir.filePath("app"));
        QCOMPARE(Localization::lang("Shared"), QStringLiteral("application"));
        QCOMPARE(Localization::lang("Only common"), QStringLiteral("c"));
        QCOMPARE(Localization::lang("After:"), QStringLiteral("After:"));
        QCOMPARE(Localization::lang("Multi"), QStringLiteral("one two"));
        QCOMPARE(Localization::lang("Unicode"), QStringLiteral("ä"));
        m_log.clear();
        QCOMPARE(Localization::lang("Empty"), QStringLiteral("Empty"));
        QVERIFY(m_log.text().find("Warning: could not get translation for \"Empty\" for locale") != std::string::npos);
    }

    void missingCatalogsLeaveLookupWorking()
    {
        QTemporaryDir dir;
        writeFile(dir.filePath("app_en.properties"), "Key=Value\n");
        m_log.clear();
        Localization::setCatalogBases(dir.filePath("absent"), dir.filePath("app"));
        QCOMPARE(Localization::lang("Key"), QStringLiteral("Value"));
        QVERIFY(m_log.text().find("Could not load VE_LIB_COMMON resource.") != std::string::npos);
        Localization::setCatalogBases(dir.filePath("absent"), dir.filePath("absent too"));
        QCOMPARE(Localization::lang("Key %0", 1), QStringLiteral("Key 1"));
    }
};

QTEST_GUILESS_MAIN(LocalizationTest)
#include "tst_Localization.moc"
