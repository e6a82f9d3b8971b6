#pragma once

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtWidgets/QToolButton>

class QMenu;

namespace orvanta::widgets::controls {

// A drop-down of entries with a check box each. The button reads "ALL" while
// nothing is checked, else the texts of the checked entries joined with ", "
// in the order of the entries. Subclasses keep the values behind the entries.
class CheckListButton : public QToolButton
{
    Q_OBJECT

public:
    explicit CheckListButton(QWidget* parent = nullptr);

    void setChecked(int index, bool checked);
    void clearChecks();

Q_SIGNALS:
    void checkedItemsChanged();

protected:
    // Replaces the entries, none checked.
    void setEntries(const QStringList& texts);
    // Positions of the checked entries, ascending.
    QList<qsizetype> checkedIndexes() const;

private:
    void updateTitle();

    QMenu* m_menu;
};

} // namespace orvanta::widgets::controls
