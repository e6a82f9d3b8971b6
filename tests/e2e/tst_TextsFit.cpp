// No text of the main window and its dialogs is cut without its full text at
// hand: every visible label, button, combo box, tree and table row and column
// title of the window (connected to the kit's broker and registry) in its
// Topics, Overview, Brokers (with the selected broker's settings), Consumers
// and Schema Registry sections, with topic names at 12 pt, the cluster
// properties dialog, the topic create and update dialogs, the produce dialog,
// every tab of the preferences, the properties viewer and the message dialogs
// either fits at the default size or carries a tooltip, in the light and in
// the dark look. A dialog's title, which no tooltip can show, fits.

#include "common/preferences/SSLPreferences.h"
#include "common/security/SSLCertificate.h"
#include "common/security/TrustStoreManager.h"
#include "e2e/support/AppHarness.h"
#include "gui/connection/properties/ClusterPropertiesView.h"
#include "gui/help/ShowPropertiesView.h"
#include "gui/panels/messages/TopicProduceMessageDialogView.h"
#include "gui/panels/topics/create/TopicCreateUpdateDialogView.h"
#include "gui/preferencesdialog/PreferencesDialogView.h"
#include "gui/util/FXDialog.h"
#include "integration/support/KitEnvironment.h"
#include "integration/support/RdKafkaTestKit.h"
#include "logic/injector/ServiceInjector.h"
#include "logic/state/OrvantaStateManager.h"
#include "model/dto/InternalTopic.h"
#include "preferences/OrvantaPreferences.h"
#include "preferences/WorkspacePreferences.h"
#include "widgets/controls/helpers/ElidedLabel.h"
#include "widgets/masker/MaskerPaneWidget.h"

#include <QtCore/QDateTime>
#include <QtCore/QPointer>
#include <QtGui/QTextDocument>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QStyleOptionButton>
#include <QtWidgets/QStyleOptionComboBox>
#include <QtWidgets/QStyleOptionHeader>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QToolTip>
#include <QtWidgets/QTreeView>

using namespace orvanta;
using orvanta::tests::e2e::AppHarness;

namespace {

// Names a finding by widget class, nearest object name and text. A nameless QLabel inside a widget
// named brokersView reads: QLabel brokersView "Text". cutTextsOfDialog drops equal strings, so two
// widgets that agree in all three parts count as one finding there.
QString describe(const QWidget* widget, const QString& text)
{
    // Starts at the widget itself and climbs its parents; the path stays empty when none of them
    // has an object name.
    QString path;
    for (const QObject* at = widget; at != nullptr; at = at->parent()) {
        if (!at->objectName().isEmpty()) {
            path = at->objectName();
            break;
        }
    }
    // The three strings go in with one arg call, so a text that itself contains %1 or %2 is not
    // taken for a placeholder.
    return QStringLiteral("%1 %2 \"%3\"").arg(QString::fromLatin1(widget->metaObject()->className()), path, text);
}

// The width a text of one or more lines needs in the font.
int textWidth(const QFontMetrics& metrics, const QString& text)
{
    // Without the single-line flag, size() breaks at newlines and gives the width of the widest
    // line; horizontalAdvance() would take the text as one line.
    return metrics.size(0, text).width();
}

// Qt passes a tooltip event on to the parent when a widget has no tip of its own, so a tip on an
// enclosing widget counts too. The climb stops before the window, whose own tip is not considered.
// Only the presence of a tip is tested, not its text.
bool hasTip(const QWidget* widget)
{
    for (const QWidget* at = widget; at != nullptr && !at->isWindow(); at = at->parentWidget()) {
        if (!at->toolTip().isEmpty()) {
            return true;
        }
    }
    return false;
}

void checkLabel(QLabel* label, QStringList& cut)
{
    const QString text = label->text();
    // Wrapping labels break their text instead of cutting it, and for rich text the raw string,
    // tags included, would be measured. Auto-format labels are judged by the same heuristic QLabel
    // uses.
    if (text.isEmpty() || label->wordWrap() || label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
        return;
    }
    // An unset indent is -1 and counts as 0. With contents 100 px wide, a margin of 2 and no
    // indent, 100 - 4 - 0 = 96 px remain for the text.
    const int available = label->contentsRect().width() - 2 * label->margin() - std::max(label->indent(), 0);
    if (textWidth(label->fontMetrics(), text) > available && !hasTip(label)) {
        cut << describe(label, text);
    }
}

// Each kind of button reserves different space around its text, so the style is asked for the
// contents area of that kind. Tool buttons are judged by their size hint and return early; push
// buttons, check boxes and radio buttons go on to the text measurement at the end.
void checkButton(QAbstractButton* button, QStringList& cut)
{
    const QString text = button->text();
    if (text.isEmpty()) {
        return;
    }
    int available = 0;
    // The icon takes its width plus a 4 px gap from the room for the text: a 16 px icon costs 20
    // px.
    int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
    if (auto* push = qobject_cast<QPushButton*>(button)) {
        QStyleOptionButton option;
        option.initFrom(push);
        option.rect = push->rect();
        available = push->style()->subElementRect(QStyle::SE_PushButtonContents, &option, push).width();
    } else if (qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.rect = button->rect();
        const auto element
            = qobject_cast<QCheckBox*>(button) ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents;
        available = button->style()->subElementRect(element, &option, button).width();
    } else if (auto* tool = qobject_cast<QToolButton*>(button)) {
        // An icon-only tool button does not draw its text, so nothing of it can be cut.
        if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly) {
            return;
        }
        // A tool button needs its size hint for the text and icon it shows.
        if (tool->width() < tool->sizeHint().width() && !hasTip(tool)) {
            cut << describe(tool, text);
        }
        return;
    } else {
        // Button classes outside these kinds have no known contents area here and are not checked.
        return;
    }
    // A default button draws its text bold; in a dialog, a focused button
    // that may become the default does too.
    QFont font = button->font();
    if (auto* push = qobject_cast<QPushButton*>(button);
        push && (push->isDefault() || (push->autoDefault() && push->window()->inherits("QDialog")))) {
        // Measuring in bold covers the widest state: a caption that fits in the regular weight can
        // still be cut once the button becomes the default.
        font.setBold(true);
    }
    // The ampersand marks the shortcut letter and is not drawn, so "&Save" is measured as "Save".
    if (textWidth(QFontMetrics(font), QString(text).remove(u'&')) + icon > available && !hasTip(button)) {
        cut << describe(button, text);
    }
}

// The text the visible tooltip shows: tips are given as escaped rich text.
QString shownTip()
{
    // An empty result means no tip is showing. Both callers compare it with a non-empty text, so
    // it cannot pass for a match.
    if (!QToolTip::isVisible())
        return {};
    const QString tip = QToolTip::text();
    if (!Qt::mightBeRichText(tip))
        return tip;
    // Rendering the HTML to plain text undoes the escaping, so that an escaped less-than sign
    // compares equal to the plain one in the item's text.
    QTextDocument shown;
    shown.setHtml(tip);
    return shown.toPlainText().trimmed();
}

// Whether the pointer resting on the row shows a tooltip with the text.
bool rowShowsTip(QAbstractItemView* tree, const QModelIndex& index, const QRect& shown, const QString& text)
{
    // A tip supplied by the model is accepted as it is. Otherwise the view has to answer a tooltip
    // event itself, which is tried below.
    if (!index.data(Qt::ToolTipRole).toString().isEmpty()) {
        return true;
    }
    QToolTip::hideText();
    // The centre of the visible part is used because the centre of the whole cell may lie outside
    // the viewport.
    const QPoint at = shown.center();
    QHelpEvent help(QEvent::ToolTip, at, tree->viewport()->mapToGlobal(at));
    // sendEvent() delivers synchronously, so the tip can be read right after it. Comparing with
    // this row's own text tells it from a tip left by another row.
    QCoreApplication::sendEvent(tree->viewport(), &help);
    const bool tip = shownTip() == text;
    QToolTip::hideText();
    return tip;
}

// Walks the rows as the view shows them and compares the width the delegate asks for with the
// visible width of the cell. It serves trees, tables and lists alike; the casts to QTreeView and
// QTableView are needed only for hidden columns and expanded branches.
void checkTree(QAbstractItemView* tree, QStringList& cut)
{
    QAbstractItemModel* model = tree->model();
    if (model == nullptr) {
        return;
    }
    const QRect viewport = tree->viewport()->rect();
    // A std::function, because the lambda calls itself for child rows. It captures by reference
    // and is used only within this call.
    std::function<void(const QModelIndex&)> rows = [&](const QModelIndex& parent) {
        for (int row = 0; row < model->rowCount(parent); ++row) {
            for (int column = 0; column < model->columnCount(parent); ++column) {
                auto* asTree = qobject_cast<QTreeView*>(tree);
                auto* asTable = qobject_cast<QTableView*>(tree);
                if ((asTree && asTree->isColumnHidden(column)) || (asTable && asTable->isColumnHidden(column))) {
                    continue;
                }
                const QModelIndex index = model->index(row, column, parent);
                const QString text = index.data(Qt::DisplayRole).toString();
                // Clipping to the viewport makes rows scrolled out of view empty, and they are
                // skipped. A cell that reaches past the edge counts with its visible part only. In
                // a tree, visualRect() already leaves out the indentation.
                const QRect shown = tree->visualRect(index).intersected(viewport);
                if (text.isEmpty() || shown.isEmpty()) {
                    continue;
                }
                QStyleOptionViewItem option;
                option.initFrom(tree->viewport());
                option.font = tree->font();
                option.features |= QStyleOptionViewItem::HasDisplay;
                // An icon beside the text adds to the width needed; 16 by 16 stands in when the
                // view has no icon size set.
                if (!index.data(Qt::DecorationRole).isNull()) {
                    option.features |= QStyleOptionViewItem::HasDecoration;
                    option.decorationSize = tree->iconSize().isValid() ? tree->iconSize() : QSize(16, 16);
                }
                const int needed = tree->itemDelegateForIndex(index)->sizeHint(option, index).width();
                // The tooltip is probed only for cells that are too narrow, since the probe sends
                // an event to the view.
                if (needed > shown.width() && !rowShowsTip(tree, index, shown, text)) {
                    cut << describe(tree, text);
                }
            }
            // Child rows hang from column 0 by Qt's convention. Collapsed branches are not
            // entered, as their rows are not on screen.
            const QModelIndex first = model->index(row, 0, parent);
            if (auto* asTree = qobject_cast<QTreeView*>(tree); asTree && asTree->isExpanded(first)) {
                rows(first);
            }
        }
    };
    // Begins at the view's root index, which may be a branch of the model instead of its top.
    rows(tree->rootIndex());
}

// Whether the pointer resting on the header's section shows its text as tooltip.
bool sectionShowsTip(QHeaderView* header, int section, const QString& text)
{
    QToolTip::hideText();
    // Event positions are in viewport coordinates: a section at 120 that is 80 wide is probed at x
    // = 160.
    const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2, header->height() / 2);
    QHelpEvent help(QEvent::ToolTip, at, header->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(header->viewport(), &help);
    const bool tip = shownTip() == text;
    QToolTip::hideText();
    return tip;
}

// Checks the titles of visible horizontal headers only. The section number is the logical index,
// which the model, the size queries and the tooltip probe all share, so columns moved by the user
// are still matched with their own titles.
void checkHeader(QHeaderView* header, QStringList& cut)
{
    if (!header->isVisible() || header->model() == nullptr || header->orientation() != Qt::Horizontal) {
        return;
    }
    for (int section = 0; section < header->count(); ++section) {
        const QString text = header->model()->headerData(section, Qt::Horizontal).toString();
        if (text.isEmpty() || header->isSectionHidden(section) || header->sectionSize(section) <= 0) {
            continue;
        }
        QStyleOptionHeader option;
        option.initFrom(header);
        option.section = section;
        option.text = text;
        // The style adds its margins around the bare text size, so this is the width of a whole
        // section.
        int needed
            = header->style()
                  ->sizeFromContents(QStyle::CT_HeaderSection, &option, header->fontMetrics().size(0, text), header)
                  .width();
        // The sort mark is added to every section, although it is drawn only in the sorted one,
        // because a click can move it. A title needing 60 px plus a 12 px mark needs 72 px, so a
        // 70 px section must have a tip.
        if (header->isSortIndicatorShown()) {
            needed += header->style()->pixelMetric(QStyle::PM_HeaderMarkSize, &option, header);
        }
        if (needed > header->sectionSize(section) && !sectionShowsTip(header, section, text)
            && header->model()->headerData(section, Qt::Horizontal, Qt::ToolTipRole).toString().isEmpty()) {
            cut << describe(header, text);
        }
    }
}

// A combo box shows its current text or, empty and editable, its prompt.
void checkCombo(QComboBox* combo, QStringList& cut)
{
    QString text = combo->currentText();
    if (text.isEmpty() && combo->isEditable() && combo->lineEdit() != nullptr) {
        text = combo->lineEdit()->placeholderText();
    }
    if (text.isEmpty()) {
        return;
    }
    QStyleOptionComboBox option;
    option.initFrom(combo);
    // The style places the edit field differently for editable boxes, so this must be set before
    // the rectangle is asked for.
    option.editable = combo->isEditable();
    // An editable box draws its text in the line edit, so that widget's width counts, less 4 px
    // for the space at the sides of the text. Otherwise the style tells the area left beside the
    // arrow.
    const int available = combo->isEditable() && combo->lineEdit() != nullptr
        ? combo->lineEdit()->contentsRect().width() - 4
        : combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo).width();
    if (textWidth(combo->fontMetrics(), text) > available && !hasTip(combo)) {
        cut << describe(combo, text);
    }
}

// The texts under the root that are cut without a tooltip.
QStringList cutTexts(QWidget* root)
{
    QStringList cut;
    // Guarded: a tooltip shown while checking a view deletes the tooltip label of an earlier one.
    QList<QPointer<QWidget>> widgets { root };
    // The search covers all descendants, and the root is in the list as well. The list is gathered
    // before any check runs, because the checks themselves create and delete tooltip widgets.
    for (QWidget* child : root->findChildren<QWidget*>()) {
        widgets << child;
    }
    for (const QPointer<QWidget>& widget : widgets) {
        // The null test must come first, as the widget may be gone by now. Pages of unselected
        // tabs are not visible and are skipped, so callers have to select each tab and call again.
        if (widget.isNull() || !widget->isVisible() || widget->width() <= 0) {
            continue;
        }
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            checkLabel(label, cut);
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            checkButton(button, cut);
        } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            checkCombo(combo, cut);
        } else if (auto* header = qobject_cast<QHeaderView*>(widget)) {
            // QHeaderView is itself a QAbstractItemView, so it has to be matched before the
            // general view; otherwise its titles would be checked as rows.
            checkHeader(header, cut);
        } else if (auto* view = qobject_cast<QAbstractItemView*>(widget)) {
            checkTree(view, cut);
        }
    }
    return cut;
}

// A window title is drawn by the window manager, beside its buttons: the
// dialog must be wide enough for it in a bold title font.
void checkTitle(QWidget& window, QStringList& cut)
{
    QFont font = window.font();
    font.setBold(true);
    // 150 px are set aside for what the title bar holds besides the title. A title 180 px wide in
    // bold needs 330, so a dialog of 320 px is reported as "320 of 330 px". No tooltip excuses it.
    const int needed = QFontMetrics(font).horizontalAdvance(window.windowTitle()) + 150;
    if (!window.windowTitle().isEmpty() && window.width() < needed) {
        cut << QStringLiteral("title \"%1\" (%2 of %3 px)").arg(window.windowTitle()).arg(window.width()).arg(needed);
    }
}

// Shows the dialog at its default size, and the cut texts of each of its tabs.
QStringList cutTextsOfDialog(QDialog& dialog)
{
    // show() instead of exec(), so that control returns here and the checks can run while the
    // dialog is open.
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog)) {
        // Returned as a finding, so a dialog that does not appear fails the caller's emptiness
        // check instead of passing with nothing examined.
        return { QStringLiteral("dialog not shown") };
    }
    // The condition never holds, so this is a plain pause of 200 ms that lets the layout settle.
    // The same idiom is used for the other pauses below.
    AppHarness::waitFor([] { return false; }, std::chrono::milliseconds(200));
    QStringList cut;
    checkTitle(dialog, cut);
    // The preferences list their tabs in a list beside the pages.
    if (auto* pages = dialog.findChild<QListWidget*>(); pages && dialog.findChild<QStackedWidget*>()) {
        for (int page = 0; page < pages->count(); ++page) {
            pages->setCurrentRow(page);
            QCoreApplication::processEvents();
            // The whole dialog is examined for each page, so a cut text outside the pages turns up
            // every time; it is kept once.
            for (const QString& text : cutTexts(&dialog)) {
                if (!cut.contains(text)) {
                    cut << text;
                }
            }
        }
        // Left through reject(), not accept(), because the check is not meant to confirm anything
        // in the dialog.
        dialog.reject();
        return cut;
    }
    const QList<QTabWidget*> tabWidgets = dialog.findChildren<QTabWidget*>();
    // Without tabs one pass over the dialog is enough; with tabs, each pass below also covers the
    // widgets around them.
    if (tabWidgets.isEmpty()) {
        cut += cutTexts(&dialog);
    }
    for (QTabWidget* tabs : tabWidgets) {
        for (int tab = 0; tab < tabs->count(); ++tab) {
            // A user cannot open a disabled tab, so its texts are not on view.
            if (!tabs->isTabEnabled(tab)) {
                continue;
            }
            tabs->setCurrentIndex(tab);
            QCoreApplication::processEvents();
            for (const QString& text : cutTexts(&dialog)) {
                if (!cut.contains(text)) {
                    cut << text;
                }
            }
        }
    }
    dialog.reject();
    return cut;
}

// Opens the section of the kit's cluster and waits until its panel shows
// with no loading mask over it and, where it lists rows, with rows.
bool showSection(const QString& section, const QString& panelName, bool expectRows)
{
    if (!AppHarness::openSection(QStringLiteral("kit"), section)) {
        return false;
    }
    // Used twice, for the wait and for the final answer. The panel is looked up anew on every
    // call, since it may not exist at first.
    const auto settled = [&] {
        auto* panel = AppHarness::find<QWidget>(panelName);
        if (!panel || !panel->isVisible()) {
            return false;
        }
        // Masks are searched in the panel's whole window, so one over a neighbouring pane also
        // delays the check.
        for (auto* mask : panel->window()->findChildren<widgets::masker::MaskerPaneWidget*>()) {
            if (mask->isMaskVisible()) {
                return false;
            }
        }
        if (!expectRows) {
            return true;
        }
        for (auto* table : panel->findChildren<QAbstractItemView*>()) {
            if (table->isVisible() && table->model() && table->model()->rowCount() > 0) {
                return true;
            }
        }
        return false;
    };
    if (!AppHarness::waitFor(settled, std::chrono::seconds(60))) {
        return false;
    }
    // Late answers (statistics, counts) land within a moment of the mask going.
    AppHarness::waitFor([] { return false; }, std::chrono::milliseconds(500));
    // Asked again after the pause, because a late answer may have brought the mask back or emptied
    // the list.
    return settled();
}

} // namespace

// Both tests share one running application. Qt Test calls the slots in the order they are
// declared, and each test expects the Topics section to be open when it begins. State such as the
// certificate in the trust store carries over from the light run to the dark one.
class TestTextsFit : public QObject
{
    Q_OBJECT

    AppHarness m_app;
    QString m_topic;

    // Takes the first configured cluster, so it may be called only after the application has
    // started with its clusters file.
    static model::cluster::ClusterContext kit() { return AppHarness::store().getAllClusterConfigs().at(0); }

private Q_SLOTS:
    void initTestCase()
    {
        KIT_VALUE(bootstrap, "KAFKA_PLAINTEXT");
        AppHarness::Options options;
        KIT_VALUE(registry, "SCHEMA_REGISTRY_URL");
        options.clustersFile
            = AppHarness::clustersFile(QStringLiteral("fit-1"), QStringLiteral("kit"), bootstrap, registry);
        // The time in milliseconds gives each run topic names of its own, so creating them does
        // not collide with topics from earlier runs.
        m_topic = QStringLiteral("texts-fit-%1").arg(QDateTime::currentMSecsSinceEpoch());
        QVERIFY(orvanta::tests::createTopic(bootstrap, m_topic, 1));
        // A name longer than the topic list is wide.
        QVERIFY(orvanta::tests::createTopic(
            bootstrap, m_topic + QStringLiteral("-with-a-name-much-longer-than-the-topic-list-is-wide"), 1));
        // Started only after both topics exist, so the list loaded on connecting can already show
        // them.
        QVERIFY(m_app.start(options));
        QVERIFY(AppHarness::connect(QStringLiteral("kit")));
        QVERIFY(AppHarness::openSection(QStringLiteral("kit"), QStringLiteral("Topics")));
    }

    void cleanupTestCase() { m_app.stop(); }

    void textsFit_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::newRow("light") << QString();
        QTest::newRow("dark") << QStringLiteral("Dark.css");
    }
    void textsFit()
    {
        QFETCH(QString, theme);
        auto& preferences = logic::injector::ServiceInjector::instance().getPreferenceService();
        preferences.getWorkspacePreferences().setTheme(theme);
        // Text widths depend on the style and font, so the new look gets a moment to apply before
        // anything is measured.
        AppHarness::waitFor([] { return false; }, std::chrono::milliseconds(300));
        const auto& core = logic::injector::ServiceInjector::instance().getCoreServices();
        QWidget* window = m_app.mainWindow();

        // The Topics section is open here, from initTestCase in the first run and from the return
        // to it further down in the second.
        QStringList cut = cutTexts(window);
        QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("main window: ") + cut.join(QStringLiteral("; "))));
        // A side pane narrowed by the user cuts the navigator's names, each
        // with its whole name as the tooltip.
        auto* split = AppHarness::find<QSplitter>(QStringLiteral("frameSplitPane"));
        QVERIFY(split);
        const QList<int> sizes = split->sizes();
        // Asks for 1 px and gives the rest to the second pane, keeping the total: 300 and 900
        // become 1 and 1199. The splitter raises the 1 to the least width the pane allows.
        split->setSizes({ 1, sizes.value(0) + sizes.value(1) - 1 });
        QCoreApplication::processEvents();
        auto* tree = AppHarness::find<QTreeView>(QStringLiteral("clusterTree"));
        QVERIFY(tree);
        cut.clear();
        checkTree(tree, cut);
        QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("narrow navigator: ") + cut.join(QStringLiteral("; "))));
        // The old sizes must return before the next checks, which are about the default layout.
        split->setSizes(sizes);
        QCoreApplication::processEvents();

        // The other sections of the cluster, each as it shows after loading.
        struct Section
        {
            QString title;
            QString panel;
            bool rows;
        };
        // Only Brokers waits for rows: a connected cluster has at least one broker, while consumer
        // groups and schemas may be absent, and waiting for them would time out.
        for (const Section& section : { Section { "Overview", "overviewView", false },
                 Section { "Brokers", "brokersView", true }, Section { "Consumers", "consumerView", false },
                 Section { "Schema Registry", "schemaRegistryView", false } }) {
            QVERIFY2(showSection(section.title, section.panel, section.rows), qPrintable(section.title));
            cut = cutTexts(window);
            QVERIFY2(cut.isEmpty(), qPrintable(section.title + QStringLiteral(": ") + cut.join(QStringLiteral("; "))));
            // The selected broker's settings: long keys that differ at their end.
            if (section.panel == QStringLiteral("brokersView")) {
                auto* brokers = AppHarness::find<QTableView>(QStringLiteral("brokersTable"));
                QVERIFY(brokers);
                const QModelIndex first = brokers->model()->index(0, 0);
                // Selecting a broker comes before opening the settings tab, which shows the
                // settings of the selected one.
                QTest::mouseClick(brokers->viewport(), Qt::LeftButton, {}, brokers->visualRect(first).center());
                auto* lower = AppHarness::find<QTabWidget>(QStringLiteral("brokersLowerTabPane"));
                auto* settingsTab = AppHarness::find<QWidget>(QStringLiteral("settingsViewTab"));
                QVERIFY(lower && settingsTab);
                lower->setCurrentWidget(settingsTab);
                QVERIFY(AppHarness::waitFor([settingsTab] {
                    for (auto* table : settingsTab->findChildren<QTableView*>()) {
                        // More than 10 rows show that the settings themselves have arrived, not
                        // just an empty or barely filled table.
                        if (table->isVisible() && table->model() && table->model()->rowCount() > 10) {
                            return true;
                        }
                    }
                    return false;
                }));
                QCoreApplication::processEvents();
                cut = cutTexts(window);
                QVERIFY2(
                    cut.isEmpty(), qPrintable(QStringLiteral("broker settings: ") + cut.join(QStringLiteral("; "))));
                lower->setCurrentIndex(0);
            }
            // The overview's cards have room for their whole values at the default size.
            if (section.panel == QStringLiteral("overviewView")) {
                for (auto* value :
                    AppHarness::find<QWidget>(section.panel)
                        ->findChildren<widgets::controls::helpers::ElidedLabel*>(QStringLiteral("cardValue"))) {
                    // Stricter than cutTexts: a shortened card value fails even when a tooltip
                    // carries the whole of it.
                    QVERIFY2(value->displayedText() == value->text(), qPrintable(value->text()));
                }
            }
        }
        // Goes back to Topics for the next theme and for topicNamesAtALargerFont.
        QVERIFY(AppHarness::openSection(QStringLiteral("kit"), QStringLiteral("Topics")));

        gui::connection::properties::ClusterPropertiesView properties(
            gui::connection::ConnectionServices::from(core), kit(), window);
        // A SASL security type shows the SASL fields and their prompts.
        auto* securityType = properties.findChild<QComboBox*>(QStringLiteral("securityTypeCombo"));
        QVERIFY(securityType);
        // Chosen before the dialog is shown, so the SASL fields are there when its default size is
        // taken and its texts are measured.
        securityType->setCurrentIndex(securityType->findText(QStringLiteral("SASL"), Qt::MatchContains));
        cut = cutTextsOfDialog(properties);
        QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("properties: ") + cut.join(QStringLiteral("; "))));

        // The update dialog shows the topic selected in the topic list.
        QMap<std::int32_t, pt::model::InternalPartition> partitions;
        partitions.insert(0, pt::model::InternalPartition::builder().partition(0).build());
        const auto orders = pt::model::InternalTopic::builder().name(m_topic).partitions(partitions).build();
        // The update dialog is given no topic in its constructor and reads the selection from the
        // store, so this has to precede the loop.
        AppHarness::store().setSelectedTopic(kit(), orders);
        for (bool update : { false, true }) {
            gui::panels::topics::create::TopicCreateUpdateDialogView topic(
                gui::panels::topics::Services::from(core), kit(), update, window);
            cut = cutTextsOfDialog(topic);
            QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("topic dialog: ") + cut.join(QStringLiteral("; "))));
        }

        gui::panels::messages::TopicProduceMessageDialogView produce(
            gui::panels::messages::Services::from(core), kit(), orders, window);
        cut = cutTextsOfDialog(produce);
        QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("produce: ") + cut.join(QStringLiteral("; "))));

        // A custom certificate in the trust store, listed by the Network tab.
        {
            KIT_VALUE(caPem, "KAFKA_SSL_CA_PEM");
            const QString truststore
                = preferences::OrvantaPreferences::getInstance().getSSLPreferences().getTruststorePath();
            // The certificate has to be in the store before the preferences dialog is built, or
            // the Network tab would have no such row to check.
            auto store = common::security::TrustStoreManager::openForEditing(truststore);
            QVERIFY(store);
            const auto ca = common::security::SSLCertificate::fromPath(caPem);
            QVERIFY(ca);
            const QString alias
                = ca->getSHA256Thumbprint() + QString::fromLatin1(common::security::TrustStoreManager::CustomSuffix);
            // The alias comes from the certificate's thumbprint and is the same in each run, so
            // the second theme finds the entry of the first and adds nothing.
            if (!store->certificateExists(alias)) {
                QVERIFY(store->addCertificate(alias, caPem));
                QVERIFY(store->flush());
            }
        }
        gui::preferencesdialog::PreferencesDialogView preferencesDialog(
            gui::preferencesdialog::PreferencesServices::from(core), window);
        cut = cutTextsOfDialog(preferencesDialog);
        QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("preferences: ") + cut.join(QStringLiteral("; "))));

        gui::help::ShowPropertiesView propertiesViewer(*core.getClipBoardManager(), window);
        // The viewer lives on the stack. Deletion on close would free it a second time when the
        // scope ends.
        propertiesViewer.setAttribute(Qt::WA_DeleteOnClose, false);
        cut = cutTextsOfDialog(propertiesViewer);
        QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("properties viewer: ") + cut.join(QStringLiteral("; "))));

        // A message with a short text under a longer title; one with
        // details, shown and hidden.
        gui::util::FXDialog notice(
            gui::util::FXDialog::AlertType::INFORMATION, QStringLiteral("Compatibility check"), false, window);
        notice.setText(QStringLiteral("Done."));
        cut = cutTextsOfDialog(notice);
        QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("message: ") + cut.join(QStringLiteral("; "))));
        gui::util::FXDialog message(
            gui::util::FXDialog::AlertType::ERROR, QStringLiteral("Exception Details"), false, window);
        message.setText(QStringLiteral("Failed."));
        message.setDetailedText(QStringLiteral("details"));
        cut = cutTextsOfDialog(message);
        // cutTextsOfDialog closed the dialog, and the button must be visible again to take a
        // click.
        message.show();
        QVERIFY(QTest::qWaitForWindowExposed(&message));
        for (QPushButton* button : message.findChildren<QPushButton*>()) {
            if (button->text().contains(QStringLiteral("Details"))) {
                QTest::mouseClick(button, Qt::LeftButton);
                QCoreApplication::processEvents();
                // The caption can change when the details open, so the button is measured again; a
                // finding joins those from the first pass.
                checkButton(button, cut);
            }
        }
        message.hide();
        QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("message: ") + cut.join(QStringLiteral("; "))));
    }

    // The topic list at 12 pt: long names carry their whole name.
    void topicNamesAtALargerFont()
    {
        auto& workspace = logic::injector::ServiceInjector::instance().getPreferenceService().getWorkspacePreferences();
        workspace.setOverrideDefaultFontSize(true);
        workspace.setMainFontSize(12);
        AppHarness::waitFor([] { return false; }, std::chrono::milliseconds(300));
        QVERIFY(AppHarness::openSection(QStringLiteral("kit"), QStringLiteral("Topics")));
        AppHarness::waitFor([] { return false; }, std::chrono::milliseconds(300));
        const QStringList cut = cutTexts(m_app.mainWindow());
        // Reset before the verdict, because a failing QVERIFY2 returns at once and would leave the
        // larger font switched on.
        workspace.setOverrideDefaultFontSize(false);
        QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("12 pt: ") + cut.join(QStringLiteral("; "))));
    }
};

QTEST_MAIN(TestTextsFit)
#include "tst_TextsFit.moc"
