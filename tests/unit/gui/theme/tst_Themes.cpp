/*
 * Checks the theming of the application from a theme name down to painted pixels. A name becomes a
 * theme or sheet, the manager takes it from the preferences and gives the scene a list of sheet
 * URLs, and the scene turns these into one style text and a palette that widgets and code colours
 * use. The manager tests build the scene first, then the manager, then call installCss, and
 * process events after a preference change before looking at the result. A scene built with qApp
 * styles the whole application, so those tests end by clearing the application style sheet, which
 * would otherwise reach the next test.
 */
#include "common/watch/DefaultFileUpdateMonitor.h"
#include "gui/theme/StyleSheet.h"
#include "gui/theme/Theme.h"
#include "gui/theme/ThemeManager.h"
#include "gui/theme/ThemeScene.h"
#include "preferences/WorkspacePreferences.h"
#include "unit/common/support/LogCapture.h"
#include "widgets/controls/codearea/CodeAreaColors.h"
#include "widgets/util/NodeUtils.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGraphicsDropShadowEffect>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>
#include <thread>

using namespace orvanta;
using gui::theme::StyleSheet;
using gui::theme::StyleSheetFile;
using gui::theme::Theme;
using gui::theme::ThemeManager;
using gui::theme::ThemeScene;
using tests::LogCapture;

namespace {

// Replaces the whole content of the file. The file object closes when it goes out of scope, so the
// bytes are written out when this returns. QVERIFY leaves only this helper on failure: the test is
// marked failed, but its caller runs on.
void write(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// The URLs a scene is expected to list. The order matters in the comparisons: the base sheet comes
// first and the theme after it, so that the theme's definitions win.
const QUrl kBase("qrc:/orvanta/gui/Base.css");
const QUrl kDark("qrc:/orvanta/gui/Dark.css");

// The colour a widget is painted with at its centre.
QColor painted(QWidget* widget)
{
    // Grabbing renders the widget into a pixmap, so the result doesn't depend on other windows
    // covering it. The middle of an empty field lies clear of its border and shows the plain
    // background.
    return widget->grab().toImage().pixelColor(widget->width() / 2, widget->height() / 2);
}

// Keeps a file monitor running on its own thread for the length of a scope. The monitor must be
// declared before the thread, because members are initialised in order and the thread's lambda
// copies the pointer.
struct RunningMonitor
{
    std::shared_ptr<common::watch::DefaultFileUpdateMonitor> monitor
        = std::make_shared<common::watch::DefaultFileUpdateMonitor>(std::chrono::milliseconds(20));
    std::thread thread { [m = monitor] { m->run(); } };
    ~RunningMonitor()
    {
        // Shutdown has to come before the join, which would otherwise wait for a run loop that
        // nobody told to end. Without the join, destroying a joinable thread would terminate the
        // program.
        monitor->shutdown();
        thread.join();
    }
};

} // namespace

// Qt Test calls the private slots in turn on one object, and a slot ending in _data supplies the
// rows for the slot of the same name. The temporary folder is shared by them all and keeps its
// files between tests, so a new test should use file names of its own.
class ThemesTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Builds preferences that differ between tests only in the theme. fontSizes relies on them
    // starting with the size override off: it first changes the main size and expects the window
    // to stay at 9 points.
    static std::unique_ptr<preferences::WorkspacePreferences> workspace(const QString& theme)
    {
        return std::make_unique<preferences::WorkspacePreferences>("en", false, 9, 9, theme, false, true);
    }
    static ThemeManager::UpdateRunner atOnce() { return ThemeManager::immediateRunner(); }

private Q_SLOTS:
    void builtInSheets()
    {
        // A bare built-in name gives a resource sheet. It has no watch path, as there is no file
        // on disk that could change.
        for (const char* name : { "Base.css", "Dark.css" }) {
            const auto sheet = StyleSheet::create(name);
            QVERIFY(dynamic_cast<gui::theme::StyleSheetResource*>(sheet.get()));
            QCOMPARE(sheet->getSceneStylesheet(), QUrl(QStringLiteral("qrc:/orvanta/gui/") + name));
            QCOMPARE(sheet->getWatchPath(), std::nullopt);
            QCOMPARE(sheet->getWebEngineStylesheet(), QStringLiteral("qrc:/orvanta/gui/") + name);
            QCOMPARE(sheet->toString(), QStringLiteral("StyleSheet{qrc:/orvanta/gui/%1}").arg(name));
        }
        LogCapture log;
        // The leading slash turns the built-in name into a file path, so this is a file sheet
        // although the name after the slash matches. The file is missing, yet the watch path is
        // kept, while the URL stays empty and prints as null.
        const auto rooted = StyleSheet::create("/Base.css");
        QVERIFY(dynamic_cast<StyleSheetFile*>(rooted.get()));
        QCOMPARE(rooted->getWatchPath(), std::optional<QString>("/Base.css"));
        QCOMPARE(rooted->getSceneStylesheet(), std::nullopt);
        QVERIFY(log.count("Cannot load additional css /Base.css because the file does not exist.") >= 1);
        QCOMPARE(rooted->toString(), QStringLiteral("StyleSheet{null}"));
    }

    void fileSheets()
    {
        LogCapture log;
        const QString path = m_dir.filePath("mine.css");
        write(path, "QLabel { color: red; }");
        const auto sheet = StyleSheet::create(path);
        QCOMPARE(sheet->getWatchPath(), std::optional<QString>(path));
        QCOMPARE(sheet->getSceneStylesheet(), QUrl::fromLocalFile(path));

        // relative names resolve against the given folder
        const auto relative = StyleSheet::create("mine.css", m_dir.path());
        QCOMPARE(relative->getWatchPath(), std::optional<QString>(path));

        const QString later = m_dir.filePath("later.css");
        // A missing file still gives a sheet object, unlike the directory further down. The same
        // object finds the file once it is written, so the existence check is made at each query
        // and not just at creation.
        const auto missing = StyleSheet::create(later);
        QVERIFY(missing);
        QCOMPARE(missing->getSceneStylesheet(), std::nullopt);
        QCOMPARE(log.count("Could not load css url"), 1);
        write(later, "QLabel { color: blue; }");
        QCOMPARE(missing->getSceneStylesheet(), QUrl::fromLocalFile(later));

        // Paths that can never become a style sheet give null instead of a sheet: a directory, a
        // name with a null character inside, and a device file. The last is tried only where
        // /dev/null exists.
        QCOMPARE(StyleSheet::create(m_dir.path()), nullptr);
        QCOMPARE(log.count("because it is a directory."), 1);
        QCOMPARE(StyleSheet::create(QStringLiteral("a") + QChar(0) + QStringLiteral("b")), nullptr);
        QCOMPARE(log.count("because it is an invalid path"), 1);
        if (QFileInfo("/dev/null").exists())
            QCOMPARE(StyleSheet::create("/dev/null"), nullptr);
    }

    // The rows sit on both sides of the size limit. 47999 and 48000 bytes both encode to 16000
    // groups of four, 64000 base64 characters, so the choice must rest on the byte count of the
    // file and not on the encoded length. An empty file is embedded too, as the prefix with
    // nothing after it.
    void embedding_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("embedded");
        QTest::newRow("empty") << 0 << true;
        QTest::newRow("just under the limit") << 47999 << true;
        QTest::newRow("at the limit") << 48000 << false;
    }
    void embedding()
    {
        QFETCH(int, size);
        QFETCH(bool, embedded);
        // The size is part of the name, so each row reads a file of its own.
        const QString path = m_dir.filePath(QStringLiteral("embed-%1.css").arg(size));
        write(path, QByteArray(size, 'a'));
        const auto sheet = StyleSheet::create(path);
        const QString form = sheet->getWebEngineStylesheet();
        if (embedded)
            QCOMPARE(form,
                QStringLiteral("data:text/css;charset=utf-8;base64,")
                    + QString::fromLatin1(QByteArray(size, 'a').toBase64()));
        else
            QCOMPARE(form, QUrl::fromLocalFile(path).toString());
    }

    void themes()
    {
        // The empty name and the base sheet in any of these spellings are the same default theme.
        // Its name is normalised to empty and it has no additional sheet, since the base is loaded
        // anyway.
        for (const char* name : { "", "Base.css", "base.css", "BASE.CSS" }) {
            const Theme theme(name);
            QCOMPARE(theme.getType(), Theme::Type::DEFAULT);
            QCOMPARE(theme.getName(), QString());
            QCOMPARE(theme.getAdditionalStylesheet(), nullptr);
            QVERIFY(theme == Theme(""));
        }
        // Built-in names match without regard to case and take their canonical spelling, so two
        // spellings compare equal and print alike.
        const Theme dark("dARK.css");
        QCOMPARE(dark.getType(), Theme::Type::EMBEDDED);
        QCOMPARE(dark.getName(), QStringLiteral("Dark.css"));
        QVERIFY(dark == Theme("Dark.css"));
        QCOMPARE(dark.toString(), QStringLiteral("Theme{type=EMBEDDED, name='Dark.css'}"));

        const QString path = m_dir.filePath("custom.css");
        write(path, ":root { -tw-accent: #123456; }");
        QCOMPARE(Theme(path).getType(), Theme::Type::CUSTOM);
        QCOMPARE(Theme(path).getName(), path);
        // A path to a missing file stays a custom theme, so the file may appear later. A folder
        // can't, and falls back to the default theme with an empty name.
        QCOMPARE(Theme(m_dir.filePath("gone.css")).getType(), Theme::Type::CUSTOM);
        const Theme folder(m_dir.path());
        QCOMPARE(folder.getType(), Theme::Type::DEFAULT);
        QCOMPARE(folder.getName(), QString());
        // File paths, unlike built-in names, are compared with their case.
        QVERIFY(!(Theme(m_dir.filePath("a.css")) == Theme(m_dir.filePath("A.css"))));
    }

    void themeAppliedLiveToAnOpenWindow()
    {
        auto prefs = workspace("Dark.css");
        QMainWindow window;
        auto* field = new QLineEdit;
        field->setMinimumSize(120, 30);
        window.setCentralWidget(field);
        window.resize(200, 80);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        ThemeScene scene(qApp, &window);
        // This monitor is never run: both themes used here are built in, so there is no file to
        // watch.
        ThemeManager manager(prefs.get(), std::make_shared<common::watch::DefaultFileUpdateMonitor>(), atOnce());
        // The spy is connected before installCss, so the first palette change is counted as well.
        QSignalSpy paletteChanges(&manager, &ThemeManager::paletteChanged);
        manager.installCss(&scene);
        // The sheets are in place as soon as installCss returns. The same check after the event
        // loop has run shows that no queued update adds or drops one.
        QCOMPARE(scene.getStylesheets(), QList<QUrl>({ kBase, kDark }));
        QCoreApplication::processEvents();
        QCOMPARE(scene.getStylesheets(), QList<QUrl>({ kBase, kDark }));
        // the dark window background follows the dark base colour through the base definition
        QCOMPARE(manager.palette().value("-fx-background"), QColor("#3f475e"));
        QCOMPARE(manager.palette().value("-tw-theme"), QColor("#ff8d3e"));
        QCOMPARE(manager.palette().value("-tw-accent"), QColor("#e07137"));
        QCOMPARE(manager.palette().value("-tw-code-json-property"), QColor("#ff8d3e"));
        // Open code editors take their token colours from the same palette.
        auto* codeColors = widgets::controls::codearea::CodeAreaColors::instance();
        // The code colours are one instance shared by the process, so they must follow the switch
        // back to the light theme below as well.
        QCOMPARE(codeColors->color("json-property"), QColor("#ff8d3e"));
        QCOMPARE(codeColors->color("comment"), manager.palette().value("-tw-code-xml-comment"));
        QCOMPARE(QApplication::palette().color(QPalette::Window), QColor("#3f475e"));
        auto* card = new QFrame(&window);
        widgets::util::NodeUtils::addStyleClass(card, "card");
        // The card is never shown, so its style has to be applied by force before the shadow
        // effect can be looked for.
        card->ensurePolished();
        auto* shadow = qobject_cast<QGraphicsDropShadowEffect*>(card->graphicsEffect());
        QVERIFY(shadow);
        QCOMPARE(shadow->color(), manager.palette().value("-tw-card-shadow"));
        // Repainting may lag behind the style change, so the pixel is polled until it matches.
        QTRY_COMPARE(painted(field), QColor("#272b38"));
        QVERIFY(paletteChanges.count() >= 1);

        prefs->setTheme("");
        QCoreApplication::processEvents();
        QCOMPARE(scene.getStylesheets(), QList<QUrl>({ kBase }));
        QCOMPARE(manager.palette().value("-tw-theme"), QColor("#0b2341"));
        // the orange darkened to read on the light editor
        QCOMPARE(manager.palette().value("-tw-code-json-property"), QColor("#995f28"));
        QCOMPARE(codeColors->color("json-property"), QColor("#995f28"));
        QTRY_COMPARE(painted(field), manager.palette().value("-fx-control-inner-background"));
        // Comparing with the palette alone would also pass if both were dark. A lightness above
        // 200 of 255 proves that the field is really light.
        QVERIFY(painted(field).lightness() > 200);
        qApp->setStyleSheet(QString());
    }

    // A switch restyles a widget deep in a window a fixed number of times,
    // not once for each of its ancestors as an in-place update of the sheet does.
    void aSwitchRestylesEachWidgetAFewTimes()
    {
        // Counts the style changes that reach the watched widget. Returning false lets each event
        // go on to it, so counting doesn't alter what happens.
        struct StyleChanges : QObject
        {
            int count = 0;
            bool eventFilter(QObject*, QEvent* event) override
            {
                count += event->type() == QEvent::StyleChange ? 1 : 0;
                return false;
            }
        };
        QWidget window;
        QWidget* deepest = &window;
        // Nests twelve frames, which gives the deepest one twelve ancestors: the window and eleven
        // frames. Restyling once per ancestor would therefore stand out clearly from the limit of
        // two below.
        for (int depth = 0; depth < 12; ++depth) {
            auto* child = new QFrame(deepest);
            new QVBoxLayout(deepest);
            deepest->layout()->addWidget(child);
            deepest = child;
        }
        window.show();
        ThemeScene scene(qApp, &window);
        // The base sheet is set before the filter is installed, so only the switch to the dark
        // theme is counted.
        scene.setStylesheets({ kBase });
        StyleChanges changes;
        deepest->installEventFilter(&changes);
        scene.setStylesheets({ kBase, kDark });
        // The lower bound matters too: zero events would mean that the widget was not restyled at
        // all.
        QVERIFY2(changes.count >= 1 && changes.count <= 2, qPrintable(QString::number(changes.count)));
        qApp->setStyleSheet(QString());
    }

    void promptTextsInThePromptColour_data()
    {
        QTest::addColumn<QList<QUrl>>("sheets");
        QTest::newRow("light") << QList<QUrl> { kBase };
        QTest::newRow("dark") << QList<QUrl> { kBase, kDark };
    }
    void promptTextsInThePromptColour()
    {
        QFETCH(QList<QUrl>, sheets);
        QWidget window;
        ThemeScene scene(qApp, &window);
        // The sheets are set before the edit exists, so the prompt colour has to reach widgets
        // created later and not just those already open.
        scene.setStylesheets(sheets);
        auto* layout = new QVBoxLayout(&window);
        auto* edit = new QLineEdit(&window);
        edit->setPlaceholderText(QStringLiteral("host:port"));
        layout->addWidget(edit);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(edit->palette().color(QPalette::PlaceholderText), scene.palette().value("-tw-prompt-text"));
        // The colour must hold with the focus as well, when other style rules may apply to the
        // edit.
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        QCOMPARE(edit->palette().color(QPalette::PlaceholderText), scene.palette().value("-tw-prompt-text"));
        // A new sheet keeps them readable.
        scene.setStylesheets(sheets.size() == 1 ? QList<QUrl> { kBase, kDark } : QList<QUrl> { kBase });
        // The scene has just changed to the opposite look, so the light row ends dark and the dark
        // row ends light. The expected colour is read from the palette anew.
        QTRY_COMPARE(edit->palette().color(QPalette::PlaceholderText), scene.palette().value("-tw-prompt-text"));
        qApp->setStyleSheet(QString());
    }

    void scrollBarsShowWhileThePointerIsOverTheirView()
    {
        QWidget window;
        ThemeScene scene(qApp, &window);
        scene.setStylesheets({ kBase });
        auto* layout = new QVBoxLayout(&window);
        auto* list = new QListWidget(&window);
        // Two hundred rows can't fit in a window 200 pixels high, so the vertical scroll bar has
        // to show.
        for (int i = 0; i < 200; ++i)
            list->addItem(QStringLiteral("line %1").arg(i));
        layout->addWidget(list);
        window.resize(200, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QScrollBar* bar = list->verticalScrollBar();
        QTRY_VERIFY(bar->isVisible());
        // Samples the middle of the bar four pixels from its top. The list is still at its first
        // row, so the thumb lies there.
        const auto thumb = [bar] { return bar->grab().toImage().pixelColor(bar->width() / 2, 4); };
        const QColor faint = thumb();

        // The event goes to the list and not to the bar: hovering anywhere over the view has to
        // light up its bar. sendEvent delivers it before returning, so the property can be checked
        // without waiting.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(list, &enter);
        QVERIFY(bar->property("hovered").toBool());
        const QColor full = thumb();
        QVERIFY2(full != faint, qPrintable(full.name()));
        // The thumb at full strength is darker than the faint one on the light look.
        QVERIFY(full.lightness() < faint.lightness());

        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(list, &leave);
        QVERIFY(!bar->property("hovered").toBool());
        // Leaving must bring back exactly the faint colour taken at the start, not merely a
        // fainter one.
        QCOMPARE(thumb(), faint);
        qApp->setStyleSheet(QString());
    }

    void fontSizes()
    {
        auto prefs = workspace("");
        QWidget window;
        ThemeScene scene(qApp, &window);
        ThemeManager manager(prefs.get(), std::make_shared<common::watch::DefaultFileUpdateMonitor>(), atOnce());
        // before installCss the font settings change nothing
        QCoreApplication::processEvents();
        // Zero stands for no size set by the manager.
        QCOMPARE(scene.fontSize(), 0);
        manager.installCss(&scene);
        QCoreApplication::processEvents();
        QCOMPARE(window.font().pointSize(), 9);

        prefs->setMainFontSize(12);
        QCoreApplication::processEvents();
        QCOMPARE(window.font().pointSize(), 9); // not overridden
        // Turning on the override applies the 12 stored earlier, with no need to set the size
        // again.
        prefs->setOverrideDefaultFontSize(true);
        QCoreApplication::processEvents();
        QCOMPARE(scene.fontSize(), 12);
        QCOMPARE(window.font().pointSize(), 12);
        // 18pt is 1.5 times the size of 12, so the lengths in the sheet were worked out from the
        // new size.
        QVERIFY(scene.styleSheet().contains("font-size: 18pt;")); // em lengths follow the size
        prefs->setTheme("Dark.css");
        QCoreApplication::processEvents();
        QCOMPARE(scene.getStylesheets().size(), 2);
        QCOMPARE(window.font().pointSize(), 12); // a theme change keeps the size

        LogCapture log;
        // A size out of range is raised to the minimum rather than ignored, and is logged once.
        prefs->setMainFontSize(-4);
        QCoreApplication::processEvents();
        QCOMPARE(window.font().pointSize(), ThemeManager::kMinFontSize);
        QCOMPARE(log.count("Font size -4 is outside"), 1);

        // a dialog asks once, when it is built
        QWidget dialog;
        prefs->setMainFontSize(14);
        // This reads the preference directly: the dialog gets 14 before any events are processed.
        // It isn't registered for later changes, so the 16 set below reaches the window alone.
        manager.updateFontStyle(&dialog);
        QCOMPARE(dialog.font().pointSize(), 14);
        QCoreApplication::processEvents();
        prefs->setMainFontSize(16);
        QCoreApplication::processEvents();
        QCOMPARE(window.font().pointSize(), 16);
        QCOMPARE(dialog.font().pointSize(), 14); // a dialog keeps the size it was built with
        qApp->setStyleSheet(QString());
    }

    // Each row breaks the theme in one way and names the text that the log must give as the
    // reason.
    void themeFilesThatCannotBeApplied_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("reason");
        QTest::newRow("rules Qt cannot read") << QByteArray("QLabel[ { color: red; }") << "no valid Qt style sheet";
        QTest::newRow("a palette value that is no colour")
            << QByteArray(":root { -tw-accent: 12px; }") << "'12px' is no colour";
        QTest::newRow("unbalanced") << QByteArray(":root { -tw-accent: #123456;") << "'{' without '}'";
        // The rule itself is valid and the padding is plain spaces, so size is all that can fail
        // here. The rule and its line break take 31 bytes, which puts the file 31 bytes over 1
        // MiB.
        QTest::newRow("too large") << QByteArray(":root { -tw-accent: #123456; }\n") + QByteArray(1024 * 1024, ' ')
                                   << "more than the";
    }
    void themeFilesThatCannotBeApplied()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        const QString path = m_dir.filePath("bad.css");
        write(path, content);
        QWidget window;
        // Without the application as an argument the sheet goes on the window itself. That is why
        // the window's own style sheet is compared below and nothing has to be cleared at the end.
        ThemeScene scene(&window);
        LogCapture log;
        scene.setStylesheets({ kBase, QUrl::fromLocalFile(path) });
        // the base look alone, whole, never half of it
        QCOMPARE(scene.palette().value("-tw-accent"), QColor("#e07137"));
        // Finding a rule of the base sheet shows that its widget rules survived along with its
        // palette values.
        QVERIFY(scene.styleSheet().contains("QHeaderView::section"));
        QCOMPARE(window.styleSheet(), scene.styleSheet());
        QCOMPARE(log.count("Cannot apply the theme, showing the base theme alone"), 1);
        QVERIFY2(log.count(reason.toStdString()) == 1, log.text().c_str());
    }

    void customThemeFileChangedAndRemoved()
    {
        // Declared first and so destroyed last: the manager and the scene are gone before the
        // monitor thread is stopped.
        RunningMonitor running;
        const QString path = m_dir.filePath("live.css");
        write(path, ":root { -tw-accent: #123456; }\nQLabel#probe { color: -tw-accent; }");
        auto prefs = workspace("live.css");
        QWidget window;
        ThemeScene scene(qApp, &window);
        // The capture must start before the manager is built, because its constructor already
        // begins the watch and logs it. installCss comes later.
        LogCapture log;
        // The theme is stored as the bare name live.css and is resolved against the folder passed
        // here.
        ThemeManager manager(prefs.get(), running.monitor, atOnce(), m_dir.path());
        QCOMPARE(log.count(QStringLiteral("Watching css %1 for live updates").arg(path).toStdString()), 1);
        manager.installCss(&scene);
        QCOMPARE(scene.getStylesheets(), QList<QUrl>({ kBase, QUrl::fromLocalFile(path) }));
        QCOMPARE(manager.palette().value("-tw-accent"), QColor("#123456"));
        // the tooltips carry white text on the accent darkened
        QCOMPARE(manager.palette().value("-tw-tooltip-bg"), QColor("#0e2a45"));
        // Qt style sheets know no named colours of this kind, so the scene has to put the value in
        // place of the name before Qt sees the rule.
        QVERIFY(scene.styleSheet().contains("color: #123456;"));

        QTest::qWait(60);
        write(path, ":root { -tw-accent: #654321; }");
        // The change is noticed on the monitor thread, so the palette is polled for up to three
        // seconds while events are processed.
        QTRY_COMPARE_WITH_TIMEOUT(manager.palette().value("-tw-accent"), QColor("#654321"), 3000);

        // a broken file falls back to the base theme, whole
        write(path, ":root { -tw-accent: #654321 }\nQLabel { color: red;");
        QTRY_COMPARE_WITH_TIMEOUT(manager.palette().value("-tw-accent"), QColor("#e07137"), 3000);
        QVERIFY(log.count("Cannot apply the theme, showing the base theme alone") >= 1);
        QVERIFY(scene.styleSheet().contains("QHeaderView::section"));

        // a removed file: the next update shows the base sheet alone
        write(path, ":root { -tw-accent: #abcdef; }");
        // A working accent is restored first. Otherwise the base accent expected after the removal
        // would already be showing from the broken file.
        QTRY_COMPARE_WITH_TIMEOUT(manager.palette().value("-tw-accent"), QColor("#abcdef"), 3000);
        QVERIFY(QFile::remove(path));
        // Asks for an update directly instead of waiting for the monitor to notice the removal.
        // The missing file drops out of the list, so only the base sheet is left.
        manager.installCss(&scene);
        QCOMPARE(scene.getStylesheets(), QList<QUrl>({ kBase }));
        QCOMPARE(manager.palette().value("-tw-accent"), QColor("#e07137"));
        // and created again, it comes back without any action of the user
        write(path, ":root { -tw-accent: #fedcba; }");
        // Nothing calls the manager here, so this passes only if the watch outlived the removal of
        // the file.
        QTRY_COMPARE_WITH_TIMEOUT(manager.palette().value("-tw-accent"), QColor("#fedcba"), 3000);

        // switching to the dark theme stops watching the file
        prefs->setTheme("Dark.css");
        QCoreApplication::processEvents();
        QCOMPARE(log.count(QStringLiteral("No longer watch css %1 for live updates").arg(path).toStdString()), 1);
        QCOMPARE(scene.getStylesheets(), QList<QUrl>({ kBase, kDark }));
        // The whole palette is kept for comparison, so a late reload would show in any of its
        // values and not just in the accent.
        const QHash<QString, QColor> dark = manager.palette();
        write(path, ":root { -tw-accent: #000001; }");
        // Waits ten times the 20 ms given to the monitor, time enough for a watch that was still
        // active to report the write.
        QTest::qWait(200);
        QCoreApplication::processEvents();
        QCOMPARE(manager.palette(), dark);
        qApp->setStyleSheet(QString());
    }
};

// Creates the QApplication that qApp refers to and runs the slots. The moc output is included
// below because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(ThemesTest)
#include "tst_Themes.moc"
