#include "gui/cluster/topic/InternalPartitionCheckComboBox.h"

#include "gui/util/CheckListPopup.h"

#include <QtWidgets/QMenu>

namespace orvanta::gui::cluster::topic {

InternalPartitionCheckComboBox::InternalPartitionCheckComboBox(QWidget* parent)
    : QToolButton(parent)
    , m_menu(new QMenu(this))
{
    setObjectName(QStringLiteral("partitionDropdown"));
    setPopupMode(QToolButton::InstantPopup);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setMenu(m_menu);
    util::CheckListPopup::install(this, m_menu);
    setMinimumWidth(120);
    updateTitle();
}

void InternalPartitionCheckComboBox::setItems(const QList<pt::model::InternalPartition>& items)
{
    m_items = items;
    m_menu->clear();
    for (const auto& item : items) {
        QAction* action = m_menu->addAction(QString::number(item.getPartition()));
        action->setCheckable(true);
        connect(action, &QAction::toggled, this, [this] {
            updateTitle();
            Q_EMIT checkedItemsChanged();
        });
    }
    updateTitle();
    Q_EMIT checkedItemsChanged();
}

QList<pt::model::InternalPartition> InternalPartitionCheckComboBox::checkedItems() const
{
    QList<pt::model::InternalPartition> checked;
    const QList<QAction*> actions = m_menu->actions();
    for (qsizetype i = 0; i < actions.size() && i < m_items.size(); ++i) {
        if (actions[i]->isChecked())
            checked << m_items[i];
    }
    return checked;
}

void InternalPartitionCheckComboBox::setChecked(int index, bool checked)
{
    const QList<QAction*> actions = m_menu->actions();
    if (index >= 0 && index < actions.size())
        actions[index]->setChecked(checked);
}

void InternalPartitionCheckComboBox::clearChecks()
{
    for (QAction* action : m_menu->actions())
        action->setChecked(false);
}

void InternalPartitionCheckComboBox::updateTitle()
{
    QStringList numbers;
    for (const auto& item : checkedItems())
        numbers << QString::number(item.getPartition());
    setText(numbers.isEmpty() ? QStringLiteral("ALL") : numbers.join(QStringLiteral(", ")));
}

} // namespace orvanta::gui::cluster::topic
