/*
 * Lets key bindings edit the text input that has the focus in one window. An application-wide
 * event filter acts on two events: on ShortcutOverride it settles whether the input or the
 * application's shortcuts get the key, and on KeyPress it runs the operation. Both go through
 * boundOperation, so they agree on which keys are editing keys. Word, case, kill-line and clearing
 * operations are computed by lineOperation as a new text and caret, which the two apply functions
 * write back; deletion and caret moves use the widgets' own calls.
 */
#include "gui/keyboard/TextInputKeyBindings.h"

#include "gui/keyboard/KeyBindingRepository.h"
#include "gui/keyboard/WindowKeyBindings.h"
#include "logic/strings/StringManipulator.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTextEdit>

namespace orvanta::gui::keyboard {

using logic::strings::ResultingStringState;
using logic::strings::StringManipulator;

namespace {

// A read-only input counts as none, so its keys go on to normal handling. A null widget gives
// false as well, since qobject_cast passes null through.
bool isTextInput(QWidget* widget)
{
    if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        return !line->isReadOnly();
    }
    if (auto* text = qobject_cast<QTextEdit*>(widget)) {
        return !text->isReadOnly();
    }
    if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) {
        return !plain->isReadOnly();
    }
    return false;
}

// Gives the editing operation for this key, or nothing when the focus is not in a writable input
// or the key belongs to a binding that is not handled here, such as COPY or UNDO.
std::optional<KeyBinding> boundOperation(QWidget* focusOwner, const QKeyEvent& event)
{
    if (!isTextInput(focusOwner)) {
        return std::nullopt;
    }
    const std::optional<KeyBinding> binding = keyboard::WindowKeyBindings::of(focusOwner).mapToKeyBinding(event);
    if (!binding) {
        return std::nullopt;
    }
    // Relies on the editing operations standing together in the enumeration, from EDITOR_DELETE to
    // EDITOR_KILL_WORD_BACKWARD. A new one placed between them also needs a case in lineOperation
    // or in both apply functions; otherwise its key is consumed without effect.
    const bool handled = (*binding >= KeyBinding::EDITOR_DELETE && *binding <= KeyBinding::EDITOR_KILL_WORD_BACKWARD)
        || *binding == KeyBinding::CLOSE;
    return handled ? binding : std::nullopt;
}

// The bindings that menus and tool bars carry as accelerators: a text input
// must not claim their keys for itself.
bool isApplicationShortcut(KeyBinding binding)
{
    switch (binding) {
    case KeyBinding::OPEN_CONSOLE:
    case KeyBinding::CLOSE_CLUSTER_TAB:
    case KeyBinding::QUIT_ORVANTA:
    case KeyBinding::HELP:
    case KeyBinding::HEALTH:
    case KeyBinding::KAFKA_CLUSTERS:
        return true;
    default:
        return false;
    }
}

// A word operation, the kill-line or clearing over a line and its caret.
std::optional<ResultingStringState> lineOperation(KeyBinding binding, const QString& line, int caret)
{
    switch (binding) {
    case KeyBinding::EDITOR_CAPITALIZE:
        return StringManipulator::setWordCase(line, caret, StringManipulator::LetterCase::CAPITALIZED);
    case KeyBinding::EDITOR_LOWERCASE:
        return StringManipulator::setWordCase(line, caret, StringManipulator::LetterCase::LOWER);
    case KeyBinding::EDITOR_UPPERCASE:
        return StringManipulator::setWordCase(line, caret, StringManipulator::LetterCase::UPPER);
    case KeyBinding::EDITOR_KILL_LINE:
        // With "abcdef" and the caret at 2 this leaves "ab" and the caret at 2; at the end of the
        // line nothing changes.
        return ResultingStringState { caret, line.left(caret) };
    case KeyBinding::EDITOR_KILL_WORD:
        return StringManipulator::deleteUntilWordBoundary(caret, line, StringManipulator::Direction::NEXT);
    case KeyBinding::EDITOR_KILL_WORD_BACKWARD:
        return StringManipulator::deleteUntilWordBoundary(caret, line, StringManipulator::Direction::PREVIOUS);
    case KeyBinding::CLOSE:
        // In a text input, CLOSE empties the line, and call consumes the key.
        return ResultingStringState { 0, QString() };
    default:
        // Tells the apply functions that the binding is a deletion or a caret move, which their
        // own switch carries out.
        return std::nullopt;
    }
}

// Treats the whole content as the one line given to lineOperation.
void applyToLineEdit(QLineEdit& input, KeyBinding binding)
{
    const QString text = input.text();
    if (const auto result = lineOperation(binding, text, input.cursorPosition())) {
        // An unchanged text is not written back, so it adds no undo step; the caret is still
        // placed below.
        if (result->text != text) {
            // Replacing through the selection keeps the change undoable.
            input.setSelection(0, int(text.size()));
            input.insert(result->text);
        }
        input.setCursorPosition(result->caretPosition);
        return;
    }
    switch (binding) {
    case KeyBinding::EDITOR_DELETE:
        input.del();
        break;
    case KeyBinding::EDITOR_BACKWARD:
        // A selection collapses to its near end instead of moving the caret a character further:
        // with "bc" selected in "abcd", backward goes to 1 and forward to 3.
        if (input.hasSelectedText()) {
            input.setCursorPosition(input.selectionStart());
        } else {
            input.cursorBackward(false);
        }
        break;
    case KeyBinding::EDITOR_FORWARD:
        if (input.hasSelectedText()) {
            input.setCursorPosition(input.selectionEnd());
        } else {
            input.cursorForward(false);
        }
        break;
    case KeyBinding::EDITOR_WORD_BACKWARD:
        input.deselect();
        input.cursorWordBackward(false);
        break;
    case KeyBinding::EDITOR_WORD_FORWARD:
        input.deselect();
        input.cursorWordForward(false);
        break;
    case KeyBinding::EDITOR_BEGINNING:
    case KeyBinding::EDITOR_UP:
    case KeyBinding::EDITOR_BEGINNING_DOC:
        input.setCursorPosition(0);
        break;
    case KeyBinding::EDITOR_END:
    case KeyBinding::EDITOR_DOWN:
    case KeyBinding::EDITOR_END_DOC:
        input.setCursorPosition(int(input.text().size()));
        break;
    default:
        break;
    }
}

// A template because QTextEdit and QPlainTextEdit offer the same cursor calls without a common
// base class that declares them.
template <typename Edit> void applyToTextArea(Edit& input, KeyBinding binding)
{
    QTextCursor cursor = input.textCursor();
    const QTextBlock block = cursor.block();
    const QString line = block.text();
    // Positions in a QTextCursor count from the start of the document, while lineOperation counts
    // from the start of the line. With a block at 10 and the caret at 14 it gets 4.
    const int caretInLine = cursor.position() - block.position();
    if (const auto result = lineOperation(binding, line, caretInLine)) {
        if (result->text != line) {
            // One edit block over the caret's line: one undo step.
            cursor.beginEditBlock();
            cursor.setPosition(block.position());
            // KeepAnchor selects from the start of the line to its end, and insertText replaces
            // that selection. The block's text excludes the paragraph separator, so the following
            // line is not joined on.
            cursor.setPosition(block.position() + int(line.size()), QTextCursor::KeepAnchor);
            cursor.insertText(result->text);
            cursor.endEditBlock();
        }
        // Converts the caret back to a document position: a result of 4 in a block at 10 gives 14.
        cursor.setPosition(block.position() + result->caretPosition);
        input.setTextCursor(cursor);
        return;
    }
    switch (binding) {
    case KeyBinding::EDITOR_DELETE:
        if (cursor.hasSelection()) {
            cursor.removeSelectedText();
        } else {
            cursor.deleteChar();
        }
        break;
    case KeyBinding::EDITOR_BACKWARD:
        if (cursor.hasSelection()) {
            cursor.setPosition(cursor.selectionStart());
        } else {
            cursor.movePosition(QTextCursor::PreviousCharacter);
        }
        break;
    case KeyBinding::EDITOR_FORWARD:
        if (cursor.hasSelection()) {
            cursor.setPosition(cursor.selectionEnd());
        } else {
            cursor.movePosition(QTextCursor::NextCharacter);
        }
        break;
    case KeyBinding::EDITOR_WORD_BACKWARD:
        cursor.clearSelection();
        cursor.movePosition(QTextCursor::PreviousWord);
        break;
    case KeyBinding::EDITOR_WORD_FORWARD:
        cursor.clearSelection();
        cursor.movePosition(QTextCursor::NextWord);
        break;
    case KeyBinding::EDITOR_BEGINNING:
    case KeyBinding::EDITOR_UP:
    case KeyBinding::EDITOR_BEGINNING_DOC:
        cursor.movePosition(QTextCursor::Start);
        break;
    case KeyBinding::EDITOR_END:
    case KeyBinding::EDITOR_DOWN:
    case KeyBinding::EDITOR_END_DOC:
        cursor.movePosition(QTextCursor::End);
        break;
    default:
        break;
    }
    // textCursor() returned a copy, so the widget's caret moves only when the cursor is set back.
    input.setTextCursor(cursor);
}

} // namespace

// The window becomes the QObject parent and so deletes this filter along with itself.
TextInputKeyBindings::TextInputKeyBindings(QWidget* window)
    : QObject(window)
    , m_window(window)
{
    // Installed on the application rather than on each input, so inputs added to the window later
    // are covered too.
    qApp->installEventFilter(this);
}

TextInputKeyBindings::~TextInputKeyBindings()
{
    qApp->removeEventFilter(this);
}

bool TextInputKeyBindings::handles(QWidget* focusOwner, const QKeyEvent& event)
{
    return boundOperation(focusOwner, event).has_value();
}

// Runs the operation at once and reports whether the key was used; true means that the widget must
// not handle it again.
bool TextInputKeyBindings::call(QWidget* focusOwner, const QKeyEvent& event)
{
    const std::optional<KeyBinding> binding = boundOperation(focusOwner, event);
    if (!binding) {
        return false;
    }
    // boundOperation has already let through just these three writable kinds, so one of the
    // branches applies.
    if (auto* line = qobject_cast<QLineEdit*>(focusOwner)) {
        applyToLineEdit(*line, *binding);
    } else if (auto* text = qobject_cast<QTextEdit*>(focusOwner)) {
        applyToTextArea(*text, *binding);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(focusOwner)) {
        applyToTextArea(*plain, *binding);
    }
    return true;
}

bool TextInputKeyBindings::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride) {
        return false;
    }
    QWidget* focus = QApplication::focusWidget();
    // An application filter sees events for all objects, and one key press can pass through
    // several of them. Acting only on the focus widget keeps the operation from running twice, and
    // the window test leaves inputs in other windows, dialogs included, alone.
    if (focus == nullptr || watched != focus || !m_window || focus->window() != m_window) {
        return false;
    }
    // Both event types that get this far are delivered as QKeyEvent, which makes the static_cast
    // valid.
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    if (type == QEvent::ShortcutOverride) {
        // Claim the key for the input, so that it arrives as one key press.
        if (handles(focus, *keyEvent)) {
            // Accepting an override tells Qt not to try its shortcuts for this key and to deliver
            // a KeyPress instead, which reaches call below.
            keyEvent->accept();
            return true;
        }
        // Leave an application shortcut to the application, even where the
        // input would take the key (Home, ctrl+K ...).
        if (isTextInput(focus)) {
            const std::optional<KeyBinding> binding = keyboard::WindowKeyBindings::of(focus).mapToKeyBinding(*keyEvent);
            if (binding && isApplicationShortcut(*binding)) {
                // An ignored override lets Qt go on to its shortcuts, and returning true keeps the
                // input from seeing the event and accepting it after all.
                keyEvent->ignore();
                return true;
            }
        }
        // For other keys the input decides by itself, as it would without the filter.
        return false;
    }
    // True stops the key press here, so the input does not add its own reaction to the same key;
    // false leaves ordinary typing to it.
    return call(focus, *keyEvent);
}

} // namespace orvanta::gui::keyboard
