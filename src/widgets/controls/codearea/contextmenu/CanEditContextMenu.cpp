/*
 * Builds the menu of an editable code area and connects its items to the editor captured at the
 * last opening. The base class supplies Copy, Select All and the captured selection;
 * checkMenuItems() refreshes that capture before it sets which items are enabled. The handlers
 * test codeArea() because it is null before the first capture and after the editor is destroyed.
 */
#include "widgets/controls/codearea/contextmenu/CanEditContextMenu.h"

namespace orvanta::widgets::controls::codearea::contextmenu {

CanEditContextMenu::CanEditContextMenu(QWidget* parent)
    : ContextMenuBase(parent)
    , m_cut(new QAction(QStringLiteral("Cut"), this))
    , m_delete(new QAction(QStringLiteral("Delete"), this))
    , m_paste(new QAction(QStringLiteral("Paste"), this))
    , m_redo(new QAction(QStringLiteral("Redo"), this))
    , m_undo(new QAction(QStringLiteral("Undo"), this))
{
    connect(m_cut, &QAction::triggered, this, [this] {
        if (codeArea()) {
            codeArea()->cut();
        }
    });
    connect(m_delete, &QAction::triggered, this, [this] {
        if (!codeArea()) {
            return;
        }
        // The selection captured when the menu opened.
        QTextCursor cursor(codeArea()->document());
        // characterCount() includes the final paragraph separator: "abc" counts 4, so 3 is the
        // last valid position. Clamping keeps the captured offsets valid if the text has become
        // shorter since.
        const int end = std::max(0, codeArea()->document()->characterCount() - 1);
        cursor.setPosition(std::clamp(selectionStart(), 0, end));
        cursor.setPosition(std::clamp(selectionEnd(), 0, end), QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    });
    connect(m_paste, &QAction::triggered, this, [this] {
        if (codeArea()) {
            codeArea()->paste();
        }
    });
    connect(m_redo, &QAction::triggered, this, [this] {
        if (codeArea()) {
            codeArea()->redo();
        }
    });
    connect(m_undo, &QAction::triggered, this, [this] {
        if (codeArea()) {
            codeArea()->undo();
        }
    });
    addAction(m_undo);
    addAction(m_redo);
    addSeparator();
    addAction(m_cut);
    addAction(copyItem());
    addAction(m_paste);
    addAction(m_delete);
    addSeparator();
    addAction(selectAllItem());
}

void CanEditContextMenu::checkMenuItems(bool showing)
{
    // Hiding leaves the captured editor and selection in place for the item handlers. Without an
    // editor the items keep their previous state.
    if (!showing || !captureSelection()) {
        return;
    }
    copyItem()->setEnabled(!selectionIsEmpty());
    m_cut->setEnabled(!selectionIsEmpty());
    m_redo->setEnabled(codeArea()->document()->isRedoAvailable());
    m_undo->setEnabled(codeArea()->document()->isUndoAvailable());
}

} // namespace orvanta::widgets::controls::codearea::contextmenu
