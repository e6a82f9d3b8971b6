/*
 * Drives a line edit, a multi-line edit and a button in a shown window with synthetic key presses,
 * and checks what the editing key bindings do to text, caret and undo history. Each test starts
 * from the window and binding repository built in init; some tests put further bindings into that
 * repository while the window is open. Focus and shortcuts depend on the active window, so a test
 * activates its window, focuses its target and then sends keys.
 */
#include "gui/keyboard/KeyBindingRepository.h"
#include "gui/keyboard/TextInputKeyBindings.h"
#include "gui/keyboard/WindowKeyBindings.h"

#include <QtGui/QAction>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using namespace orvanta::gui;
using keyboard::KeyBinding;

class tst_TextInputKeyBindings : public QObject
{
    Q_OBJECT

private:
    // Shared with the window through attach. The tests keep it so that they can rebind keys after
    // the window is up.
    std::shared_ptr<keyboard::KeyBindingRepository> m_keys;
    // Parent of the widgets and the action below, which makes the raw pointers valid only from
    // init to cleanup.
    std::unique_ptr<QWidget> m_window;
    QLineEdit* m_line = nullptr;
    QPlainTextEdit* m_area = nullptr;
    QPushButton* m_button = nullptr;
    QAction* m_escapeShortcut = nullptr;

    void focus(QWidget* widget)
    {
        widget->setFocus();
        // Focus can arrive late, after the window system has answered, so the check is retried
        // while events are handled.
        QTRY_COMPARE(QApplication::focusWidget(), widget);
    }

private Q_SLOTS:
    void init()
    {
        m_keys = std::make_shared<keyboard::KeyBindingRepository>(false);
        m_keys->put(KeyBinding::EDITOR_KILL_LINE, QStringLiteral("ctrl+K"));
        m_keys->put(KeyBinding::EDITOR_KILL_WORD, QStringLiteral("alt+D"));
        m_keys->put(KeyBinding::EDITOR_KILL_WORD_BACKWARD, QStringLiteral("alt+Backspace"));
        m_keys->put(KeyBinding::EDITOR_UPPERCASE, QStringLiteral("alt+U"));
        m_keys->put(KeyBinding::EDITOR_DOWN, QStringLiteral("alt+N"));

        m_window = std::make_unique<QWidget>();
        // Attached to this one window and not to the application; another window must not see
        // these bindings, which a test below relies on.
        keyboard::WindowKeyBindings::attach(m_window.get(), m_keys);
        auto* layout = new QVBoxLayout(m_window.get());
        m_line = new QLineEdit(m_window.get());
        m_area = new QPlainTextEdit(m_window.get());
        m_button = new QPushButton(QStringLiteral("Button"), m_window.get());
        layout->addWidget(m_line);
        layout->addWidget(m_area);
        layout->addWidget(m_button);
        // An application shortcut on the same key as the close binding.
        m_escapeShortcut = new QAction(m_window.get());
        m_escapeShortcut->setShortcut(QKeySequence(Qt::Key_Escape));
        m_window->addAction(m_escapeShortcut);
        new keyboard::TextInputKeyBindings(m_window.get());
        m_window->show();
        QApplication::setActiveWindow(m_window.get());
        // Qt hands focus and window shortcuts to the active window only, so without this wait the
        // first key press could be lost.
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }

    // Deleting the window takes the widgets and the Escape action with it. The repository stays
    // until the next init replaces it.
    void cleanup() { m_window.reset(); }

    void closeClearsAndCanBeUndone()
    {
        QSignalSpy shortcut(m_escapeShortcut, &QAction::triggered);
        focus(m_line);
        m_line->setText(QStringLiteral("hello world"));
        QTest::keyClick(m_line, Qt::Key_Escape);
        // A null QString compares equal to an empty one, so this asks for an empty text.
        QCOMPARE(m_line->text(), QString());
        // The input claimed the key: the shortcut did not fire as well.
        QCOMPARE(shortcut.size(), 0);
        // QLineEdit::setText drops the undo history, so the clearing has to go through an undoable
        // edit for this step to bring the text back.
        m_line->undo();
        QCOMPARE(m_line->text(), QStringLiteral("hello world"));

        // Elsewhere the shortcut has the key.
        focus(m_button);
        // The count goes from 0 to 1 on the same spy, which also proves that the shortcut was
        // working while the input held it back.
        QTest::keyClick(m_button, Qt::Key_Escape);
        QCOMPARE(shortcut.size(), 1);
    }

    void applicationShortcutsKeepTheirKeys()
    {
        // Home is a key the input would take for itself.
        m_keys->put(KeyBinding::HELP, QStringLiteral("Home"));
        auto* help = new QAction(m_window.get());
        help->setShortcut(QKeySequence(Qt::Key_Home));
        m_window->addAction(help);
        QSignalSpy triggered(help, &QAction::triggered);
        focus(m_line);
        m_line->setText(QStringLiteral("abc"));
        m_line->setCursorPosition(3);
        QTest::keyClick(m_line, Qt::Key_Home);
        // The action gets the key although the line edit has focus. Had the input taken Home, the
        // caret would have moved from 3 to 0.
        QCOMPARE(triggered.size(), 1);
        QCOMPARE(m_line->cursorPosition(), 3);
    }

    void theBindingsAreTheWindowsOwnAndChangeWhileOpen()
    {
        // Another window without bindings of its own: uppercase is unbound there.
        QWidget other;
        auto* otherLine = new QLineEdit(&other);
        new keyboard::TextInputKeyBindings(&other);
        other.show();
        QApplication::setActiveWindow(&other);
        QVERIFY(QTest::qWaitForWindowActive(&other));
        focus(otherLine);
        otherLine->setText(QStringLiteral("hello world"));
        otherLine->setCursorPosition(5);
        QTest::keyClick(otherLine, Qt::Key_U, Qt::AltModifier);
        // With the binding of the main window this would read "hello WORLD". Only that result is
        // ruled out, whatever else the platform makes of alt+U.
        QVERIFY2(!otherLine->text().contains(QStringLiteral("WORLD")), qPrintable(otherLine->text()));
        other.hide();

        QApplication::setActiveWindow(m_window.get());
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        focus(m_line);
        // Rebinding replaces the old key: alt+U must stop working and alt+Y must start, with no
        // new window or new TextInputKeyBindings.
        m_keys->put(KeyBinding::EDITOR_UPPERCASE, QStringLiteral("alt+Y"));
        m_line->setText(QStringLiteral("hello world"));
        m_line->setCursorPosition(5);
        QTest::keyClick(m_line, Qt::Key_U, Qt::AltModifier);
        QVERIFY2(!m_line->text().contains(QStringLiteral("WORLD")), qPrintable(m_line->text()));
        m_line->setText(QStringLiteral("hello world"));
        m_line->setCursorPosition(5);
        QTest::keyClick(m_line, Qt::Key_Y, Qt::AltModifier);
        QCOMPARE(m_line->text(), QStringLiteral("hello WORLD"));
    }

    void wordEditingInALine()
    {
        focus(m_line);
        m_line->setText(QStringLiteral("hello world"));
        m_line->setCursorPosition(5);
        QTest::keyClick(m_line, Qt::Key_D, Qt::AltModifier);
        // A forward kill from 5 takes the space as well as the word after it, and the caret stays
        // put.
        QCOMPARE(m_line->text(), QStringLiteral("hello"));
        QCOMPARE(m_line->cursorPosition(), 5);

        m_line->setText(QStringLiteral("hello world"));
        m_line->setCursorPosition(5);
        QTest::keyClick(m_line, Qt::Key_U, Qt::AltModifier);
        QCOMPARE(m_line->text(), QStringLiteral("hello WORLD"));
        // Uppercase skips the space, changes the next word and leaves the caret behind it, at 11.
        // The single undo that follows must restore the whole word.
        QCOMPARE(m_line->cursorPosition(), 11);
        m_line->undo();
        QCOMPARE(m_line->text(), QStringLiteral("hello world"));

        m_line->setCursorPosition(11);
        QTest::keyClick(m_line, Qt::Key_Backspace, Qt::AltModifier);
        QCOMPARE(m_line->text(), QStringLiteral("hello "));
        // A backward kill from 11 removes "world" but keeps the space before it, so the caret
        // lands at 6.
        QCOMPARE(m_line->cursorPosition(), 6);

        m_line->setCursorPosition(2);
        QTest::keyClick(m_line, Qt::Key_K, Qt::ControlModifier);
        QCOMPARE(m_line->text(), QStringLiteral("he"));
    }

    void lineOperationsStayOnTheCaretsLine()
    {
        focus(m_area);
        m_area->setPlainText(QStringLiteral("first line\nsecond line\nthird"));
        // textCursor returns a copy; moving it has no effect on the editor until setTextCursor
        // hands it back.
        QTextCursor cursor = m_area->textCursor();
        cursor.setPosition(5);
        m_area->setTextCursor(cursor);

        QTest::keyClick(m_area, Qt::Key_K, Qt::ControlModifier);
        // The kill runs from position 5 to the end of the line and keeps the line break, so the
        // lines do not join.
        QCOMPARE(m_area->toPlainText(), QStringLiteral("first\nsecond line\nthird"));
        QCOMPARE(m_area->textCursor().position(), 5);

        // The next word of the second line, not across the line break.
        cursor.setPosition(12);
        // "first" and its break take 6 positions and "second" 6 more, so 12 is just behind
        // "second".
        m_area->setTextCursor(cursor);
        QTest::keyClick(m_area, Qt::Key_D, Qt::AltModifier);
        QCOMPARE(m_area->toPlainText(), QStringLiteral("first\nsecond\nthird"));

        // Escape clears the caret's line only, and one undo brings it back.
        QTest::keyClick(m_area, Qt::Key_Escape);
        QCOMPARE(m_area->toPlainText(), QStringLiteral("first\n\nthird"));
        m_area->undo();
        QCOMPARE(m_area->toPlainText(), QStringLiteral("first\nsecond\nthird"));

        QTest::keyClick(m_area, Qt::Key_N, Qt::AltModifier);
        // The third line is the last, and the caret ends at its end: 6 + 7 + 5 = 18.
        QCOMPARE(m_area->textCursor().position(), int(m_area->toPlainText().size()));
    }

    void unboundKeysPassThrough()
    {
        focus(m_line);
        m_line->setText(QStringLiteral("abc"));
        m_line->selectAll();
        // ctrl+C is the COPY binding, which has no operation here: the input copies.
        QTest::keyClick(m_line, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(m_line->text(), QStringLiteral("abc"));
        QTest::keyClick(m_line, Qt::Key_X);
        // The copy kept the text selected, so the typed letter replaces "abc" instead of being
        // added to it.
        QCOMPARE(m_line->text(), QStringLiteral("x"));

        // A read-only input and other controls are left alone.
        m_line->setReadOnly(true);
        QTest::keyClick(m_line, Qt::Key_Escape);
        QCOMPARE(m_line->text(), QStringLiteral("x"));
    }
};

QTEST_MAIN(tst_TextInputKeyBindings)
#include "tst_TextInputKeyBindings.moc"
