// The Help menu through the real window: every web entry opens its address
// through the browser opener (replaced by a recorder), and without a browser
// leaves the address on the clipboard and says so; the about dialog with its
// properties viewer; developer mode's entries and the inspector.

#include "e2e/support/AppHarness.h"

#include "common/buildinfo/BuildInfo.h"
#include "common/desktop/VeDesktop.h"
#include "gui/OrvantaGUI.h"
#include "gui/OrvantaFrame.h"
#include "gui/dev/DevNodeInfoTool.h"
#include "logic/injector/CoreServices.h"
#include "logic/injector/ServiceInjector.h"

#include <QtGui/QAction>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtTest/QTest>
#include <QtWidgets/QDialog>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>

using namespace orvanta;
using orvanta::tests::e2e::AppHarness;

namespace {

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

class HelpMenuTest : public QObject
{
    Q_OBJECT

    AppHarness m_app;
    QStringList m_opened;
    bool m_browserWorks = true;

    QMenu* helpMenu() const
    {
        auto* bar = m_app.mainWindow()->findChild<QMenuBar*>(QStringLiteral("mainMenu"));
        for (QAction* action : bar->actions()) {
            if (action->text().remove(u'&') == QLatin1String("Help"))
                return action->menu();
        }
        return nullptr;
    }

    const logic::injector::CoreServices& core() const { return logic::injector::ServiceInjector::instance().getCoreServices(); }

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
        qputenv("VE_DEV_MODE", "true");
        m_app.start();
        QVERIFY(m_app.mainWindow());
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
            m_opened.clear();
            action->trigger();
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
            QGuiApplication::clipboard()->setText(QStringLiteral("before"));
            const int answered = int(m_app.answeredDialogs().size());
            m_app.answerNextDialog(QStringLiteral("OK"));
            findEntry(helpMenu(), text)->trigger();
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
        QTRY_VERIFY((about = AppHarness::find<QDialog>(QStringLiteral("aboutDialog"))) && about->isVisible());
        QCOMPARE(about->windowTitle(), QStringLiteral("About Orvanta"));
        about->findChild<QPushButton*>(QStringLiteral("copyVersionButton"))->click();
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
        QCOMPARE(AppHarness::find<QDialog>(QStringLiteral("aboutDialog")), about);
        about->close();
    }

    void updateEntryIsOffered()
    {
        QAction* check = findEntry(helpMenu(), QStringLiteral("Check for Updates"));
        QVERIFY(check && check->isEnabled());
    }

    void developerMode()
    {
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

    void cleanupTestCase() { m_app.stop(); }
};

QTEST_MAIN(HelpMenuTest)
#include "tst_HelpMenu.moc"
