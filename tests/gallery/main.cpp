// Renders every registered gallery page in the requested themes and writes
// one PNG per page and theme: <out>/<page>-<theme>.png.

#include "GalleryRegistry.h"
#include "common/localization/LocalizationTranslator.h"

#include <QtCore/QCommandLineParser>
#include <QtCore/QDir>
#include <QtCore/QTimer>
#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>
#include <cstdio>
#include <memory>

namespace orvanta::gallery {

// Holds the registry of pages and the theme hook, and runs the loop that turns them into pictures.
// Both are function-local statics, built on first use, so code in other source files can fill them
// during static initialisation in whatever order that happens. main() then goes through the
// themes, applies each one and creates, shows, settles, grabs and destroys every wanted page under
// it.
std::vector<GalleryPage>& pages()
{
    static std::vector<GalleryPage> list;
    return list;
}

ThemeApplier& themeApplier()
{
    static ThemeApplier applier;
    return applier;
}

} // namespace orvanta::gallery

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // As in the application: the texts of .ui forms come from the catalogues.
    orvanta::common::localization::LocalizationTranslator translator;
    QCoreApplication::installTranslator(&translator);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Renders the control gallery to PNG files."));
    parser.addHelpOption();
    parser.addOption({ QStringLiteral("out"), QStringLiteral("Folder for the pictures."), QStringLiteral("dir"),
        QDir::currentPath() });
    parser.addOption({ QStringLiteral("themes"), QStringLiteral("Comma-separated theme names."), QStringLiteral("list"),
        QStringLiteral("light,dark") });
    parser.addOption({ QStringLiteral("page"), QStringLiteral("Render only this page."), QStringLiteral("id") });
    parser.addOption({ QStringLiteral("list"), QStringLiteral("List the pages and exit.") });
    // Ends the program itself on --help or on an unknown option.
    parser.process(app);

    using namespace orvanta::gallery;
    // Handled before the output folder is created, so listing leaves nothing on disk.
    if (parser.isSet(QStringLiteral("list"))) {
        for (const GalleryPage& page : pages()) {
            std::printf("%s\t%s\n", qPrintable(page.id), qPrintable(page.title));
        }
        return 0;
    }
    const QDir out(parser.value(QStringLiteral("out")));
    // Creates missing parent folders too, and succeeds if the folder already exists.
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "gallery: cannot create %s\n", qPrintable(out.absolutePath()));
        return 1;
    }
    const QString only = parser.value(QStringLiteral("page"));
    int written = 0;
    // Empty parts are skipped, so "light,,dark" gives two themes.
    for (const QString& theme : parser.value(QStringLiteral("themes")).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // The hook is optional. Without one the pages are still rendered, and the theme appears
        // only in the file names.
        if (themeApplier()) {
            themeApplier()(app, theme);
        }
        for (const GalleryPage& page : pages()) {
            if (!only.isEmpty() && page.id != only) {
                continue;
            }
            // Created after the theme is applied and deleted at the end of the pass, so no widget
            // lives through a theme change.
            std::unique_ptr<QWidget> widget(page.create());
            widget->setWindowTitle(page.title);
            // A page that called resize() keeps its size; others shrink or grow to their size
            // hint.
            if (!widget->testAttribute(Qt::WA_Resized)) {
                widget->adjustSize();
            }
            widget->show();
            // Let layouts, style polish and queued work settle before grabbing.
            for (int i = 0; i < 5; ++i) {
                QTimer::singleShot(20, &app, [] {});
                // Several passes are made because handling one event can queue others, such as a
                // new layout after a style change.
                QApplication::processEvents(QEventLoop::AllEvents, 50);
            }
            const QString file = out.filePath(page.id + QLatin1Char('-') + theme + QStringLiteral(".png"));
            // One failed picture ends the run; those already written stay.
            if (!widget->grab().save(file)) {
                std::fprintf(stderr, "gallery: cannot write %s\n", qPrintable(file));
                return 1;
            }
            std::printf("%s\n", qPrintable(file));
            ++written;
        }
    }
    // Rendering nothing counts as a failure, so a mistyped --page id does not pass for success.
    if (written == 0) {
        std::fprintf(stderr, "gallery: no page rendered\n");
        return 1;
    }
    return 0;
}
