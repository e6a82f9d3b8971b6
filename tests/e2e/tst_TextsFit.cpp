// No text of the main window and its dialogs is cut without its full text at
// hand: every visible label, button, tree and table row of the window (connected to
// the kit's broker and registry) in its Topics, Overview, Brokers, Consumers
// and Schema Registry sections, the cluster properties dialog, the topic
// create and update dialogs and the produce dialog either fits at the default
// size or carries a tooltip, in the light and in the dark look.

#include "e2e/support/AppHarness.h"
#include "gui/connection/properties/ClusterPropertiesView.h"
#include "gui/panels/messages/TopicProduceMessageDialogView.h"
#include "gui/panels/topics/create/TopicCreateUpdateDialogView.h"
#include "integration/support/KitEnvironment.h"
#include "integration/support/RdKafkaTestKit.h"
#include "logic/injector/ServiceInjector.h"
#include "logic/state/OrvantaStateManager.h"
#include "preferences/OrvantaPreferences.h"
#include "preferences/WorkspacePreferences.h"
#include "pt/model/InternalTopic.h"
#include "widgets/controls/helpers/ElidedLabel.h"
#include "widgets/masker/MaskerPaneWidget.h"

#include <QtCore/QDateTime>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QStyleOptionButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QToolTip>
#include <QtWidgets/QTreeView>

using namespace orvanta;
using orvanta::tests::e2e::AppHarness;

namespace {

QString describe(const QWidget* widget, const QString& text)
{
    QString path;
    for (const QObject* at = widget; at != nullptr; at = at->parent()) {
        if (!at->objectName().isEmpty()) {
            path = at->objectName();
            break;
        }
    }
    return QStringLiteral("%1 %2 \"%3\"").arg(QString::fromLatin1(widget->metaObject()->className()), path, text);
}

// The width a text of one or more lines needs in the font.
int textWidth(const QFontMetrics& metrics, const QString& text)
{
    return metrics.size(0, text).width();
}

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
    if (text.isEmpty() || label->wordWrap() || label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
        return;
    }
    const int available = label->contentsRect().width() - 2 * label->margin() - std::max(label->indent(), 0);
    if (textWidth(label->fontMetrics(), text) > available && !hasTip(label)) {
        cut << describe(label, text);
    }
}

void checkButton(QAbstractButton* button, QStringList& cut)
{
    const QString text = button->text();
    if (text.isEmpty()) {
        return;
    }
    int available = 0;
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
        if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly) {
            return;
        }
        // A tool button needs its size hint for the text and icon it shows.
        if (tool->width() < tool->sizeHint().width() && !hasTip(tool)) {
            cut << describe(tool, text);
        }
        return;
    } else {
        return;
    }
    // A default button draws its text bold; in a dialog, a focused button
    // that may become the default does too.
    QFont font = button->font();
    if (auto* push = qobject_cast<QPushButton*>(button);
        push && (push->isDefault() || (push->autoDefault() && push->window()->inherits("QDialog")))) {
        font.setBold(true);
    }
    if (textWidth(QFontMetrics(font), QString(text).remove(u'&')) + icon > available && !hasTip(button)) {
        cut << describe(button, text);
    }
}

// Whether the pointer resting on the row shows a tooltip with the text.
bool rowShowsTip(QAbstractItemView* tree, const QModelIndex& index, const QRect& shown, const QString& text)
{
    if (!index.data(Qt::ToolTipRole).toString().isEmpty()) {
        return true;
    }
    QToolTip::hideText();
    const QPoint at = shown.center();
    QHelpEvent help(QEvent::ToolTip, at, tree->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(tree->viewport(), &help);
    const bool tip = QToolTip::isVisible() && QToolTip::text() == text;
    QToolTip::hideText();
    return tip;
}

void checkTree(QAbstractItemView* tree, QStringList& cut)
{
    QAbstractItemModel* model = tree->model();
    if (model == nullptr) {
        return;
    }
    const QRect viewport = tree->viewport()->rect();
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
                const QRect shown = tree->visualRect(index).intersected(viewport);
                if (text.isEmpty() || shown.isEmpty()) {
                    continue;
                }
                QStyleOptionViewItem option;
                option.initFrom(tree->viewport());
                option.font = tree->font();
                option.features |= QStyleOptionViewItem::HasDisplay;
                if (!index.data(Qt::DecorationRole).isNull()) {
                    option.features |= QStyleOptionViewItem::HasDecoration;
                    option.decorationSize = tree->iconSize().isValid() ? tree->iconSize() : QSize(16, 16);
                }
                const int needed = tree->itemDelegateForIndex(index)->sizeHint(option, index).width();
                if (needed > shown.width() && !rowShowsTip(tree, index, shown, text)) {
                    cut << describe(tree, text);
                }
            }
            const QModelIndex first = model->index(row, 0, parent);
            if (auto* asTree = qobject_cast<QTreeView*>(tree); asTree && asTree->isExpanded(first)) {
                rows(first);
            }
        }
    };
    rows(tree->rootIndex());
}

// The texts under the root that are cut without a tooltip.
QStringList cutTexts(QWidget* root)
{
    QStringList cut;
    QList<QWidget*> widgets { root };
    widgets += root->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        if (!widget->isVisible() || widget->width() <= 0) {
            continue;
        }
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            checkLabel(label, cut);
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            checkButton(button, cut);
        } else if (auto* view = qobject_cast<QAbstractItemView*>(widget)) {
            checkTree(view, cut);
        }
    }
    return cut;
}

// Shows the dialog at its default size, and the cut texts of each of its tabs.
QStringList cutTextsOfDialog(QDialog& dialog)
{
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog)) {
        return { QStringLiteral("dialog not shown") };
    }
    AppHarness::waitFor([] { return false; }, std::chrono::milliseconds(200));
    QStringList cut;
    const QList<QTabWidget*> tabWidgets = dialog.findChildren<QTabWidget*>();
    if (tabWidgets.isEmpty()) {
        cut = cutTexts(&dialog);
    }
    for (QTabWidget* tabs : tabWidgets) {
        for (int tab = 0; tab < tabs->count(); ++tab) {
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
    const auto settled = [&] {
        auto* panel = AppHarness::find<QWidget>(panelName);
        if (!panel || !panel->isVisible()) {
            return false;
        }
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
    return settled();
}

} // namespace

class TestTextsFit : public QObject
{
    Q_OBJECT

    AppHarness m_app;
    QString m_topic;

    static model::cluster::ClusterContext kit() { return AppHarness::store().getAllClusterConfigs().at(0); }

private Q_SLOTS:
    void initTestCase()
    {
        KIT_VALUE(bootstrap, "KAFKA_PLAINTEXT");
        AppHarness::Options options;
        KIT_VALUE(registry, "SCHEMA_REGISTRY_URL");
        options.clustersFile
            = AppHarness::clustersFile(QStringLiteral("fit-1"), QStringLiteral("kit"), bootstrap, registry);
        m_topic = QStringLiteral("texts-fit-%1").arg(QDateTime::currentMSecsSinceEpoch());
        QVERIFY(orvanta::tests::createTopic(bootstrap, m_topic, 1));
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
        AppHarness::waitFor([] { return false; }, std::chrono::milliseconds(300));
        const auto& core = logic::injector::ServiceInjector::instance().getCoreServices();
        QWidget* window = m_app.mainWindow();

        QStringList cut = cutTexts(window);
        QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("main window: ") + cut.join(QStringLiteral("; "))));
        // A side pane narrowed by the user cuts the navigator's names, each
        // with its whole name as the tooltip.
        auto* split = AppHarness::find<QSplitter>(QStringLiteral("frameSplitPane"));
        QVERIFY(split);
        const QList<int> sizes = split->sizes();
        split->setSizes({ 1, sizes.value(0) + sizes.value(1) - 1 });
        QCoreApplication::processEvents();
        auto* tree = AppHarness::find<QTreeView>(QStringLiteral("clusterTree"));
        QVERIFY(tree);
        cut.clear();
        checkTree(tree, cut);
        QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("narrow navigator: ") + cut.join(QStringLiteral("; "))));
        split->setSizes(sizes);
        QCoreApplication::processEvents();

        // The other sections of the cluster, each as it shows after loading.
        struct Section
        {
            QString title;
            QString panel;
            bool rows;
        };
        for (const Section& section : { Section { "Overview", "overviewView", false },
                 Section { "Brokers", "brokersView", true }, Section { "Consumers", "consumerView", false },
                 Section { "Schema Registry", "schemaRegistryView", false } }) {
            QVERIFY2(showSection(section.title, section.panel, section.rows), qPrintable(section.title));
            cut = cutTexts(window);
            QVERIFY2(cut.isEmpty(), qPrintable(section.title + QStringLiteral(": ") + cut.join(QStringLiteral("; "))));
            // The overview's cards have room for their whole values at the default size.
            if (section.panel == QStringLiteral("overviewView")) {
                for (auto* value :
                    AppHarness::find<QWidget>(section.panel)
                        ->findChildren<widgets::controls::helpers::ElidedLabel*>(QStringLiteral("cardValue"))) {
                    QVERIFY2(value->displayedText() == value->text(), qPrintable(value->text()));
                }
            }
        }
        QVERIFY(AppHarness::openSection(QStringLiteral("kit"), QStringLiteral("Topics")));

        gui::connection::properties::ClusterPropertiesView properties(core, kit(), window);
        cut = cutTextsOfDialog(properties);
        QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("properties: ") + cut.join(QStringLiteral("; "))));

        // The update dialog shows the topic selected in the topic list.
        QMap<std::int32_t, pt::model::InternalPartition> partitions;
        partitions.insert(0, pt::model::InternalPartition::builder().partition(0).build());
        const auto orders = pt::model::InternalTopic::builder().name(m_topic).partitions(partitions).build();
        AppHarness::store().setSelectedTopic(kit(), orders);
        for (bool update : { false, true }) {
            gui::panels::topics::create::TopicCreateUpdateDialogView topic(core, kit(), update, window);
            cut = cutTextsOfDialog(topic);
            QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("topic dialog: ") + cut.join(QStringLiteral("; "))));
        }

        gui::panels::messages::TopicProduceMessageDialogView produce(core, kit(), orders, window);
        cut = cutTextsOfDialog(produce);
        QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("produce: ") + cut.join(QStringLiteral("; "))));
    }
};

QTEST_MAIN(TestTextsFit)
#include "tst_TextsFit.moc"
