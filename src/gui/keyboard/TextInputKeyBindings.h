#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

class QKeyEvent;
class QWidget;

namespace orvanta::gui::keyboard {

// Applies the editing key bindings (the EDITOR_ ones and CLOSE) to the text
// input that has the focus in one window: a filter that sees each key press
// before the input does. A bound key is also claimed in the shortcut
// override, so no application shortcut takes it from the input. Word
// operations, the kill-line and clearing act on the caret's line of a
// multi-line input, and each can be undone in the input.
class TextInputKeyBindings : public QObject
{
    Q_OBJECT

public:
    // Filters the key presses of the window's text inputs (application-wide
    // filter, limited to that window).
    explicit TextInputKeyBindings(QWidget* window);
    ~TextInputKeyBindings() override;

    // Performs the binding of the key press on the focus owner; true when
    // it was handled (the caller consumes the event).
    static bool call(QWidget* focusOwner, const QKeyEvent& event);
    // Whether the key press is bound to an operation on this focus owner.
    static bool handles(QWidget* focusOwner, const QKeyEvent& event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_window;
};

} // namespace orvanta::gui::keyboard
