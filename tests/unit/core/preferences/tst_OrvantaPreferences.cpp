/*
 * Runs the preference store against a settings file in a temporary folder and checks what reaches
 * callers, the file and the exported XML. Values go in through the put methods or an XML import,
 * are kept as text, and come back through typed reads that fall back to a default where nothing
 * usable is stored. The helpers at the top build import documents, both sound and broken, so that
 * a test can vary one detail at a time. Tests that need a store make their own TestEnvironment
 * first and the store after it, so the store is destroyed before its folder goes.
 */
#include "common/exception/VeFxException.h"
#include "migrations/PreferencesMigrations.h"
#include "preferences/KafkaPreferences.h"
#include "preferences/OrvantaPreferences.h"
#include "preferences/PreferencesFilter.h"
#include "unit/core/preferences/PreferencesTestSupport.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QEvent>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QSettings>
#include <QtTest/QTest>
#include <atomic>
#include <chrono>
#include <thread>

using namespace orvanta::preferences;
using orvanta::preferences::test::TestEnvironment;

namespace {

// Replaces the file's content. The QFile closes at the end of the function, so the bytes are on
// disk before a store opens the path. A failed QVERIFY leaves only this helper, and the calling
// test goes on.
void writeText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// Wraps nodes in a user root with an empty map. The version is a parameter because the import
// judges it: "0.9" is taken and "1.1" is refused in the tests below.
QByteArray document(const QByteArray& version, const QByteArray& nodes)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE preferences SYSTEM \"x.dtd\">\n"
           "<preferences EXTERNAL_XML_VERSION=\""
        + version + "\"><root type=\"user\"><map/>" + nodes + "</root></preferences>";
}

// Places entries in the node com/velmorin/orvanta, the one the import reads. The text goes in
// unescaped, so callers must escape it themselves and can also pass entries that are deliberately
// incomplete.
QByteArray ownNode(const QByteArray& entries)
{
    return "<node name=\"com\"><map/><node name=\"velmorin\"><map/><node name=\"orvanta\"><map>" + entries
        + "</map></node></node></node>";
}

// The own node with a chain of child nodes nested `depth` deep.
QByteArray deepNode(int depth)
{
    // One level takes 21 bytes to open and 7 to close, 28 in all, so 40 per level holds the whole
    // chain without growing: depth 20000 needs 560000 of the 800000 bytes reserved.
    QByteArray nested;
    nested.reserve(depth * 40);
    for (int i = 0; i < depth; ++i)
        nested += "<node name=\"n\"><map/>";
    for (int i = 0; i < depth; ++i)
        nested += "</node>";
    // The fxTheme entry is valid and comes before the nested nodes, so an import that stored
    // values while still reading would leave "x" behind and be noticed.
    return "<node name=\"com\"><map/><node name=\"velmorin\"><map/><node name=\"orvanta\"><map>"
           "<entry key=\"fxTheme\" value=\"x\"/></map>"
        + nested + "</node></node></node>";
}

// Entities that expand to a large text from a small document.
QByteArray entityDocument()
{
    // e0 is 64 characters and each of e1 to e7 names the one before it eight times, so e7 stands
    // for 64 * 8^7 = 134217728 characters while the document itself stays tiny.
    QByteArray declarations = "<!ENTITY e0 \"" + QByteArray(64, 'x') + "\">";
    for (int i = 1; i < 8; ++i)
        declarations += "<!ENTITY e" + QByteArray::number(i) + " \""
            + QByteArray("&e").append(QByteArray::number(i - 1)).append(';').repeated(8) + "\">";
    // Version, root and key are all acceptable here, which leaves the entity declarations as the
    // reason for a refusal.
    return "<?xml version=\"1.0\"?>\n<!DOCTYPE preferences [" + declarations
        + "]>\n<preferences EXTERNAL_XML_VERSION=\"1.0\"><root type=\"user\"><map/>"
        + ownNode("<entry key=\"fxTheme\" value=\"&e7;\"/>") + "</root></preferences>";
}

} // namespace

// QTest runs the slots in the order they are declared. A slot with a matching _data slot runs once
// for each row of that table, and since every run makes its own objects, no row sees what another
// one stored.
class TestOrvantaPreferences : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Pins the defaults as callers see them, with nothing stored. A default that is added, dropped
    // or changed on purpose has to be changed here too, including the two table sizes.
    void defaultsTable()
    {
        TestEnvironment env;
        OrvantaPreferences prefs(env.environment);
        const auto defaults = prefs.getDefaults();
        QCOMPARE(defaults.size(), 81);
        QCOMPARE(prefs.getInt(OrvantaPreferences::KAFKA_REQUEST_TIMEOUT), 4000);
        QCOMPARE(prefs.getInt(OrvantaPreferences::KAFKA_API_TIMEOUT), 14000);
        QCOMPARE(prefs.getInt(OrvantaPreferences::KAFKA_POLL_TIMEOUT_MS), 1000);
        QCOMPARE(prefs.getInt(OrvantaPreferences::KAFKA_MAX_PAGE_SIZE), 100);
        QCOMPARE(prefs.getInt(OrvantaPreferences::KAFKA_DEFAULT_PAGE_SIZE), 500);
        QCOMPARE(prefs.getInt(OrvantaPreferences::SCHEMA_REG_CONNECT_TIMEOUT), 1500);
        QCOMPARE(prefs.getInt(OrvantaPreferences::SCHEMA_REG_READ_TIMEOUT), 4000);
        QCOMPARE(prefs.get(OrvantaPreferences::PROXY_PORT), QStringLiteral("80"));
        // Some defaults are built from the environment: this path from sslDirectory, the working
        // directory from homeDirectory and the owner from userName. That keeps the results
        // independent of the machine running the test.
        QCOMPARE(prefs.get(OrvantaPreferences::TRUSTSTORE_PATH), env.path(QStringLiteral("ssl/ve_truststore.jks")));
        QCOMPARE(prefs.get(OrvantaPreferences::WORKING_DIRECTORY), env.environment.homeDirectory);
        QCOMPARE(prefs.get(OrvantaPreferences::DEFAULT_OWNER), QStringLiteral("alice"));
        QCOMPARE(prefs.get(OrvantaPreferences::LANGUAGE), QStringLiteral("en"));
        QCOMPARE(prefs.get(OrvantaPreferences::FX_THEME), QStringLiteral("Dark.css"));
        QCOMPARE(prefs.get(OrvantaPreferences::CITE_COMMAND), QStringLiteral("\\cite"));
        QCOMPARE(prefs.get(QStringLiteral("newline")), QStringLiteral("\n"));
        // The C++ literal halves the backslashes, so the expected default holds two of them before
        // the dot.
        QCOMPARE(prefs.get(QStringLiteral("regExpSearchExpression")),
            QStringLiteral("**/.*[citationkey].*\\\\.[extension]"));
        QCOMPARE(prefs.getDouble(OrvantaPreferences::MAIN_WINDOW_SIZE_X), 1366.0);
        QCOMPARE(prefs.getDouble(OrvantaPreferences::SIDE_PANE_WIDTH), 0.15);
        QCOMPARE(prefs.getBoolean(OrvantaPreferences::VERSION_CHECK), true);
        // An empty default and no default are different results: this key yields an empty string,
        // while BIND_NAMES below yields no value at all. The list read turns the latter into an
        // empty list.
        QCOMPARE(prefs.get(OrvantaPreferences::CONSOLE_COMMAND), QString());
        QVERIFY(!prefs.get(OrvantaPreferences::BIND_NAMES).has_value());
        QVERIFY(prefs.getStringList(OrvantaPreferences::BIND_NAMES).isEmpty());
        // hasKey answers for stored values only, so a key that merely has a default is not
        // reported.
        QVERIFY(!prefs.hasKey(OrvantaPreferences::FX_THEME));

        TestEnvironment windowsEnv;
        // The flag must be set before the store is constructed from the environment. It selects
        // the Windows defaults on whatever platform the test runs.
        windowsEnv.environment.windows = true;
        OrvantaPreferences windowsPrefs(windowsEnv.environment);
        // One entry less than the 81 above; the next check names fontFamily as absent.
        QCOMPARE(windowsPrefs.getDefaults().size(), 80);
        QVERIFY(!windowsPrefs.getDefaults().contains(QStringLiteral("fontFamily")));
        QCOMPARE(windowsPrefs.get(OrvantaPreferences::FILE_BROWSER_COMMAND),
            QStringLiteral("explorer.exe /select, \"%DIR\""));
    }

    // The type of the expected value selects the getter to be checked, so an integer must be
    // written as QVariant(12) and not as QVariant(12.0).
    void typedReads_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("bool upper case") << OrvantaPreferences::VERSION_CHECK << "FALSE" << QVariant(false);
        QTest::newRow("bool not a bool") << OrvantaPreferences::USE_PROXY << "yes" << QVariant(false);
        QTest::newRow("int") << OrvantaPreferences::MAIN_FONT_SIZE << "12" << QVariant(12);
        // The text has to be a number as a whole. "12a" is not cut to 12 but gives the default 9.
        QTest::newRow("int not a number") << OrvantaPreferences::MAIN_FONT_SIZE << "12a" << QVariant(9);
        QTest::newRow("double") << OrvantaPreferences::SIDE_PANE_WIDTH << "0.2" << QVariant(0.2);
        QTest::newRow("double not a number") << OrvantaPreferences::SIDE_PANE_WIDTH << "x" << QVariant(0.15);
        // Empty stored text means that nothing is put, so this row reads the default itself, once
        // as an int and once as a double.
        QTest::newRow("int default widened") << OrvantaPreferences::KAFKA_API_TIMEOUT << "" << QVariant(14000);
    }

    void typedReads()
    {
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QFETCH(QVariant, expected);
        TestEnvironment env;
        OrvantaPreferences prefs(env.environment);
        // Without this condition the row for the default would store an empty string and test
        // something else.
        if (!stored.isEmpty())
            prefs.put(key, stored);
        switch (expected.typeId()) {
        case QMetaType::Bool:
            QCOMPARE(prefs.getBoolean(key), expected.toBool());
            break;
        case QMetaType::Int:
            QCOMPARE(prefs.getInt(key), expected.toInt());
            // An integer preference can also be read as a double: stored "12" gives 12 here and
            // 12.0 there.
            QCOMPARE(prefs.getDouble(key), expected.toDouble());
            break;
        default:
            QCOMPARE(prefs.getDouble(key), expected.toDouble());
        }
    }

    void writesAndDeletion()
    {
        TestEnvironment env;
        OrvantaPreferences prefs(env.environment);
        // A whole number put as a double keeps a decimal part in its text, "1200.0" and not
        // "1200". The text form matters because it is what the export writes.
        prefs.putDouble(OrvantaPreferences::MAIN_WINDOW_SIZE_X, 1200);
        QCOMPARE(prefs.get(OrvantaPreferences::MAIN_WINDOW_SIZE_X), QStringLiteral("1200.0"));
        // As a double, 0.1 + 0.2 is 0.30000000000000004, so its text needs far more digits than
        // the sum suggests.
        prefs.putDouble(OrvantaPreferences::SIDE_PANE_WIDTH, 0.1 + 0.2);
        QCOMPARE(prefs.getDouble(OrvantaPreferences::SIDE_PANE_WIDTH), 0.1 + 0.2);
        prefs.putBoolean(OrvantaPreferences::VERSION_CHECK, false);
        QCOMPARE(prefs.get(OrvantaPreferences::VERSION_CHECK), QStringLiteral("false"));

        // Blanks around the key are trimmed before the lookup, so this deletes the stored
        // versionCheck. Reads then give the default true again.
        prefs.deleteKey(QStringLiteral("  versionCheck "));
        QVERIFY(!prefs.hasKey(OrvantaPreferences::VERSION_CHECK));
        QCOMPARE(prefs.getBoolean(OrvantaPreferences::VERSION_CHECK), true);
        // Only a stored value can be deleted. fxTheme has a default but nothing stored, so it is
        // refused just like a key that nobody knows.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, prefs.deleteKey(OrvantaPreferences::FX_THEME));
        try {
            prefs.deleteKey(QStringLiteral("noSuchKey"));
            QFAIL("no error");
        } catch (const std::invalid_argument& e) {
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Unknown preference key"));
        }

        prefs.putStringList(OrvantaPreferences::LAST_EDITED, QStringList { QStringLiteral("a") });
        QVERIFY(prefs.hasKey(OrvantaPreferences::LAST_EDITED));
        // A list without a value deletes the key instead of storing empty text, so hasKey turns
        // false.
        prefs.putStringList(OrvantaPreferences::LAST_EDITED, std::nullopt);
        QVERIFY(!prefs.hasKey(OrvantaPreferences::LAST_EDITED));

        // The values survive a new store on the same node.
        prefs.put(OrvantaPreferences::PROXY_HOSTNAME, QStringLiteral("proxy.example"));
        // The first store is still alive when the second one opens the same settings file, so its
        // values are flushed before that.
        prefs.flush();
        OrvantaPreferences again(env.environment);
        QCOMPARE(again.get(OrvantaPreferences::PROXY_HOSTNAME), QStringLiteral("proxy.example"));
        QCOMPARE(again.getDouble(OrvantaPreferences::MAIN_WINDOW_SIZE_X), 1200.0);
    }

    // A hold that ends on a worker while the settings' deferred write runs
    // on the store's thread: either the write goes through or the hold's end
    // asks for it again; it never waits for a later change.
    void aHoldEndingOnAWorkerLosesNoWrite()
    {
        TestEnvironment env;
        OrvantaPreferences prefs(env.environment);
        // Writes out whatever construction left pending, so that the rounds start from a settled
        // file.
        prefs.syncSettings();
        // The file's bytes: another QSettings of this process would share the unwritten values.
        const auto onDisk = [&env] {
            QFile file(env.environment.settingsFile);
            // A file that cannot be opened counts as empty, and the wait at the end of the round
            // simply tries again.
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        // The 300 rounds go through the 20 delays 15 times each, because a lost write would show
        // only at certain timings.
        for (int round = 0; round < 300; ++round) {
            // The hold is taken before the put, so the change is made while the deferred write is
            // held back.
            auto hold = prefs.holdDeferredWrite();
            // Each round has its own value, and the dot after the number keeps "proxy-1.example"
            // from matching inside "proxy-10.example". Bytes of an earlier round therefore cannot
            // satisfy the check.
            const QString value = QStringLiteral("proxy-%1.example").arg(round);
            prefs.put(OrvantaPreferences::PROXY_HOSTNAME, value);
            // The hold ends at varying points of the node's handling of its write.
            std::atomic<bool> go { false };
            // The delay runs from 0 to 2850 microseconds in steps of 150; round 23, for example,
            // waits 3 * 150 = 450.
            const auto after = std::chrono::microseconds((round % 20) * 150);
            std::thread worker([&hold, &go, after] {
                // The worker spins until go is set, so the time it takes to start does not eat
                // into the chosen delay.
                while (!go.load())
                    std::this_thread::yield();
                std::this_thread::sleep_for(after);
                // The hold is released on the worker. The test's thread must not touch it between
                // starting the worker and the join.
                hold.reset();
            });
            go = true;
            // Delivers pending UpdateRequest events on this thread right away instead of waiting
            // for the event loop, so the store's write runs alongside the worker's delay.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
            // The worker refers to hold and go, which belong to this round, so it must have ended
            // before they are destroyed.
            worker.join();
            // Runs the event loop until the value is in the file. Nothing else is put in this
            // round, so a write that was dropped has nothing to revive it and the wait times out.
            QTRY_VERIFY_WITH_TIMEOUT(onDisk().contains(value.toUtf8()), 5000);
        }
    }

    // Each refused put is just past one rule: a value above 8192 characters, a key above 80, a
    // null character in the value, and a slash in the key, which QSettings would take as a group
    // separator.
    void limitsRefuseAndStoreNothing()
    {
        TestEnvironment env;
        OrvantaPreferences prefs(env.environment);
        QVERIFY_THROWS_EXCEPTION(
            std::invalid_argument, prefs.put(OrvantaPreferences::PROXY_HOSTNAME, QString(8193, u'x')));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, prefs.put(QString(81, u'k'), QStringLiteral("v")));
        QVERIFY_THROWS_EXCEPTION(
            std::invalid_argument, prefs.put(OrvantaPreferences::PROXY_HOSTNAME, QStringLiteral("a") + QChar(0)));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, prefs.put(QStringLiteral("a/b"), QStringLiteral("v")));
        QVERIFY(!prefs.hasKey(OrvantaPreferences::PROXY_HOSTNAME));
        // Exactly at both limits the put succeeds. The key is not one of the program's own, so put
        // accepts unknown keys even though the import leaves them out.
        prefs.put(QString(80, u'k'), QString(8192, u'x'));
        QCOMPARE(prefs.get(QString(80, u'k'))->size(), 8192);
    }

    // readBack is a column of its own because the encoding loses some lists: the text cannot
    // express every empty item.
    void listEncoding_data()
    {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("readBack");
        const QString bs = QStringLiteral("\\");
        QTest::newRow("two items") << QStringList { "a", "b" } << "a;b" << QStringList { "a", "b" };
        // The separator and the backslash each get a backslash in front, so the items a;b and c\d
        // become a\;b;c\\d.
        QTest::newRow("escapes") << QStringList { "a;b", "c\\d" } << QString("a" + bs + ";b;c" + bs + bs + "d")
                                 << QStringList { "a;b", "c\\d" };
        QTest::newRow("empty list") << QStringList {} << "" << QStringList {};
        // One empty item encodes to the same empty text as an empty list, so it reads back as no
        // items.
        QTest::newRow("one empty item") << QStringList { "" } << "" << QStringList {};
        // An empty item at the end is lost, since "a;" reads back as the single item a. In front
        // or in the middle an empty item survives.
        QTest::newRow("trailing empty item") << QStringList { "a", "" } << "a;" << QStringList { "a" };
        QTest::newRow("leading empty item") << QStringList { "", "a" } << ";a" << QStringList { "", "a" };
    }

    void listEncoding()
    {
        QFETCH(QStringList, items);
        QFETCH(QString, text);
        QFETCH(QStringList, readBack);
        QCOMPARE(OrvantaPreferences::convertListToString(items), text);
        QCOMPARE(OrvantaPreferences::convertStringToList(text), readBack);
    }

    // Texts the encoder does not write itself, but which a settings file or an import can contain.
    void listDecoding_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("inner empty item") << "a;;b" << QStringList { "a", "", "b" };
        // A backslash makes the next character literal whatever it is, so it vanishes and the x
        // stays.
        QTest::newRow("escaped other character") << "a\\xb" << QStringList { "axb" };
        // A backslash with nothing after it is dropped rather than kept or treated as an error.
        QTest::newRow("backslash at the end") << "a\\" << QStringList { "a" };
        QTest::newRow("blanks") << "   " << QStringList {};
    }

    void listDecoding()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, items);
        QCOMPARE(OrvantaPreferences::convertStringToList(text), items);
    }

    void listingIsTyped()
    {
        TestEnvironment env;
        OrvantaPreferences prefs(env.environment);
        // The listing covers stored values only, so a fresh store gives an empty one despite its
        // many defaults.
        QVERIFY(prefs.getPreferences().isEmpty());
        prefs.putInt(OrvantaPreferences::MAIN_FONT_SIZE, 11);
        // A null string is stored as well: the key is listed and its value has the type string.
        prefs.put(OrvantaPreferences::FX_THEME, QString());
        prefs.putBoolean(OrvantaPreferences::VERSION_CHECK, false);
        prefs.putDouble(OrvantaPreferences::SIDE_PANE_WIDTH, 0.2);
        // A list is listed as its encoded text and is not split into items.
        prefs.put(OrvantaPreferences::BIND_NAMES, QStringLiteral("x;y"));
        const auto listing = prefs.getPreferences();
        QCOMPARE(listing.size(), 5);
        QCOMPARE(listing.value(OrvantaPreferences::MAIN_FONT_SIZE).typeId(), QMetaType::Int);
        QCOMPARE(listing.value(OrvantaPreferences::FX_THEME).typeId(), QMetaType::QString);
        QCOMPARE(listing.value(OrvantaPreferences::VERSION_CHECK), QVariant(false));
        QCOMPARE(listing.value(OrvantaPreferences::SIDE_PANE_WIDTH), QVariant(0.2));
        QCOMPARE(listing.value(OrvantaPreferences::BIND_NAMES), QVariant(QStringLiteral("x;y")));
    }

    void exportClearImportRestores()
    {
        TestEnvironment env;
        OrvantaPreferences prefs(env.environment);
        // A quote, markup characters and a letter outside ASCII check the escaping and the
        // encoding of the file in one value.
        prefs.put(OrvantaPreferences::PROXY_HOSTNAME, QStringLiteral("h\"<&>\u00e9"));
        prefs.putInt(OrvantaPreferences::KAFKA_API_TIMEOUT, 20000);
        prefs.put(OrvantaPreferences::LAST_EDITED, QStringLiteral("a\\;b;c"));
        const QString file = env.path(QStringLiteral("export.xml"));
        prefs.exportPreferences(file);
        QFile exported(file);
        QVERIFY(exported.open(QIODevice::ReadOnly));
        const QByteArray text = exported.readAll();
        QVERIFY(text.contains("EXTERNAL_XML_VERSION=\"1.0\""));
        QVERIFY(text.contains("<root type=\"user\">"));
        QVERIFY(text.contains("<node name=\"orvanta\">"));

        // With the store emptied, whatever is read after the import can only have come from the
        // file or from a default.
        prefs.clear();
        QVERIFY(prefs.getPreferences().isEmpty());
        prefs.importPreferences(file);
        QCOMPARE(prefs.get(OrvantaPreferences::PROXY_HOSTNAME), QStringLiteral("h\"<&>\u00e9"));
        QCOMPARE(prefs.getInt(OrvantaPreferences::KAFKA_API_TIMEOUT), 20000);
        QCOMPARE(prefs.get(OrvantaPreferences::LAST_EDITED), QStringLiteral("a\\;b;c"));
        // Three keys were put and three come back, so the export did not write defaults as if they
        // were stored values.
        QCOMPARE(prefs.getPreferences().size(), 3);
    }

    // Python's own XML reader, knowing only the format: a declaration of the
    // document type "preferences"; preferences (EXTERNAL_XML_VERSION "1.0")
    // holding one root of type "user"; root and every node a map first, then
    // nodes named by "name"; a map only entries with a key and a value and
    // nothing inside; the ancestors com and velmorin empty.
    void exportIsReadByAnIndependentReader()
    {
        // The script collects its findings instead of stopping at the first and prints them as
        // JSON, together with the entries grouped by node path. A path is added only when a node
        // holds an entry, so ancestors with empty maps do not appear.
        static const char* const reader = R"(
import json, re, sys, xml.etree.ElementTree as ET
data = open(sys.argv[1], 'rb').read()
problems = []
if not data.startswith(b'<?xml') or b'UTF-8' not in data.split(b'?>')[0].upper():
    problems.append('no UTF-8 XML declaration')
doctype = re.search(rb'<!DOCTYPE\s+(\w+)', data)
if not doctype or doctype.group(1) != b'preferences' or doctype.start() > data.index(b'<preferences'):
    problems.append('no document type "preferences" before the root element')
top = ET.fromstring(data)
def node(element, path, entries):
    children = list(element)
    if not children or children[0].tag != 'map':
        problems.append(path + ': no map first')
        return
    for entry in children[0]:
        if entry.tag != 'entry' or set(entry.attrib) != {'key', 'value'} or len(entry) or (entry.text or '').strip():
            problems.append(path + ': not an entry: ' + entry.tag)
        else:
            entries.setdefault(path, {})[entry.get('key')] = entry.get('value')
    for child in children[1:]:
        if child.tag != 'node' or set(child.attrib) != {'name'}:
            problems.append(path + ': not a node: ' + child.tag)
        else:
            node(child, path + '/' + child.get('name'), entries)
entries = {}
if top.tag != 'preferences' or top.get('EXTERNAL_XML_VERSION') != '1.0' or len(top) != 1:
    problems.append('not a preferences element of version 1.0 with one root')
elif top[0].tag != 'root' or top[0].get('type') != 'user':
    problems.append('no user root')
else:
    node(top[0], '', entries)
print(json.dumps({'problems': problems, 'entries': entries}))
)";
        TestEnvironment env;
        OrvantaPreferences prefs(env.environment);
        // The tab matters here: an XML reader turns a raw tab in an attribute into a space, so it
        // survives only if it is written as a character reference.
        const QString awkward = QStringLiteral("h\"<&>'\u00e9\u4e2d \t x");
        prefs.put(OrvantaPreferences::PROXY_HOSTNAME, awkward);
        prefs.putInt(OrvantaPreferences::KAFKA_API_TIMEOUT, 20000);
        prefs.put(OrvantaPreferences::LAST_EDITED, QStringLiteral("a\\;b;c"));
        const QString file = env.path(QStringLiteral("export.xml"));
        prefs.exportPreferences(file);

        QProcess python;
        // With -c the script comes from the argument, and the file that follows is its
        // sys.argv[1].
        python.start(QStringLiteral("python3"), { QStringLiteral("-c"), QString::fromUtf8(reader), file });
        // This also fails when python3 cannot be started, so the test needs it on the search path.
        QVERIFY2(python.waitForFinished(60000), "python3 did not end");
        // XML that is not well-formed raises an error inside the script, which shows as a non-zero
        // exit code with the trace on the error output.
        QVERIFY2(python.exitCode() == 0, python.readAllStandardError().constData());
        // Output that is not JSON gives an empty object, which would pass as "no problems"; the
        // check of the entry paths below then fails.
        const QJsonObject answer = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
        QCOMPARE(answer.value(QStringLiteral("problems")).toArray(), QJsonArray());
        const QJsonObject entries = answer.value(QStringLiteral("entries")).toObject();
        // Only the exported node holds entries.
        QCOMPARE(entries.keys(), QStringList { QStringLiteral("/com/velmorin/orvanta") });
        const QJsonObject own = entries.value(QStringLiteral("/com/velmorin/orvanta")).toObject();
        QCOMPARE(own.size(), 3);
        QCOMPARE(own.value(OrvantaPreferences::PROXY_HOSTNAME).toString(), awkward);
        QCOMPARE(own.value(OrvantaPreferences::KAFKA_API_TIMEOUT).toString(), QStringLiteral("20000"));
        QCOMPARE(own.value(OrvantaPreferences::LAST_EDITED).toString(), QStringLiteral("a\\;b;c"));
    }

    void importTakesOnlyOwnNode()
    {
        TestEnvironment env;
        OrvantaPreferences prefs(env.environment);
        // A value the document does not mention. It must still be there afterwards, because an
        // import adds to the store and does not replace it.
        prefs.put(OrvantaPreferences::PROXY_USERNAME, QStringLiteral("kept"));
        const QString file = env.path(QStringLiteral("import.xml"));
        writeText(file,
            document("0.9",
                "<node name=\"com\"><map><entry key=\"outside\" value=\"1\"/></map>"
                "<node name=\"velmorin\"><map/><node name=\"orvanta\"><map>"
                "<entry key=\"fxTheme\" value=\"\"/></map>"
                "<node name=\"child\"><map><entry key=\"inner\" value=\"2\"/></map></node>"
                "</node></node></node>"
                "<node name=\"org\"><map><entry key=\"other\" value=\"3\"/></map></node>"));
        // The child below the own node is reported with a trailing slash. The entries of com and
        // org are passed over without being reported, as they lie outside the own node.
        QCOMPARE(prefs.importPreferences(file).ignored, QStringList { QStringLiteral("child/") });
        const auto listing = prefs.getPreferences();
        // An empty value in the document is stored as an empty string and hides the default.
        QCOMPARE(listing.value(OrvantaPreferences::FX_THEME), QVariant(QString()));
        QCOMPARE(listing.value(OrvantaPreferences::PROXY_USERNAME), QVariant(QStringLiteral("kept")));
        // A child node is none of this program's keys.
        QVERIFY(!listing.contains(QStringLiteral("inner")));
        QVERIFY(!listing.contains(QStringLiteral("outside")));
        QVERIFY(!listing.contains(QStringLiteral("other")));
        QCOMPARE(listing.size(), 2);
    }

    // Most rows depart from an acceptable document in one respect. Where a good fxTheme entry
    // stands beside the bad part, the row also shows that nothing is stored until the whole
    // document has passed.
    void badDocumentsStoreNothing_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("newer version") << document("1.1", ownNode("<entry key=\"fxTheme\" value=\"x\"/>"));
        QTest::newRow("not xml") << QByteArray("not a document");
        // The first 200 bytes end inside the opening tag of the orvanta node, before any entry has
        // been read.
        QTest::newRow("cut off") << document("1.0", ownNode("<entry key=\"fxTheme\" value=\"x\"/>")).left(200);
        QTest::newRow("wrong root") << QByteArray("<settings/>");
        QTest::newRow("entry without value") << document("1.0", ownNode("<entry key=\"fxTheme\"/>"));
        // The second value has 9000 characters, above the 8192 that put allows. The valid entry in
        // front of it must not be stored either.
        QTest::newRow("value too long") << document("1.0",
            ownNode("<entry key=\"fxTheme\" value=\"x\"/><entry key=\"proxyHostname\" value=\"" + QByteArray(9000, 'v')
                + "\"/>"));
        QTest::newRow("system tree") << QByteArray("<preferences EXTERNAL_XML_VERSION=\"1.0\"><root type=\"system\">"
                                                   "<map/></root></preferences>");
        // A reader that recursed without a bound could exhaust its stack on this one. The next
        // row, with 70 levels, is harmless in size and so tests the bound itself.
        QTest::newRow("nested 20000 deep") << document("1.0", deepNode(20000));
        QTest::newRow("nested beyond the bound") << document("1.0", deepNode(70));
        QTest::newRow("entity declarations") << entityDocument();
        // Only the reference to x.dtd is exchanged for a declaration inside the document; the rest
        // is as importable as before.
        QTest::newRow("internal subset") << document("1.0", ownNode("<entry key=\"fxTheme\" value=\"x\"/>"))
                                                .replace("SYSTEM \"x.dtd\"", "[<!ELEMENT preferences ANY>]");
        QTest::newRow("nothing of this program")
            << document("1.0", "<node name=\"org\"><map><entry key=\"other\" value=\"3\"/></map></node>");
        QTest::newRow("own node without values") << document("1.0", ownNode(""));
        // fxThemes differs from a known key by one letter, so keys have to match in full.
        QTest::newRow("only unknown keys")
            << document("1.0", ownNode("<entry key=\"unknownKey\" value=\"1\"/><entry key=\"fxThemes\" value=\"x\"/>"));
        QTest::newRow("negative time-out") << document(
            "1.0", ownNode("<entry key=\"fxTheme\" value=\"x\"/><entry key=\"kafkaRequestTimeout\" value=\"-5\"/>"));
        // 99999999999 is above 2147483647, the largest 32-bit int.
        QTest::newRow("time-out beyond int")
            << document("1.0", ownNode("<entry key=\"kafkaApiTimeout\" value=\"99999999999\"/>"));
        QTest::newRow("page size zero") << document("1.0", ownNode("<entry key=\"kafkaMaxPageSize\" value=\"0\"/>"));
        // The import is stricter than a read. Text that is no number would merely give the default
        // when read, but here it fails the whole document. The boolean row below is the same case:
        // a read takes "yes" as false, the import refuses "maybe".
        QTest::newRow("integer that is text")
            << document("1.0", ownNode("<entry key=\"mainFontSize\" value=\"big\"/>"));
        QTest::newRow("boolean that is text")
            << document("1.0", ownNode("<entry key=\"versionCheck\" value=\"maybe\"/>"));
        // QString can convert "inf" to a double, so a check that only asks whether the text
        // converts would let it through.
        QTest::newRow("double that is not finite")
            << document("1.0", ownNode("<entry key=\"sidePaneWidthFX\" value=\"inf\"/>"));
    }

    void badDocumentsStoreNothing()
    {
        QFETCH(QByteArray, content);
        TestEnvironment env;
        OrvantaPreferences prefs(env.environment);
        prefs.put(OrvantaPreferences::FX_THEME, QStringLiteral("kept"));
        const QString file = env.path(QStringLiteral("bad.xml"));
        writeText(file, content);
        // Caught by hand because the message and the cause are checked too. The user sees the same
        // general message for each kind of bad document, while the cause keeps the detail.
        try {
            prefs.importPreferences(file);
            QFAIL("no error");
        } catch (const orvanta::common::exception::VeFxException& e) {
            QCOMPARE(e.getLocalizedMessage(), QStringLiteral("Could not import preferences"));
            QVERIFY(e.cause() != nullptr);
        }
        QCOMPARE(prefs.get(OrvantaPreferences::FX_THEME), QStringLiteral("kept"));
        // Counts the entries so that a key other than fxTheme would be noticed as well.
        QCOMPARE(prefs.getPreferences().size(), 1);
    }

    void exportFailureIsReported()
    {
        TestEnvironment env;
        OrvantaPreferences prefs(env.environment);
        // The export does not create folders that are missing from the path.
        QVERIFY_THROWS_EXCEPTION(orvanta::common::exception::VeFxException,
            prefs.exportPreferences(env.path(QStringLiteral("missing/dir/out.xml"))));
    }

    void importSaysWhatItTook()
    {
        TestEnvironment env;
        OrvantaPreferences prefs(env.environment);
        const QString file = env.path(QStringLiteral("import.xml"));
        // Five known keys and an unknown one. The unknown key's "-5" does not fail the import,
        // since it is set aside.
        writeText(file,
            document("1.0",
                ownNode("<entry key=\"kafkaRequestTimeout\" value=\"5000\"/><entry key=\"versionCheck\" "
                        "value=\"FALSE\"/><entry key=\"unknownKey\" value=\"-5\"/>"
                        "<entry key=\"proxyPort\" value=\"80\"/><entry key=\"language\" value=\"en\"/>"
                        "<entry key=\"bindings\" value=\"ctrl+Q\"/>")));
        // Stored before the import with the value the document has, so that taking it changes
        // nothing.
        prefs.put(OrvantaPreferences::LANGUAGE, QStringLiteral("en"));
        const auto result = prefs.importPreferences(file);
        // taken counts the known keys in the document, whether or not their values differ from
        // what was in effect.
        QCOMPARE(result.taken, qsizetype(5));
        QCOMPARE(prefs.getInt(OrvantaPreferences::KAFKA_REQUEST_TIMEOUT), 5000);
        // Unknown keys stay out of the store.
        QCOMPARE(result.ignored, QStringList { QStringLiteral("unknownKey") });
        QVERIFY(!prefs.hasKey(QStringLiteral("unknownKey")));
        // The default port and the stored language are no change; "FALSE" is one.
        QStringList changed = result.changed;
        // Sorted so that the comparison does not depend on the order in which the import reports
        // changes.
        changed.sort();
        QCOMPARE(changed,
            (QStringList {
                QStringLiteral("bindings"), QStringLiteral("kafkaRequestTimeout"), QStringLiteral("versionCheck") }));
    }

    void whichKeysNeedARestart_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("restart");
        QTest::newRow("theme") << OrvantaPreferences::FX_THEME << false;
        QTest::newRow("font size") << OrvantaPreferences::MAIN_FONT_SIZE << false;
        QTest::newRow("hints") << OrvantaPreferences::SHOW_ADVANCED_HINTS << false;
        QTest::newRow("kafka time-out") << OrvantaPreferences::KAFKA_API_TIMEOUT << false;
        QTest::newRow("proxy host") << OrvantaPreferences::PROXY_HOSTNAME << false;
        QTest::newRow("language") << OrvantaPreferences::LANGUAGE << true;
        QTest::newRow("accept non-trusted") << OrvantaPreferences::ACCEPT_NON_TRUSTED_CERTS << true;
        QTest::newRow("trust store") << OrvantaPreferences::TRUSTSTORE_PATH << true;
        QTest::newRow("key bindings") << OrvantaPreferences::BINDINGS << true;
    }
    // The answer depends on the key alone; no store and no value is involved.
    void whichKeysNeedARestart()
    {
        QFETCH(QString, key);
        QFETCH(bool, restart);
        QCOMPARE(OrvantaPreferences::needsRestart(key), restart);
    }

    // Texts that XML 1.0 cannot hold, not even as character references. Half of a surrogate pair
    // is no character at all and has no UTF-8 form.
    void valuesTheExportCannotWriteAreRefused_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("control character") << QStringLiteral("a\u0001b");
        QTest::newRow("escape") << QStringLiteral("\u001b[0m");
        QTest::newRow("U+FFFE") << QStringLiteral("a\uFFFEb");
        QTest::newRow("U+FFFF") << QStringLiteral("\uFFFF");
        QTest::newRow("lone high surrogate") << QString(QChar(0xD800));
        QTest::newRow("lone low surrogate") << QString(QChar(0xDC00)) + u'x';
    }

    void valuesTheExportCannotWriteAreRefused()
    {
        QFETCH(QString, value);
        TestEnvironment env;
        OrvantaPreferences prefs(env.environment);
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, prefs.put(OrvantaPreferences::FX_THEME, value));
        QVERIFY(!prefs.hasKey(OrvantaPreferences::FX_THEME));

        // Such a value stored by another program fails the export, which
        // writes nothing; a portable-mode flush reports it.
        {
            // Writes to the settings file directly and so gets past the checks in put. The block
            // ends before the next store is made, which writes the value out first.
            QSettings raw(env.environment.settingsFile, QSettings::IniFormat);
            raw.setValue(OrvantaPreferences::FX_THEME, value);
        }
        OrvantaPreferences stored(env.environment);
        // The same path that a flush uses in portable mode, so the check that no file exists
        // covers the place where the flush will try to write.
        const QString file = env.path(QStringLiteral("bin/orvanta.xml"));
        QVERIFY_THROWS_EXCEPTION(orvanta::common::exception::VeFxException, stored.exportPreferences(file));
        QVERIFY(!QFile::exists(file));
        // Turning the mode on makes flush write the XML file too. That export fails on the stored
        // value, and flush reports it by returning false instead of throwing.
        stored.putBoolean(OrvantaPreferences::MEMORY_STICK_MODE, true);
        QVERIFY(!stored.flush());
    }

    void writableTextsRoundTrip()
    {
        TestEnvironment env;
        OrvantaPreferences prefs(env.environment);
        // The characters next to the forbidden ones: tab, carriage return and line feed are the
        // control characters XML allows, U+1F600 is a complete surrogate pair, and U+FFFD lies
        // just below U+FFFE. An unescaped line break in an attribute would come back as a space.
        const QString text = QStringLiteral("tab\tcr\rlf\n \U0001F600 \uFFFD");
        prefs.put(OrvantaPreferences::FX_THEME, text);
        const QString file = env.path(QStringLiteral("export.xml"));
        prefs.exportPreferences(file);
        prefs.clear();
        QCOMPARE(prefs.importPreferences(file).taken, qsizetype(1));
        QCOMPARE(prefs.get(OrvantaPreferences::FX_THEME), text);
    }

    void portableModeAtConstruction()
    {
        // A file written in portable mode is imported at start.
        TestEnvironment env;
        // Portable mode keeps its file in the folder of the executable, here the environment's
        // binaryDirectory.
        const QString xml = env.path(QStringLiteral("bin/orvanta.xml"));
        writeText(xml,
            document("1.0",
                ownNode("<entry key=\"memoryStickMode\" value=\"true\"/>"
                        "<entry key=\"mainFontSize\" value=\"14\"/>")));
        {
            OrvantaPreferences prefs(env.environment);
            QVERIFY(prefs.isMemoryStickModeAllowed());
            QCOMPARE(prefs.getInt(OrvantaPreferences::MAIN_FONT_SIZE), 14);
            QVERIFY(prefs.getBoolean(OrvantaPreferences::MEMORY_STICK_MODE));
            // Every flush in portable mode writes the file.
            prefs.putInt(OrvantaPreferences::MAIN_FONT_SIZE, 15);
            QVERIFY(prefs.flush());
        }
        // Read only after the store is gone. The value 15 replaces the 14 the file was created
        // with, so the flush did rewrite it.
        QFile file(xml);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("value=\"15\""));
        // Closed before the next block removes the file, which Windows refuses while it is open.
        file.close();
        {
            // The file cannot be written (a folder took its place): the flush says so.
            OrvantaPreferences prefs(env.environment);
            // The store has already imported the file when it was constructed; only then does a
            // folder of the same name take its place.
            QVERIFY(QFile::remove(xml));
            QVERIFY(QDir().mkpath(xml));
            QVERIFY(!prefs.flush());
            // Takes the folder away again while the store still exists, so the name is free when
            // the store is destroyed.
            QVERIFY(QDir().rmdir(xml));
        }

        // A malformed file is skipped; the store starts anyway.
        TestEnvironment malformed;
        writeText(malformed.path(QStringLiteral("bin/orvanta.xml")), "<preferences");
        OrvantaPreferences started(malformed.environment);
        // The default shows that nothing of the broken file was taken and that its error did not
        // leave the constructor.
        QCOMPARE(started.getInt(OrvantaPreferences::MAIN_FONT_SIZE), 9);

        // Neither the file nor its folder writable: the mode is forced off.
        TestEnvironment locked;
        locked.environment.binaryDirectory = locked.path(QStringLiteral("no/such/folder"));
        OrvantaPreferences forced(locked.environment);
        QVERIFY(!forced.isMemoryStickModeAllowed());
        // The forced mode reads as "false", so code that asks for the preference agrees with
        // isMemoryStickModeAllowed.
        QCOMPARE(forced.get(OrvantaPreferences::MEMORY_STICK_MODE), QStringLiteral("false"));
    }

    void listingRows()
    {
        TestEnvironment env;
        OrvantaPreferences prefs(env.environment);
        PreferencesFilter filter(prefs);
        QVERIFY(filter.getPreferenceOptions().isEmpty());
        QVERIFY(filter.getDeviatingPreferences().isEmpty());

        // Equal to its default, as is the side pane width below. Both are listed but do not
        // deviate.
        prefs.put(OrvantaPreferences::FX_THEME, QStringLiteral("Dark.css"));
        prefs.put(OrvantaPreferences::FILE_DIRECTORY, QStringLiteral("/data"));
        prefs.putDouble(OrvantaPreferences::SIDE_PANE_WIDTH, 0.15);
        prefs.putBoolean(OrvantaPreferences::ACCEPT_NON_TRUSTED_CERTS, true);
        prefs.putBoolean(QStringLiteral("AskAutoNamingPDFsAgain"), false);
        prefs.putBoolean(OrvantaPreferences::VERSION_CHECK, false);
        // The blank at the end makes "80 " differ from the default "80", since the texts are
        // compared as they are.
        prefs.put(OrvantaPreferences::PROXY_PORT, QStringLiteral("80 "));
        QCOMPARE(filter.getPreferenceOptions().size(), 7);

        // Collected in the filter's own order and not sorted here. Capitals come before small
        // letters in the expected list, which puts AskAutoNamingPDFsAgain first.
        QStringList deviating;
        for (const auto& row : filter.getDeviatingPreferences())
            deviating.append(row.getKey());
        QCOMPARE(deviating,
            (QStringList {
                "AskAutoNamingPDFsAgain", "acceptNonTrustedCerts", "fileDirectory", "proxyPort", "versionCheck" }));
        // A row prints its type, key, value and then the default in brackets, with NULL where the
        // key has no default.
        for (const auto& row : filter.getPreferenceOptions()) {
            if (row.getKey() == OrvantaPreferences::VERSION_CHECK)
                QCOMPARE(row.toString(), QStringLiteral("BOOLEAN: versionCheck=false (true)"));
            if (row.getKey() == OrvantaPreferences::FILE_DIRECTORY)
                QCOMPARE(row.toString(), QStringLiteral("STRING: fileDirectory=/data (NULL)"));
            if (row.getKey() == OrvantaPreferences::SIDE_PANE_WIDTH) {
                // The filter has no separate type for a double and shows it as a string, although
                // the store lists it as a double.
                QCOMPARE(row.getType(), PreferencesFilter::PreferenceType::STRING);
                QVERIFY(row.isUnchanged());
            }
        }
        // A value and its default must have the same type: the number 1 against the text "1" is a
        // programming error, not a deviation.
        QVERIFY_THROWS_EXCEPTION(std::logic_error,
            PreferencesFilter::PreferenceOption(QStringLiteral("k"), QVariant(1), QVariant(QStringLiteral("1"))));

        // On a store that is already current the migrations neither add nor remove keys.
        orvanta::migrations::PreferencesMigrations::runMigrations(prefs);
        QCOMPARE(filter.getPreferenceOptions().size(), 7);
    }

    void kafkaGroupWritesBack()
    {
        TestEnvironment env;
        OrvantaPreferences prefs(env.environment);
        auto& kafka = prefs.getKafkaPreferences();
        // Both calls return the same object, so callers may keep the reference as long as the
        // store lives.
        QCOMPARE(&kafka, &prefs.getKafkaPreferences());
        QCOMPARE(kafka.kafkaRequestTimeout(), 4000);
        QCOMPARE(kafka.kafkaMaxPageSize(), 100);
        QCOMPARE(kafka.kafkaDefaultPageSize(), 500);
        QCOMPARE(kafka.schemaRegReadTimeout(), 4000);
        // The setter writes through to the store at once, as an integer text without a decimal
        // part.
        kafka.setKafkaRequestTimeout(5000);
        QCOMPARE(prefs.get(OrvantaPreferences::KAFKA_REQUEST_TIMEOUT), QStringLiteral("5000"));
        // After a reset the next change is written again.
        prefs.clear();
        kafka.setSchemaRegReadTimeout(100);
        QCOMPARE(prefs.getInt(OrvantaPreferences::SCHEMA_REG_READ_TIMEOUT), 100);
    }
};

// Creates a QCoreApplication without a GUI, which the posted events and timed waits above rely on.
// The moc output is included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestOrvantaPreferences)
#include "tst_OrvantaPreferences.moc"
