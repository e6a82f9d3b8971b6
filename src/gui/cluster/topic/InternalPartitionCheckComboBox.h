#pragma once

#include "pt/model/InternalPartition.h"

#include <QtWidgets/QToolButton>

class QMenu;

namespace orvanta::gui::cluster::topic {

// A drop-down of a topic's partitions with a check box each. The button reads
// "ALL" while nothing is checked, else the checked partition numbers joined
// with ", " in the order of the items.
class InternalPartitionCheckComboBox : public QToolButton
{
    Q_OBJECT

public:
    explicit InternalPartitionCheckComboBox(QWidget* parent = nullptr);

    void setItems(const QList<pt::model::InternalPartition>& items);
    const QList<pt::model::InternalPartition>& items() const { return m_items; }
    // In the order of the items.
    QList<pt::model::InternalPartition> checkedItems() const;
    void setChecked(int index, bool checked);
    void clearChecks();
    QMenu* menu() const { return m_menu; }

Q_SIGNALS:
    void checkedItemsChanged();

private:
    void updateTitle();

    QMenu* m_menu;
    QList<pt::model::InternalPartition> m_items;
};

} // namespace orvanta::gui::cluster::topic
