/*
 * A tool button whose menu holds one checkable entry per partition and whose text names the
 * checked ones. The menu's actions and m_items run parallel: the same index means the same entry,
 * so both must be refilled together.
 */
#include "gui/cluster/consumer/PartitionCheckComboBox.h"

#include "gui/util/CheckListPopup.h"

#include <QtWidgets/QMenu>

namespace orvanta::gui::cluster::consumer {

PartitionCheckComboBox::PartitionCheckComboBox(QWidget* parent)
    : QToolButton(parent)
    , m_menu(new QMenu(this))
{
    setObjectName(QStringLiteral("partitionsCheckComboBox"));
    setPopupMode(QToolButton::InstantPopup);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setMenu(m_menu);
    util::CheckListPopup::install(this, m_menu);
    setMinimumWidth(120);
    updateTitle();
}

QString PartitionCheckComboBox::entryText(const Entry& entry)
{
    return entry.getPartition() ? QString::number(*entry.getPartition()) : QStringLiteral("null");
}

void PartitionCheckComboBox::setItems(const QList<Entry>& items)
{
    {
        // Silences this widget during the refill. The block ends with the inner scope, as the
        // signal emitted below would otherwise be swallowed too.
        const QSignalBlocker block(this);
        m_items = items;
        m_menu->clear();
        for (const auto& item : items) {
            QAction* action = m_menu->addAction(entryText(item));
            action->setCheckable(true);
            connect(action, &QAction::toggled, this, [this] {
                updateTitle();
                Q_EMIT checkedItemsChanged();
            });
        }
    }
    updateTitle();
    // New actions start unchecked, so a refill loses earlier checks, and listeners are told once.
    Q_EMIT checkedItemsChanged();
}

QList<PartitionCheckComboBox::Entry> PartitionCheckComboBox::checkedItems() const
{
    QList<Entry> checked;
    const QList<QAction*> actions = m_menu->actions();
    for (qsizetype i = 0; i < actions.size() && i < m_items.size(); ++i) {
        if (actions[i]->isChecked())
            checked << m_items[i];
    }
    return checked;
}

void PartitionCheckComboBox::setChecked(int index, bool checked)
{
    const QList<QAction*> actions = m_menu->actions();
    // A real change of state fires toggled, which updates the title and emits checkedItemsChanged;
    // setting the same state again does nothing.
    if (index >= 0 && index < actions.size())
        actions[index]->setChecked(checked);
}

void PartitionCheckComboBox::clearChecks()
{
    // Listeners hear one signal per entry that was checked, so three checked entries give three
    // signals.
    for (QAction* action : m_menu->actions())
        action->setChecked(false);
}

void PartitionCheckComboBox::updateTitle()
{
    QStringList numbers;
    for (const auto& item : checkedItems())
        numbers << entryText(item);
    // With 0 and 2 checked the text is "0, 2"; no check at all reads as ALL.
    setText(numbers.isEmpty() ? QStringLiteral("ALL") : numbers.join(QStringLiteral(", ")));
}

} // namespace orvanta::gui::cluster::consumer
