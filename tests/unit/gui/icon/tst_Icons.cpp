/*
 * Checks the icon sets and what is built on them: that the fonts contain the glyphs, that nodes
 * and buttons get the right style, and that names lead to the right icon or image file. Icons hand
 * out new widgets without a parent, so the tests hold them in a unique_ptr or give them one. The
 * application's style sheet and the icon provider are global, and the tests that change them reset
 * them at the end. Counts and positions of the sets are fixed here, so adding or moving an icon
 * means changing these numbers too.
 */
#include "gui/icon/IconTheme.h"
#include "gui/icon/IconThemeUtils.h"
#include "gui/icon/OrvantaIconHandler.h"
#include "gui/icon/OrvantaIcons.h"
#include "gui/icon/OrvantaMaterialDesignIcon.h"
#include "unit/common/support/LogCapture.h"
#include "widgets/icon/FontIcon.h"
#include "widgets/icon/IconFonts.h"
#include "widgets/icon/MaterialDesignIcons.h"
#include "widgets/icon/VeStandardIcons.h"
#include "widgets/util/NodeUtils.h"
#include "widgets/util/StandardIconProvider.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QFontDatabase>
#include <QtGui/QPainterPath>
#include <QtGui/QRawFont>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QToolButton>

using namespace orvanta;
using gui::icon::IconTheme;
using gui::icon::IconThemeUtils;
using gui::icon::OrvantaIcons;
using gui::icon::OrvantaMaterialDesignIcon;
using widgets::icon::FontIcon;
using widgets::icon::Glyph;
using widgets::icon::InternalMaterialDesignIcon;
using widgets::icon::MaterialDesignIcons;
using widgets::icon::VeStandardIcons;
using widgets::util::NodeUtils;

namespace {

// Builds the font straight from the file's bytes instead of asking for a family name, so no
// substitute font can hide a missing glyph. If the file cannot be opened, the result is an invalid
// font, which callers check for.
QRawFont rawFont(const QString& resource)
{
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QRawFont(file.readAll(), 16);
}

// The icon creates a new node on each call; it is needed just long enough to read its glyph and is
// deleted on return.
Glyph glyphOf(const widgets::icon::VeIcon& icon)
{
    std::unique_ptr<FontIcon> node(icon.getGraphicNode());
    return node->glyph();
}

} // namespace

class IconsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyUsedGlyphIsInItsFont()
    {
        const QRawFont mdi = rawFont(MaterialDesignIcons::fontResource());
        QVERIFY(mdi.isValid());
        for (const Glyph& glyph : MaterialDesignIcons::glyphs())
            QVERIFY2(mdi.supportsCharacter(glyph.code), qPrintable(glyph.description));

        QList<Glyph> used;
        for (const VeStandardIcons& icon : VeStandardIcons::values())
            used.append(icon.icon().glyphs());
        for (const OrvantaIcons& icon : OrvantaIcons::values())
            used.append(icon.icon().glyphs());
        // The total of 216 fits one glyph for each icon of the two sets, whose sizes are checked
        // separately further down.
        QCOMPARE(used.size(), 141 + 75);
        for (const Glyph& glyph : used) {
            // The font is taken from the glyph and not from the set, because the application set
            // draws on more than one font.
            const QRawFont font = rawFont(glyph.fontResource);
            QVERIFY2(font.isValid(), qPrintable(glyph.fontResource));
            QVERIFY2(font.supportsCharacter(glyph.code), qPrintable(glyph.description));
            QVERIFY(!widgets::icon::IconFonts::family(glyph.fontResource).isEmpty());
        }
        // The code lies above 0xFFFF, so it does not fit into one UTF-16 unit and needs char32_t.
        // An unknown name gives no value instead of a code of zero.
        QCOMPARE(MaterialDesignIcons::codePoint(u"apache-kafka"), std::optional<char32_t>(0xF100F));
        QCOMPARE(MaterialDesignIcons::codePoint(u"no-such-icon"), std::nullopt);
    }

    void glyphNodes()
    {
        // With several glyphs the node shows the first one, here "plus".
        const InternalMaterialDesignIcon plain(
            { MaterialDesignIcons::glyph(u"plus"), MaterialDesignIcons::glyph(u"minus") });
        std::unique_ptr<FontIcon> first(plain.getGraphicNode());
        std::unique_ptr<FontIcon> second(plain.getGraphicNode());
        QVERIFY(first.get() != second.get());
        QCOMPARE(first->glyph().description, QStringLiteral("plus"));
        QCOMPARE(NodeUtils::styleClasses(first.get()), QStringList({ "font-icon", "glyph-icon" }));
        QCOMPARE(first->styleSheet(), QString());
        QCOMPARE(first->iconSize(), 8);
        // Nodes of the same icon share no style: a sheet set on the first leaves the second one
        // empty.
        first->setStyleSheet(QStringLiteral("color: blue;"));
        QCOMPARE(second->styleSheet(), QString());

        const auto code = [](const QColor& color) {
            const InternalMaterialDesignIcon icon(color, { MaterialDesignIcons::glyph(u"flag") });
            std::unique_ptr<FontIcon> node(icon.getGraphicNode());
            return node->styleSheet();
        };
        // Red, green and blue are written as two hex digits each: 111 is 6F, 204 is CC and 117 is
        // 75.
        QCOMPARE(code(QColor(111, 204, 117)), QStringLiteral("color: #6FCC75;"));
        // Channels are cut off, not rounded: 0.999 * 255 is 254.745 and becomes 254, which is FE.
        // Rounding would give FF.
        QCOMPARE(code(QColor::fromRgbF(0.999f, 0.0f, 1.0f)), QStringLiteral("color: #FE00FF;"));
        // The alpha value of 128 leaves no trace in the sheet; the result is the same as for the
        // opaque colour.
        QCOMPARE(code(QColor(111, 204, 117, 128)), QStringLiteral("color: #6FCC75;"));
    }

    void ownColourWinsOverTheSheet()
    {
        // The sheet reaches both nodes through their "glyph-icon" class. The red flag also carries
        // a sheet of its own, and a widget's own sheet wins over the application's.
        qApp->setStyleSheet(QStringLiteral("[styleClass~=\"glyph-icon\"] { color: #0000ff; font-size: 20px; }"));
        QWidget host;
        FontIcon* coloured = VeStandardIcons::PRIORITY_HIGH.getGraphicNode();
        FontIcon* plain = VeStandardIcons::PRIORITY.getGraphicNode();
        coloured->setParent(&host);
        plain->setParent(&host);
        // The widgets are never shown, so the sheet has to be applied by hand before colour and
        // size are read.
        host.ensurePolished();
        coloured->ensurePolished();
        plain->ensurePolished();
        QCOMPARE(coloured->iconColor(), QColor(0xff, 0, 0));
        QCOMPARE(plain->iconColor(), QColor(0, 0, 0xff));
        QCOMPARE(plain->iconSize(), 20);
        qApp->setStyleSheet(QString());
    }

    void standardSet()
    {
        const QList<VeStandardIcons> all = VeStandardIcons::values();
        QCOMPARE(all.size(), 141);
        QCOMPARE(all.first(), VeStandardIcons::ADD);
        QCOMPARE(all.last(), VeStandardIcons::WARN_CIRCLE);
        // Positions count from zero, so REFRESH is the 29th constant. This pins the order of the
        // list as well as its length.
        QCOMPARE(all.at(28).name(), QStringLiteral("REFRESH"));
        QCOMPARE(VeStandardIcons::valueOf("REFRESH"), VeStandardIcons::REFRESH);
        // Names must match exactly, including case, and an empty name is refused in the same way
        // as an unknown one.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, VeStandardIcons::valueOf("refresh"));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, VeStandardIcons::valueOf(""));

        // The two constants draw the same glyph and differ in colour: one has none, the other is
        // red.
        QCOMPARE(glyphOf(VeStandardIcons::CLOSE), glyphOf(VeStandardIcons::CLOSE_CIRCLE));
        QCOMPARE(VeStandardIcons::CLOSE.icon().color(), std::nullopt);
        QCOMPARE(VeStandardIcons::CLOSE_CIRCLE.icon().color(), QColor(255, 0, 0));
        const QList<std::pair<VeStandardIcons, std::optional<QColor>>> flags {
            { VeStandardIcons::PRIORITY_HIGH, QColor(255, 0, 0) },
            { VeStandardIcons::PRIORITY_MEDIUM, QColor(255, 165, 0) },
            { VeStandardIcons::PRIORITY_LOW, QColor(111, 204, 117) },
            { VeStandardIcons::PRIORITY, std::nullopt },
        };
        for (const auto& [icon, color] : flags) {
            QCOMPARE(glyphOf(icon).description, QStringLiteral("flag"));
            QCOMPARE(icon.icon().color(), color);
        }
        int coloured = 0;
        for (const VeStandardIcons& icon : all)
            coloured += icon.icon().color() ? 1 : 0;
        // CLOSE_CIRCLE and the three flags for high, medium and low make 1 + 3 = 4, so no other
        // standard icon may carry a colour.
        QCOMPARE(coloured, 4);
    }

    void iconButtons()
    {
        // The three buttons differ in their style classes: without the border accent "button" is
        // missing, and the application set adds "table-row-button".
        std::unique_ptr<QToolButton> plain(VeStandardIcons::SEARCH.asButton());
        std::unique_ptr<QToolButton> bare(VeStandardIcons::SEARCH.asButtonNoBorderAccent());
        std::unique_ptr<QToolButton> row(OrvantaIcons::DELETE.asButton());
        QCOMPARE(NodeUtils::styleClasses(plain.get()), QStringList({ "button", "icon-button" }));
        QCOMPARE(NodeUtils::styleClasses(bare.get()), QStringList({ "icon-button" }));
        QCOMPARE(NodeUtils::styleClasses(row.get()), QStringList({ "button", "icon-button", "table-row-button" }));
        QVERIFY(plain->text().isEmpty());
        QVERIFY(!plain->icon().isNull());
        // An icon can be present and still draw nothing, so a pixmap is requested as well.
        QVERIFY(!plain->icon().pixmap(16, 16).isNull());
    }

    void applicationSet()
    {
        const QList<OrvantaIcons> all = OrvantaIcons::values();
        QCOMPARE(all.size(), 75);
        QCOMPARE(all.first().name(), QStringLiteral("ALPHA_O_BOX_OUTLINE"));
        QCOMPARE(all.last(), OrvantaIcons::HOME);
        for (const OrvantaIcons& icon : all) {
            std::unique_ptr<FontIcon> node(icon.getGraphicNode());
            // Compares two truth values: the sheet has to be empty for each icon except
            // INTEGRITY_FAIL, and must not be empty for that one.
            QCOMPARE(node->styleSheet().isEmpty(), icon != OrvantaIcons::INTEGRITY_FAIL);
        }
        std::unique_ptr<FontIcon> failNode(OrvantaIcons::INTEGRITY_FAIL.getGraphicNode());
        QCOMPARE(failNode->styleSheet(), QStringLiteral("color: #FF0000;"));
        QCOMPARE(glyphOf(OrvantaIcons::GROUP_INTERSECTION).code, char32_t(0xE90B));
        QCOMPARE(glyphOf(OrvantaIcons::FILE_OPENOFFICE).code, char32_t(0xE903));
        QCOMPARE(glyphOf(OrvantaIcons::APACHE_KAFKA).description, QStringLiteral("apache-kafka"));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, OrvantaIcons::valueOf("home"));
    }

    void findIconByName()
    {
        const QColor c(10, 20, 30);
        // Both sets have a HOME, and the application's one wins. The colour passed in plays no
        // part when a constant is found.
        const auto home = IconTheme::findIcon("HOME", c);
        QVERIFY(dynamic_cast<const OrvantaIcons*>(home.get()));
        QCOMPARE(*dynamic_cast<const OrvantaIcons*>(home.get()), OrvantaIcons::HOME);

        // Here the result comes from the standard set.
        const auto add = IconTheme::findIcon("ADD", c);
        QVERIFY(dynamic_cast<const VeStandardIcons*>(add.get()));
        QCOMPARE(*dynamic_cast<const VeStandardIcons*>(add.get()), VeStandardIcons::ADD);

        // Lower case names with underscores lead to a bare glyph in the requested colour. The
        // glyph's own name can be spelled differently: "tex_studio" finds "twk-texstudio", so it
        // is more than a swap of underscores for hyphens.
        const struct
        {
            const char* name;
            const char* glyph;
        } byGlyph[] = { { "home", "home" }, { "alert_circle_outline", "alert-circle-outline" },
            { "tex_studio", "twk-texstudio" } };
        for (const auto& row : byGlyph) {
            const auto found
                = std::dynamic_pointer_cast<const InternalMaterialDesignIcon>(IconTheme::findIcon(row.name, c));
            QVERIFY2(found, row.name);
            QCOMPARE(found->glyphs().constFirst().description, QString::fromLatin1(row.glyph));
            QCOMPARE(found->color(), c);
        }
        // The hyphenated spelling of the font is not accepted as a name. Like the empty name it
        // gives a null pointer and no exception.
        QCOMPARE(IconTheme::findIcon("alert-circle-outline", c), nullptr);
        QCOMPARE(IconTheme::findIcon("", c), nullptr);

        const auto red
            = std::dynamic_pointer_cast<const InternalMaterialDesignIcon>(IconTheme::findIcon("home", Qt::red));
        const auto blue
            = std::dynamic_pointer_cast<const InternalMaterialDesignIcon>(IconTheme::findIcon("home", Qt::blue));
        // The same name in two colours must give two objects; if one were reused for both, the
        // second caller would get the first one's colour.
        QVERIFY(red.get() != blue.get());
        QCOMPARE(red->color(), QColor(Qt::red));
        QCOMPARE(blue->color(), QColor(Qt::blue));
        QCOMPARE(IconTheme::getDefaultGroupColor(), QColor("#8a8a8a"));

        const auto plain = std::dynamic_pointer_cast<const InternalMaterialDesignIcon>(IconTheme::findIcon("home"));
        QCOMPARE(plain->color(), std::nullopt);
        // From here on the widgets library can reach both sets by name, and an unknown name gives
        // a null icon. The provider is global and is removed again at the end of the test.
        IconTheme::installIconProvider();
        QVERIFY(!widgets::util::StandardIconProvider::icon("INTEGRITY_FAIL").isNull());
        QVERIFY(!widgets::util::StandardIconProvider::icon("REFRESH").isNull());
        QVERIFY(widgets::util::StandardIconProvider::icon("NO_SUCH_ICON").isNull());
        widgets::util::StandardIconProvider::setProvider({});
    }

    void imageTable()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Icons.properties");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Each line covers one rule of the format. Blanks around key and value are dropped, the
        // line is split at its first equals sign, and a hash does not start a comment. Empty keys
        // and empty values are kept, a line without an equals sign is skipped, and the byte E9 is
        // read as Latin-1.
        file.write("  about  =  icon_16x16.png  \n"
                   "two=a=b.png\n"
                   "empty=\n"
                   "=nokey.png\n"
                   "#hash=c.png\n"
                   "no equals sign\n"
                   "about=later.png\r\n"
                   "caf\xe9=d.png\n");
        // Closing writes the buffered text to disk; the reader opens the file by its path and
        // would otherwise find it incomplete.
        file.close();
        const auto table = IconThemeUtils::readIconThemeFile(path, "/images/external/");
        // The second "about" replaces the first. Its line ends in a carriage return and a line
        // feed, and neither may remain in the value.
        QCOMPARE(table.value("about"), QStringLiteral("/images/external/later.png"));
        QCOMPARE(table.value("two"), QStringLiteral("/images/external/a=b.png"));
        QCOMPARE(table.value("empty"), QStringLiteral("/images/external/"));
        QCOMPARE(table.value(""), QStringLiteral("/images/external/nokey.png"));
        QCOMPARE(table.value("#hash"), QStringLiteral("/images/external/c.png"));
        QCOMPARE(table.value(QStringLiteral("caf\u00e9")), QStringLiteral("/images/external/d.png"));
        // Eight lines were written; one has no equals sign and one repeats a key, which leaves 6
        // entries.
        QCOMPARE(table.size(), 6);

        tests::LogCapture log;
        // A file that cannot be read gives an empty table and one log entry, not an exception.
        QVERIFY(IconThemeUtils::readIconThemeFile(dir.filePath("missing"), "/x/").isEmpty());
        QCOMPARE(log.count("Unable to read default icon theme."), 1);
    }

    void windowImages()
    {
        tests::LogCapture log;
        QList<int> sizes;
        for (const QPixmap& image : IconTheme::getLogoSetFX())
            sizes.append(image.width());
        QCOMPARE(sizes, QList<int>({ 16, 20, 32, 40, 48, 64, 128 }));
        QCOMPARE(IconTheme::getOrvantaImage().size(), QSize(48, 48));
        QCOMPARE(IconThemeUtils::getImageFX("orvantaIcon256").size(), QSize(256, 256));
        // Checked before the unknown names below, so it proves that the images so far were found
        // without the fallback.
        QCOMPARE(log.count("Could not find icon url"), 0);

        QCOMPARE(IconThemeUtils::getImageFX("nope").size(), QSize(16, 16));
        QCOMPARE(IconThemeUtils::getIconUrl("nope"), QUrl("qrc:/images/external/red.png"));
        // Both calls above look up the unknown name and log it once each, which makes 2.
        QCOMPARE(
            log.count("Could not find icon url by name nope, so falling back on default icon /images/external/red.png"),
            2);
        // This key is not treated like an unknown one: there is no fallback image, and the lookup
        // throws with the key in the message.
        try {
            IconThemeUtils::getIconUrl("laptopKColourSVG");
            QFAIL("a missing image file must fail");
        } catch (const std::runtime_error& e) {
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Path must not be null for key laptopKColourSVG"));
        }
    }

    void applicationFont()
    {
        const gui::icon::OrvantaIconHandler handler;
        QVERIFY(!handler.supports(QString()));
        QVERIFY(handler.supports("twk-copy"));
        QVERIFY(!handler.supports("mdi2c-content-copy"));
        QCOMPARE(handler.resolve("twk-copy").code, char32_t(0xE909));
        QCOMPARE(OrvantaMaterialDesignIcon::findByDescription("twk-copy"), OrvantaMaterialDesignIcon::COPY);
        // Descriptions are matched literally. A VSCODE constant exists, yet "twk-vscode" is not
        // its description, and the upper case spelling of a valid one is refused too.
        for (const char* bad : { "twk-vscode", "TWK-COPY" }) {
            try {
                handler.resolve(bad);
                QFAIL(bad);
            } catch (const std::invalid_argument& e) {
                QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Icon description '%1' is invalid!").arg(bad));
            }
        }

        QCOMPARE(widgets::icon::IconFonts::family(handler.getFontResource()), handler.getFontFamily());
        QFile file(handler.getFontResource());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Loaded at 1024 pixels, which equals the units per em, so one pixel is one font unit and
        // the sizes below can be compared without scaling. Ascent and descent add up to the full
        // height: 960 + 64 = 1024.
        const QRawFont font(file.readAll(), 1024);
        QCOMPARE(font.unitsPerEm(), 1024.0);
        QCOMPARE(font.ascent(), 960.0);
        QCOMPARE(font.descent(), 64.0);
        QCOMPARE(font.weight(), 400);
        const QList<OrvantaMaterialDesignIcon> all = OrvantaMaterialDesignIcon::values();
        QCOMPARE(all.size(), 15);
        for (const OrvantaMaterialDesignIcon& icon : all) {
            QVERIFY(font.supportsCharacter(icon.getCode()));
            const char32_t code = icon.getCode();
            const QString text = QString::fromUcs4(&code, 1);
            const QList<quint32> indexes = font.glyphIndexesForString(text);
            // The glyphs lie in the font in the order of the ids, after four others: id 0 is glyph
            // 4, id 1 is glyph 5.
            QCOMPARE(indexes, QList<quint32>({ quint32(4 + icon.id()) }));
            const QList<QPointF> advances = font.advancesForGlyphIndexes(indexes);
            // All glyphs are as wide as they are high, except one that is 4 units wider.
            QCOMPARE(advances.first().x(), icon == OrvantaMaterialDesignIcon::VSCODE ? 1028.0 : 1024.0);
            // A code can be mapped to a glyph that has no outline, so the shape is checked as
            // well.
            QVERIFY(!font.pathForGlyph(indexes.first()).isEmpty());
        }
        QCOMPARE(all.first().getCode(), char32_t(0xE900));
        QCOMPARE(all.last().getDescription(), QStringLiteral("twk-cancel"));
    }
};

QTEST_MAIN(IconsTest)
#include "tst_Icons.moc"
