/*
 * Tests the two glyph view widgets, one for the standard set and one for the application set, on
 * their own, inside buttons and placed by a .ui form. Both are handled through their common
 * FontIcon base, and a glyph is chosen either by constant or by writing the constant's name to the
 * "glyph" property. Inside a button the view stays hidden and passes its glyph on, so those tests
 * read the name of the button's icon. The views belong to their parent widgets and are not deleted
 * by the tests.
 */
#include "gui/icon/OrvantaIconView.h"
#include "gui/icon/OrvantaIcons.h"
#include "ui_IconViewsFixture.h"
#include "widgets/icon/VeIconView.h"
#include "widgets/icon/VeStandardIcons.h"
#include "widgets/util/NodeUtils.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <functional>
#include <memory>
#include <stdexcept>

using namespace orvanta;
using gui::icon::OrvantaIcons;
using gui::icon::OrvantaIconView;
using widgets::icon::FontIcon;
using widgets::icon::VeIconView;
using widgets::icon::VeStandardIcons;
using widgets::util::NodeUtils;

namespace {

using MakeView = std::function<FontIcon*(QWidget* parent)>;

// The glyph a button's icon draws, from the icon's name ("orvanta-glyph:refresh").
QString glyphOf(const QAbstractButton* button)
{
    // In "orvanta-glyph:refresh" the colon is at index 13, so the text from index 14 on is
    // "refresh". Without a colon the search gives -1, and the whole name is returned from index 0.
    const QString name = button->icon().name();
    return name.mid(name.indexOf(u':') + 1);
}

bool hasPixelOf(const QIcon& icon, const QColor& colour)
{
    const QImage image = icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Alpha is tested separately because rgb() leaves it out. Half transparent edge pixels
            // are skipped, so a match needs a solid pixel of exactly this colour.
            if (pixel.alpha() == 255 && pixel.rgb() == colour.rgb())
                return true;
        }
    }
    return false;
}

} // namespace

// Allows the factory type to be used as a test column. The macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(MakeView)

class IconViewsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // What a view shows when made, after a new glyph and by name, and that
    // it keeps the size it got when made.
    void glyphs_data()
    {
        // Rows hold factories instead of widgets, since the view has to be created under a parent
        // whose font is already set. The property uses the name of the constant, the description
        // that of the glyph in the font: SEARCH shows "magnify".
        QTest::addColumn<MakeView>("make");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("switched");
        QTest::addColumn<QString>("switchedName");
        QTest::newRow("standard, none named")
            << MakeView([](QWidget* parent) { return new VeIconView(parent); }) << "home"
            << "HOME"
            << "magnify"
            << "SEARCH";
        QTest::newRow("standard, named") << MakeView([](QWidget* parent) {
            return new VeIconView(VeStandardIcons::REFRESH, parent);
        }) << "refresh"
                                         << "REFRESH"
                                         << "magnify"
                                         << "SEARCH";
        // The default differs between the sets: the application view starts with ERROR, the
        // standard view with HOME.
        QTest::newRow("application, none named")
            << MakeView([](QWidget* parent) { return new OrvantaIconView(parent); }) << "alert-circle"
            << "ERROR"
            << "call-made"
            << "EXPORT";
        QTest::newRow("application, named")
            << MakeView([](QWidget* parent) { return new OrvantaIconView(OrvantaIcons::IMPORT, parent); })
            << "call-received"
            << "IMPORT"
            << "call-made"
            << "EXPORT";
    }

    void glyphs()
    {
        QFETCH(MakeView, make);
        QFETCH(QString, shown);
        QFETCH(QString, name);
        QFETCH(QString, switched);
        QFETCH(QString, switchedName);
        QWidget host;
        QFont font = host.font();
        // Set before the view is made, because the view takes its size from the font it inherits
        // at that moment.
        font.setPixelSize(21);
        host.setFont(font);
        FontIcon* view = make(&host);
        QCOMPARE(view->glyph().description, shown);
        QCOMPARE(view->property("glyph").toString(), name);
        QCOMPARE(view->iconSize(), 21);

        // Shrinks the parent's font after the fact. The size must stay 21 through both this and
        // the change of glyph.
        font.setPixelSize(9);
        host.setFont(font);
        // setProperty returns false for a property the class does not declare, so this also shows
        // that "glyph" is a declared one.
        QVERIFY(view->setProperty("glyph", switchedName));
        QCOMPARE(view->glyph().description, switched);
        QCOMPARE(view->property("glyph").toString(), switchedName);
        QCOMPARE(view->iconSize(), 21);

        // A rejected name raises an exception out of setProperty and leaves the glyph as it was.
        // The second case shows that upper and lower case matter: "search" is not SEARCH.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, view->setProperty("glyph", QStringLiteral("NO_SUCH")));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, view->setProperty("glyph", switchedName.toLower()));
        QCOMPARE(view->glyph().description, switched);
    }

    // Unlike the constants' own nodes the views show the glyph alone: no
    // "glyph-icon", no colour of the constant, inside a button or not.
    void noColourOfTheConstant()
    {
        QWidget host;
        QPalette palette = host.palette();
        // Both text roles get the same colour, so the check does not depend on which of them the
        // view reads.
        palette.setColor(QPalette::WindowText, QColor(0x12, 0x34, 0x56));
        palette.setColor(QPalette::ButtonText, QColor(0x12, 0x34, 0x56));
        host.setPalette(palette);
        auto* flag = new VeIconView(VeStandardIcons::PRIORITY_HIGH, &host);
        auto* fail = new OrvantaIconView(OrvantaIcons::INTEGRITY_FAIL, &host);
        for (FontIcon* view : { static_cast<FontIcon*>(flag), static_cast<FontIcon*>(fail) }) {
            QCOMPARE(NodeUtils::styleClasses(view), QStringList({ "font-icon" }));
            QCOMPARE(view->styleSheet(), QString());
            QCOMPARE(view->iconColor(), QColor(0x12, 0x34, 0x56));
        }
        // The counterpart to the last check of this test: the constant's own icon does contain
        // red, so finding none in the button's icon means something.
        QVERIFY(hasPixelOf(VeStandardIcons::PRIORITY_HIGH.toIcon(), Qt::red));

        auto* button = new QToolButton(&host);
        new VeIconView(VeStandardIcons::PRIORITY_HIGH, button);
        QCOMPARE(glyphOf(button), QStringLiteral("flag"));
        QVERIFY(!hasPixelOf(button->icon(), Qt::red));
    }

    // Inside a button the view is the button's graphic: the button draws the
    // glyph, at once after every change, also once the button is on screen.
    void buttonGraphic()
    {
        QWidget host;
        auto* button = new QToolButton(&host);
        auto* view = new VeIconView(button);
        QCOMPARE(glyphOf(button), QStringLiteral("home"));
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QVERIFY(!view->isVisible());
        view->setGlyph(VeStandardIcons::SEARCH);
        QCOMPARE(glyphOf(button), QStringLiteral("magnify"));
        QVERIFY(!button->icon().pixmap(16, 16).isNull());

        // Starts under an ordinary parent, so the button has no icon yet. Moving the view into the
        // button is what gives it one, just as creating it there does.
        auto* moved = new OrvantaIconView(OrvantaIcons::EXPORT, &host);
        auto* other = new QPushButton(QStringLiteral("Export"), &host);
        QVERIFY(other->icon().isNull());
        moved->setParent(other);
        QCOMPARE(glyphOf(other), QStringLiteral("call-made"));
    }

    // A .ui file places the views by glyph name, in buttons and on their own,
    // with the glyph node's own size and colour.
    void formPlacesThem()
    {
        QWidget form;
        Ui::IconViewsFixture ui;
        ui.setupUi(&form);
        QCOMPARE(ui.refreshGlyph->glyphConstant(), VeStandardIcons::REFRESH);
        QCOMPARE(glyphOf(ui.refreshButton), QStringLiteral("refresh"));
        QCOMPARE(ui.sendGlyph->glyphConstant(), OrvantaIcons::TOPIC_PRODUCE_MESSAGE);
        // The expected glyph is taken from the constant itself, so the form is compared with the
        // icon set and not with a copied name.
        QCOMPARE(glyphOf(ui.sendButton), OrvantaIcons::TOPIC_PRODUCE_MESSAGE.icon().glyphs().constFirst().description);
        QCOMPARE(ui.sendButton->text(), QStringLiteral("Send"));
        QCOMPARE(ui.unnamed->glyph().description, QStringLiteral("home"));

        // Children of a window that is not shown count as invisible anyway, so the hidden views
        // can be told from the visible one only from here on.
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(!ui.refreshGlyph->isVisible());
        QVERIFY(!ui.sendGlyph->isVisible());
        QVERIFY(ui.warning->isVisible());
        QCOMPARE(ui.warning->glyph().description, QStringLiteral("alert"));
        QCOMPARE(ui.warning->iconSize(), 25);
        // The widget is a square of exactly the glyph size, with no margin added.
        QCOMPARE(ui.warning->size(), QSize(25, 25));
        QCOMPARE(ui.warning->iconColor(), QColor(0xeb, 0x0e, 0x0e));
    }
};

QTEST_MAIN(IconViewsTest)
#include "tst_IconViews.moc"
