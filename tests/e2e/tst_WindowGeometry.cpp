// A saved window position off every screen: the window opens on the screen
// at the default size; closing it saves the geometry it then has. A window
// moved and resized opens at that place and size after a restart, offscreen
// and on an X server with a window manager that decorates it.

#include "e2e/support/AppHarness.h"
#include "gui/app/OrvantaGUI.h"
#include "gui/shell/OrvantaDialogService.h"
#include "preferences/GuiPreferences.h"
#include "preferences/OrvantaPreferences.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QEvent>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <cstdio>
#include <cstdlib>

using namespace orvanta;
using orvanta::tests::e2e::AppHarness;
using preferences::OrvantaPreferences;

namespace {

// Where and how large the first run leaves the window.
const QPoint kPlaced(150, 120);
const QSize kSized(900, 640);
constexpr const char* kFirstRunEnded = "first run ended";
// How the first run ends: File > Quit or closing the window.
constexpr const char* kEndingVariable = "ORVANTA_E2E_ENDING";
// The fitted run: the screen the window is given ("" for the real one), the
// saved geometry ("" for none) and where the window must open ("" for
// anywhere within the screen), each as "x,y,w,h" or "wxh".
constexpr const char* kScreenVariable = "ORVANTA_E2E_SCREEN";
constexpr const char* kSavedVariable = "ORVANTA_E2E_SAVED";
constexpr const char* kExpectedVariable = "ORVANTA_E2E_EXPECTED";

QRect rectOf(const QString& text)
{
    const QStringList parts = text.split(u',');
    return parts.size() == 4 ? QRect(parts[0].toInt(), parts[1].toInt(), parts[2].toInt(), parts[3].toInt()) : QRect();
}

QString textOf(const QRect& rect)
{
    return QStringLiteral("%1,%2,%3,%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}
const QString kQuit = QStringLiteral("quit");
const QString kClose = QStringLiteral("close");

QAction* menuEntry(const QString& menu, const QString& text)
{
    auto* bar = AppHarness::find<QMenuBar>(QStringLiteral("mainMenu"));
    if (!bar) {
        return nullptr;
    }
    for (QAction* top : bar->actions()) {
        if (top->text().remove(u'&') == menu && top->menu()) {
            for (QAction* action : top->menu()->actions()) {
                if (action->text().remove(u'&') == text) {
                    return action;
                }
            }
        }
    }
    return nullptr;
}

// An X server of its own with a window manager on it, for the runs of one
// test; stopped with the object.
class DecoratedDisplay
{
public:
    ~DecoratedDisplay()
    {
        for (QProcess* process : { &m_manager, &m_server }) {
            if (process->state() != QProcess::NotRunning) {
                process->terminate();
                if (!process->waitForFinished(5000)) {
                    process->kill();
                    process->waitForFinished(5000);
                }
            }
        }
    }

    // Empty once openbox runs on the server; otherwise the reason. The
    // bounds are generous: a loaded machine starts both slowly.
    QString start(const QString& screen = QStringLiteral("1600x1000x24"))
    {
        const QString server = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        const QString manager = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        const QString xprop = QStandardPaths::findExecutable(QStringLiteral("xprop"));
        if (server.isEmpty() || manager.isEmpty() || xprop.isEmpty()) {
            return QStringLiteral("needs Xvfb, openbox and xprop (scripts/setup installs them)");
        }
        // The server writes the display number it took to the descriptor.
        m_server.start(server,
            { QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"), screen,
                QStringLiteral("-nolisten"), QStringLiteral("tcp") });
        if (!m_server.waitForStarted(60000)) {
            return QStringLiteral("Xvfb did not start");
        }
        QByteArray number;
        QElapsedTimer clock;
        clock.start();
        while (!number.contains('\n') && clock.elapsed() < 120000 && m_server.state() == QProcess::Running) {
            m_server.waitForReadyRead(500);
            number += m_server.readAllStandardOutput();
        }
        if (!number.contains('\n')) {
            return QStringLiteral("Xvfb gave no display");
        }
        m_display = u':' + QString::fromLatin1(number.trimmed());
        m_manager.setProcessEnvironment(environment());
        m_manager.start(manager, { QStringLiteral("--sm-disable") });
        if (!m_manager.waitForStarted(60000)) {
            return QStringLiteral("openbox did not start");
        }
        // Running once it announces itself on the root window. An openbox
        // that ended before that is started again, a few times at most.
        int restarts = 0;
        QByteArray ended;
        const bool running = AppHarness::waitFor(
            [&] {
                if (m_manager.state() == QProcess::NotRunning && restarts < 3) {
                    ended += m_manager.readAllStandardError();
                    ++restarts;
                    m_manager.start(manager, { QStringLiteral("--sm-disable") });
                    m_manager.waitForStarted(60000);
                }
                QProcess probe;
                probe.setProcessEnvironment(environment());
                probe.start(xprop, { QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK") });
                probe.waitForFinished(30000);
                return probe.readAllStandardOutput().contains("window id");
            },
            std::chrono::seconds(120));
        return running ? QString()
                       : QStringLiteral("openbox did not take the display (started %1 times): %2")
                             .arg(restarts + 1)
                             .arg(QString::fromLocal8Bit(ended + m_manager.readAllStandardError()));
    }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), m_display);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        // The X client libraries keep allocations to the end of the process;
        // the leak check is the offscreen runs' business.
        const QString sanitizer = environment.value(QStringLiteral("ASAN_OPTIONS"));
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
            sanitizer.isEmpty() ? QStringLiteral("detect_leaks=0") : sanitizer + QStringLiteral(":detect_leaks=0"));
        return environment;
    }

private:
    QProcess m_server;
    QProcess m_manager;
    QString m_display;
};

// Counts the close requests a window receives, and those that arrive while
// the run still goes on after an earlier one.
class CloseRequests : public QObject
{
public:
    CloseRequests(QWidget& window, std::function<bool()> ended)
        : m_ended(std::move(ended))
    {
        window.installEventFilter(this);
    }
    int count() const { return m_count; }
    int ignored() const { return m_ignored; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close) {
            if (m_count > 0 && !m_ended())
                ++m_ignored;
            ++m_count;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool()> m_ended;
    int m_count = 0;
    int m_ignored = 0;
};

} // namespace

class TestWindowGeometry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aPositionOffTheScreensIsMovedOntoOne()
    {
        AppHarness::Options options;
        options.screen = QSize(1600, 1000);
        options.configure = [](OrvantaPreferences& store) {
            store.putDouble(OrvantaPreferences::MAIN_WINDOW_POS_X, 5000);
            store.putDouble(OrvantaPreferences::MAIN_WINDOW_POS_Y, 40);
            store.putDouble(OrvantaPreferences::MAIN_WINDOW_SIZE_X, 700);
            store.putDouble(OrvantaPreferences::MAIN_WINDOW_SIZE_Y, 500);
        };
        QVERIFY(m_app.start(options));
        QVERIFY(m_app.gui().windowPositionReset());
        QWidget* window = m_app.mainWindow();
        QTRY_COMPARE(window->size(), QSize(1366, 768));
        QCOMPARE(window->pos(), QPoint(0, 0));

        window->close();
        QVERIFY(AppHarness::waitFor([this] { return m_app.quitRequested(); }));
        auto& gui = OrvantaPreferences::getInstance().getGuiPreferences();
        QCOMPARE(gui.mainWindowPosX(), 0.0);
        QCOMPARE(gui.mainWindowPosY(), 0.0);
        QCOMPARE(gui.mainWindowSizeX(), 1366.0);
        QCOMPARE(gui.windowMaximised(), false);
    }

    // The user moves and resizes the window and quits; the next start opens
    // it at the same place and size.
    void geometryOverARestart_data()
    {
        QTest::addColumn<bool>("windowManager");
        QTest::addColumn<QString>("ending");
        QTest::newRow("offscreen, File > Quit") << false << kQuit;
        QTest::newRow("offscreen, window closed") << false << kClose;
        QTest::newRow("window manager, File > Quit") << true << kQuit;
        QTest::newRow("window manager, window closed") << true << kClose;
    }

    void geometryOverARestart()
    {
        if (qEnvironmentVariableIsSet(AppHarness::kRootVariable)) {
            QSKIP("the restarted halves run alone");
        }
        QFETCH(bool, windowManager);
        QFETCH(QString, ending);
        DecoratedDisplay display;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (windowManager) {
            const QString problem = display.start();
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
            environment = display.environment();
        }
        environment.insert(QString::fromLatin1(kEndingVariable), ending);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        QString output;
        QVERIFY2(AppHarness::runInFolders(QStringLiteral("firstRunPlacesTheWindow"), root.path(), environment, output,
                     QString::fromLatin1(kFirstRunEnded)),
            qPrintable(output.right(4000)));
        QVERIFY2(
            AppHarness::runInFolders(QStringLiteral("restartedRunRestoresTheWindow"), root.path(), environment, output),
            qPrintable(output.right(4000)));
    }

    // The first window and a restored one lie within the screen, frame
    // included, also on a screen at twice the scale with a window manager;
    // so does a dialog, which opens over the window.
    void windowFitsTheScreen_data()
    {
        QTest::addColumn<bool>("windowManager");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("expected");
        QTest::newRow("first window, 1280x800") << false << "1280x800"
                                                << ""
                                                << "0,32,1280,768";
        QTest::newRow("saved larger than the screen") << false << "1280x800"
                                                      << "50,60,2000,1200"
                                                      << "0,0,1280,800";
        QTest::newRow("saved partly off at the right") << false << "1280x800"
                                                       << "900,100,900,600"
                                                       << "380,100,900,600";
        QTest::newRow("saved within the screen") << false << "1280x800"
                                                 << "20,30,700,500"
                                                 << "20,30,700,500";
        QTest::newRow("first window, 2560x1600 at twice the scale, window manager") << true << ""
                                                                                    << ""
                                                                                    << "";
    }

    void windowFitsTheScreen()
    {
        if (qEnvironmentVariableIsSet(AppHarness::kRootVariable)) {
            QSKIP("the fitted runs run alone");
        }
        QFETCH(bool, windowManager);
        QFETCH(QString, screen);
        QFETCH(QString, saved);
        QFETCH(QString, expected);
        DecoratedDisplay display;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (windowManager) {
            const QString problem = display.start(QStringLiteral("2560x1600x24"));
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
            environment = display.environment();
            environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
        }
        environment.insert(QString::fromLatin1(kScreenVariable), screen);
        environment.insert(QString::fromLatin1(kSavedVariable), saved);
        environment.insert(QString::fromLatin1(kExpectedVariable), expected);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        QString output;
        QVERIFY2(AppHarness::runInFolders(QStringLiteral("fittedRunChecksTheWindow"), root.path(), environment, output),
            qPrintable(output.right(4000)));
    }

    void fittedRunChecksTheWindow()
    {
        if (!qEnvironmentVariableIsSet(AppHarness::kRootVariable)) {
            QSKIP("runs as the half of windowFitsTheScreen");
        }
        AppHarness::Options options;
        const QStringList size = qEnvironmentVariable(kScreenVariable).split(u'x');
        options.screen = size.size() == 2 ? QSize(size[0].toInt(), size[1].toInt())
                                          : QGuiApplication::primaryScreen()->geometry().size();
        const QRect saved = rectOf(qEnvironmentVariable(kSavedVariable));
        if (saved.isValid()) {
            options.configure = [saved](OrvantaPreferences& store) {
                store.putDouble(OrvantaPreferences::MAIN_WINDOW_POS_X, saved.x());
                store.putDouble(OrvantaPreferences::MAIN_WINDOW_POS_Y, saved.y());
                store.putDouble(OrvantaPreferences::MAIN_WINDOW_SIZE_X, saved.width());
                store.putDouble(OrvantaPreferences::MAIN_WINDOW_SIZE_Y, saved.height());
            };
        }
        QVERIFY(m_app.start(options));
        QWidget* window = m_app.mainWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QRect available = size.size() == 2 ? QRect(QPoint(0, 0), options.screen)
                                                 : QGuiApplication::primaryScreen()->availableGeometry();
        const QRect expected = rectOf(qEnvironmentVariable(kExpectedVariable));
        const auto outer = [window] { return window->frameGeometry(); };
        const auto placed = [&] {
            return expected.isValid() ? QRect(window->pos(), window->size()) == expected : available.contains(outer());
        };
        QVERIFY2(AppHarness::waitFor(placed, std::chrono::seconds(20)),
            qPrintable(textOf(outer()) + QStringLiteral(" within ") + textOf(available)));
        QVERIFY(!m_app.gui().windowPositionReset());

        // An error as the update check shows it: within the screen, over the window.
        m_app.gui().dialogService().showErrorDialog(
            QStringLiteral("Error"), QStringLiteral("Could not connect to the update server."));
        QDialog* dialog = nullptr;
        const bool shown = AppHarness::waitFor([&] {
            dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            return dialog && dialog->isVisible() && available.contains(dialog->frameGeometry())
                && window->frameGeometry().contains(dialog->frameGeometry().center());
        });
        QVERIFY2(shown,
            qPrintable(dialog ? textOf(dialog->frameGeometry()) + QStringLiteral(" over ") + textOf(outer())
                              : QStringLiteral("no dialog")));
        dialog->close();
        m_app.stop();
    }

    void firstRunPlacesTheWindow()
    {
        if (!qEnvironmentVariableIsSet(AppHarness::kRootVariable)) {
            QSKIP("runs as the first half of geometryOverARestart");
        }
        QVERIFY(m_app.start());
        QWidget* window = m_app.mainWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
        const auto placed = [window] { return window->pos() == kPlaced && window->size() == kSized; };
        if (qgetenv("QT_QPA_PLATFORM") == "xcb" && !xdotool.isEmpty()) {
            // As the window manager does when the user drags the window; asked again while a
            // busy window manager has not yet carried it out.
            const QString id = QString::number(window->winId());
            for (int attempt = 0; attempt < 6 && !placed(); ++attempt) {
                QProcess::execute(xdotool,
                    { QStringLiteral("windowsize"), id, QString::number(kSized.width()),
                        QString::number(kSized.height()) });
                QProcess::execute(xdotool,
                    { QStringLiteral("windowmove"), id, QString::number(kPlaced.x()), QString::number(kPlaced.y()) });
                AppHarness::waitFor(placed, std::chrono::seconds(5));
            }
        } else {
            window->move(kPlaced);
            window->resize(kSized);
        }
        QVERIFY2(AppHarness::waitFor(placed),
            qPrintable(QStringLiteral("at %1,%2 %3x%4")
                           .arg(window->x())
                           .arg(window->y())
                           .arg(window->width())
                           .arg(window->height())));
        if (qEnvironmentVariable(kEndingVariable) == kQuit) {
            // File > Quit ends the run at once, with no further events.
            QAction* quit = menuEntry(QStringLiteral("File"), QStringLiteral("Quit"));
            QVERIFY(quit);
            quit->trigger();
            QVERIFY(m_app.quitRequested());
        } else {
            // The close requests the window receives: the first one delivered must end the run,
            // so none may arrive while it is still running.
            CloseRequests requests(*window, [this] { return m_app.quitRequested(); });
            if (qgetenv("QT_QPA_PLATFORM") == "xcb" && !xdotool.isEmpty()) {
                // The window manager's close key; pressed again only while a busy window manager
                // has passed no request on.
                const QString id = QString::number(window->winId());
                for (int attempt = 0; attempt < 6 && requests.count() == 0; ++attempt) {
                    QProcess::execute(xdotool, { QStringLiteral("windowactivate"), QStringLiteral("--sync"), id });
                    QProcess::execute(xdotool, { QStringLiteral("key"), QStringLiteral("alt+F4") });
                    AppHarness::waitFor([&requests] { return requests.count() > 0; }, std::chrono::seconds(5));
                }
            } else {
                window->close();
            }
            QVERIFY(AppHarness::waitFor([this] { return m_app.quitRequested(); }));
            QVERIFY(requests.count() >= 1);
            QCOMPARE(requests.ignored(), 0);
        }
        auto& gui = OrvantaPreferences::getInstance().getGuiPreferences();
        QCOMPARE(QPointF(gui.mainWindowPosX(), gui.mainWindowPosY()), QPointF(kPlaced));
        QCOMPARE(QSizeF(gui.mainWindowSizeX(), gui.mainWindowSizeY()), QSizeF(kSized));
        m_app.stop();
        // The process ends as the launcher ends it: no destructors run, so
        // only what the run wrote out survives.
        std::printf("%s\n", kFirstRunEnded);
        std::fflush(nullptr);
        std::_Exit(0);
    }

    void restartedRunRestoresTheWindow()
    {
        if (!qEnvironmentVariableIsSet(AppHarness::kRootVariable)) {
            QSKIP("runs as the second half of geometryOverARestart");
        }
        QVERIFY(m_app.start());
        QWidget* window = m_app.mainWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // The window manager places the window once it maps it.
        AppHarness::waitFor([window] { return window->pos() == kPlaced && window->size() == kSized; });
        QCOMPARE(window->pos(), kPlaced);
        QCOMPARE(window->size(), kSized);
        QVERIFY(!m_app.gui().windowPositionReset());
        m_app.stop();
    }

private:
    AppHarness m_app;
};

QTEST_MAIN(TestWindowGeometry)
#include "tst_WindowGeometry.moc"
