/*
 * Holds what the editor menus share: the Copy and Select All actions, and the capture of an editor
 * and its selection. Opening emits aboutToShow, which leads to the subclass's checkMenuItems() and
 * from there to captureSelection().
 */
#include "widgets/controls/codearea/contextmenu/ContextMenuBase.h"

namespace orvanta::widgets::controls::codearea::contextmenu {

ContextMenuBase::ContextMenuBase(QWidget* parent)
    : QMenu(parent)
    , m_copy(new QAction(QStringLiteral("Copy"), this))
    , m_selectAll(new QAction(QStringLiteral("Select All"), this))
{
    connect(m_copy, &QAction::triggered, this, [this] {
        if (m_codeArea) {
            m_codeArea->copy();
        }
    });
    connect(m_selectAll, &QAction::triggered, this, [this] {
        if (m_codeArea) {
            m_codeArea->selectAll();
        }
    });
    // The virtual call happens on showing, when the subclass is fully constructed.
    connect(this, &QMenu::aboutToShow, this, [this] { checkMenuItems(true); });
    connect(this, &QMenu::aboutToHide, this, [this] { checkMenuItems(false); });
}

void ContextMenuBase::popupFor(QPlainTextEdit* owner, const QPoint& globalPosition)
{
    // Must be set before popup(), whose aboutToShow already reads it.
    m_owner = owner;
    popup(globalPosition);
}

bool ContextMenuBase::captureSelection()
{
    // Without a living owner, the parent widget serves if it is a text editor.
    m_codeArea = m_owner ? m_owner.data() : qobject_cast<QPlainTextEdit*>(parentWidget());
    if (!m_codeArea) {
        return false;
    }
    const QTextCursor cursor = m_codeArea->textCursor();
    m_selectionStart = cursor.selectionStart();
    m_selectionEnd = cursor.selectionEnd();
    return true;
}

} // namespace orvanta::widgets::controls::codearea::contextmenu
