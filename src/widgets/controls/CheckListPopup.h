#pragma once

class QMenu;
class QToolButton;

namespace orvanta::widgets::controls {

// The drop-down behaviour of a button whose menu is a list of check boxes:
// the list opens when the button gains the keyboard focus and closes when the
// focus moves elsewhere, and clicking an entry toggles it without closing the
// list, so that several entries can be checked in one go.
class CheckListPopup
{
public:
    static void install(QToolButton* button, QMenu* menu);
};

} // namespace orvanta::widgets::controls
