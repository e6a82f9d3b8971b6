/*
 * Holds the edits in one vector split by m_index: those below it can be undone, the rest redone.
 * Adding, undoing and redoing post no event themselves, so listeners see the change only after
 * postUndoRedoEvent is called.
 */
#include "logic/undo/CountingUndoManager.h"

#include "common/localization/Localization.h"

namespace orvanta::logic::undo {

using common::localization::Localization;

CountingUndoManager::CountingUndoManager()
    : m_eventBus(QStringLiteral("default"))
{ }

void CountingUndoManager::registerListener(const void* subscriber, Listener listener)
{
    m_eventBus.subscribe<UndoRedoEvent>(subscriber, std::move(listener));
    postUndoRedoEvent();
}

void CountingUndoManager::postUndoRedoEvent()
{
    const bool redoPossible = canRedo();
    const bool undoPossible = canUndo();
    const QString undoText = undoPossible ? getUndoPresentationName() : Localization::lang("Undo");
    const QString redoText = redoPossible ? getRedoPresentationName() : Localization::lang("Redo");
    m_eventBus.post(UndoRedoEvent(undoText, redoText));
}

void CountingUndoManager::addEdit(std::unique_ptr<UndoableEdit> edit)
{
    if (!edit) {
        return;
    }
    // Destroys the undone edits. With three edits and m_index 1, two go, the new one lands at 1
    // and m_index becomes 2.
    m_edits.resize(m_index);
    m_edits.push_back(std::move(edit));
    m_index = m_edits.size();
}

void CountingUndoManager::undo()
{
    if (canUndo()) {
        // The last applied edit sits just below m_index, so undo steps back first, while redo
        // applies the edit and then steps forward.
        --m_index;
        m_edits.at(m_index)->undo();
    }
}

void CountingUndoManager::redo()
{
    if (canRedo()) {
        m_edits.at(m_index)->redo();
        ++m_index;
    }
}

QString CountingUndoManager::getUndoPresentationName() const
{
    return canUndo() ? m_edits.at(m_index - 1)->getUndoPresentationName() : QString();
}

QString CountingUndoManager::getRedoPresentationName() const
{
    return canRedo() ? m_edits.at(m_index)->getRedoPresentationName() : QString();
}

} // namespace orvanta::logic::undo
