// The key-store converter writes the format it names: a PKCS#12 store made by
// openssl becomes a JKS that keytool lists, a JKS made by keytool becomes a
// PKCS#12 that openssl reads; a private key is never written without a
// password; the file name gets the format's extension.

#include "gui/jksconverter/JksConverterView.h"
#include "gui/jksconverter/JksConverterViewModel.h"
#include "gui/jksconverter/OpenJksConverterAction.h"
#include "unit/gui/preferencesdialog/PreferencesFixture.h"
#include "widgets/controls/InfoButton.h"
#include "widgets/controls/PopOver.h"
#include "widgets/icon/LabelIcon.h"
#include "widgets/icon/VeStandardIcons.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtGui/QEnterEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

using namespace orvanta;
using gui::jksconverter::JksConverterViewModel;
using gui::jksconverter::SecurityFileType;
using prefstest::Fixture;

namespace {

// Runs a peer tool; its output, or a failure with the output.
QString run(const QString& program, const QStringList& arguments, int* exitCode = nullptr)
{
    QProcess process;
    // Must be set before start(). The tools report partly on standard error, and merging it puts
    // their error text into the message a failed check prints.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // Blocks for at most two minutes, as making an RSA key can take a while. The output stays
    // buffered in the process until readAll().
    process.waitForFinished(120000);
    if (exitCode)
        *exitCode = process.exitCode();
    return QString::fromUtf8(process.readAll());
}

} // namespace

// initTestCase() makes one set of input files in m_dir, and the conversion tests read them and
// write their results beside them. Each test therefore uses a target name of its own: a name used
// twice would bring up the overwrite question in the later test. Each of these tests also builds
// its own Fixture, so the records of dialogs, choosers and notifications start empty.
class TestJksConverter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // A skip in initTestCase() skips the whole class, so no later test runs with empty input
        // paths.
        if (QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("keytool")).isEmpty())
            QSKIP("openssl and keytool are needed");
        QVERIFY(m_dir.isValid());
        int code = 0;
        const QString key = m_dir.filePath(QStringLiteral("key.pem"));
        m_certificate = m_dir.filePath(QStringLiteral("cert.pem"));
        // Self-signed, so no authority is needed. -nodes leaves the key file unencrypted;
        // otherwise openssl would prompt for a pass phrase and the run would hang until the
        // time-out.
        run(QStringLiteral("openssl"),
            { "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", m_certificate, "-days", "2",
                "-subj", "/CN=converter-test" },
            &code);
        QCOMPARE(code, 0);
        m_p12 = m_dir.filePath(QStringLiteral("client.p12"));
        // The -name value is stored as the entry's friendly name. It must stay "client", because
        // the JKS test looks for that alias after the conversion.
        run(QStringLiteral("openssl"),
            { "pkcs12", "-export", "-in", m_certificate, "-inkey", key, "-out", m_p12, "-passout", "pass:p12pass",
                "-name", "client" },
            &code);
        QCOMPARE(code, 0);
        m_jks = m_dir.filePath(QStringLiteral("made-by-keytool.jks"));
        // The store type is named because newer keytools create PKCS#12 by default. Store and key
        // share one password, as the tests hand the view model a single existing password.
        const QString out = run(QStringLiteral("keytool"),
            { "-genkeypair", "-alias", "server", "-keyalg", "RSA", "-keysize", "2048", "-keystore", m_jks, "-storetype",
                "JKS", "-storepass", "jkspass", "-keypass", "jkspass", "-dname", "CN=keytool-test", "-validity", "2" },
            &code);
        QVERIFY2(code == 0, qPrintable(out));
    }

    void p12BecomesAJksThatKeytoolLists()
    {
        Fixture f;
        JksConverterViewModel vm(gui::jksconverter::JksConverterServices::from(f.core));
        vm.setSecurityType(int(SecurityFileType::P12));
        vm.setTruststoreLocation(m_p12);
        vm.setExistingKeyPassword(QStringLiteral("p12pass"));
        vm.setNewTruststorePassword(QStringLiteral("newpass"));
        QVERIFY(vm.canConvert());
        // Queued before convert(), which asks for the target while it runs and takes this path as
        // the user's answer. It has no extension, so "out/store" must come back as
        // "out/store.jks".
        f.dialogs.files.enqueue(m_dir.filePath(QStringLiteral("out/store")));
        QDir(m_dir.path()).mkpath(QStringLiteral("out"));
        const QString written = vm.convert();
        QCOMPARE(written, m_dir.filePath(QStringLiteral("out/store.jks")));
        QCOMPARE(f.dialogs.notifications, QStringList { QStringLiteral("JKS saved.") });
        // The name proposed to the user comes from the converter and does not depend on the input
        // file, which is called client.p12.
        QCOMPARE(f.dialogs.choosers.last().getInitialFileName(), QStringLiteral("jksstore"));
        int code = 0;
        // Opening the store with "newpass" shows that the new password replaced "p12pass". Without
        // -v keytool prints a short line per entry, lacking the "Alias name:" and owner texts
        // checked below.
        const QString listing
            = run(QStringLiteral("keytool"), { "-list", "-v", "-keystore", written, "-storepass", "newpass" }, &code);
        QVERIFY2(code == 0, qPrintable(listing));
        // Compared without case because keytool versions differ in printing "JKS" or "jks".
        QVERIFY2(listing.contains(QStringLiteral("Keystore type: JKS"), Qt::CaseInsensitive), qPrintable(listing));
        QVERIFY(listing.contains(QStringLiteral("Alias name: client")));
        // The key itself was carried over, not just its certificate, which would be listed as
        // trustedCertEntry.
        QVERIFY(listing.contains(QStringLiteral("PrivateKeyEntry")));
        QVERIFY(listing.contains(QStringLiteral("CN=converter-test")));
        // Readable by its owner only.
        QCOMPARE(QFileInfo(written).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
            QFileDevice::Permissions());
    }

    void jksBecomesAPkcs12ThatOpensslReads()
    {
        Fixture f;
        JksConverterViewModel vm(gui::jksconverter::JksConverterServices::from(f.core));
        vm.setSecurityType(int(SecurityFileType::JKS));
        vm.setOutputFormat(JksConverterViewModel::PKCS12_OUTPUT);
        vm.setTruststoreLocation(m_jks);
        vm.setExistingKeyPassword(QStringLiteral("jkspass"));
        vm.setNewTruststorePassword(QStringLiteral("p12out"));
        // The extension is recognised whatever its case, so this path is returned unchanged and
        // does not become "from-jks.P12.p12".
        f.dialogs.files.enqueue(m_dir.filePath(QStringLiteral("from-jks.P12")));
        const QString written = vm.convert();
        QCOMPARE(written, m_dir.filePath(QStringLiteral("from-jks.P12")));
        QCOMPARE(f.dialogs.notifications, QStringList { QStringLiteral("PKCS#12 saved.") });
        int code = 0;
        // With -nodes openssl prints the key in plain form, giving "BEGIN PRIVATE KEY". Without it
        // openssl would ask for a pass phrase and print an encrypted block, which the check below
        // would not find.
        const QString info = run(QStringLiteral("openssl"),
            { "pkcs12", "-info", "-in", written, "-passin", "pass:p12out", "-nodes" }, &code);
        QVERIFY2(code == 0, qPrintable(info));
        // The alias given to keytool, "server", survives as the PKCS#12 friendly name.
        QVERIFY2(info.contains(QStringLiteral("friendlyName: server")), qPrintable(info));
        QVERIFY(info.contains(QStringLiteral("BEGIN PRIVATE KEY")));
        // OpenSSL versions differ in putting blanks around the equals sign of a subject.
        QVERIFY(info.contains(QStringLiteral("CN = keytool-test")) || info.contains(QStringLiteral("CN=keytool-test")));
    }

    void certificateBecomesATrustStore()
    {
        Fixture f;
        JksConverterViewModel vm(gui::jksconverter::JksConverterServices::from(f.core));
        // CRT is the initial type, so this test never calls setSecurityType(). A certificate has
        // no password, hence the hidden field.
        QCOMPARE(vm.securityType(), int(SecurityFileType::CRT));
        QVERIFY(!vm.existingKeyPasswordShown());
        vm.setTruststoreLocation(m_certificate);
        vm.setNewTruststorePassword(QStringLiteral("trustpass"));
        // For JKS output ".p12" is a foreign extension: it is kept and ".jks" is added, giving
        // "trust.p12.jks".
        f.dialogs.files.enqueue(m_dir.filePath(QStringLiteral("trust.p12")));
        const QString written = vm.convert();
        QCOMPARE(written, m_dir.filePath(QStringLiteral("trust.p12.jks")));
        int code = 0;
        const QString listing
            = run(QStringLiteral("keytool"), { "-list", "-v", "-keystore", written, "-storepass", "trustpass" }, &code);
        QVERIFY2(code == 0, qPrintable(listing));
        // A PEM certificate carries no alias, so the converter supplies this fixed one.
        QVERIFY(listing.contains(QStringLiteral("Alias name: ve_alias_shortlived")));
        QVERIFY(listing.contains(QStringLiteral("trustedCertEntry")));
    }

    void aPrivateKeyIsNeverWrittenWithoutAPassword()
    {
        Fixture f;
        JksConverterViewModel vm(gui::jksconverter::JksConverterServices::from(f.core));
        vm.setSecurityType(int(SecurityFileType::P12));
        vm.setTruststoreLocation(m_p12);
        // The input password is right and no new password is set, so the missing new password is
        // the only reason left for the conversion to fail.
        vm.setExistingKeyPassword(QStringLiteral("p12pass"));
        // A target is on offer, so if the converter did get as far as asking, it would write
        // nopass.jks and the checks below would fail.
        f.dialogs.files.enqueue(m_dir.filePath(QStringLiteral("nopass")));
        QVERIFY(vm.convert().isEmpty());
        QCOMPARE(f.dialogs.shown.size(), 1);
        QCOMPARE(f.dialogs.shown[0].title, QStringLiteral("Could not convert to JKS file"));
        QVERIFY(f.dialogs.choosers.isEmpty());
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("nopass.jks"))));
    }

    // The store is opened before the user is asked where to save, so a wrong password ends in an
    // error and the chooser never appears. No target is queued for that reason.
    void aWrongInputPasswordAsksNoTarget()
    {
        Fixture f;
        JksConverterViewModel vm(gui::jksconverter::JksConverterServices::from(f.core));
        vm.setSecurityType(int(SecurityFileType::P12));
        vm.setTruststoreLocation(m_p12);
        vm.setExistingKeyPassword(QStringLiteral("wrong"));
        vm.setNewTruststorePassword(QStringLiteral("x"));
        QVERIFY(vm.convert().isEmpty());
        // value(0) yields an empty entry if no dialog was shown, so the comparison fails cleanly
        // where an index would go out of bounds.
        QCOMPARE(f.dialogs.shown.value(0).title, QStringLiteral("Could not convert to JKS file"));
        QVERIFY(f.dialogs.choosers.isEmpty());
    }

    void declinedOverwriteWritesNothing()
    {
        Fixture f;
        // The user picks "kept" below, yet the file that exists is "kept.jks". The overwrite
        // question must therefore be asked about the final name, after the extension is added.
        const QString existing = m_dir.filePath(QStringLiteral("kept.jks"));
        QFile file(existing);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("keep me");
        // Closing flushes the text to disk and lets the same QFile be opened again for reading at
        // the end.
        file.close();
        JksConverterViewModel vm(gui::jksconverter::JksConverterServices::from(f.core));
        vm.setTruststoreLocation(m_certificate);
        vm.setNewTruststorePassword(QStringLiteral("x"));
        // Makes the fixture's dialogs answer the overwrite question with no.
        f.dialogs.confirm = false;
        f.dialogs.files.enqueue(m_dir.filePath(QStringLiteral("kept")));
        QVERIFY(vm.convert().isEmpty());
        QCOMPARE(f.dialogs.shown.value(0).message, QStringLiteral("'kept.jks' exists. Overwrite file?"));
        QVERIFY(f.dialogs.notifications.isEmpty());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("keep me"));
    }

    void targetNames_data()
    {
        // Format 0 gives ".jks" and 1 gives ".p12". An extension that fits the format is kept as
        // typed, and any other is treated as part of the name, so "/t/store.p12" with format 0
        // becomes "/t/store.p12.jks".
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("target");
        QTest::newRow("no extension") << "/t/store" << 0 << "/t/store.jks";
        QTest::newRow("upper-case extension") << "/t/store.JKS" << 0 << "/t/store.JKS";
        QTest::newRow("other extension") << "/t/store.p12" << 0 << "/t/store.p12.jks";
        QTest::newRow("pkcs12") << "/t/store" << 1 << "/t/store.p12";
        QTest::newRow("pkcs12 named jks") << "/t/store.jks" << 1 << "/t/store.jks.p12";
    }
    void targetNames()
    {
        QFETCH(QString, chosen);
        QFETCH(int, format);
        QFETCH(QString, target);
        // Works on the text alone through a static call, so the directory "/t" need not exist.
        QCOMPARE(JksConverterViewModel::targetFor(chosen, format), target);
    }

    void theViewFollowsTheModel()
    {
        Fixture f;
        gui::jksconverter::JksConverterView view(gui::jksconverter::JksConverterServices::from(f.core));
        auto& vm = view.getViewModel();
        auto* convertField = view.findChild<widgets::controls::InfoButton*>(QStringLiteral("convertBtn"));
        QPushButton* convert = convertField->getButton();
        auto* keyPassword = view.findChild<QWidget*>(QStringLiteral("existingKeyPassword"));
        // isVisible() is true only if all parents are shown too, so the visibility checks below
        // mean something only after this.
        view.show();
        QVERIFY(!convert->isEnabled());
        // "Convert" carries its information icon, whose pop-over tells what it does.
        QCOMPARE(convertField->getText(), QStringLiteral("Convert"));
        QVERIFY(convertField->getIconLbl()->isVisible());
        // The header shows the file-eye icon.
        const QIcon header = widgets::icon::LabelIcon::of(view.findChild<QLabel*>(QStringLiteral("descriptionIcon")));
        QVERIFY(!header.isNull());
        QCOMPARE(header.pixmap(24).toImage(), widgets::icon::VeStandardIcons::FILE_EYE.toIcon().pixmap(24).toImage());
        QVERIFY(!keyPassword->isVisible());
        // An existing path is not enough: a directory leaves the button disabled.
        vm.setTruststoreLocation(m_dir.path());
        QVERIFY(!convert->isEnabled());
        // The type is still CRT and no password is set, yet the button is enabled. Such mismatches
        // come to light in convert(), not here.
        vm.setTruststoreLocation(m_p12);
        QVERIFY(convert->isEnabled());
        QLabel* icon = convertField->getIconLbl();
        // The hover is simulated with positions local to the icon, in its window and on the
        // screen. sendEvent() delivers at once, so the pop-over can be checked on the next line.
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), icon->mapToGlobal(QPointF(2, 2)));
        QApplication::sendEvent(icon, &enter);
        QVERIFY(convertField->getPopover() && convertField->getPopover()->isShowing());
        auto* text = qobject_cast<QLabel*>(convertField->getPopupNode());
        QVERIFY(text);
        QCOMPARE(text->text(), QStringLiteral("A new file will be created, your existing files will be untouched."));
        convertField->getPopover()->hideNow();
        vm.setSecurityType(int(SecurityFileType::P12));
        QVERIFY(keyPassword->isVisible());
    }

    void theMenuCommandOpensOneConverter()
    {
        Fixture f;
        gui::jksconverter::OpenJksConverterAction action(gui::jksconverter::JksConverterServices::from(f.core));
        action.execute();
        QVERIFY(action.lastView() != nullptr);
        // The recording service shows nothing, so show it here.
        action.lastView()->show();
        auto* first = action.lastView();
        // While the first window is open, a second call must reuse it and not create another.
        action.execute();
        QCOMPARE(action.lastView(), first);
        first->close();
        // The view may go away only once the event loop runs, so the check is repeated until it
        // holds. After that, execute() makes a new view.
        QTRY_VERIFY(action.lastView() == nullptr);
        action.execute();
        QVERIFY(action.lastView() != nullptr);
        // This last view is not closed, so the test destroys it itself while the action and the
        // fixture still exist.
        delete action.lastView();
    }

private:
    // Deletes the directory with all generated keys and stores when the test object is destroyed.
    QTemporaryDir m_dir;
    // This path and the two below are set by initTestCase(): a PEM certificate, a PKCS#12 store
    // with password "p12pass" and a JKS with password "jkspass".
    QString m_certificate;
    QString m_p12;
    QString m_jks;
};

// Creates a QApplication, which the widgets in the last two tests need.
QTEST_MAIN(TestJksConverter)
#include "tst_JksConverter.moc"
