#pragma once

#include "gui/panels/brokers/LogDirsTableColumnModel.h"

#include <QtWidgets/QWidget>
#include <memory>

class QLabel;
class QTableView;

namespace orvanta::widgets::controls::table {
class RowFilterProxyModel;
}

namespace orvanta::gui::panels::brokers {

// The Log Dirs tab: the selected broker's log directories over the given
// list (sorted in the view, never in the list), or the reason they could
// not be read.
class LogDirsTable : public QWidget
{
    Q_OBJECT

public:
    explicit LogDirsTable(std::shared_ptr<LogDirsTableModel::List> logDirs, QWidget* parent = nullptr);

    // Shows the error in place of the table; an empty text shows the table.
    void setError(const QString& error);

    QTableView* table() const { return m_table; }
    QLabel* placeholder() const { return m_placeholder; }
    QLabel* errorLabel() const { return m_error; }

private:
    void updatePlaceholder();

    LogDirsTableModel* m_model = nullptr;
    widgets::controls::table::RowFilterProxyModel* m_proxy = nullptr;
    QTableView* m_table = nullptr;
    QLabel* m_placeholder = nullptr;
    QLabel* m_error = nullptr;
};

} // namespace orvanta::gui::panels::brokers
