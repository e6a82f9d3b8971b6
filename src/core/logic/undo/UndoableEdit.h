#pragma once

#include <QtCore/QString>

namespace orvanta::logic::undo {

// One step of the undo history.
class UndoableEdit
{
public:
    virtual ~UndoableEdit() = default;
    virtual void undo() = 0;
    virtual void redo() = 0;
    virtual QString getUndoPresentationName() const = 0;
    virtual QString getRedoPresentationName() const = 0;
};

} // namespace orvanta::logic::undo
