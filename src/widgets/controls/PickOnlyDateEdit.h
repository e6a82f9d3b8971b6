#pragma once

class QDateEdit;

namespace orvanta::widgets::controls {

// Makes a date field take its date from its calendar only: typing, the arrow
// keys and the wheel no longer change it; the keys that open the calendar
// (F4, Alt+Down) and move the focus still work.
class PickOnlyDateEdit
{
public:
    static void apply(QDateEdit* edit);
};

} // namespace orvanta::widgets::controls
