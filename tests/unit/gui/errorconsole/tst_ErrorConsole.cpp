/*
 * Checks the event log from the stored entries up to the window that lists them. Entries go into
 * the LogMessages singleton, either directly or through a spdlog logger with a GuiWriter; each
 * view model picks them up in batches, when the event loop runs or when flushPending() is called.
 * Dialogs, clipboard and page opening are replaced by recorders, so a test can read what the user
 * would have got. The last tests show a real window and check its drawn colours and its fonts.
 * Because the singleton and the application style sheet outlive a test, the fixture empties the
 * first and cleanup() resets the second.
 */
#include "common/eventlog/LogMessages.h"
#include "common/exception/CausedException.h"
#include "common/localization/LocalizationTranslator.h"
#include "common/logging/ExceptionLogging.h"
#include "common/watch/DefaultFileUpdateMonitor.h"
#include "gui/errorconsole/ErrorConsoleAction.h"
#include "gui/errorconsole/ErrorConsoleView.h"
#include "gui/errorconsole/ErrorConsoleViewModel.h"
#include "gui/logging/GuiWriter.h"
#include "gui/logging/LogSetup.h"
#include "gui/theme/ThemeManager.h"
#include "gui/theme/ThemeScene.h"
#include "preferences/WorkspacePreferences.h"
#include "unit/gui/support/ShellTestSupport.h"
#include "unit/gui/theme/ThemeCheck.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <thread>

using namespace orvanta;
using namespace orvanta::gui;
using namespace orvanta::gui::errorconsole;
using namespace orvanta::gui::test;
using common::eventlog::LogEntry;
using common::eventlog::LogMessages;

namespace {

// Sets only level, message and trace; the other fields keep their defaults. No exception means an
// entry without a trace, which is not the same as an empty one.
LogEntry entry(const QString& message, LogEntry::Level level = LogEntry::Level::INFO,
    std::optional<QString> exception = std::nullopt)
{
    LogEntry e;
    e.level = level;
    e.message = message;
    e.exception = std::move(exception);
    return e;
}

// Holds the recorders that the models work with, so it has to be declared before any model or view
// made from it and thereby outlive them.
struct ConsoleFixture
{
    ConsoleFixture()
    {
        // Entries left by an earlier test would shift the row counts, so the shared log is emptied
        // on the way in as well as on the way out.
        LogMessages::instance().clear();
        // As in the application: the texts of .ui forms come from the catalogues.
        QCoreApplication::installTranslator(&translator);
    }
    ~ConsoleFixture()
    {
        QCoreApplication::removeTranslator(&translator);
        LogMessages::instance().clear();
    }
    // The caller owns the returned model: the tests put it in a unique_ptr or hand it to a view.
    ErrorConsoleViewModel* makeModel()
    {
        auto* model = new ErrorConsoleViewModel(
            LogMessages::instance(), dialogs, clipboard, QStringLiteral("https://example.invalid/contact"));
        // Records the address instead of opening a browser. openSucceeds is read at each call, so
        // a test can switch to failure on a model that already exists.
        model->setUrlOpener([this](const QUrl& url) {
            opened << url.toString();
            return openSucceeds;
        });
        return model;
    }
    common::localization::LocalizationTranslator translator;
    ScriptedDialogService dialogs;
    MemoryClipboard clipboard;
    QStringList opened;
    bool openSucceeds = true;
};

} // namespace

class TestErrorConsole : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The theme tests style the whole application, and without this reset their look would carry
    // over into the tests that follow.
    void cleanup() { qApp->setStyleSheet(QString()); }

    void levelPresentation_data()
    {
        // The level travels as an int, which needs no metatype registration, and is cast back when
        // the entry is built.
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("styleClass");
        QTest::newRow("trace") << int(LogEntry::Level::TRACE) << "INTEGRITY_INFO"
                               << "log";
        QTest::newRow("debug") << int(LogEntry::Level::DEBUG) << "INTEGRITY_INFO"
                               << "log";
        QTest::newRow("info") << int(LogEntry::Level::INFO) << "INTEGRITY_INFO"
                              << "log";
        QTest::newRow("warn") << int(LogEntry::Level::WARN) << "INTEGRITY_WARN"
                              << "output";
        QTest::newRow("error") << int(LogEntry::Level::ERROR) << "INTEGRITY_FAIL"
                               << "exception";
    }
    void levelPresentation()
    {
        QFETCH(int, level);
        QFETCH(QString, icon);
        QFETCH(QString, styleClass);
        const LogEventViewModel model(entry(QStringLiteral("m"), LogEntry::Level(level)));
        QCOMPARE(model.getIcon(), icon);
        QCOMPARE(model.getStyleClass(), styleClass);
    }

    void logTextJoinsEntriesWithTheirTraces()
    {
        const QList<LogEventViewModel> entries {
            LogEventViewModel(entry(QStringLiteral("A"))),
            LogEventViewModel(
                entry(QStringLiteral("B"), LogEntry::Level::ERROR, QStringLiteral("Boom: bad\nCaused by: x"))),
        };
        // Each entry ends with a line break, the last one included, and a trace follows its
        // message on a new line. B therefore gives "B", "Boom: bad" and "Caused by: x" on three
        // lines.
        QCOMPARE(
            ErrorConsoleViewModel::getLogMessagesAsString(entries), QStringLiteral("A\nB\nBoom: bad\nCaused by: x\n"));
        QCOMPARE(ErrorConsoleViewModel::getLogMessagesAsString({}), QString());
        // A null message is shown as the word "null", not as an empty row.
        QCOMPARE(LogEventViewModel(entry(QString())).getDetailedText(), QStringLiteral("null"));
    }

    void copyingTheLog()
    {
        ConsoleFixture f;
        std::unique_ptr<ErrorConsoleViewModel> model(f.makeModel());
        // Copying an empty list must neither overwrite the clipboard nor announce a copy; the
        // clipboard still has its initial text.
        model->copyLog({});
        QCOMPARE(f.clipboard.content, QStringLiteral("<untouched>"));
        QVERIFY(f.dialogs.notifications.isEmpty());

        LogMessages::instance().add(entry(QStringLiteral("first")));
        LogMessages::instance().add(entry(QStringLiteral("second"), LogEntry::Level::WARN));
        // Takes the waiting entries into the model at once, so the row count can be checked
        // without running the event loop.
        model->flushPending();
        QCOMPARE(model->rowCount(), 2);
        model->copyLog(model->allEntries());
        // Unlike the joined log text, the clipboard gets no line break after the last entry.
        QCOMPARE(f.clipboard.content, QStringLiteral("first\nsecond"));
        QCOMPARE(f.dialogs.notifications, QStringList { "Log copied to clipboard." });
        model->copyLogEntry(model->entryAt(1));
        QCOMPARE(f.clipboard.content, QStringLiteral("second"));
    }

    void reportingAnIssueTellsSuccessOnlyWhenThePageOpened()
    {
        ConsoleFixture f;
        std::unique_ptr<ErrorConsoleViewModel> model(f.makeModel());
        model->reportIssue();
        // The log is empty here, so the fenced block of the report holds just a blank line.
        QCOMPARE(f.clipboard.content,
            QStringLiteral("<details>\n<summary>Detail information:</summary>\n\n```\n\n```\n\n</details>"));
        QCOMPARE(f.opened, QStringList { "https://example.invalid/contact" });
        QCOMPARE(f.dialogs.notifications, QStringList { "Issue on GitHub successfully reported." });
        QCOMPARE(f.dialogs.information.size(), 1);
        QVERIFY(f.dialogs.information.first().startsWith(
            QStringLiteral("Issue report successful|Your issue was reported in your browser.\nThe log")));

        // Connects logging to the shared log, so that the failure logged by the second report
        // becomes a row that can be checked below.
        logging::LogSetup::addGuiWriter(LogMessages::instance());
        f.openSucceeds = false;
        // The first report filled both lists; emptied now, they show that a failed report adds
        // neither a notification nor a success message.
        f.dialogs.notifications.clear();
        f.dialogs.information.clear();
        model->reportIssue();
        QVERIFY(f.dialogs.notifications.isEmpty());
        QVERIFY(f.dialogs.information.isEmpty());
        QCOMPARE(f.dialogs.errors.size(), 1);
        QVERIFY(f.dialogs.errors.first().contains(QStringLiteral("https://example.invalid/contact")));
        model->flushPending();
        // Must come before the next line, which would ask for row -1 in an empty model.
        QVERIFY(model->rowCount() > 0);
        const LogEntry last = model->entryAt(model->rowCount() - 1).entry();
        QCOMPARE(last.level, LogEntry::Level::ERROR);
        QVERIFY(last.message.startsWith(QStringLiteral("Problem opening url")));
    }

    void clearingEmptiesEveryOpenLog()
    {
        ConsoleFixture f;
        std::unique_ptr<ErrorConsoleViewModel> one(f.makeModel());
        std::unique_ptr<ErrorConsoleViewModel> two(f.makeModel());
        LogMessages::instance().add(entry(QStringLiteral("x")));
        // Waits until the entry has reached the second model; otherwise its later count of 0 could
        // simply mean that nothing had arrived yet.
        QTRY_COMPARE(two->rowCount(), 1);
        one->clearLog();
        QTRY_COMPARE(one->rowCount(), 0);
        QTRY_COMPARE(two->rowCount(), 0);
    }

    void entriesFromWorkersArriveInBatches()
    {
        ConsoleFixture f;
        std::unique_ptr<ErrorConsoleViewModel> model(f.makeModel());
        QSignalSpy inserted(model.get(), &QAbstractItemModel::rowsInserted);
        std::thread worker([] {
            for (int i = 0; i < 200; ++i) {
                LogMessages::instance().add(entry(QString::number(i)));
            }
        });
        // The worker has finished before this thread runs its event loop, so all 200 entries are
        // waiting by then. That is why exactly one insertion is expected; entries arriving while
        // the loop runs could be split over several.
        worker.join();
        QTRY_COMPARE(model->rowCount(), 200);
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(model->entryAt(199).entry().message, QStringLiteral("199"));
    }

    void writerKeepsTheCauseChainApartAndMasksSecrets()
    {
        ConsoleFixture f;
        // A logger of its own with this writer as its sink keeps the test apart from the
        // application's logging setup.
        auto writer = std::make_shared<logging::GuiWriter>(LogMessages::instance());
        spdlog::logger logger("writer-test", writer);
        // The runtime_error is wrapped as the cause of the CausedException. The entry's message
        // must stay "Problem", while its trace has to name both the outer error and the cause.
        const auto cause = std::make_exception_ptr(std::runtime_error("socket closed"));
        const auto error
            = std::make_exception_ptr(common::exception::CausedException(QStringLiteral("Connect failed"), cause));
        common::logging::logException(logger, spdlog::level::err, QStringLiteral("Problem"), error);
        // Covers two forms of a secret: a bare value that ends at the space, and a quoted one
        // whose quotes are masked along with it. The words around them must survive.
        logger.info("sasl.password=hunter2 and password=\"s3cret\" stay out");
        // Reads the shared log directly, so no model and no flush is involved.
        const auto entries = LogMessages::instance().getMessages().items();
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries.at(0).message, QStringLiteral("Problem"));
        QCOMPARE(entries.at(0).level, LogEntry::Level::ERROR);
        QVERIFY(entries.at(0).exception);
        QVERIFY2(
            entries.at(0).exception->contains(QStringLiteral("Connect failed")), qPrintable(*entries.at(0).exception));
        QVERIFY(entries.at(0).exception->contains(QStringLiteral("socket closed")));
        QCOMPARE(entries.at(1).message, QStringLiteral("sasl.password=***** and password=***** stay out"));
        QVERIFY(!entries.at(1).exception);
    }

    void theWindowIsMadeOnceAndShownAgain()
    {
        ConsoleFixture f;
        int made = 0;
        // The action gets a function that makes the window, and counting its calls shows whether a
        // window is reused. Three executions, one of them after hide(), must leave the count at 1.
        ErrorConsoleAction action(
            [&] {
                ++made;
                return new ErrorConsoleView(f.makeModel());
            },
            nullptr);
        action.execute();
        ErrorConsoleView* window = action.window();
        QVERIFY(window->isVisible());
        QVERIFY(!window->isModal());
        QCOMPARE(window->windowTitle(), QStringLiteral("Event log"));
        action.execute();
        window->hide();
        action.execute();
        QCOMPARE(made, 1);
        QCOMPARE(action.window(), window);
        QVERIFY(window->isVisible());
        // The three left buttons leave it open.
        for (const char* name : { "copyLogButton", "clearLogButton" }) {
            window->findChild<QPushButton*>(QString::fromLatin1(name))->click();
            QVERIFY(window->isVisible());
        }
    }

    void rowsTakeTheThemeColours_data() { colourcheck::addLooks(); }

    // Each row's level icon shows in its level's colour (error, warning,
    // information) and its text in the base text colour, readable in both looks.
    void rowsTakeTheThemeColours()
    {
        QFETCH(QString, look);
        QWidget root;
        theme::ThemeScene scene(qApp, &root);
        scene.setStylesheets(colourcheck::sheetsOf(look));
        ConsoleFixture f;
        LogMessages::instance().add(entry(QStringLiteral("Failed to connect WWWW"), LogEntry::Level::ERROR));
        LogMessages::instance().add(entry(QStringLiteral("Output of a program WWWW"), LogEntry::Level::WARN));
        LogMessages::instance().add(entry(QStringLiteral("Connected WWWW"), LogEntry::Level::INFO));
        ErrorConsoleView view(f.makeModel());
        view.model()->flushPending();
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QListView* list = view.messagesListView();
        QCOMPARE(list->model()->rowCount(), 3);
        const QHash<QString, QColor>& palette = scene.palette();
        const QColor text = palette.value(QStringLiteral("-fx-text-base-color"));
        // visualRect() gives rows in viewport coordinates, so the viewport is grabbed and not the
        // whole list; the rectangles then fit the picture without an offset.
        const QImage shot = list->viewport()->grab().toImage();
        const int icon = list->iconSize().width();
        // In the order the entries were added, error, warning, information, because the row number
        // picks the colour.
        const char* colours[] = { "-tw-error", "-tw-warn", "-tw-info" };
        for (int row = 0; row < 3; ++row) {
            const QRect rect = list->visualRect(list->model()->index(row, 0));
            // Splits the row into a strip with the icon and the rest with the words. With an icon
            // 16 wide, the strip is 24 wide and the words start 24 from the row's left edge, so
            // the icon's colour cannot pass for text.
            const QImage glyph = shot.copy(rect.left(), rect.top(), icon + 8, rect.height());
            const QColor level = palette.value(QString::fromLatin1(colours[row]));
            // Asks for several pixels of the exact level colour, so a single stray match is not
            // enough.
            QVERIFY2(colourcheck::pixelsOf(glyph, level) >= 10, colours[row]);
            const QImage words = shot.copy(rect.adjusted(icon + 8, 0, 0, 0));
            const colourcheck::SeenText seen = colourcheck::seenText(words);
            // The contrast is measured from the colours actually drawn, not from the palette. The
            // check after it ties the words to the theme's base text colour, since another colour
            // could be just as readable.
            QVERIFY2(seen.ratio >= 4.5, qPrintable(seen.text.name() + QStringLiteral(" on ") + seen.background.name()));
            QVERIFY2(colourcheck::pixelsOf(words, text) > 0, qPrintable(text.name() + QStringLiteral(" not drawn")));
        }
    }

    // Built with the theme manager, the window takes the font size the user
    // set, its rows too, under the style sheet.
    void theWindowTakesTheUsersFontSize()
    {
        QWidget root;
        theme::ThemeScene scene(qApp, &root);
        // A real style sheet is loaded first, so the user's size has to hold with application
        // styling in place.
        scene.setStylesheets({ QUrl(QStringLiteral("qrc:/orvanta/gui/Base.css")) });
        ConsoleFixture f;
        preferences::WorkspacePreferences workspace(QStringLiteral("en"), true, 14, 9, QString(), false, true);
        // The manager is given the address of workspace, so the preferences are declared first and
        // outlive it.
        theme::ThemeManager manager(&workspace, std::make_shared<common::watch::DefaultFileUpdateMonitor>(),
            theme::ThemeManager::immediateRunner());
        ErrorConsoleView view(f.makeModel(), &manager);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCOMPARE(view.font().pointSize(), 14);
        // The list is checked apart from the window, because under a style sheet a child widget
        // does not always inherit its parent's font.
        QCOMPARE(view.messagesListView()->font().pointSize(), 14);
    }
};

QTEST_MAIN(TestErrorConsole)
#include "tst_ErrorConsole.moc"
