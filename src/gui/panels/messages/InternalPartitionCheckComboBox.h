#pragma once

#include "model/dto/InternalPartition.h"
#include "widgets/controls/CheckListButton.h"

namespace orvanta::gui::panels::messages {

// A drop-down of a topic's partitions with a check box each. The button reads
// "ALL" while nothing is checked, else the checked partition numbers joined
// with ", " in the order of the items.
class InternalPartitionCheckComboBox : public widgets::controls::CheckListButton
{
    Q_OBJECT

public:
    explicit InternalPartitionCheckComboBox(QWidget* parent = nullptr);

    void setItems(const QList<pt::model::InternalPartition>& items);
    const QList<pt::model::InternalPartition>& items() const { return m_items; }
    // In the order of the items.
    QList<pt::model::InternalPartition> checkedItems() const;

private:
    QList<pt::model::InternalPartition> m_items;
};

} // namespace orvanta::gui::panels::messages
