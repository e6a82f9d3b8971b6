#pragma once

#include "common/event/EventBus.h"
#include "logic/undo/UndoRedoEvent.h"
#include "logic/undo/UndoableEdit.h"

#include <QtCore/QString>
#include <functional>
#include <memory>
#include <vector>

namespace orvanta::logic::undo {

// The application's undo history. It announces its state (the names of the
// next undo and redo steps) as an UndoRedoEvent on an event bus of its own,
// delivered synchronously on the posting thread. Used on the GUI thread.
class CountingUndoManager
{
public:
    using Listener = std::function<void(const UndoRedoEvent&)>;

    CountingUndoManager();

    // Registers the listener, then announces the current state at once.
    void registerListener(const void* subscriber, Listener listener);
    void postUndoRedoEvent();

    // The history: an added edit drops every undone one after it.
    void addEdit(std::unique_ptr<UndoableEdit> edit);
    bool canUndo() const { return m_index > 0; }
    bool canRedo() const { return m_index < m_edits.size(); }
    void undo();
    void redo();
    // The names of the next steps; empty when there is none.
    QString getUndoPresentationName() const;
    QString getRedoPresentationName() const;

    common::event::EventBus& eventBus() { return m_eventBus; }

private:
    common::event::EventBus m_eventBus;
    std::vector<std::unique_ptr<UndoableEdit>> m_edits;
    size_t m_index = 0;
};

} // namespace orvanta::logic::undo
