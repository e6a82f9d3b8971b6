/*
 * Checks the command line in three stages: how words become options, which texts a wrong line or
 * the usage help yields, and what carrying out the options does to the output, the preferences and
 * the shut-down answer. The parsing tests build OrvantaCLI directly, while processing() goes
 * through run(), which puts an ArgumentProcessor on top and collects its output in strings. One
 * OrvantaPreferences object lives through the whole of processing(), so its steps depend on what
 * the earlier ones stored or reset.
 */
#include "../preferences/PreferencesTestSupport.h"
#include "logic/cli/ArgumentProcessor.h"
#include "logic/cli/OrvantaCLI.h"
#include "preferences/OrvantaPreferences.h"

#include <QtTest/QtTest>

using orvanta::common::buildinfo::BuildInfo;
using orvanta::logic::cli::ArgumentProcessor;
using orvanta::logic::cli::CommandLineParseException;
using orvanta::logic::cli::OrvantaCLI;
using orvanta::preferences::OrvantaPreferences;
using orvanta::preferences::test::TestEnvironment;

namespace {

// Splits at spaces and knows no quoting, so an option value in a test line cannot hold a space.
// The program name goes in front; an empty line therefore gives a list of one word.
QStringList args(const QString& line)
{
    return QStringList { QStringLiteral("orvanta") } + line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

struct Run
{
    QString out;
    QString err;
    bool shutDown = false;
};

Run run(const QString& line, OrvantaPreferences* preferences)
{
    const BuildInfo buildInfo;
    // A parse error is thrown while cli is built, so it leaves run() as an exception before
    // anything is processed.
    OrvantaCLI cli(buildInfo, args(line));
    Run result;
    QTextStream out(&result.out);
    QTextStream err(&result.err);
    ArgumentProcessor processor(cli, {}, ArgumentProcessor::Mode::INITIAL_START, preferences);
    // Has to come before processArguments(), or the text would not land in the two strings of
    // result.
    processor.setOutput(&out, &err);
    processor.processArguments();
    result.shutDown = processor.shouldShutDown();
    return result;
}

} // namespace

// Qt Test runs a slot once for each row that the slot of the same name with _data added has set
// up.
class tst_OrvantaCLI : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void grammar_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("present");
        QTest::addColumn<QString>("value");
        QTest::newRow("short flags") << "-v -x"
                                     << "v,x"
                                     << "";
        QTest::newRow("unique prefix") << "--ver"
                                       << "v"
                                       << "";
        QTest::newRow("words ignored") << "file.txt -b other"
                                       << "b"
                                       << "";
        QTest::newRow("next word") << "-d mainFontSize"
                                   << "d"
                                   << "mainFontSize";
        QTest::newRow("joined") << "-dall"
                                << "d"
                                << "all";
        QTest::newRow("long equals") << "--delpr=a,b"
                                     << "d"
                                     << "a,b";
        QTest::newRow("long next word") << "--delpr all --debug"
                                        << "d,x"
                                        << "all";
    }

    void grammar()
    {
        QFETCH(QString, line);
        QFETCH(QString, present);
        QFETCH(QString, value);
        const OrvantaCLI cli(BuildInfo(), args(line));
        // Each row is held against all five names, so an option that is set without being listed
        // fails too: "--ver" must set v and leave b, d, x and h unset.
        for (const char* name : { "b", "d", "x", "h", "v" }) {
            QCOMPARE(cli.hasOption(name), present.split(QLatin1Char(',')).contains(QString::fromLatin1(name)));
        }
        // A missing value and an empty one count as equal here, which is why rows without d expect
        // "".
        QCOMPARE(cli.getOptionValue(QStringLiteral("d")).value_or(QString()), value);
    }

    void parseErrors_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing argument") << "-d"
                                          << "Missing argument for option: d";
        // Both long names begin with "de", so the prefix selects neither. "--ver" in
        // grammar_data() works because a single name fits it.
        QTest::newRow("shared prefix") << "--de"
                                       << "Ambiguous option: '--de' (could be: 'delpr', 'debug')";
        QTest::newRow("undefined") << "-z"
                                   << "Unrecognized option: -z";
        QTest::newRow("undefined long") << "--nope"
                                        << "Unrecognized option: --nope";
    }

    void parseErrors()
    {
        QFETCH(QString, line);
        QFETCH(QString, message);
        try {
            OrvantaCLI cli(BuildInfo(), args(line));
            QFAIL("no parse error");
        } catch (const CommandLineParseException& error) {
            QCOMPARE(error.message(), message);
        }
    }

    void usageText()
    {
        const QString text = OrvantaCLI::usageText(BuildInfo());
        const QStringList lines = text.split(QLatin1Char('\n'));
        QCOMPARE(lines.at(0), QStringLiteral("usage: Orvanta [OPTIONS]"));
        QCOMPARE(lines.at(1), QString());
        QCOMPARE(lines.at(2), QStringLiteral("Options: [-b] [-d <KEY1[,KEY2][,KEYn] | all>] [-h] [-v] [-x]"));
        const QString left = QStringLiteral(" -d,--delpr <KEY1[,KEY2][,KEYn] | all>");
        // The descriptions start in one column, three spaces after the longest option text. That
        // text has 38 characters, so " -b,--blank" is padded from 11 to 41.
        QCOMPARE(lines.at(3),
            QStringLiteral(" -b,--blank").leftJustified(left.size() + 3) + "Do not open any files at startup");
        QCOMPARE(lines.at(4), left + "   Reset preferences: '-d mainFontSize,newline' or '-d all'");
        QVERIFY(lines.at(5).startsWith(" -h,--help "));
        QVERIFY(lines.at(6).endsWith("Display version"));
        QVERIFY(lines.at(7).startsWith(" -x,--debug ") && lines.at(7).endsWith("Run in debug log mode"));
        QCOMPARE(lines.at(8), QString());
        QVERIFY(lines.at(9).startsWith("Please report issues at "));
        for (const QString& line : lines) {
            QVERIFY(line.size() <= 100);
        }
    }

    void processing()
    {
        TestEnvironment env;
        OrvantaPreferences preferences(env.environment);
        const QString version = OrvantaCLI(BuildInfo(), args("")).versionLine();
        QVERIFY(version.startsWith("Orvanta "));
        const QString usage = OrvantaCLI::usageText(BuildInfo());

        Run r = run("-v", &preferences);
        QCOMPARE(r.out, version + '\n');
        QVERIFY(r.shutDown);
        r = run("-h", &preferences);
        QCOMPARE(r.out, usage);
        QVERIFY(r.shutDown);
        r = run("-v -h", &preferences);
        QCOMPARE(r.out, version + '\n' + usage);

        // A stored value makes the reset visible: the key stays in getPreferences() until
        // something removes it.
        preferences.put(QStringLiteral("mainFontSize"), QStringLiteral("14"));
        r = run("-h -d all", &preferences); // help stops before the reset
        QCOMPARE(r.out, usage);
        QVERIFY(preferences.getPreferences().contains("mainFontSize"));

        // Unlike help, the version option lets processing go on, so its line is followed by the
        // reset in the same run. The shut-down answer comes from -v, as "-d all" alone leaves it
        // false.
        r = run("-v -d all", &preferences);
        QCOMPARE(r.out, version + "\nSetting all preferences to default values.\n");
        QVERIFY(!preferences.getPreferences().contains("mainFontSize"));
        QVERIFY(r.shutDown);

        r = run("-d all", &preferences);
        QVERIFY(!r.shutDown);
        // The word "all" is matched with its case; "ALL" is looked up as a key and not found.
        r = run("-d ALL", &preferences);
        QCOMPARE(r.out, QStringLiteral("Unknown preference key\n"));

        preferences.put(QStringLiteral("mainFontSize"), QStringLiteral("14"));
        preferences.put(QStringLiteral("newline"), QStringLiteral("LF"));
        // A key that is not stored gives its message and does not stop the list, so mainFontSize
        // after it is still reset. The empty parts behind the last commas print nothing.
        r = run("--delpr=newline,untouched,mainFontSize,,", &preferences);
        QCOMPARE(r.out,
            QStringLiteral("Resetting preference key 'newline'\nUnknown preference key\n"
                           "Resetting preference key 'mainFontSize'\n"));
        QVERIFY(preferences.getPreferences().isEmpty() || !preferences.getPreferences().contains("newline"));
        QVERIFY(!run("-b file.txt", &preferences).shutDown);
    }
};

// The guiless main needs no display. The moc include below it is required because the Q_OBJECT
// class is declared in a .cpp file.
QTEST_GUILESS_MAIN(tst_OrvantaCLI)
#include "tst_OrvantaCLI.moc"
