/*
 * Adapts the generic check list button to partition entries. The button knows just texts and
 * indexes; m_items keeps the entries in the same order, so a checked index leads back to its
 * entry.
 */
#include "gui/panels/consumers/PartitionCheckComboBox.h"

namespace orvanta::gui::panels::consumers {

PartitionCheckComboBox::PartitionCheckComboBox(QWidget* parent)
    : widgets::controls::CheckListButton(parent)
{
    setObjectName(QStringLiteral("partitionsCheckComboBox"));
}

QString PartitionCheckComboBox::entryText(const Entry& entry)
{
    return entry.getPartition() ? QString::number(*entry.getPartition()) : QStringLiteral("null");
}

void PartitionCheckComboBox::setItems(const QList<Entry>& items)
{
    // Stored before setEntries, so code reacting to the new texts already finds the matching
    // entries.
    m_items = items;
    QStringList texts;
    for (const auto& item : items)
        texts << entryText(item);
    setEntries(texts);
}

QList<PartitionCheckComboBox::Entry> PartitionCheckComboBox::checkedItems() const
{
    QList<Entry> checked;
    // value returns a default entry for an index out of range, where operator[] would assert or
    // read past the end.
    for (qsizetype i : checkedIndexes())
        checked << m_items.value(i);
    return checked;
}

} // namespace orvanta::gui::panels::consumers
