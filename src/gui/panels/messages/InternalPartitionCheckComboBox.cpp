/*
 * Turns a list of partitions into check list entries and maps the checked entry indexes back to
 * partitions by position.
 */
#include "gui/panels/messages/InternalPartitionCheckComboBox.h"

namespace orvanta::gui::panels::messages {

InternalPartitionCheckComboBox::InternalPartitionCheckComboBox(QWidget* parent)
    : widgets::controls::CheckListButton(parent)
{
    setObjectName(QStringLiteral("partitionDropdown"));
}

void InternalPartitionCheckComboBox::setItems(const QList<pt::model::InternalPartition>& items)
{
    // Must keep the order of the entry texts built below, since checkedItems() uses each checked
    // index to look up its partition here.
    m_items = items;
    QStringList texts;
    for (const auto& item : items)
        texts << QString::number(item.getPartition());
    setEntries(texts);
}

QList<pt::model::InternalPartition> InternalPartitionCheckComboBox::checkedItems() const
{
    QList<pt::model::InternalPartition> checked;
    for (qsizetype i : checkedIndexes())
        checked << m_items.value(i);
    return checked;
}

} // namespace orvanta::gui::panels::messages
