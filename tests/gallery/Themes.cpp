// The theme hook of the gallery ("light" is the base sheet alone, "dark" the
// dark sheet on top of it, both through the theme manager) and pages that
// show the icon sets and themed controls.

#include "GalleryRegistry.h"
#include "common/watch/DefaultFileUpdateMonitor.h"
#include "gui/icon/IconTheme.h"
#include "gui/icon/OrvantaIcons.h"
#include "gui/icon/OrvantaMaterialDesignIcon.h"
#include "gui/theme/ThemeManager.h"
#include "gui/theme/ThemeScene.h"
#include "preferences/WorkspacePreferences.h"
#include "widgets/icon/FontIcon.h"
#include "widgets/icon/InternalMaterialDesignIcon.h"
#include "widgets/icon/VeStandardIcons.h"
#include "widgets/util/NodeUtils.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace {

using namespace orvanta;
using gui::icon::OrvantaIcons;
using widgets::icon::VeStandardIcons;
using widgets::util::NodeUtils;

// Switches the running application between themes and builds two pages that show their effect, one
// of icons and one of styled controls. The first call creates the preferences, the scene and the
// theme manager, which then stay for the whole run; later calls only change the theme preference.
// The pages attach style class names to their widgets, and it is the active sheets that give those
// names a look. The theme therefore has to be applied before a page is created.
void applyTheme(QApplication& app, const QString& theme)
{
    // Made once and kept for the run of the gallery.
    static auto* prefs
        = new preferences::WorkspacePreferences(QStringLiteral("en"), false, 9, 9, QString(), false, true);
    // The scene works on the application object, so a theme reaches every page and not just one
    // window.
    static auto* scene = new gui::theme::ThemeScene(&app);
    // Runs once, after the two statics above, both of which it uses; the three must keep this
    // order. The scene is attached and the icon provider installed before the first theme is
    // chosen below.
    static auto* manager = [] {
        // The task runner calls each task at once on the calling thread instead of queueing it.
        auto* made = new gui::theme::ThemeManager(prefs, std::make_shared<common::watch::DefaultFileUpdateMonitor>(),
            [](std::function<void()> task) { task(); });
        made->installCss(scene);
        gui::icon::IconTheme::installIconProvider();
        return made;
    }();
    // Only "dark" names an extra sheet. "light", like every other name, gives an empty preference
    // and so the base sheet alone.
    prefs->setTheme(theme == QLatin1String("dark") ? QStringLiteral("Dark.css") : QString());
    // Lets work queued by the theme change run before the window icon is fetched and the caller
    // starts to build pages.
    QApplication::processEvents();
    (void)manager;
    // Set on each call and not just once, so the icon is fetched again after each theme change.
    app.setWindowIcon(gui::icon::IconTheme::windowIcon());
}

// Small label in the style of a table header. It has no parent until the caller adds it to a
// layout.
QLabel* caption(const QString& text)
{
    auto* label = new QLabel(text);
    NodeUtils::addStyleClass(label, QStringLiteral("mainTable-header"));
    return label;
}

// Title above a section of a page; it differs from caption() only in the style class.
QLabel* header(const QString& text)
{
    auto* label = new QLabel(text);
    NodeUtils::addStyleClass(label, QStringLiteral("sectionHeader"));
    return label;
}

// A glyph node with its name underneath.
QWidget* glyphCell(const widgets::icon::VeIcon& icon, const QString& name, int size = 24)
{
    auto* cell = new QWidget;
    auto* layout = new QVBoxLayout(cell);
    layout->setContentsMargins(4, 4, 4, 4);
    // Each cell asks for a node of its own, since a widget can sit in only one layout.
    widgets::icon::FontIcon* node = icon.getGraphicNode();
    node->setIconSize(size);
    // The font size is appended, so rules that the node already carries stay in force. This relies
    // on the existing sheet being empty or ending in a finished declaration.
    node->setStyleSheet(node->styleSheet() + QStringLiteral("font-size: %1px;").arg(size));
    layout->addWidget(node, 0, Qt::AlignHCenter);
    auto* label = caption(name);
    label->setAlignment(Qt::AlignHCenter);
    layout->addWidget(label);
    return cell;
}

// Shows the icon sets in every form the interface uses them: toolbar actions, buttons, bare glyphs
// with captions and logo pixmaps. The sections are stacked in one vertical layout, each under a
// header() except the toolbar.
QWidget* makeIconsPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);

    auto* toolbar = new QToolBar;
    NodeUtils::addStyleClass(toolbar, QStringLiteral("mainToolbar"));
    // The toolbar creates and owns the actions. The icon's name is the action's text.
    for (const OrvantaIcons& icon :
        { OrvantaIcons::LAN_CONNECT, OrvantaIcons::LAN_DISCONNECT, OrvantaIcons::REFRESH, OrvantaIcons::TOPIC_CREATE,
            OrvantaIcons::TOPIC_PRODUCE_MESSAGE, OrvantaIcons::SCHEMA_EDIT, OrvantaIcons::PREFERENCES })
        toolbar->addAction(icon.toIcon(), icon.name());
    layout->addWidget(toolbar);

    layout->addWidget(header(QStringLiteral("Icon buttons")));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(VeStandardIcons::REFRESH.asButton());
    buttons->addWidget(VeStandardIcons::SEARCH.asButtonNoBorderAccent());
    buttons->addWidget(VeStandardIcons::EYE_OUTLINE.asButtonNoBorderAccent());
    buttons->addWidget(OrvantaIcons::DELETE.asButton());
    QToolButton* toggle = VeStandardIcons::KEEP_ON_TOP.asButtonNoBorderAccent();
    // The button must be checkable first, because setChecked() has no effect on one that is not.
    toggle->setCheckable(true);
    toggle->setChecked(true);
    buttons->addWidget(toggle);
    QToolButton* disabled = VeStandardIcons::SAVE.asButton();
    // Shows the disabled look beside the enabled buttons.
    disabled->setEnabled(false);
    buttons->addWidget(disabled);
    auto* withText = new QPushButton(VeStandardIcons::SEARCH.toIcon(), QStringLiteral("Search"));
    buttons->addWidget(withText);
    // Takes up the spare width so that the buttons stay together at the left.
    buttons->addStretch();
    layout->addLayout(buttons);

    layout->addWidget(header(QStringLiteral("Standard icons")));
    auto* standard = new QGridLayout;
    const QList<VeStandardIcons> shown { VeStandardIcons::ADD, VeStandardIcons::HELP_CIRCLE_OUTLINE,
        VeStandardIcons::ALERT_CIRCLE_OUTLINE, VeStandardIcons::WARNING, VeStandardIcons::ERROR,
        VeStandardIcons::OPEN_LIST, VeStandardIcons::DOWNLOAD, VeStandardIcons::CLOSE, VeStandardIcons::CLOSE_CIRCLE,
        VeStandardIcons::PRIORITY, VeStandardIcons::PRIORITY_LOW, VeStandardIcons::PRIORITY_MEDIUM,
        VeStandardIcons::PRIORITY_HIGH, VeStandardIcons::SUCCESS };
    // Seven icons to a row: index 9 lands in row 1, column 2. The 14 icons fill exactly two rows.
    for (qsizetype i = 0; i < shown.size(); ++i)
        standard->addWidget(glyphCell(shown.at(i), shown.at(i).name()), int(i / 7), int(i % 7));
    layout->addLayout(standard);

    layout->addWidget(header(QStringLiteral("Application icons and icon font")));
    auto* own = new QGridLayout;
    // The application icons take row 0, with the column advancing from 0 to 6.
    int column = 0;
    for (const OrvantaIcons& icon : { OrvantaIcons::APACHE_KAFKA, OrvantaIcons::ALPHA_T_BOX_OUTLINE,
             OrvantaIcons::CONSUMER_OFFSET_RESET, OrvantaIcons::INTEGRITY_FAIL, OrvantaIcons::GROUP_INTERSECTION,
             OrvantaIcons::FILE_OPENOFFICE, OrvantaIcons::CLOSE_ORVANTA })
        own->addWidget(glyphCell(icon, icon.name()), 0, column++);
    // The font glyphs start again at the left in row 1, below the application icons. Without the
    // reset the first glyph would land in column 7.
    column = 0;
    int row = 1;
    for (const auto& glyph : gui::icon::OrvantaMaterialDesignIcon::values()) {
        // The bare glyph is wrapped in an icon object because glyphCell() works on icons, and its
        // description serves as the caption.
        own->addWidget(glyphCell(widgets::icon::InternalMaterialDesignIcon({ glyph.glyph() }), glyph.getDescription()),
            row, column);
        // Eight glyphs to a row: the eighth sits in column 7, then the column returns to 0 and the
        // ninth starts row 2.
        if (++column == 8) {
            column = 0;
            ++row;
        }
    }
    layout->addLayout(own);

    layout->addWidget(header(QStringLiteral("Logo images")));
    auto* logos = new QHBoxLayout;
    for (const QPixmap& image : gui::icon::IconTheme::getLogoSetFX()) {
        auto* label = new QLabel;
        label->setPixmap(image);
        // The images keep their own sizes, and bottom alignment stands them on a common line.
        logos->addWidget(label, 0, Qt::AlignBottom);
    }
    logos->addStretch();
    layout->addLayout(logos);
    // Collects spare height at the end so the sections above are not pulled apart.
    layout->addStretch();
    page->resize(760, 820);
    return page;
}

// Shows controls whose look depends on style classes, such as cards, messages and the panel
// header, together with ordinary inputs, a tab widget and a table.
QWidget* makeThemedControlsPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* title = new QLabel(QStringLiteral("Cluster local"));
    NodeUtils::addStyleClass(title, QStringLiteral("main-panel-header"));
    layout->addWidget(title);

    auto* tabs = new QTabWidget;
    auto* overview = new QWidget;
    QVBoxLayout* overviewLayout = layout;
    auto* cards = new QHBoxLayout;
    const QStringList figures { QStringLiteral("Brokers\n3"), QStringLiteral("Topics\n42"),
        QStringLiteral("Groups\n7") };
    for (qsizetype i = 0; i < figures.size(); ++i) {
        auto* card = new QFrame;
        NodeUtils::addStyleClass(card, QStringLiteral("card"));
        // The outer cards get a class of their own. With three figures, index 0 is leftmost, index
        // 2 is rightmost, and index 1 passes an empty name.
        NodeUtils::addStyleClass(card,
            i == 0 ? QStringLiteral("leftmost-card")
                   : (i == figures.size() - 1 ? QStringLiteral("rightmost-card") : QString()));
        auto* cardLayout = new QVBoxLayout(card);
        cardLayout->addWidget(new QLabel(figures.at(i)));
        cards->addWidget(card);
    }
    overviewLayout->addLayout(cards);
    auto* info = new QLabel(QStringLiteral("Connected to 127.0.0.1:19092"));
    NodeUtils::addStyleClass(info, QStringLiteral("info-message"));
    auto* error = new QLabel(QStringLiteral("Schema Registry not reachable"));
    NodeUtils::addStyleClass(error, QStringLiteral("error-message"));
    overviewLayout->addWidget(info);
    overviewLayout->addWidget(error);
    auto* progress = new QProgressBar;
    progress->setValue(60);
    // Without the percentage text only the bar itself, filled to 60, is drawn.
    progress->setTextVisible(false);
    overviewLayout->addWidget(progress);
    tabs->addTab(overview, VeStandardIcons::INFORMATION.toIcon(), QStringLiteral("Overview"));
    auto* table = new QTableWidget(5, 3);
    // Alternating colours have to be switched on for a theme's second row colour to show.
    table->setAlternatingRowColors(true);
    table->setHorizontalHeaderLabels(
        { QStringLiteral("Topic"), QStringLiteral("Partitions"), QStringLiteral("Messages") });
    // Every value follows from the row: row 2 gives "orders-2", 3 partitions and 3702 messages.
    for (int r = 0; r < 5; ++r) {
        table->setItem(r, 0, new QTableWidgetItem(QStringLiteral("orders-%1").arg(r)));
        table->setItem(r, 1, new QTableWidgetItem(QString::number(r + 1)));
        table->setItem(r, 2, new QTableWidgetItem(QString::number((r + 1) * 1234)));
    }
    // A selected row brings the theme's selection colours into the picture.
    table->selectRow(1);
    tabs->addTab(table, OrvantaIcons::ALPHA_T_BOX_OUTLINE.toIcon(), QStringLiteral("Topics"));
    tabs->addTab(new QWidget, OrvantaIcons::ALPHA_C_BOX_OUTLINE.toIcon(), QStringLiteral("Consumers"));
    // Only the current tab appears in a grab, so the one holding the table and its selected row is
    // opened.
    tabs->setCurrentIndex(1);
    layout->addWidget(tabs);

    auto* form = new QGridLayout;
    form->addWidget(new QLabel(QStringLiteral("Bootstrap servers")), 0, 0);
    auto* servers = new QLineEdit;
    servers->setPlaceholderText(QStringLiteral("host:port"));
    form->addWidget(servers, 0, 1);
    form->addWidget(new QLabel(QStringLiteral("Security")), 1, 0);
    auto* security = new QComboBox;
    security->addItems({ QStringLiteral("SASL_SSL"), QStringLiteral("PLAINTEXT") });
    form->addWidget(security, 1, 1);
    auto* checkHosts = new QCheckBox(QStringLiteral("Check host names"));
    checkHosts->setChecked(true);
    // Column 1 lines the boxes up with the input fields, as they carry their own text and need no
    // label in column 0.
    form->addWidget(checkHosts, 2, 1);
    form->addWidget(new QCheckBox(QStringLiteral("Read only")), 3, 1);
    layout->addLayout(form);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(new QPushButton(QStringLiteral("Cancel")));
    auto* save = new QPushButton(QStringLiteral("Save"));
    save->setDefault(true);
    buttons->addWidget(save);
    layout->addLayout(buttons);
    page->resize(620, 700);
    return page;
}

} // namespace

// The gallery calls this hook once for each requested theme, before it creates any page in that
// theme.
ORVANTA_GALLERY_THEME_APPLIER(applyTheme);
ORVANTA_GALLERY_PAGE("icons", "Icons", makeIconsPage);
ORVANTA_GALLERY_PAGE("themed-controls", "Themed controls", makeThemedControlsPage);
