#pragma once

#include "model/dto/ConsumerGroupTopicPartitionDTO.h"
#include "widgets/controls/CheckListButton.h"

namespace orvanta::gui::panels::consumers {

// The partition chooser of the offsets dialog: a drop-down of a group's partition
// entries of one topic with a check box each. The button reads "ALL" while nothing
// is checked, else the checked partition numbers ("null" for an entry without
// one) joined with ", " in the order of the items.
class PartitionCheckComboBox : public widgets::controls::CheckListButton
{
    Q_OBJECT

public:
    using Entry = pt::model::ConsumerGroupTopicPartitionDTO;

    explicit PartitionCheckComboBox(QWidget* parent = nullptr);

    void setItems(const QList<Entry>& items);
    const QList<Entry>& items() const { return m_items; }
    QList<Entry> checkedItems() const;

    static QString entryText(const Entry& entry);

private:
    QList<Entry> m_items;
};

} // namespace orvanta::gui::panels::consumers
