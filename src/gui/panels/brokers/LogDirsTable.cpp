/*
 * Shows a shared list of log directories as a sortable table, or an error text in its place. Rows
 * pass from the list through the column model and a filter proxy to the view, so sorting reorders
 * only the proxy. setError swaps the label and the table, while the proxy's signals drive the
 * placeholder for an empty table.
 */
#include "gui/panels/brokers/LogDirsTable.h"

#include "widgets/controls/table/RowFilterProxyModel.h"
#include "widgets/util/NodeUtils.h"

#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace orvanta::gui::panels::brokers {

LogDirsTable::LogDirsTable(std::shared_ptr<LogDirsTableModel::List> logDirs, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("logDirsTableView"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    m_error = new QLabel(this);
    // The broker's error text.
    m_error->setTextFormat(Qt::PlainText);
    m_error->setObjectName(QStringLiteral("logDirsError"));
    widgets::util::NodeUtils::addStyleClass(m_error, QStringLiteral("error-label"));
    m_error->setWordWrap(true);
    m_error->setAlignment(Qt::AlignCenter);
    m_error->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_error->hide();
    layout->addWidget(m_error, 1);

    m_model = new LogDirsTableModel(&LogDirsTableColumnFactory::createColumn, this);
    m_model->setRowKey([](const pt::model::BrokersLogdirsDTO& dir) { return dir.getName().value_or(QString()); });
    m_model->setSource(std::move(logDirs));
    m_proxy = new widgets::controls::table::RowFilterProxyModel(this);
    m_proxy->setSourceModel(m_model);

    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("logDirsTable"));
    m_table->setModel(m_proxy);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSortingEnabled(true);
    // Enabling sorting sorts at once by the header's current section; column -1 then puts the rows
    // back in the list's own order until the user picks a column.
    m_table->sortByColumn(-1, Qt::AscendingOrder);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    layout->addWidget(m_table, 1);

    m_placeholder = new QLabel(
        QStringLiteral("No log directories to display (maybe due to lack of permissions)"), m_table->viewport());
    m_placeholder->setObjectName(QStringLiteral("placeholder"));
    m_placeholder->setAlignment(Qt::AlignCenter);
    m_placeholder->setWordWrap(true);
    // The label lives in the table's viewport, so it covers only the row area and disappears with
    // the table when an error is shown.
    auto* placeholderLayout = new QVBoxLayout(m_table->viewport());
    placeholderLayout->addWidget(m_placeholder);
    // The proxy is watched, not the model behind it, so the count is the one after filtering. A
    // reset has a different signature and is connected apart.
    for (auto signal : { &QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved }) {
        connect(m_proxy, signal, this, &LogDirsTable::updatePlaceholder);
    }
    connect(m_proxy, &QAbstractItemModel::modelReset, this, &LogDirsTable::updatePlaceholder);
    // Rows present before the connections sent no signal here, so the first state is set directly.
    updatePlaceholder();
}

void LogDirsTable::setError(const QString& error)
{
    m_error->setText(error);
    m_error->setVisible(!error.isEmpty());
    m_table->setVisible(error.isEmpty());
}

void LogDirsTable::updatePlaceholder()
{
    m_placeholder->setVisible(m_proxy->rowCount() == 0);
}

} // namespace orvanta::gui::panels::brokers
