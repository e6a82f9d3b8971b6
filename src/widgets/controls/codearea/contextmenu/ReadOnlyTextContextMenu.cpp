/*
 * Builds the menu for text that can only be read, from the two base actions; each showing captures
 * the selection anew and enables Copy only if it is not empty.
 */
#include "widgets/controls/codearea/contextmenu/ReadOnlyTextContextMenu.h"

namespace orvanta::widgets::controls::codearea::contextmenu {

ReadOnlyTextContextMenu::ReadOnlyTextContextMenu(QWidget* parent)
    : ContextMenuBase(parent)
{
    addAction(copyItem());
    addSeparator();
    addAction(selectAllItem());
}

void ReadOnlyTextContextMenu::checkMenuItems(bool showing)
{
    if (!showing || !captureSelection()) {
        return;
    }
    copyItem()->setEnabled(!selectionIsEmpty());
}

} // namespace orvanta::widgets::controls::codearea::contextmenu
