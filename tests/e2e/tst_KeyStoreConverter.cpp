// The key-store converter through the window: Tools > JKS Converter opens it,
// the kit's PKCS#12 client store becomes a JKS that keytool lists, and the
// kit's JKS client store (made by keytool) a PKCS#12 that openssl reads.

#include "e2e/support/AppHarness.h"
#include "gui/app/OrvantaGUI.h"
#include "gui/jksconverter/JksConverterView.h"
#include "gui/shell/OrvantaDialogService.h"
#include "integration/support/KitEnvironment.h"
#include "widgets/controls/InfoButton.h"

#include <QtCore/QProcess>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace orvanta;
using gui::jksconverter::JksConverterView;
using orvanta::tests::e2e::AppHarness;

namespace {

// Runs the program to its end, waiting up to two minutes, and returns all it printed. The exit
// code is -1 after a crash, so a crashed tool cannot be taken for one that ended with 0.
QString run(const QString& program, const QStringList& arguments, int* exitCode)
{
    QProcess process;
    // Error messages join the normal output, so the text shown by a failed check includes the
    // tool's own complaint.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    process.waitForFinished(120000);
    *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromUtf8(process.readAll());
}

// Replaces the text with real key events instead of setText(), so the field reacts as it does to a
// user's typing. Selecting everything and pressing Backspace empties it first, which also works
// when the new text is empty.
void retype(QLineEdit* field, const QString& text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

// Walks the list with the arrow keys, down first and then up. With entries A, B, C, the last one
// current and A wanted, three Down presses change nothing and two Up presses reach A. Both loops
// stop after count() presses, so a text the list lacks ends the search and leaves another entry
// selected.
void choose(QComboBox* combo, const QString& text)
{
    combo->setFocus();
    for (int i = 0; i < combo->count() && combo->currentText() != text; ++i)
        QTest::keyClick(combo, Qt::Key_Down);
    for (int i = 0; i < combo->count() && combo->currentText() != text; ++i)
        QTest::keyClick(combo, Qt::Key_Up);
}

} // namespace

// One slot makes both conversions in a single converter window. convert() fills in the form and
// clicks, answerFileChooser() supplies the target path, and the slot then judges the written file
// with an outside tool.
class TestKeyStoreConverter : public QObject
{
    Q_OBJECT

private:
    // Answers the next file chooser the dialog service shows with the path.
    void answerFileChooser(const QString& path)
    {
        // The handler has to disconnect itself, but the connection exists only once connect()
        // returns. The shared pointer lets the handler hold a place that is filled in afterwards.
        auto connection = std::make_shared<QMetaObject::Connection>();
        *connection = QObject::connect(&m_app.gui().dialogService(), &gui::shell::OrvantaDialogService::dialogShowing,
            qApp, [path, connection](QDialog* dialog) {
                auto* chooser = qobject_cast<QFileDialog*>(dialog);
                // Other dialogs pass by and the handler goes on waiting for a file chooser.
                if (chooser == nullptr)
                    return;
                // Works once: otherwise the second conversion's chooser would be given the first
                // path too.
                QObject::disconnect(*connection);
                // Deferred to the event loop, so the signal's handler returns before the chooser
                // is accepted. With the chooser as context, the call is dropped if the chooser is
                // gone by then.
                QTimer::singleShot(0, chooser, [chooser, path] {
                    auto* name = chooser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                    if (name != nullptr)
                        name->setText(path);
                    chooser->selectFile(path);
                    // accept() is protected in QFileDialog but public in QDialog. The call is
                    // virtual, so the file dialog's own version still runs.
                    static_cast<QDialog*>(chooser)->accept();
                });
            });
    }

    // Returns null when the menu entry is missing or disabled.
    JksConverterView* openFromTheMenu()
    {
        QAction* entry = nullptr;
        for (QAction* action : m_app.mainWindow()->findChildren<QAction*>()) {
            if (action->objectName() == QStringLiteral("mmOpenJksConverter"))
                entry = action;
        }
        if (entry == nullptr || !entry->isEnabled())
            return nullptr;
        entry->trigger();
        return AppHarness::waitForWindow<JksConverterView>();
    }

    // Returning the target means only that the button was clicked; callers wait for the
    // notification to learn that the file was saved. A disabled button gives a marker text
    // instead.
    QString convert(
        JksConverterView* view, const QString& input, const QString& type, const QString& format, const QString& target)
    {
        retype(view->findChild<QWidget*>(QStringLiteral("truststoreLocationChooser"))->findChild<QLineEdit*>(), input);
        choose(view->findChild<QComboBox*>(QStringLiteral("existingFileType")), type);
        choose(view->findChild<QComboBox*>(QStringLiteral("newStoreFormat")), format);
        const QString password
            = orvanta::tests::KitEnvironment::instance().require(QStringLiteral("KAFKA_SSL_STORE_PASSWORD"));
        retype(view->findChild<QLineEdit*>(QStringLiteral("existingKeyPassword")), password);
        // Protects the new store; the command line tools must give the same password to open it.
        retype(view->findChild<QLineEdit*>(QStringLiteral("truststorePassword")), QStringLiteral("converted-pass"));
        // The named widget wraps the real button, and the click has to go to the inner one.
        QPushButton* convertButton
            = view->findChild<orvanta::widgets::controls::InfoButton*>(QStringLiteral("convertBtn"))->getButton();
        if (!convertButton->isEnabled())
            return QStringLiteral("<convert disabled>");
        answerFileChooser(target);
        QTest::mouseClick(convertButton, Qt::LeftButton);
        return target;
    }

private Q_SLOTS:
    void pkcs12ToJksAndJksToPkcs12()
    {
        const auto& kit = orvanta::tests::KitEnvironment::instance();
        QVERIFY(m_app.start());
        JksConverterView* view = openFromTheMenu();
        QVERIFY(view != nullptr);
        // The menu opens no second converter while one shows.
        openFromTheMenu();
        int converters = 0;
        for (QWidget* top : QApplication::topLevelWidgets())
            converters += qobject_cast<JksConverterView*>(top) && top->isVisible() ? 1 : 0;
        QCOMPARE(converters, 1);

        // Named without an extension on purpose of the check below: keytool is given the same path
        // with ".jks" added, so the converter has to append it. The second target already carries
        // ".p12".
        const QString jks = m_app.dataPath(QStringLiteral("home/client-converted"));
        convert(view, kit.require(QStringLiteral("KAFKA_SSL_CLIENT_P12")), QStringLiteral("P12 / PFX / PKCS12"),
            QStringLiteral("JKS (.jks)"), jks);
        QVERIFY(AppHarness::notificationShown(QStringLiteral("JKS saved.")));
        int code = 0;
        const QString listing = run(QStringLiteral("keytool"),
            { "-list", "-v", "-keystore", jks + QStringLiteral(".jks"), "-storepass", "converted-pass" }, &code);
        QVERIFY2(code == 0, qPrintable(listing));
        QVERIFY2(listing.contains(QStringLiteral("Keystore type: JKS"), Qt::CaseInsensitive), qPrintable(listing));
        // Shows that the private key came across, not just a certificate.
        QVERIFY(listing.contains(QStringLiteral("PrivateKeyEntry")));
        QVERIFY(listing.contains(QStringLiteral("CN=orvanta-client")));

        const QString p12 = m_app.dataPath(QStringLiteral("home/client-converted.p12"));
        // The same window serves again; convert() sets every field anew, so nothing of the first
        // conversion remains in the form.
        convert(view, kit.require(QStringLiteral("KAFKA_SSL_CLIENT_JKS")), QStringLiteral("JKS / Java KeyStore"),
            QStringLiteral("PKCS#12 (.p12)"), p12);
        QVERIFY(AppHarness::notificationShown(QStringLiteral("PKCS#12 saved.")));
        // With -nodes openssl prints the key unencrypted, which gives the plain "BEGIN PRIVATE
        // KEY" heading looked for below.
        const QString info = run(QStringLiteral("openssl"),
            { "pkcs12", "-info", "-in", p12, "-passin", "pass:converted-pass", "-nodes" }, &code);
        QVERIFY2(code == 0, qPrintable(info));
        QVERIFY(info.contains(QStringLiteral("BEGIN PRIVATE KEY")));
        QVERIFY2(info.contains(QStringLiteral("orvanta-client")), qPrintable(info));
        view->close();
        m_app.stop();
    }

private:
    AppHarness m_app;
};

QTEST_MAIN(TestKeyStoreConverter)
#include "tst_KeyStoreConverter.moc"
