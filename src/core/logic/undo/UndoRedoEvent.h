#pragma once

#include "logic/undo/UndoChangeEvent.h"

#include <QtCore/QString>

namespace orvanta::logic::undo {

// The names under which the next undo and redo steps are offered.
class UndoRedoEvent : public UndoChangeEvent
{
public:
    UndoRedoEvent(QString undoDescription, QString redoDescription)
        : m_undoDescription(std::move(undoDescription))
        , m_redoDescription(std::move(redoDescription))
    { }

    QString getUndoDescription() const { return m_undoDescription; }
    QString getRedoDescription() const { return m_redoDescription; }

private:
    QString m_undoDescription;
    QString m_redoDescription;
};

} // namespace orvanta::logic::undo
