#pragma once

#include "common/task/BackgroundTask.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <exception>
#include <functional>
#include <memory>

class QWidget;

namespace orvanta::logic::injector {
class CoreServices;
}
namespace orvanta::logic::kafka {
class RegistryFacade;
}

namespace orvanta::gui::panels::registry {

// The registry panel's way of running its background calls: the work on a
// worker under the busy mask, counted among the running tasks (so quitting
// asks first), its outcome delivered on the GUI thread only while the
// context object lives, and a failure shown as an error dialog with a
// header and a text (none when the header is empty).
class RegistryTasks
{
public:
    struct Failure
    {
        QString header;
        QString text;
    };

    // The facade the panel calls: the stand-in when one is set, else the services'.
    static logic::kafka::RegistryFacade& facade(const logic::injector::CoreServices& core);
    static void setFacadeOverride(logic::kafka::RegistryFacade* facade);

    // The mask covers the main window's pane, or the node's window when the
    // node is given (a dialog's own) or there is no main pane.
    template <typename T>
    static void run(const logic::injector::CoreServices& core, QObject* context, QWidget* maskNode,
        const QString& busyText, std::function<T()> work, std::function<void(const T&)> onSuccess, Failure failure,
        std::function<void(std::exception_ptr)> onFailure = {})
    {
        auto task = common::task::BackgroundTask<T>::wrap(std::move(work));
        task->updateTitle(busyText);
        task->showToUser().set(true);
        QPointer<QObject> guard(context);
        task->onSuccess([guard, onSuccess](const T& value) {
            if (guard && onSuccess) {
                onSuccess(value);
            }
        });
        const logic::injector::CoreServices* services = &core;
        task->onFailure([guard, services, failure, onFailure](std::exception_ptr error) {
            if (!guard) {
                return;
            }
            reportFailure(*services, failure, error);
            if (guard && onFailure) {
                onFailure(error);
            }
        });
        start(core, maskNode, busyText, task);
    }

private:
    static void start(const logic::injector::CoreServices& core, QWidget* maskNode, const QString& busyText,
        std::shared_ptr<common::task::BackgroundTaskBase> task);
    static void reportFailure(const logic::injector::CoreServices& core, const Failure& failure,
        std::exception_ptr error);
};

} // namespace orvanta::gui::panels::registry
