/*
 * Declares the menu for read-only text, which adds no actions of its own and only decides when
 * Copy is enabled.
 */
#pragma once

#include "widgets/controls/codearea/contextmenu/ContextMenuBase.h"

namespace orvanta::widgets::controls::codearea::contextmenu {

// "Copy", separator, "Select All".
class ReadOnlyTextContextMenu : public ContextMenuBase
{
    Q_OBJECT

public:
    explicit ReadOnlyTextContextMenu(QWidget* parent = nullptr);

protected:
    void checkMenuItems(bool showing) override;
};

} // namespace orvanta::widgets::controls::codearea::contextmenu
