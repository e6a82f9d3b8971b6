/*
 * Carries a result or an exception from a pool thread to the GUI thread through a queued call, so
 * that exactly one outcome is considered.
 */
#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtCore/QThreadPool>

#include <exception>
#include <functional>
#include <memory>

namespace orvanta::gui::preferencesdialog {

// Runs work on a pool thread and hands its outcome to the GUI thread, only
// while the context object still lives.
template <typename R>
void runInBackground(QObject* context, std::function<R()> work, std::function<void(const R&)> onSuccess,
    std::function<void(std::exception_ptr)> onFailure)
{
    // Checked only on the GUI thread, in the queued call, where the context is expected to be
    // destroyed as well.
    QPointer<QObject> guard(context);
    QThreadPool::globalInstance()->start([guard, work = std::move(work), onSuccess = std::move(onSuccess),
                                             onFailure = std::move(onFailure)] {
        // R must be default constructible and assignable. Sharing the result avoids copying it
        // along with the closure.
        auto result = std::make_shared<R>();
        std::exception_ptr error;
        try {
            *result = work();
        } catch (...) {
            // An exception must not leave the pool's thread, so it is kept and passed on.
            error = std::current_exception();
        }
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [guard, result, error, onSuccess, onFailure] {
                if (!guard)
                    return;
                if (error) {
                    // Either handler may be empty; its outcome is then dropped silently.
                    if (onFailure)
                        onFailure(error);
                } else if (onSuccess) {
                    onSuccess(*result);
                }
            },
            Qt::QueuedConnection);
    });
}

} // namespace orvanta::gui::preferencesdialog
