/*
 * Checks that typed preference groups and the text store behind them stay in step, in both
 * directions: stored text comes out of a group's getter in cleaned form, and a group's setter
 * shows up in the store at once. Tests build a TestEnvironment, open an OrvantaPreferences on it
 * and fetch groups from that store by reference. Where a second run matters, the first store is
 * flushed and destroyed before another opens on the same environment, which carries the settings
 * file and the test keyring across. The cipher is compared with the openssl command, so those
 * tests need openssl on the path. Password tests look straight into the test keyring's entries to
 * see what was really kept.
 */
#include "common/preferences/ExternalApplicationsPreferences.h"
#include "common/preferences/FilePreferences.h"
#include "common/preferences/ProxyPreferences.h"
#include "common/preferences/SSLPreferences.h"
#include "preferences/FileHistory.h"
#include "preferences/GuiPreferences.h"
#include "preferences/InternalPreferences.h"
#include "preferences/OrvantaPreferences.h"
#include "preferences/ProxyPasswordCipher.h"
#include "preferences/QtKeychainKeyring.h"
#include "preferences/SidePanePreferences.h"
#include "preferences/WorkspacePreferences.h"
#include "unit/core/preferences/PreferencesTestSupport.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QSettings>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using namespace orvanta::preferences;
using orvanta::preferences::test::TestEnvironment;

namespace {

// Key of the proxy secret in the test keyring's entries map: service, bar, account. It has to
// match the form that keyring files entries under, or the checks that an entry is absent would
// pass without proving anything.
const QString kProxyEntry = OrvantaPreferences::kKeyringService + u'|' + OrvantaPreferences::kKeyringProxyAccount;

// AES-128-CBC of the text by the openssl command, as Base64: the key is the
// first 16 bytes of the SHA-256 digest of the key text. Empty when openssl fails.
QString opensslEncrypt(const QString& text, const QString& keyText, const QByteArray& initVector)
{
    // The digest has 32 bytes and AES-128 takes 16, so half is kept; as hex that makes the 32
    // digits passed to -K.
    const QByteArray key = QCryptographicHash::hash(keyText.toUtf8(), QCryptographicHash::Sha256).left(16);
    QProcess openssl;
    // A key given by -K is used as it is, with no salt header in the output, so the result is bare
    // cipher text. Without -A the Base64 would be broken into lines of 64 characters, and longer
    // secrets would no longer compare equal.
    openssl.start(QStringLiteral("openssl"),
        { QStringLiteral("enc"), QStringLiteral("-aes-128-cbc"), QStringLiteral("-K"), QString::fromLatin1(key.toHex()),
            QStringLiteral("-iv"), QString::fromLatin1(initVector.toHex()), QStringLiteral("-base64"),
            QStringLiteral("-A") });
    openssl.write(text.toUtf8());
    // openssl reads its input up to the end of the stream; with the channel left open it would
    // wait until the timeout below.
    openssl.closeWriteChannel();
    if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0)
        return {};
    return QString::fromLatin1(openssl.readAllStandardOutput().trimmed());
}

} // namespace

// Qt Test runs each private slot as a test of its own, except cipher_data, which supplies the rows
// for cipher. The class has no fields and the tests build their own environments, so no test
// relies on what another left behind.
class TestPreferenceGroups : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void guiGroup()
    {
        TestEnvironment env;
        OrvantaPreferences prefs(env.environment);
        auto& gui = prefs.getGuiPreferences();
        // Repeated calls must give the same object, since callers hold on to the reference.
        QCOMPARE(&gui, &prefs.getGuiPreferences());
        QCOMPARE(gui.mainWindowSizeX(), 1366.0);
        QCOMPARE(gui.sidePaneWidth(), 0.15);
        gui.setMainWindowSizeX(1200);
        // A whole number set on a floating-point preference is stored with its decimal: 1200
        // becomes "1200.0".
        QCOMPARE(prefs.get(OrvantaPreferences::MAIN_WINDOW_SIZE_X), QStringLiteral("1200.0"));

        // Lists are stored as one text with semicolons between the items, so a semicolon inside an
        // item gets a backslash: the single item a;b is stored as a\;b. An empty list removes the
        // key.
        gui.setLastEdited({ QStringLiteral("a;b") });
        QCOMPARE(prefs.get(OrvantaPreferences::LAST_EDITED), QStringLiteral("a\\;b"));
        gui.setLastEdited({});
        QVERIFY(!prefs.hasKey(OrvantaPreferences::LAST_EDITED));

        // A relative path is made absolute against the current directory before it is stored; a
        // null string removes the key.
        gui.setLastFocused(QStringLiteral("relative/file.txt"));
        QCOMPARE(prefs.get(OrvantaPreferences::LAST_FOCUSED), QDir::current().absoluteFilePath("relative/file.txt"));
        gui.setLastFocused(QString());
        QVERIFY(!prefs.hasKey(OrvantaPreferences::LAST_FOCUSED));

        // A value too long for the store is refused where it is set.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, gui.setLastEdited({ QString(9000, u'x') }));
        // The refused value must not linger in the group either, or group and store would
        // disagree.
        QVERIFY(gui.lastEdited().isEmpty());
    }

    void fileHistory()
    {
        TestEnvironment env;
        OrvantaPreferences prefs(env.environment);
        QVERIFY(prefs.getFileHistory()->isEmpty());
        prefs.put(OrvantaPreferences::RECENT_DATABASES, QStringLiteral("rel/one.txt;/abs/a\\;b\\\\c"));
        auto& history = prefs.getGuiPreferences().fileHistory();
        QCOMPARE(history.paths(), (QStringList { "rel/one.txt", "/abs/a;b\\c" }));

        history.add(0, QStringLiteral("/first"));
        history.append(QStringLiteral("/first"));
        // Duplicates are kept: two paths read, one added in front and one appended make four. Each
        // change writes the whole list, and the relative path is stored as an absolute one.
        QCOMPARE(history.size(), 4);
        QCOMPARE(prefs.getStringList(OrvantaPreferences::RECENT_DATABASES),
            (QStringList { "/first", QDir::current().absoluteFilePath("rel/one.txt"), "/abs/a;b\\c", "/first" }));
        QCOMPARE(history.removeAt(0), QStringLiteral("/first"));
        history.clear();
        QCOMPARE(prefs.get(OrvantaPreferences::RECENT_DATABASES), QString());

        // of() copies the given list.
        QStringList given { QStringLiteral("/a") };
        auto copy = FileHistory::of(given);
        given.append(QStringLiteral("/b"));
        QCOMPARE(copy->size(), 1);

        // Past the store's limit the change is refused and the list stays.
        for (int i = 0; i < 80; ++i)
            history.append(QStringLiteral("/") + QString(99, u'p'));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, history.append(QStringLiteral("/") + QString(200, u'q')));
        QCOMPARE(history.size(), 80);
        QCOMPARE(prefs.getStringList(OrvantaPreferences::RECENT_DATABASES).size(), 80);
    }

    void internalGroup()
    {
        TestEnvironment env;
        OrvantaPreferences prefs(env.environment);
        // A path of blanks counts as not set, so the getter falls back to the default file chooser
        // directory.
        prefs.put(OrvantaPreferences::PREFS_EXPORT_PATH, QStringLiteral("   "));
        auto& internal = prefs.getInternalPreferences();
        QCOMPARE(internal.ignoredVersion(), QStringLiteral("UNKNOWN"));
        QCOMPARE(internal.lastPreferencesExportPath(), env.environment.defaultFileChooserDirectory);
        // User and host joined by a hyphen. The proxy password is encrypted under this same text,
        // so a change of its form would leave stored secrets unreadable.
        QCOMPARE(internal.userAndHost(), QStringLiteral("alice-workstation"));
        internal.setIgnoredVersion(QStringLiteral("1.2.3"));
        QCOMPARE(prefs.get(OrvantaPreferences::VERSION_IGNORE_UPDATE), QStringLiteral("1.2.3"));

        // Switching portable mode off deletes the file beside the executable.
        const QString xml = prefs.getPrefsXmlPath();
        internal.setMemoryStickMode(true);
        prefs.flush();
        QVERIFY(QFile::exists(xml));
        internal.setMemoryStickMode(false);
        QVERIFY(!QFile::exists(xml));
        QCOMPARE(prefs.get(OrvantaPreferences::MEMORY_STICK_MODE), QStringLiteral("false"));
    }

    void workspaceGroup()
    {
        TestEnvironment env;
        OrvantaPreferences prefs(env.environment);
        // The language code is stored in upper case and read in lower case.
        prefs.put(OrvantaPreferences::LANGUAGE, QStringLiteral("EN"));
        auto& workspace = prefs.getWorkspacePreferences();
        QCOMPARE(workspace.language(), QStringLiteral("en"));
        QCOMPARE(workspace.theme(), QStringLiteral("Dark.css"));
        QCOMPARE(workspace.mainFontSize(), 9);
        QCOMPARE(workspace.defaultMainFontSize(), 9);
        workspace.setTheme(QStringLiteral("Base.css"));
        // This theme is stored as empty text, not under its file name.
        QCOMPARE(prefs.get(OrvantaPreferences::FX_THEME), QString());
        workspace.setMainFontSize(12);
        QCOMPARE(prefs.getInt(OrvantaPreferences::MAIN_FONT_SIZE), 12);

        prefs.put(OrvantaPreferences::LANGUAGE, QStringLiteral("de"));
        // A language code that is not supported falls back to English.
        QCOMPARE(prefs.getLanguage(), orvanta::common::localization::Language::ENGLISH);
    }

    void sidePaneGroup()
    {
        TestEnvironment env;
        OrvantaPreferences fresh(env.environment);
        QCOMPARE(fresh.getVisibleSidePanes(), (QList { SidePaneType::KAFKA_CLUSTERS, SidePaneType::HEALTH }));
        QVERIFY(fresh.getSidePanePreferredPositions().isEmpty());

        TestEnvironment stored;
        OrvantaPreferences prefs(stored.environment);
        // Names and positions pair up by index. KAFKA_CLUSTERS takes 1 and HEALTH takes 0. Dropped
        // are "health" with 5, as case matters, OTHER with 7, as no pane has that name, the second
        // HEALTH, as x is no number, and the last KAFKA_CLUSTERS, which has no position beside it.
        prefs.putStringList(OrvantaPreferences::SIDE_PANE_COMPONENT_NAMES,
            QStringList { "KAFKA_CLUSTERS", "health", "HEALTH", "OTHER", "HEALTH", "KAFKA_CLUSTERS" });
        prefs.putStringList(
            OrvantaPreferences::SIDE_PANE_COMPONENT_PREFERRED_POSITIONS, QStringList { "1", "5", "0", "7", "x" });
        const auto positions = prefs.getSidePanePreferredPositions();
        QCOMPARE(positions.value(SidePaneType::KAFKA_CLUSTERS), 1);
        QCOMPARE(positions.value(SidePaneType::HEALTH), 0);
        // value() also gives 0 for a missing key, so only this count shows that HEALTH really has
        // an entry.
        QCOMPARE(positions.size(), 2);

        auto& pane = prefs.getSidePanePreferences();
        pane.setVisible(SidePaneType::HEALTH, false);
        // The visibility of HEALTH is stored under GROUP_SIDEPANE_VISIBLE; hiding it leaves the
        // other pane's setting alone.
        QCOMPARE(prefs.get(OrvantaPreferences::GROUP_SIDEPANE_VISIBLE), QStringLiteral("false"));
        QCOMPARE(prefs.get(OrvantaPreferences::KAFKA_CLUSTERS_SIDEPANE_VISIBLE), QStringLiteral("true"));
        // Both stored lists are replaced together, which keeps their indexes matched and drops the
        // names that were ignored above.
        pane.setPreferredPositions({ { SidePaneType::HEALTH, 0 } });
        QCOMPARE(prefs.get(OrvantaPreferences::SIDE_PANE_COMPONENT_NAMES), QStringLiteral("HEALTH"));
        QCOMPARE(prefs.get(OrvantaPreferences::SIDE_PANE_COMPONENT_PREFERRED_POSITIONS), QStringLiteral("0"));
    }

    void fileAndExternalGroups()
    {
        TestEnvironment env;
        OrvantaPreferences prefs(env.environment);
        // The stored key says "use the default" while the group says "use a custom one", so the
        // value is inverted on the way in and on the way out.
        prefs.put(OrvantaPreferences::USE_DEFAULT_CONSOLE_APPLICATION, QStringLiteral("true"));
        auto& external = prefs.getExternalApplicationsPreferences();
        QVERIFY(!external.useCustomTerminal());
        external.setUseCustomTerminal(true);
        QCOMPARE(prefs.get(OrvantaPreferences::USE_DEFAULT_CONSOLE_APPLICATION), QStringLiteral("false"));
        QCOMPARE(external.citeCommand(), QStringLiteral("\\cite"));

        auto& files = prefs.getFilePreferences();
        // With nothing stored, each getter has its own fallback: the file chooser directory, the
        // home directory, and user and host.
        QCOMPARE(files.mainFileDirectory(), env.environment.defaultFileChooserDirectory);
        QCOMPARE(files.workingDirectory(), env.environment.homeDirectory);
        QCOMPARE(files.user(), QStringLiteral("alice-workstation"));
        files.setMainFileDirectory(QStringLiteral("/data"));
        QCOMPARE(prefs.get(OrvantaPreferences::FILE_DIRECTORY), QStringLiteral("/data"));
    }

    void sslGroup()
    {
        TestEnvironment env;
        OrvantaPreferences prefs(env.environment);
        auto& ssl = prefs.getSSLPreferences();
        QCOMPARE(ssl.getTruststorePath(), env.path(QStringLiteral("ssl/ve_truststore.jks")));
        prefs.getInternalPreferences().setMemoryStickMode(true);
        // The same group now answers with a path beside the executable: the default location
        // follows portable mode at each call and is not fixed when the group is made.
        QCOMPARE(ssl.getTruststorePath(), QDir(env.environment.binaryDirectory).absoluteFilePath("ve_truststore.jks"));
        ssl.setAcceptNonTrustedCerts(true);
        QCOMPARE(prefs.get(OrvantaPreferences::ACCEPT_NON_TRUSTED_CERTS), QStringLiteral("true"));
        // A changed trust-store path is kept.
        ssl.setTruststorePath(QStringLiteral("/elsewhere/store.jks"));
        QCOMPARE(prefs.get(OrvantaPreferences::TRUSTSTORE_PATH), QStringLiteral("/elsewhere/store.jks"));

        // A reset removes the custom certificates of the trust store in use.
        QString cleared;
        TestEnvironment withStore;
        // The callback notes the path it is given. It captures cleared by reference, so that
        // string is declared first and outlives both the environment and the store.
        withStore.environment.clearCustomCertificates = [&cleared](const QString& path, bool) { cleared = path; };
        OrvantaPreferences reset(withStore.environment);
        // An entry with an empty value, so that the final check also shows that a reset leaves no
        // such key behind.
        reset.put(OrvantaPreferences::FX_THEME, QString());
        reset.clear();
        QCOMPARE(cleared, withStore.path(QStringLiteral("ssl/ve_truststore.jks")));
        QVERIFY(reset.getPreferences().isEmpty());
    }

    void cipher_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::addColumn<int>("base64Length");
        // Padding adds 1 to 16 bytes: 15 bytes fill one block, 24 characters in Base64, while 16
        // bytes need a second block and give 44.
        QTest::newRow("1 byte") << "a" << 24;
        QTest::newRow("15 bytes") << QString(15, u'x') << 24;
        QTest::newRow("16 bytes") << QString(16, u'x') << 44;
        QTest::newRow("31 bytes") << QString(31, u'x') << 44;
        // Twelve UTF-16 units but 16 bytes in UTF-8, so 44 characters; a cipher that counted units
        // would give 24.
        QTest::newRow("non-ASCII") << QStringLiteral("p\u00e4ss w\u00f6rd \U0001F511") << 44;
    }

    void cipher()
    {
        QFETCH(QString, plain);
        QFETCH(int, base64Length);
        const QString secret = ProxyPasswordCipher(plain, QStringLiteral("alice-host")).encrypt();
        QCOMPARE(secret.size(), base64Length);
        QCOMPARE(ProxyPasswordCipher(secret, QStringLiteral("alice-host")).decrypt(), plain);
        // The same text under another key text must give another secret.
        QVERIFY(ProxyPasswordCipher(plain, QStringLiteral("bob-host")).encrypt() != secret);
        QCOMPARE(ProxyPasswordCipher::get128BitHash("x").size(), 16);
    }

    // The vector is fixed; openssl, given it, makes the same secret.
    void cipherVectorIsFixed()
    {
        // 33 bytes, so three blocks after padding: the comparison covers the chaining between
        // blocks as well as the first block, where the vector enters. Changing the vector or the
        // key derivation would stop stored secrets from reading back, and this test would show it.
        const QString plain = QStringLiteral("a password of more than one block");
        const QString secret = opensslEncrypt(plain, QStringLiteral("alice-host"), "PaleOwl96DrumSet");
        QVERIFY(!secret.isEmpty());
        QCOMPARE(ProxyPasswordCipher(plain, QStringLiteral("alice-host")).encrypt(), secret);
        QCOMPARE(ProxyPasswordCipher(secret, QStringLiteral("alice-host")).decrypt(), plain);
    }

    // An earlier build stored the secret with the vector of the setting
    // "proxyPasswordInitVector": it is read once and stored again with the
    // fixed vector, and the setting goes.
    void aSecretOfAnEarlierVectorIsStoredAgain()
    {
        TestEnvironment env;
        // 29 bytes, so two blocks. In CBC a wrong vector spoils only the first block and leaves
        // the padding at the end intact, so decryption may raise no error; comparing the whole
        // text is what shows that the right vector was used.
        const QString plain = QStringLiteral("longer than sixteen bytes, \u00e4");
        const QString keyText = QStringLiteral("alice-workstation");
        const QString old = opensslEncrypt(plain, keyText, "0123456789abcdef");
        QVERIFY(!old.isEmpty());
        {
            // Written before any store is open on the file; the inner scope destroys the QSettings
            // object, which writes the values out.
            QSettings raw(env.environment.settingsFile, QSettings::IniFormat);
            raw.setValue(OrvantaPreferences::PERSIST_PASSWORD, QStringLiteral("true"));
            raw.setValue(OrvantaPreferences::PROXY_PASSWORD_INIT_VECTOR, QStringLiteral("0123456789abcdef"));
        }
        env.keyring->entries.insert(kProxyEntry, old);
        {
            OrvantaPreferences prefs(env.environment);
            QCOMPARE(prefs.getUserAndHost(), keyText);
            // This read does the conversion, so it has to come before the checks of the keyring
            // entry and of the removed setting.
            QCOMPARE(prefs.getProxyPreferences().password(), plain);
            QCOMPARE(env.keyring->entries.value(kProxyEntry), opensslEncrypt(plain, keyText, "PaleOwl96DrumSet"));
            QVERIFY(!prefs.hasKey(OrvantaPreferences::PROXY_PASSWORD_INIT_VECTOR));
            // Puts the removal of the setting into the file before the next store reads it.
            prefs.flush();
        }
        OrvantaPreferences next(env.environment);
        QCOMPARE(next.getProxyPreferences().password(), plain);
        // An imported vector is no setting any more: the password still reads.
        const QString file = env.path(QStringLiteral("vector.xml"));
        {
            TestEnvironment other;
            OrvantaPreferences source(other.environment);
            source.put(OrvantaPreferences::PROXY_PASSWORD_INIT_VECTOR, QStringLiteral("fedcba9876543210"));
            // An ordinary setting in the same export; the exact comparison of the ignored list
            // shows that only the vector was turned away.
            source.put(OrvantaPreferences::MAIN_FONT_SIZE, QStringLiteral("12"));
            source.exportPreferences(file);
        }
        QCOMPARE(next.importPreferences(file).ignored, QStringList { OrvantaPreferences::PROXY_PASSWORD_INIT_VECTOR });
        QVERIFY(!next.hasKey(OrvantaPreferences::PROXY_PASSWORD_INIT_VECTOR));
        QCOMPARE(next.getProxyPassword(), plain);
    }

    void cipherFailures()
    {
        // Password, key texts and vector are fixed, so the wrong key fails the same way on every
        // run. With other texts a wrong key can by chance give valid padding, so check any new
        // choice.
        const QString secret = ProxyPasswordCipher(QStringLiteral("secret"), QStringLiteral("alice-host")).encrypt();
        QVERIFY_THROWS_EXCEPTION(
            std::runtime_error, ProxyPasswordCipher(secret, QStringLiteral("alice-other")).decrypt());
        // Percent signs are not Base64 characters; such input must throw instead of decrypting to
        // an empty password.
        QVERIFY_THROWS_EXCEPTION(
            std::runtime_error, ProxyPasswordCipher(QStringLiteral("%%%"), QStringLiteral("k")).decrypt());
    }

    void proxyPassword()
    {
        TestEnvironment env;
        // Remembering off: the keyring is never asked and nothing is stored.
        {
            OrvantaPreferences prefs(env.environment);
            auto& proxy = prefs.getProxyPreferences();
            QCOMPARE(proxy.port(), QStringLiteral("80"));
            proxy.setPassword(QStringLiteral("typed"));
            QCOMPARE(env.keyring->calls, 0);
            QVERIFY(env.keyring->entries.isEmpty());
            QVERIFY(!prefs.getPreferences().contains(OrvantaPreferences::PROXY_PASSWORD));

            // Switching remembering on stores the password known now, as typed.
            proxy.setPassword(QStringLiteral("  pass word "));
            proxy.setPersistPassword(true);
            QVERIFY(env.keyring->entries.contains(kProxyEntry));
            // The entry is encrypted under user and host, and the blanks at both ends come back,
            // so nothing trims the password.
            QCOMPARE(ProxyPasswordCipher(env.keyring->entries.value(kProxyEntry), prefs.getUserAndHost()).decrypt(),
                QStringLiteral("  pass word "));
            QCOMPARE(prefs.get(OrvantaPreferences::PERSIST_PASSWORD), QStringLiteral("true"));
            proxy.setHostname(QStringLiteral("proxy.local"));
            QCOMPARE(prefs.get(OrvantaPreferences::PROXY_HOSTNAME), QStringLiteral("proxy.local"));
            // The next store learns from the settings file that remembering is on, so that has to
            // be written before this one goes.
            prefs.flush();
        }
        // A new run reads it back from the keyring; nothing is in the settings.
        {
            OrvantaPreferences prefs(env.environment);
            QCOMPARE(prefs.getProxyPreferences().password(), QStringLiteral("  pass word "));
            const auto listing = prefs.getPreferences();
            // Goes through every value, not just the password key, to catch the text under any
            // other name.
            for (auto it = listing.begin(); it != listing.end(); ++it)
                QVERIFY(!it.value().toString().contains(QStringLiteral("pass word")));
            // An empty password removes the entry.
            prefs.getProxyPreferences().setPassword(QString());
            QVERIFY(!env.keyring->entries.contains(kProxyEntry));
            // Remembering is still on, so this stores a new entry; the switch-off below needs one
            // to remove.
            prefs.getProxyPreferences().setPassword(QStringLiteral("again"));
            QVERIFY(env.keyring->entries.contains(kProxyEntry));
            // Switching remembering off removes it too.
            prefs.getProxyPreferences().setPersistPassword(false);
            QVERIFY(!env.keyring->entries.contains(kProxyEntry));
        }
    }

    void systemKeyringFailsClearly()
    {
        // Where no keyring service answers (as on a headless machine) every
        // call ends in time with the "no keyring" answer the quiet fallback
        // takes, never in a stored file nor in a plain failure.
        QtKeychainKeyring keyring(std::chrono::seconds(5));
        // The process id keeps test runs at the same time from touching each other's entry.
        const QString service = QStringLiteral("orvanta-test-%1").arg(QCoreApplication::applicationPid());
        QElapsedTimer timer;
        timer.start();
        try {
            keyring.write(service, QStringLiteral("probe"), QStringLiteral("value"));
        } catch (const KeyringUnavailableException& e) {
            // The limit of 5 seconds plus 3 seconds of slack for a slow machine.
            QVERIFY(timer.elapsed() < 8000);
            QVERIFY(!QString::fromUtf8(e.what()).isEmpty());
            QVERIFY_THROWS_EXCEPTION(KeyringUnavailableException, (void)keyring.read(service, QStringLiteral("probe")));
            return;
        } catch (const KeyringException& e) {
            QFAIL(qPrintable(
                QStringLiteral("a missing keyring was taken for a failure: %1").arg(QString::fromUtf8(e.what()))));
        }
        QCOMPARE(keyring.read(service, QStringLiteral("probe")), QStringLiteral("value"));
        keyring.remove(service, QStringLiteral("probe"));
        // A missing entry is an empty optional, not an exception; callers can tell it from a
        // keyring that does not answer.
        QCOMPARE(keyring.read(service, QStringLiteral("probe")), std::nullopt);
    }

    void proxyPasswordKeyringFailures()
    {
        TestEnvironment env;
        OrvantaPreferences prefs(env.environment);
        prefs.putBoolean(OrvantaPreferences::PERSIST_PASSWORD, true);
        // No entry: the empty password.
        QCOMPARE(prefs.getProxyPassword(), QString());
        // A secret from another user and host does not decrypt.
        env.keyring->entries.insert(
            kProxyEntry, ProxyPasswordCipher(QStringLiteral("x"), QStringLiteral("bob-host")).encrypt());
        // The exception from decrypting stays inside the store, and the caller sees an empty
        // password.
        QCOMPARE(prefs.getProxyPassword(), QString());
        // An unreachable keyring: reported, never stored elsewhere.
        env.keyring->failing = true;
        QCOMPARE(prefs.getProxyPassword(), QString());
        QString reason;
        // Failure is reported by the return value, with the cause in the optional second argument;
        // the call near the end leaves that out.
        QVERIFY(!prefs.setProxyPassword(QStringLiteral("secret"), &reason));
        QCOMPARE(reason, QStringLiteral("No keyring service answers"));
        QVERIFY(!prefs.removeProxyPassword());
        // The proxy group's bindings pass the failure on; the password stays in the group.
        auto& proxy = prefs.getProxyPreferences();
        // Created before the first change, as a spy counts only signals sent after it is
        // connected.
        QSignalSpy notStored(&proxy, &orvanta::common::preferences::ProxyPreferences::passwordNotStored);
        proxy.setPassword(QStringLiteral("secret"));
        QCOMPARE(notStored.size(), 1);
        QCOMPARE(notStored.first().first().toString(), QStringLiteral("No keyring service answers"));
        QCOMPARE(proxy.password(), QStringLiteral("secret"));
        // Switching off has to remove the entry, which fails too and sends a second signal, yet
        // the setting still becomes false.
        proxy.setPersistPassword(false);
        QCOMPARE(notStored.size(), 2);
        QCOMPARE(prefs.get(OrvantaPreferences::PERSIST_PASSWORD), QStringLiteral("false"));
        env.keyring->failing = false;
        // The keyring answers again and the group still holds the password, so switching on
        // succeeds and the count stays at two.
        proxy.setPersistPassword(true);
        QCOMPARE(notStored.size(), 2);
        const auto listing = prefs.getPreferences();
        for (auto it = listing.begin(); it != listing.end(); ++it)
            QVERIFY(!it.value().toString().contains(QStringLiteral("secret")));

        // No keyring at all.
        TestEnvironment none;
        // Dropped before the store is built. With a null keyring, storing returns false and
        // reading gives the empty password, even though remembering is on.
        none.environment.keyring.reset();
        OrvantaPreferences without(none.environment);
        without.putBoolean(OrvantaPreferences::PERSIST_PASSWORD, true);
        QVERIFY(!without.setProxyPassword(QStringLiteral("secret")));
        QCOMPARE(without.getProxyPassword(), QString());
    }
};

// Starts a QCoreApplication without a GUI, so the tests also run where there is no display.
// Q_OBJECT is used in a source file here, so the generated moc file has to be included below the
// class.
QTEST_GUILESS_MAIN(TestPreferenceGroups)
#include "tst_PreferenceGroups.moc"
