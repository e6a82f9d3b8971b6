#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>

namespace orvanta::widgets::controls::codearea::contextmenu {

// The right-click menu of a code editor. Each opening takes the editor it opens
// for and that editor's selection afresh and decides which items are enabled;
// the items then act on that editor. The item texts are fixed English texts.
class ContextMenuBase : public QMenu
{
    Q_OBJECT

public:
    QAction* copyItem() const { return m_copy; }
    QAction* selectAllItem() const { return m_selectAll; }
    QPlainTextEdit* codeArea() const { return m_codeArea; }
    int selectionStart() const { return m_selectionStart; }
    int selectionEnd() const { return m_selectionEnd; }

    // Opens the menu for the editor at the global position.
    void popupFor(QPlainTextEdit* owner, const QPoint& globalPosition);

protected:
    explicit ContextMenuBase(QWidget* parent);

    virtual void checkMenuItems(bool showing) = 0;
    // Takes the editor and its selection; false when there is no editor.
    bool captureSelection();
    bool selectionIsEmpty() const { return m_selectionStart == m_selectionEnd; }

private:
    QAction* m_copy;
    QAction* m_selectAll;
    QPointer<QPlainTextEdit> m_owner;
    QPointer<QPlainTextEdit> m_codeArea;
    int m_selectionStart = 0;
    int m_selectionEnd = 0;
};

} // namespace orvanta::widgets::controls::codearea::contextmenu
