/*
 * Stores a shared binding repository on a widget and finds the one that holds for any widget below
 * it. The repository sits in a plain QObject child of the widget, so Qt deletes the holder with
 * its widget. Lookup climbs the parent chain and ends at one default repository.
 */
#include "gui/keyboard/WindowKeyBindings.h"

#include "gui/keyboard/KeyBindingRepository.h"

#include <QtWidgets/QWidget>

namespace orvanta::gui::keyboard {

namespace {

// A child of the widget that holds its repository.
class AttachedKeyBindings : public QObject
{
public:
    AttachedKeyBindings(QWidget* widget, WindowKeyBindings::Shared repository)
        : QObject(widget)
        , m_repository(std::move(repository))
    { }

    const WindowKeyBindings::Shared& repository() const { return m_repository; }
    void setRepository(WindowKeyBindings::Shared repository) { m_repository = std::move(repository); }

private:
    WindowKeyBindings::Shared m_repository;
};

// Looks at direct children only; the widget must not be null. The holder class has no Q_OBJECT,
// hence dynamic_cast and not qobject_cast.
AttachedKeyBindings* attachedHolderOf(const QWidget* widget)
{
    for (QObject* child : widget->children()) {
        if (auto* holder = dynamic_cast<AttachedKeyBindings*>(child)) {
            return holder;
        }
    }
    return nullptr;
}

} // namespace

void WindowKeyBindings::attach(QWidget* widget, Shared repository)
{
    if (widget == nullptr) {
        return;
    }
    // Reusing the holder keeps one per widget, so the first match found is the current one.
    if (AttachedKeyBindings* holder = attachedHolderOf(widget)) {
        holder->setRepository(std::move(repository));
    } else {
        new AttachedKeyBindings(widget, std::move(repository));
    }
}

WindowKeyBindings::Shared WindowKeyBindings::attachedTo(const QWidget* widget)
{
    const AttachedKeyBindings* holder = widget ? attachedHolderOf(widget) : nullptr;
    return holder ? holder->repository() : nullptr;
}

const KeyBindingRepository& WindowKeyBindings::of(const QWidget* widget)
{
    // A top-level widget's parent is the window that owns it.
    for (const QWidget* current = widget; current != nullptr; current = current->parentWidget()) {
        // A holder with a null repository is passed over and the search goes on upwards.
        if (const AttachedKeyBindings* holder = attachedHolderOf(current); holder && holder->repository()) {
            return *holder->repository();
        }
    }
    return defaults();
}

const KeyBindingRepository& WindowKeyBindings::defaults()
{
    static const KeyBindingRepository repository;
    return repository;
}

} // namespace orvanta::gui::keyboard
