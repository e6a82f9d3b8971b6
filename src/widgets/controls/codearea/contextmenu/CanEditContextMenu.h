/*
 * Declares the menu for editable text, which adds editing items to the copy and select-all items
 * of its base.
 */
#pragma once

#include "widgets/controls/codearea/contextmenu/ContextMenuBase.h"

namespace orvanta::widgets::controls::codearea::contextmenu {

// "Undo", "Redo", separator, "Cut", "Copy", "Paste", "Delete", separator, "Select All".
class CanEditContextMenu : public ContextMenuBase
{
    Q_OBJECT

public:
    explicit CanEditContextMenu(QWidget* parent = nullptr);

    QAction* cutItem() const { return m_cut; }
    QAction* deleteItem() const { return m_delete; }
    QAction* pasteItem() const { return m_paste; }
    QAction* redoItem() const { return m_redo; }
    QAction* undoItem() const { return m_undo; }

protected:
    // Runs on showing and on hiding; only showing updates the items.
    void checkMenuItems(bool showing) override;

private:
    // The actions are children of the menu and are destroyed with it.
    QAction* m_cut;
    QAction* m_delete;
    QAction* m_paste;
    QAction* m_redo;
    QAction* m_undo;
};

} // namespace orvanta::widgets::controls::codearea::contextmenu
