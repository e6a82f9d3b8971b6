#pragma once

#include "gui/panels/messages/TopicMessageDisplayUtil.h"

#include <QtCore/QAbstractTableModel>
#include <QtCore/QSortFilterProxyModel>
#include <QtWidgets/QTableView>
#include <memory>
#include <vector>

class QLabel;

namespace orvanta::gui::panels::messages {

// The columns of the result table, in order.
enum class TopicMessageColumn { OFFSET, PARTITION, SIZE, TIME_DATE, KEY, MESSAGE, COUNT };

// The rows of one result page: one display record per message event. A new page
// replaces the rows in one model reset.
class TopicMessageTableDataModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // The sort key of a cell: numbers and instants as typed values, texts as texts.
    static constexpr int SortRole = Qt::UserRole + 1;

    explicit TopicMessageTableDataModel(QObject* parent = nullptr);

    void setEvents(const QList<pt::model::TopicMessageEventDTO>& events);
    const pt::model::TopicMessageEventDTO& eventAt(int row) const { return m_rows.at(std::size_t(row))->getEvent(); }
    std::shared_ptr<const TopicMessageDisplayUtil> recordAt(int row) const { return m_rows.at(std::size_t(row)); }

    static QString title(TopicMessageColumn column);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<std::shared_ptr<const TopicMessageDisplayUtil>> m_rows;
};

// The result table of the Messages tab: unsorted at first, sorted by the user
// through the headers, one row selected at a time, the last column taking the
// width the others leave.
class TopicMessageTable : public QTableView
{
    Q_OBJECT

public:
    explicit TopicMessageTable(TopicMessageTableDataModel* dataModel, QWidget* parent = nullptr);

    TopicMessageTableDataModel* dataModel() const { return m_data; }
    QSortFilterProxyModel* sortModel() const { return m_sorted; }
    // The event of the selected row, if any.
    std::optional<int> selectedSourceRow() const;
    QLabel* placeholder() const { return m_placeholder; }
    // Lets the rows scroll this many pixels above the viewport's lower edge, so a
    // control laid over that edge covers no row once the table is scrolled there.
    void setBottomReserve(int height);
    int bottomReserve() const { return m_bottomReserve; }
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

Q_SIGNALS:
    void selectedRowChanged(int sourceRow);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void updateGeometries() override;

private:
    void updatePlaceholder();

    TopicMessageTableDataModel* m_data;
    QSortFilterProxyModel* m_sorted;
    QLabel* m_placeholder;
    int m_bottomReserve = 0;
};

} // namespace orvanta::gui::panels::messages
