#include "gui/panels/consumers/ConsumerTables.h"

#include "gui/panels/consumers/ConsumersTableColumnModel.h"
#include "widgets/controls/table/RowContextMenuHandler.h"
#include "widgets/controls/table/RowFilterProxyModel.h"

#include <QtCore/QEvent>
#include <QtCore/QItemSelectionModel>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QHelpEvent>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolTip>
#include <QtWidgets/QTreeView>
#include <QtWidgets/QVBoxLayout>

namespace orvanta::gui::panels::consumers {

namespace {

class HeaderInfoFilter : public QObject
{
public:
    HeaderInfoFilter(
        QHeaderView* header, QHash<int, QString> infoTexts, const widgets::controls::helpers::ObservedValue& showHints)
        : QObject(header)
        , m_header(header)
        , m_infoTexts(std::move(infoTexts))
        , m_showHints(showHints)
    {
        header->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ToolTip || watched != m_header->viewport())
            return false;
        auto* help = static_cast<QHelpEvent*>(event);
        const int section = m_header->logicalIndexAt(help->pos());
        if (section < 0 || !m_header->model())
            return false;
        QString text = m_header->model()->headerData(section, Qt::Horizontal, Qt::ToolTipRole).toString();
        if (m_infoTexts.contains(section) && m_showHints.get().toBool())
            text += QStringLiteral("\n\n") + m_infoTexts.value(section);
        if (text.isEmpty())
            return false;
        QToolTip::showText(help->globalPos(), text, m_header);
        return true;
    }

private:
    QHeaderView* m_header;
    QHash<int, QString> m_infoTexts;
    widgets::controls::helpers::ObservedValue m_showHints;
};

} // namespace

void ConsumerTables::configure(QTreeView* view)
{
    view->setRootIsDecorated(false);
    view->setItemsExpandable(false);
    view->setUniformRowHeights(false);
    view->setAllColumnsShowFocus(true);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSortingEnabled(true);
    // No column sorted at first: the rows keep the list's order.
    view->header()->setSortIndicator(-1, Qt::AscendingOrder);
    view->header()->setSortIndicatorShown(true);
    view->header()->setSectionsClickable(true);
    view->header()->setStretchLastSection(true);
    view->header()->setSectionResizeMode(QHeaderView::Interactive);
}

QLabel* ConsumerTables::addPlaceholder(QAbstractItemView* view, const QString& text)
{
    auto* label = new QLabel(text, view->viewport());
    label->setObjectName(QStringLiteral("placeholder"));
    label->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(view->viewport());
    layout->addWidget(label);
    QPointer<QLabel> guard(label);
    auto update = [view, guard] {
        if (guard)
            guard->setVisible(!view->model() || view->model()->rowCount() == 0);
    };
    QAbstractItemModel* model = view->model();
    if (model) {
        QObject::connect(model, &QAbstractItemModel::rowsInserted, label, update);
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, label, update);
        QObject::connect(model, &QAbstractItemModel::modelReset, label, update);
        QObject::connect(model, &QAbstractItemModel::layoutChanged, label, update);
    }
    update();
    return label;
}

void ConsumerTables::addHeaderInfo(
    QTreeView* view, QHash<int, QString> infoTexts, const widgets::controls::helpers::ObservedValue& showHints)
{
    new HeaderInfoFilter(view->header(), std::move(infoTexts), showHints);
}

QLineEdit* ConsumerTables::createFilterField(
    QWidget* parent, const QString& prompt, std::function<void(const QString&)> apply)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QStringLiteral("consumersSearchField"));
    field->setClearButtonEnabled(true);
    field->setPlaceholderText(prompt);
    field->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* timer = new QTimer(field);
    timer->setSingleShot(true);
    timer->setInterval(200);
    QObject::connect(field, &QLineEdit::textChanged, timer, qOverload<>(&QTimer::start));
    QObject::connect(timer, &QTimer::timeout, field, [field, apply = std::move(apply)] { apply(field->text()); });
    return field;
}

void ConsumerTables::configureGroupTable(QTreeView* view, int groupIdColumn, int membersColumn, int lagColumn,
    int coordinatorColumn, const widgets::controls::helpers::ObservedValue& showHints)
{
    configure(view);
    view->header()->setSectionResizeMode(groupIdColumn, QHeaderView::Stretch);
    view->header()->setStretchLastSection(false);
    // Columns start as wide as their titles (the table has no rows yet).
    view->header()->resizeSections(QHeaderView::ResizeToContents);
    addPlaceholder(view, QStringLiteral("No consumers to display"));
    addHeaderInfo(view,
        { { membersColumn, ConsumerGroupCells::membersInfo() }, { lagColumn, ConsumerGroupCells::lagInfo() },
            { coordinatorColumn, ConsumerGroupCells::coordinatorInfo() } },
        showHints);
}

void ConsumerTables::filterByGroupId(widgets::controls::table::RowFilterProxyModel* proxy, int groupIdColumn,
    const QString& text, std::function<bool(const QString&)> accepts)
{
    if (text.isEmpty()) {
        proxy->setRowPredicate({});
        return;
    }
    proxy->setRowPredicate([groupIdColumn, accepts = std::move(accepts)](const QAbstractItemModel& source, int row) {
        return accepts(source.index(row, groupIdColumn).data(Qt::DisplayRole).toString());
    });
}

GroupRowSelection::GroupRowSelection(
    QTreeView* table, const QWidget* view, GroupIdOf groupIdOf, Selected selected, MenuFor menuFor)
    : QObject(table)
    , m_table(table)
    , m_view(view)
    , m_groupIdOf(std::move(groupIdOf))
    , m_selected(std::move(selected))
{
    // The menu acts on the row that was right-clicked, which becomes the selected row.
    new widgets::controls::table::RowContextMenuHandler(
        table, [this, menuFor = std::move(menuFor)](const QModelIndex& index) -> QMenu* {
            const std::optional<QString> groupId = m_groupIdOf(index);
            if (!groupId)
                return nullptr;
            m_table->selectionModel()->setCurrentIndex(
                index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            return menuFor(*groupId);
        });
    connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { selectionChanged(); });
}

void GroupRowSelection::selectionChanged()
{
    // Changes while the view is not shown (rows replaced meanwhile, say)
    // are not the user's choice there.
    if (!m_view->isVisible() || m_applying)
        return;
    const QModelIndexList rows = m_table->selectionModel()->selectedRows();
    m_selected(rows.isEmpty() ? std::nullopt : m_groupIdOf(rows.first()));
}

void GroupRowSelection::select(const std::optional<QString>& groupId)
{
    m_applying = true;
    QAbstractItemModel* model = m_table->model();
    m_table->selectionModel()->clearSelection();
    if (groupId) {
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, 0);
            if (m_groupIdOf(index) == groupId) {
                m_table->selectionModel()->setCurrentIndex(
                    index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
                break;
            }
        }
    }
    m_applying = false;
}

} // namespace orvanta::gui::panels::consumers
