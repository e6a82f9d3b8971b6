/*
 * Checks that the text and glyph colours of the light and dark looks stand out from their
 * backgrounds. The palettes are composed once from the style sheets; a table of variable names
 * then gives one data row per look and pair. A row looks its variables up, flattens translucent
 * colours onto what lies beneath and compares the luminance ratio with the pair's minimum. Nothing
 * is drawn, so the table states which variables meet; it does not read that from the rules.
 */
#include "gui/theme/CssPreprocessor.h"
#include "gui/theme/StyleSheet.h"
#include "unit/gui/theme/ThemeCheck.h"

#include <QtCore/QUrl>
#include <QtTest/QTest>

using namespace orvanta;
using colourcheck::contrast;
using colourcheck::over;
using gui::theme::CssPreprocessor;
using gui::theme::StyleSheet;

namespace {

// Parses the sheets in the order given and composes them into one palette. The order counts: a
// variable set in a later sheet replaces the earlier value, also inside variables defined through
// it.
QHash<QString, QColor> paletteOf(const QList<QUrl>& sheets)
{
    QList<gui::theme::ParsedSheet> parsed;
    for (const QUrl& sheet : sheets)
        parsed.append(CssPreprocessor::parse(StyleSheet::readText(sheet)));
    return CssPreprocessor::compose(parsed).palette;
}

// What a rule paints: text (or a glyph, or a control's mark) in `foreground`
// on `background`, the background itself over `beneath` when translucent.
struct Pair
{
    const char* what;
    // Variable names, not colours: the same entry is looked up in both palettes, so one line of
    // the table covers both looks.
    const char* foreground;
    const char* background;
    // Null when the background is opaque by itself. A translucent background needs an entry here,
    // or the check of its alpha fails.
    const char* beneath;
    // 4.5 for text; 3 for glyphs and marks that are no text (non-text
    // contrast) and for disabled controls' text the guidelines exempt but
    // that must stay readable.
    double minimum;
};

constexpr double kText = 4.5;
constexpr double kNonText = 3.0;

// Every text and glyph colour of the sheets on the backgrounds it is drawn on.
const Pair kPairs[] = {
    { "window text", "-fx-text-background-color", "-fx-background", nullptr, kText },
    { "status bar", "-fx-text-background-color", "-tw-background-alt", nullptr, kText },
    { "button text", "-fx-text-base-color", "-fx-background", nullptr, kText },
    { "hovered button text", "-fx-text-base-color", "-ve-button-background-active", "-fx-background", kText },
    { "input text", "-fx-text-inner-color", "-fx-control-inner-background", nullptr, kText },
    { "prompt text", "-tw-prompt-text", "-fx-control-inner-background", nullptr, kText },
    { "even rows", "-fx-text-inner-color", "-tw-row-even-background", nullptr, kText },
    { "odd rows", "-fx-text-inner-color", "-tw-row-odd-background", nullptr, kText },
    { "hovered rows", "-fx-text-inner-color", "-tw-hover", "-tw-row-even-background", kText },
    { "selected rows", "-tw-white", "-tw-selected", nullptr, kText },
    { "selected rows of embedded tables", "-tw-white", "-tw-embedded-selected", nullptr, kText },
    { "pop-over text", "-fx-text-inner-color", "-fx-control-inner-background", nullptr, kText },
    { "column headers", "-tw-head-fg", "-fx-control-inner-background", nullptr, kText },
    { "tab labels", "-fx-mid-text-color", "-tw-background-alt", nullptr, kText },
    { "selected tab label", "-tw-theme-text", "-fx-control-inner-background", nullptr, kText },
    { "menu bar", "-tw-menu-foreground", "-tw-menu-background", nullptr, kText },
    { "active menu bar entry", "-tw-menu-forground-active", "-tw-menu-background-active", "-tw-menu-background",
        kText },
    { "menu items", "-tw-menu-item-foreground", "-fx-control-inner-background", nullptr, kText },
    { "active menu item", "-tw-menu-forground-active", "-tw-menu-background-active", "-fx-control-inner-background",
        kText },
    { "tool bar text", "-tw-theme-text", "-tw-toolbar", nullptr, kText },
    { "disabled tool bar glyphs", "-tw-toolbar-disabled", "-tw-toolbar", nullptr, kNonText },
    { "disabled text", "-tw-disabled-text", "-fx-background", nullptr, kNonText },
    { "default button", "-tw-white", "-fx-default-button", nullptr, kText },
    { "checked button", "-tw-white", "-fx-default-button", nullptr, kText },
    { "tooltips", "-tw-tooltip-fg", "-tw-tooltip-bg", nullptr, kText },
    { "side pane header", "-tw-sidepane-header-color", "-tw-sidepane-header-background", nullptr, kText },
    { "side pane", "-fx-text-inner-color", "-tw-sidepane-background", nullptr, kText },
    { "hyperlinks", "-tw-link", "-fx-background", nullptr, kText },
    { "information", "-tw-info", "-fx-background", nullptr, kText },
    { "information in inputs", "-tw-info", "-fx-control-inner-background", nullptr, kText },
    { "errors", "-tw-error", "-fx-background", nullptr, kText },
    { "errors in inputs", "-tw-error", "-fx-control-inner-background", nullptr, kText },
    { "warning icons", "-tw-warn", "-fx-background", nullptr, kNonText },
    { "overwrite warning", "-tw-overwrite-warning", "-fx-background", nullptr, kNonText },
    { "error icons", "-tw-error", "-fx-background", nullptr, kNonText },
    { "log lines", "-tw-console-text", "-tw-console-background", nullptr, kText },
    { "log errors", "-tw-error", "-tw-console-background", nullptr, kText },
    { "log successes", "-tw-info", "-tw-console-background", nullptr, kText },
    { "notifications", "-tw-base", "-tw-notification-background", nullptr, kText },
    { "card text", "-tw-card-text", "-tw-card-background", nullptr, kText },
    { "count badges", "-tw-group-hits-fg", "-tw-group-hits-bg", nullptr, kText },
    { "code text", "-tw-code-text", "-fx-control-inner-background", nullptr, kText },
    { "JSON property names", "-tw-code-json-property", "-fx-control-inner-background", nullptr, kText },
    { "JSON numbers", "-tw-code-json-number", "-fx-control-inner-background", nullptr, kText },
    { "XML tag marks", "-tw-code-xml-tagmark", "-fx-control-inner-background", nullptr, kText },
    { "XML tag names", "-tw-code-xml-anytag", "-fx-control-inner-background", nullptr, kText },
    { "XML attribute names", "-tw-code-xml-attribute", "-fx-control-inner-background", nullptr, kText },
    { "XML attribute values", "-tw-code-xml-avalue", "-fx-control-inner-background", nullptr, kText },
    { "XML comments", "-tw-code-xml-comment", "-fx-control-inner-background", nullptr, kText },
    { "tool bar glyphs", "-tw-theme-text", "-tw-toolbar", nullptr, kNonText },
    { "focus rings", "-tw-focus", "-fx-background", nullptr, kNonText },
    { "checked boxes", "-tw-checked", "-fx-control-inner-background", nullptr, kNonText },
    { "connected mark", "-tw-connected", "-tw-background-alt", nullptr, kNonText },
    { "connected cluster", "-tw-connected", "-tw-sidepane-background", nullptr, kNonText },
    { "disconnected cluster", "-tw-disconnected", "-tw-sidepane-background", nullptr, kNonText },
};

} // namespace

class ContrastTest : public QObject
{
    Q_OBJECT

    QHash<QString, QHash<QString, QColor>> m_palettes;

private Q_SLOTS:
    void initTestCase()
    {
        const QUrl base(QStringLiteral("qrc:/orvanta/gui/Base.css"));
        const QUrl dark(QStringLiteral("qrc:/orvanta/gui/Dark.css"));
        m_palettes.insert(QStringLiteral("light"), paletteOf({ base }));
        // Base first, then dark: a variable the dark sheet leaves alone keeps its base value and
        // is still found.
        m_palettes.insert(QStringLiteral("dark"), paletteOf({ base, dark }));
    }

    void pairsMeetTheGuidelines_data()
    {
        QTest::addColumn<QString>("look");
        QTest::addColumn<int>("index");
        for (const QString& look : { QStringLiteral("light"), QStringLiteral("dark") }) {
            // Passes the index instead of the Pair, so the struct needs no meta-type. Row names
            // read like "dark: tooltips".
            for (int i = 0; i < int(std::size(kPairs)); ++i)
                QTest::addRow("%s: %s", qPrintable(look), kPairs[i].what) << look << i;
        }
    }

    void pairsMeetTheGuidelines()
    {
        QFETCH(QString, look);
        QFETCH(int, index);
        const Pair& pair = kPairs[index];
        const QHash<QString, QColor>& palette = m_palettes.value(look);
        QStringList missing;
        // Notes an unknown name instead of failing at once, so that one run reports every missing
        // variable of the pair.
        const auto color = [&](const char* name) {
            const QColor value = palette.value(QString::fromLatin1(name));
            if (!value.isValid())
                missing.append(QString::fromLatin1(name));
            return value;
        };
        QColor background = color(pair.background);
        // Flattened before the text is blended onto it, because over() reads the lower colour's
        // channels and ignores its alpha.
        if (pair.beneath)
            background = over(background, color(pair.beneath));
        const QColor text = color(pair.foreground);
        // Stands after the lookups, so that the message has all their misses, and before the
        // ratio, which an invalid colour would make meaningless.
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u' ') + QStringLiteral(" not a colour")));
        // over() returns an opaque colour, so this fails for a translucent background listed
        // without a beneath colour.
        QCOMPARE(background.alpha(), 255);
        // Opaque text comes through unchanged. Translucent text takes on part of the background:
        // black at alpha 0.5 on white becomes a mid grey with a ratio near 4 instead of 21.
        const QColor foreground = over(text, background);
        const double ratio = contrast(foreground, background);
        // The unrounded ratio decides, while the message rounds to two places: 4.497 fails and is
        // printed as "4.50:1, below 4.5:1".
        if (ratio < pair.minimum) {
            QFAIL(qPrintable(QStringLiteral("%1 on %2: %3:1, below %4:1")
                                 .arg(foreground.name(), background.name())
                                 .arg(ratio, 0, 'f', 2)
                                 .arg(pair.minimum)));
        }
    }

    // The ratio itself, against values the guidelines give.
    void ratioOfKnownPairs()
    {
        // White has luminance 1 and black 0, so the ratio is (1 + 0.05) / (0 + 0.05) = 21, the
        // highest there is.
        QCOMPARE(contrast(Qt::black, Qt::white), 21.0);
        QCOMPARE(contrast(Qt::white, Qt::white), 1.0);
        // 118 / 255 = 0.463 becomes a luminance of about 0.181, and 1.05 / 0.231 = 4.54: a grey
        // just above the limit for text. It exercises the power curve of luminanceChannel between
        // its ends.
        QVERIFY(std::abs(contrast(QColor(0x76, 0x76, 0x76), Qt::white) - 4.54) < 0.01);
    }
};

// Parsing sheets and computing with QColor need no window system, so a core application is enough.
QTEST_GUILESS_MAIN(ContrastTest)
#include "tst_Contrast.moc"
