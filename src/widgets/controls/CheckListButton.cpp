#include "widgets/controls/CheckListButton.h"

#include "widgets/controls/CheckListPopup.h"

#include <QtWidgets/QMenu>

namespace orvanta::widgets::controls {

CheckListButton::CheckListButton(QWidget* parent)
    : QToolButton(parent)
    , m_menu(new QMenu(this))
{
    setPopupMode(QToolButton::InstantPopup);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setMenu(m_menu);
    CheckListPopup::install(this, m_menu);
    setMinimumWidth(120);
    updateTitle();
}

void CheckListButton::setEntries(const QStringList& texts)
{
    m_menu->clear();
    for (const QString& text : texts) {
        QAction* action = m_menu->addAction(text);
        action->setCheckable(true);
        connect(action, &QAction::toggled, this, [this] {
            updateTitle();
            Q_EMIT checkedItemsChanged();
        });
    }
    updateTitle();
    Q_EMIT checkedItemsChanged();
}

QList<qsizetype> CheckListButton::checkedIndexes() const
{
    QList<qsizetype> checked;
    const QList<QAction*> actions = m_menu->actions();
    for (qsizetype i = 0; i < actions.size(); ++i) {
        if (actions[i]->isChecked())
            checked << i;
    }
    return checked;
}

void CheckListButton::setChecked(int index, bool checked)
{
    const QList<QAction*> actions = m_menu->actions();
    if (index >= 0 && index < actions.size())
        actions[index]->setChecked(checked);
}

void CheckListButton::clearChecks()
{
    for (QAction* action : m_menu->actions())
        action->setChecked(false);
}

void CheckListButton::updateTitle()
{
    QStringList texts;
    const QList<QAction*> actions = m_menu->actions();
    for (qsizetype i : checkedIndexes())
        texts << actions[i]->text();
    setText(texts.isEmpty() ? QStringLiteral("ALL") : texts.join(QStringLiteral(", ")));
}

} // namespace orvanta::widgets::controls
