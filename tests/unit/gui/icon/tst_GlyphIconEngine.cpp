/*
 * Draws glyph icons into pixmaps and checks which palette colour the engine chose for the state of
 * the button. inkOf reduces a picture to one colour, and the test palette gives each role a
 * different colour, so the result tells which role was used. The tests go from an icon bound by
 * hand, over icons without a button and icons with a colour of their own, to a tool bar styled by
 * the theme, where binding happens later on the event loop. After binding they ask the button for
 * its icon again instead of using the one they set.
 */
#include "gui/theme/ThemeScene.h"
#include "widgets/icon/GlyphIconEngine.h"
#include "widgets/icon/VeStandardIcons.h"
#include "widgets/util/NodeUtils.h"

#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>
#include <cmath>
#include <memory>

using namespace orvanta;
using widgets::icon::GlyphIconEngine;
using widgets::icon::VeStandardIcons;

namespace {

// The colour of the glyph's solid pixels (the most opaque one), with its alpha.
QColor inkOf(const QPixmap& pixmap)
{
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    QColor ink(0, 0, 0, 0);
    // Antialiased edges are partly transparent, so the pixel with the highest alpha lies inside
    // the glyph and has its true colour. The comparison is strict, so the first of several equally
    // opaque pixels wins. An empty or blank picture gives transparent black, which matches none of
    // the expected colours.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.alpha() > ink.alpha())
                ink = pixel;
        }
    }
    return ink;
}

QColor inkOf(const QIcon& icon, QIcon::Mode mode = QIcon::Normal, QIcon::State state = QIcon::Off)
{
    return inkOf(icon.pixmap(QSize(32, 32), mode, state));
}

// Relative luminance as used for contrast ratios: each sRGB channel is made linear and then
// weighted. The weights add up to 1, so black gives 0 and white gives 1.
double luminance(const QColor& color)
{
    const auto channel
        = [](double value) { return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) + 0.0722 * channel(color.blueF());
}

// The order of the arguments does not matter, since the lighter colour is always divided by the
// darker. Black and white give 1.05 / 0.05 = 21, two equal colours give 1.
double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

const QColor kText("#123456");
const QColor kDisabled("#a0a0a0");
// Deliberately distinct from pure white, so a match shows that the colour came from the palette
// and not from a fixed white.
const QColor kHighlighted("#fafafa");

QPalette testPalette()
{
    QPalette palette;
    palette.setColor(QPalette::ButtonText, kText);
    // Has to follow the line above: setting a role without a group writes it for all groups and
    // would overwrite the disabled colour.
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, kDisabled);
    palette.setColor(QPalette::HighlightedText, kHighlighted);
    return palette;
}

} // namespace

class GlyphIconEngineTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void boundToAButton_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("state");
        QTest::addColumn<QColor>("expected");
        // A test column accepts values of exactly its own type, so the enumerators are turned into
        // int before they go into the rows.
        const int normal = QIcon::Normal;
        const int off = QIcon::Off;
        const int on = QIcon::On;
        QTest::newRow("at rest") << "tool" << false << normal << off << kText;
        QTest::newRow("hovered") << "tool" << false << int(QIcon::Active) << off << kText;
        QTest::newRow("disabled") << "tool" << false << int(QIcon::Disabled) << off << kDisabled;
        QTest::newRow("selected item") << "tool" << false << int(QIcon::Selected) << off << kHighlighted;
        QTest::newRow("checked: white on the accent") << "tool" << true << normal << on << kHighlighted;
        // Disabled takes precedence over checked: the glyph gets the disabled colour and not the
        // highlighted one.
        QTest::newRow("checked and disabled") << "tool" << true << int(QIcon::Disabled) << on << kDisabled;
        // The state passed to the icon is not enough. The engine has to look at the button, and
        // this one is not checked, so the normal text colour stays.
        QTest::newRow("on, yet not checked") << "tool" << false << normal << on << kText;
        QTest::newRow("default button") << "default" << false << normal << off << kHighlighted;
        QTest::newRow("default button, disabled") << "default" << false << int(QIcon::Disabled) << off << kDisabled;
        QTest::newRow("plain push button") << "push" << false << normal << off << kText;
    }
    void boundToAButton()
    {
        QFETCH(QString, button);
        QFETCH(bool, checked);
        QFETCH(int, mode);
        QFETCH(int, state);
        QFETCH(QColor, expected);
        std::unique_ptr<QAbstractButton> widget;
        if (button == QLatin1String("tool")) {
            widget = std::make_unique<QToolButton>();
        } else {
            auto push = std::make_unique<QPushButton>();
            push->setDefault(button == QLatin1String("default"));
            widget = std::move(push);
        }
        // Must come before setChecked, because a button that is not checkable ignores being
        // checked.
        widget->setCheckable(checked);
        widget->setChecked(checked);
        widget->setPalette(testPalette());
        widget->setIcon(VeStandardIcons::PRIORITY.toIcon());
        QVERIFY(GlyphIconEngine::isGlyphIcon(widget->icon()));
        GlyphIconEngine::bindTo(widget.get());
        QVERIFY(GlyphIconEngine::isBound(widget->icon()));
        QCOMPARE(inkOf(widget->icon(), QIcon::Mode(mode), QIcon::State(state)), expected);

        // Bound once: a second call keeps the binding, and a palette
        // changed later shows at the next paint.
        GlyphIconEngine::bindTo(widget.get());
        QVERIFY(GlyphIconEngine::isBound(widget->icon()));
        QPalette later = testPalette();
        later.setColor(QPalette::ButtonText, QColor("#008000"));
        widget->setPalette(later);
        // Rows that expect the normal text colour are the ones that show the change as green; the
        // highlighted rows depend on a role that was not touched.
        if (expected == kText)
            QCOMPARE(inkOf(widget->icon(), QIcon::Mode(mode), QIcon::State(state)), QColor("#008000"));
    }

    void withoutAWidget()
    {
        // The application's palette is shared by all tests of this program, so it is kept here and
        // put back at the end.
        const QPalette saved = QApplication::palette();
        QApplication::setPalette(testPalette());
        const QIcon icon = VeStandardIcons::PRIORITY.toIcon();
        QCOMPARE(inkOf(icon), kText);
        // "On" may be a selected tab on a light background: no white there.
        QCOMPARE(inkOf(icon, QIcon::Normal, QIcon::On), kText);
        QCOMPARE(inkOf(icon, QIcon::Disabled), kDisabled);
        QCOMPARE(inkOf(icon, QIcon::Selected), kHighlighted);

        // An icon that outlives its button falls back to the application's.
        QIcon orphan;
        {
            // While the button lives and is checked, its icon would be drawn in the highlighted
            // colour for "On". The block ends the button's life but keeps a copy of the icon, and
            // the normal text colour afterwards shows that the engine no longer uses the button.
            QToolButton button;
            button.setCheckable(true);
            button.setChecked(true);
            button.setIcon(icon);
            GlyphIconEngine::bindTo(&button);
            orphan = button.icon();
        }
        QCOMPARE(inkOf(orphan, QIcon::Normal, QIcon::On), kText);
        QApplication::setPalette(saved);
    }

    void ownColourStays()
    {
        QToolButton button;
        button.setCheckable(true);
        button.setChecked(true);
        button.setPalette(testPalette());
        button.setIcon(VeStandardIcons::PRIORITY_HIGH.toIcon());
        GlyphIconEngine::bindTo(&button);
        // A checked button does not turn this glyph to the highlighted colour; the red belongs to
        // the icon.
        QCOMPARE(inkOf(button.icon(), QIcon::Normal, QIcon::On), QColor(0xff, 0, 0));
        // Disabled keeps the hue and lowers the alpha instead: 102 of 255 is 40 percent.
        QCOMPARE(inkOf(button.icon(), QIcon::Disabled), QColor(0xff, 0, 0, 102));
        // Icons of other kinds are left alone.
        QIcon plain(QPixmap(8, 8));
        button.setIcon(plain);
        GlyphIconEngine::bindTo(&button);
        QVERIFY(!GlyphIconEngine::isBound(button.icon()));
    }

    // Through the style sheets: tool-bar glyphs in the theme's tool-bar
    // colour, disabled ones clearly apart, in both looks.
    void toolBarGlyphsFollowTheTheme_data()
    {
        QTest::addColumn<QList<QUrl>>("sheets");
        // The dark look is not a sheet of its own: it is loaded in addition to the base sheet and
        // after it.
        const QUrl base(QStringLiteral("qrc:/orvanta/gui/Base.css"));
        QTest::newRow("light") << QList<QUrl> { base };
        QTest::newRow("dark") << QList<QUrl> { base, QUrl(QStringLiteral("qrc:/orvanta/gui/Dark.css")) };
    }
    void toolBarGlyphsFollowTheTheme()
    {
        QFETCH(QList<QUrl>, sheets);
        QWidget window;
        gui::theme::ThemeScene scene(qApp, &window);
        scene.setStylesheets(sheets);
        auto* layout = new QVBoxLayout(&window);
        auto* toolBar = new QToolBar(&window);
        widgets::util::NodeUtils::addStyleClass(toolBar, QStringLiteral("mainToolbar"));
        layout->addWidget(toolBar);
        auto* action = new QAction(VeStandardIcons::PRIORITY.toIcon(), QStringLiteral("Act"), toolBar);
        auto* disabledAction = new QAction(VeStandardIcons::PRIORITY.toIcon(), QStringLiteral("Idle"), toolBar);
        // The state is set on the action, and the tool button that the bar creates for it follows.
        disabledAction->setEnabled(false);
        toolBar->addAction(action);
        toolBar->addAction(disabledAction);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* button = qobject_cast<QToolButton*>(toolBar->widgetForAction(action));
        auto* idle = qobject_cast<QToolButton*>(toolBar->widgetForAction(disabledAction));
        QVERIFY(button && idle);
        // Nobody calls bindTo here. Binding happens some time after the buttons appear, so the
        // colours can be compared only after this wait.
        QTRY_VERIFY(GlyphIconEngine::isBound(button->icon()));

        // The expected colours are looked up in the theme's palette by name, so the same checks
        // hold for both looks without fixed values.
        const QColor themeText = scene.palette().value(QStringLiteral("-tw-theme-text"));
        const QColor disabledText = scene.palette().value(QStringLiteral("-tw-toolbar-disabled"));
        QCOMPARE(inkOf(button->icon()), themeText);
        QCOMPARE(inkOf(idle->icon(), QIcon::Disabled), disabledText);
        // Clearly apart: the disabled glyph stands out from the bar far less.
        const QColor bar = scene.palette().value(QStringLiteral("-tw-toolbar"));
        // For example, if the normal glyph has a contrast of 9 against the bar, the disabled one
        // may have at most 6. On failure the three colours are printed.
        QVERIFY2(contrast(themeText, bar) >= 1.5 * contrast(disabledText, bar),
            qPrintable(themeText.name() + u' ' + disabledText.name() + u' ' + bar.name()));

        // A new icon on the action is bound again.
        action->setIcon(VeStandardIcons::PRIORITY.toIcon());
        // The button takes over the new icon at once, still unbound. This is checked before the
        // event loop runs again, since the binding comes back from there.
        QVERIFY(!GlyphIconEngine::isBound(button->icon()));
        QTRY_VERIFY(GlyphIconEngine::isBound(button->icon()));
        QCOMPARE(inkOf(button->icon()), themeText);

        // A checked tool button shows a white glyph on the accent.
        action->setCheckable(true);
        action->setChecked(true);
        QTRY_COMPARE(
            inkOf(button->icon(), QIcon::Normal, QIcon::On), scene.palette().value(QStringLiteral("-tw-white")));
        // Takes the sheets away again before the window goes, so the next row does not start with
        // this row's look.
        scene.setStylesheets({});
    }
};

QTEST_MAIN(GlyphIconEngineTest)
#include "tst_GlyphIconEngine.moc"
