// The Help menu through the real window: every web entry opens its address
// through the browser opener (replaced by a recorder), and without a browser
// leaves the address on the clipboard and says so; the about dialog with its
// properties viewer; developer mode's entries and the inspector.

#include "common/buildinfo/BuildInfo.h"
#include "common/desktop/VeDesktop.h"
#include "e2e/support/AppHarness.h"
#include "gui/app/OrvantaFrame.h"
#include "gui/app/OrvantaGUI.h"
#include "gui/dev/DevNodeInfoTool.h"
#include "logic/injector/CoreServices.h"
#include "preferences/InternalPreferences.h"
#include "preferences/OrvantaPreferences.h"
#include "unit/common/support/TlsTestServer.h"

#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtTest/QTest>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>
#include <mutex>

using namespace orvanta;
using orvanta::tests::e2e::AppHarness;

namespace {

// Searches the menu depth first: a submenu's entries are tried before the submenu's own title, and
// the first match wins. The ampersands that mark keyboard mnemonics are removed from the copy
// text() returns, so an entry shown as "&Website" matches "Website" and the action itself stays as
// it is. Returns null when nothing matches at any depth.
QAction* findEntry(QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions()) {
        if (action->menu()) {
            if (QAction* inner = findEntry(action->menu(), text))
                return inner;
        }
        if (action->text().remove(u'&') == text)
            return action;
    }
    return nullptr;
}

} // namespace

// Qt Test runs the slots in the order they are declared, and all of them share the one application
// started in initTestCase. Two members steer it from outside: m_browserWorks decides what the
// browser opener reports, and m_offered which version the update server names. A slot that changes
// the opener's answer sets it back for the next one.
class HelpMenuTest : public QObject
{
    Q_OBJECT

    // The update server the check asks, on a loopback port.
    std::mutex m_answerLock;
    // Read by the server's handler and replaced in checkForUpdates, both under m_answerLock. The
    // first value makes the check offer a release, the later one equals the running version.
    QString m_offered = QStringLiteral("99.0.0");
    // Declared before m_app, so it is destroyed after it, and after the lock and the version its
    // handler uses, so those outlive it.
    std::unique_ptr<orvanta::tests::TlsTestServer> m_updates;
    AppHarness m_app;
    // Addresses handed to the opener, in the order of the calls.
    QStringList m_opened;
    bool m_browserWorks = true;

    // Needs a started application whose window holds the menu bar named "mainMenu". Returns null
    // when the bar has no Help title.
    QMenu* helpMenu() const
    {
        auto* bar = m_app.mainWindow()->findChild<QMenuBar*>(QStringLiteral("mainMenu"));
        for (QAction* action : bar->actions()) {
            if (action->text().remove(u'&') == QLatin1String("Help"))
                return action->menu();
        }
        return nullptr;
    }

    const logic::injector::CoreServices& core() const { return AppHarness::core(); }

    // Pairs each entry's text with the address it should open, read from the application's own
    // build information rather than written out here. An address that is not set becomes an empty
    // string, which webEntriesOpenTheirAddresses refuses.
    QList<QPair<QString, QString>> webEntries() const
    {
        const common::buildinfo::BuildInfo& info = *core().getBuildInfo();
        return {
            { QStringLiteral("Online help"), info.getSupportUrl().value_or(QString()) },
            { QStringLiteral("Donate to Orvanta"), info.getDonateUrl().value_or(QString()) },
            { QStringLiteral("Website"), info.getBaseUrl().value_or(QString()) },
            { QStringLiteral("Twitter"), info.getTwitterUrl().value_or(QString()) },
            { QStringLiteral("View Release Notes"), info.getVersion().getChangelogUrl() },
        };
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Set before the application starts; the developerMode slot looks for the entries that
        // belong to this mode.
        qputenv("VE_DEV_MODE", "true");
        m_updates = std::make_unique<orvanta::tests::TlsTestServer>(
            orvanta::tests::TlsTestServer::Options {}, [this](const QByteArray&) {
                std::lock_guard lock(m_answerLock);
                return orvanta::tests::httpAnswer(
                    200, QStringLiteral(R"({"name":"Orvanta","version":"%1"})").arg(m_offered).toUtf8());
            });
        // The port is known only once the server exists, and the variable has to be in place
        // before start(), so this step stands between the two.
        qputenv("ORVANTA_UPDATE_URL", QStringLiteral("http://127.0.0.1:%1/latest").arg(m_updates->port()).toUtf8());
        // Only the manual check runs here.
        AppHarness::Options options;
        options.configure
            = [](preferences::OrvantaPreferences& store) { store.getInternalPreferences().setVersionCheck(false); };
        QVERIFY(m_app.start(options));
        QVERIFY(m_app.mainWindow());
        // Installed after start(), because the service belongs to the running application's core.
        // From here on no real browser is opened.
        core().getVeDesktop()->setBrowserOpener([this](const QString& address) {
            m_opened << address;
            return m_browserWorks;
        });
    }

    void webEntriesOpenTheirAddresses()
    {
        for (const auto& [text, address] : webEntries()) {
            QAction* action = findEntry(helpMenu(), text);
            QVERIFY2(action && action->isEnabled(), qPrintable(text));
            // Without this the list would still hold the previous entry's address and the
            // comparison with a single element would fail from the second pass on.
            m_opened.clear();
            action->trigger();
            // Comparing the whole list catches a wrong address as well as an entry that opens its
            // address twice. There is no waiting, so the opener must be called before trigger()
            // returns.
            QCOMPARE(m_opened, QStringList { address });
            QVERIFY(!address.isEmpty());
        }
        // "Online help" is the support address itself.
        QCOMPARE(webEntries().first().second, core().getBuildInfo()->getSupportUrl().value_or(QString()));
    }

    void withoutABrowserTheAddressGoesToTheClipboard()
    {
        m_browserWorks = false;
        for (const auto& [text, address] : webEntries()) {
            // A marker text, so that an address left over from an earlier pass cannot pass for a
            // fresh copy.
            QGuiApplication::clipboard()->setText(QStringLiteral("before"));
            const int answered = int(m_app.answeredDialogs().size());
            // Prepared before the trigger: a modal dialog would keep trigger() from returning
            // until something answers it.
            m_app.answerNextDialog(QStringLiteral("OK"));
            findEntry(helpMenu(), text)->trigger();
            // One more answer than before the trigger: with two dialogs answered so far, the count
            // must reach three.
            QTRY_COMPARE(m_app.answeredDialogs().size(), answered + 1);
            QVERIFY2(m_app.answeredDialogs().last().contains(QStringLiteral("Please open %1 manually.").arg(address)),
                qPrintable(m_app.answeredDialogs().last()));
            QCOMPARE(QGuiApplication::clipboard()->text(), address);
        }
        m_browserWorks = true;
    }

    void aboutDialogAndPropertiesViewer()
    {
        findEntry(helpMenu(), QStringLiteral("About Orvanta"))->trigger();
        QDialog* about = nullptr;
        // The macro evaluates its expression again on each try, so the assignment picks up the
        // dialog as soon as it exists.
        QTRY_VERIFY((about = AppHarness::find<QDialog>(QStringLiteral("aboutDialog"))) && about->isVisible());
        QCOMPARE(about->windowTitle(), QStringLiteral("About Orvanta"));
        about->findChild<QPushButton*>(QStringLiteral("copyVersionButton"))->click();
        // The line break after the version makes the match exact: a copied "1.2.1" would not pass
        // for "1.2".
        QVERIFY(QGuiApplication::clipboard()->text().startsWith(
            QStringLiteral("Orvanta ") + core().getBuildInfo()->getVersion().getFullVersion() + u'\n'));
        about->findChild<QPushButton*>(QStringLiteral("showPropertiesButton"))->click();
        QDialog* viewer = nullptr;
        QTRY_VERIFY((viewer = AppHarness::find<QDialog>(QStringLiteral("showPropertiesView"))) && viewer->isVisible());
        viewer->close();
        about->close();
        QVERIFY(!about->isVisible());
        // The same dialog comes back.
        findEntry(helpMenu(), QStringLiteral("About Orvanta"))->trigger();
        QTRY_VERIFY(about->isVisible());
        // The same pointer shows that closing only hid the dialog and that the menu did not build
        // a second one.
        QCOMPARE(AppHarness::find<QDialog>(QStringLiteral("aboutDialog")), about);
        about->close();
    }

    // "Check for Updates" against the loopback server: a newer release is
    // offered in the dialog, the running one is reported up to date.
    void checkForUpdates()
    {
        QAction* check = findEntry(helpMenu(), QStringLiteral("Check for Updates"));
        QVERIFY(check && check->isEnabled());
        auto& internal = core().getPreferencesService()->getInternalPreferences();
        // Choosing to be reminded later must not mark the version as ignored, so the old value is
        // kept for comparison.
        const QString ignoredBefore = internal.ignoredVersion();
        // The dialog runs modally inside the check's answer: a poll answers it.
        QString latestShown;
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&latestShown, &poll] {
            auto* offer = AppHarness::find<QDialog>(QStringLiteral("newVersionDialog"));
            if (!offer || !offer->isVisible())
                return;
            // Stopped before the click, so no later tick reaches for a dialog that is already
            // closing.
            poll.stop();
            latestShown = offer->findChild<QLabel*>(QStringLiteral("latestVersionLabel"))->text();
            offer->findChild<QPushButton*>(QStringLiteral("remindLaterButton"))->click();
        });
        poll.start(20);
        check->trigger();
        // The label text doubles as the sign that the poll has met the dialog and answered it.
        QTRY_VERIFY_WITH_TIMEOUT(!latestShown.isEmpty(), 30000);
        QCOMPARE(latestShown, QStringLiteral("Latest version: 99.0.0"));
        QTRY_VERIFY(!AppHarness::find<QDialog>(QStringLiteral("newVersionDialog")));
        QCOMPARE(internal.ignoredVersion(), ignoredBefore);
        // The trailing space is the one that ends the address in an HTTP request line, so this
        // parameter must be the last of the query.
        QVERIFY(m_updates->lastRequest().contains("&mn=true "));

        {
            // The block releases the lock before the next check; the server's handler needs it to
            // build the answer.
            std::lock_guard lock(m_answerLock);
            m_offered = core().getBuildInfo()->getVersion().getFullVersion();
        }
        check->trigger();
        QVERIFY(AppHarness::notificationShown(QStringLiteral("Orvanta %1 is already up-to-date.").arg(m_offered)));
    }

    void developerMode()
    {
        // Only the last four entries are compared, so additions further up the menu do not matter.
        // Separators have no text and are written as "sep".
        const QList<QAction*> actions = helpMenu()->actions();
        QStringList tail;
        for (QAction* action : actions.mid(actions.size() - 4))
            tail << (action->isSeparator() ? QStringLiteral("sep") : action->text());
        QCOMPARE(tail, (QStringList { "sep", "Print Memory", "Print State Manager", "Run GC" }));

        const int answered = int(m_app.answeredDialogs().size());
        m_app.answerNextDialog(QStringLiteral("OK"));
        findEntry(helpMenu(), QStringLiteral("Print Memory"))->trigger();
        QTRY_COMPARE(m_app.answeredDialogs().size(), answered + 1);
        QVERIFY(m_app.answeredDialogs().last().contains(QStringLiteral("Heap utilization statistics")));

        // The frame gets its inspector a second after the window opened.
        QTRY_VERIFY_WITH_TIMEOUT(m_app.gui().frame()->property(gui::dev::DevNodeInfoTool::kAttached).isValid(), 10000);
    }

    void cleanupTestCase()
    {
        // The application stops while the update server is still there.
        m_app.stop();
        qunsetenv("ORVANTA_UPDATE_URL");
    }
};

QTEST_MAIN(HelpMenuTest)
#include "tst_HelpMenu.moc"
