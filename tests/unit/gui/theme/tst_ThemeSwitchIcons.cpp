/*
 * Tests how icons in widgets, labels and dialog buttons behave under the light and dark looks. The
 * switch test keeps one widget alive through light, dark and light again and compares its picture
 * with that of a widget built under the look in force. Sheets and style belong to the application,
 * not to a test's own widgets, so they are reset afterwards.
 */
#include "gui/panels/registry/CompatibilityInfoCombo.h"
#include "gui/theme/ThemeScene.h"
#include "widgets/controls/InfoTextField.h"
#include "widgets/controls/ViewablePasswordField.h"
#include "widgets/icon/LabelIcon.h"
#include "widgets/icon/VeStandardIcons.h"

#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QProxyStyle>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QVBoxLayout>
#include <functional>

using namespace orvanta;
using gui::theme::ThemeScene;

namespace {

const QUrl kBase("qrc:/orvanta/gui/Base.css");
// Not applied alone: the dark look is the base sheet with this one after it.
const QUrl kDark("qrc:/orvanta/gui/Dark.css");

using Builder = std::function<QWidget*()>;

// Gives a null image when the label is missing or has no pixmap. One fixed pixel format makes the
// images comparable pixel by pixel.
QImage iconOf(QWidget* root, const QString& name)
{
    auto* label = root->findChild<QLabel*>(name);
    if (!label)
        return {};
    return label->pixmap().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Builds the widget in a shown window under the scene's present sheets and
// takes its icon's picture.
struct Shown
{
    // Declared before built, so the window exists when the builder runs.
    QWidget window;
    QWidget* built;
    explicit Shown(const Builder& build)
        : built(build())
    {
        auto* layout = new QVBoxLayout(&window);
        // Makes the window the widget's parent, which then deletes it; built is a plain pointer.
        layout->addWidget(built);
        window.show();
    }
};

} // namespace

Q_DECLARE_METATYPE(Builder)

class tst_ThemeSwitchIcons : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs after each data row, since the application outlives a test's own scene and could carry
    // its sheet into the next row.
    void cleanup() { qApp->setStyleSheet(QString()); }

    void iconsTakeTheNewThemeAfterASwitch_data()
    {
        QTest::addColumn<Builder>("build");
        QTest::addColumn<QString>("label");
        QTest::newRow("registry's default compatibility info")
            << Builder([] { return new gui::panels::registry::CompatibilityHbox; }) << "infoIcon";
        QTest::newRow("info field") << Builder([] {
            auto* field = new widgets::controls::InfoTextField;
            field->withContentForInfoPopOver(QStringLiteral("help"));
            return field;
        }) << "infoIcon";
        QTest::newRow("password reveal") << Builder([] { return new widgets::controls::ViewablePasswordField; })
                                         << "passwordReveal";
    }

    // An icon made under the light theme looks after a switch to the dark
    // theme (and back) as one made under the theme in force.
    void iconsTakeTheNewThemeAfterASwitch()
    {
        QFETCH(Builder, build);
        QFETCH(QString, label);
        QWidget root;
        ThemeScene scene(qApp, &root);
        scene.setStylesheets({ kBase });
        Shown early(build);
        const QImage light = iconOf(&early.window, label);
        QVERIFY(!light.isNull());

        scene.setStylesheets({ kBase, kDark });
        // Lets events queued by the switch run before a picture is taken.
        QCoreApplication::processEvents();
        Shown fresh(build);
        const QImage dark = iconOf(&fresh.window, label);
        // Without a difference the next comparison would also pass for an icon that ignores the
        // switch.
        QVERIFY2(dark != light, "the themes draw this icon alike: the case shows nothing");
        QCOMPARE(iconOf(&early.window, label), dark);

        scene.setStylesheets({ kBase });
        QCoreApplication::processEvents();
        QCOMPARE(iconOf(&early.window, label), light);
        // This widget was built under the dark look, so it tests the switch in the other
        // direction.
        QCOMPARE(iconOf(&fresh.window, label), light);
    }

    // Dialog buttons carry none of the style's own coloured icons, in both
    // looks, even where the desktop asks for icons on them.
    void dialogButtonsHaveNoStyleIcons()
    {
        struct DesktopWithButtonIcons : QProxyStyle
        {
            using QProxyStyle::QProxyStyle;
            int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returned) const override
            {
                // Says yes whatever the base style answers; other hints go through to it.
                return hint == SH_DialogButtonBox_ButtonsHaveIcons
                    ? 1
                    : QProxyStyle::styleHint(hint, option, widget, returned);
            }
        };
        // Keeps the name, not the pointer, because setStyle may delete the style it replaces.
        const QString before = QApplication::style()->name();
        QApplication::setStyle(new DesktopWithButtonIcons(QStyleFactory::create(before)));
        {
            // Shows that this style does give icons while no sheet applies; otherwise the null
            // icons below would prove nothing. The block ends the box's life before the sheets
            // change.
            QDialogButtonBox plain(QDialogButtonBox::Ok);
            QVERIFY2(!plain.button(QDialogButtonBox::Ok)->icon().isNull(), "the fixture shows no icons");
        }
        QWidget root;
        ThemeScene scene(qApp, &root);
        for (const QList<QUrl>& sheets : { QList<QUrl> { kBase }, QList<QUrl> { kBase, kDark } }) {
            scene.setStylesheets(sheets);
            // Built anew for each look, after its sheets are set, so the buttons are made with
            // those sheets in force.
            QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Save
                | QDialogButtonBox::Close | QDialogButtonBox::Yes | QDialogButtonBox::No);
            for (QAbstractButton* button : box.buttons())
                QVERIFY2(button->icon().isNull(), qPrintable(button->text()));
            QMessageBox message(
                QMessageBox::Question, QStringLiteral("t"), QStringLiteral("m"), QMessageBox::Ok | QMessageBox::Cancel);
            for (QAbstractButton* button : message.buttons())
                QVERIFY2(button->icon().isNull(), qPrintable(button->text()));
        }
        qApp->setStyleSheet(QString());
        QApplication::setStyle(QStyleFactory::create(before));
    }

    // A new icon replaces the one a label shows, and follows switches too.
    void anotherIconReplacesTheFirst()
    {
        QLabel label;
        widgets::icon::LabelIcon::set(&label, widgets::icon::VeStandardIcons::HELP_CIRCLE_OUTLINE.toIcon(), 16);
        // Kept for its cacheKey, which copies of a QIcon share.
        const QIcon second = widgets::icon::VeStandardIcons::HELP_CIRCLE_OUTLINE.toIcon();
        widgets::icon::LabelIcon::set(&label, second, 20);
        // One child means that the second call replaced the first icon instead of adding to it.
        QCOMPARE(label.findChildren<widgets::icon::LabelIcon*>().size(), 1);
        // A pixmap's size is in device pixels: 20 becomes 40 at a ratio of 2.
        QCOMPARE(label.pixmap().size(), QSize(20, 20) * label.devicePixelRatio());
        QCOMPARE(widgets::icon::LabelIcon::of(&label).cacheKey(), second.cacheKey());
    }
};

QTEST_MAIN(tst_ThemeSwitchIcons)
#include "tst_ThemeSwitchIcons.moc"
