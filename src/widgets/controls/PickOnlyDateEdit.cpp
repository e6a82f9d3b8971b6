/*
 * Puts an event filter on a date field that swallows the wheel, input methods and all keys but a
 * short list, so the calendar is left to set the date.
 */
#include "widgets/controls/PickOnlyDateEdit.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QDateEdit>

namespace orvanta::widgets::controls {
namespace {

class PickOnlyFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Wheel:
        case QEvent::InputMethod:
            return true;
        case QEvent::KeyPress:
            // Returning true stops an event, hence the negation: a key that passes yields false
            // and goes on to the field.
            return !passes(*static_cast<QKeyEvent*>(event));
        default:
            return false;
        }
    }

private:
    static bool passes(const QKeyEvent& key)
    {
        switch (key.key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Escape:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_F4:
            return true;
        case Qt::Key_Down:
        case Qt::Key_Up:
            // Alt with an arrow opens the calendar; a plain arrow would step the date.
            return key.modifiers().testFlag(Qt::AltModifier);
        default:
            // The window's shortcuts are dispatched before the key reaches the field.
            return false;
        }
    }
};

} // namespace

void PickOnlyDateEdit::apply(QDateEdit* edit)
{
    edit->setCalendarPopup(true);
    // As a child of the field, the filter is deleted with it.
    edit->installEventFilter(new PickOnlyFilter(edit));
}

} // namespace orvanta::widgets::controls
