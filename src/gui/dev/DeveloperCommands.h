#pragma once

#include "gui/action/SimpleCommand.h"

#include <QtCore/QString>

namespace orvanta::logic::injector {
class CoreServices;
}
namespace orvanta::logic::state {
class OrvantaStateManager;
}

namespace orvanta::gui::dev {

// Heap figures of the C allocator (glibc; zero elsewhere), in bytes: Total
// is what the allocator holds from the system, Free the unused part of it,
// Max the address-space limit (or the physical memory when there is none).
struct MemoryFigures
{
    quint64 total = 0;
    quint64 free = 0;
    quint64 max = 0;

    static MemoryFigures current();
};

// "Print Memory": the heap figures in an information dialog, then the log.
class PrintMemoryAction : public action::SimpleCommand
{
    Q_OBJECT

public:
    explicit PrintMemoryAction(const logic::injector::CoreServices& coreServices, QObject* parent = nullptr);
    void execute() override;
    // Each figure in whole MiB (truncated on its own); Used = Total - Free in bytes first.
    static QString report(const MemoryFigures& figures);

private:
    const logic::injector::CoreServices& m_coreServices;
};

// "Print State Manager": the clusters the state store knows, with secrets
// masked by their text forms, in a dialog titled "State Manager", then the log.
class PrintStateManagerAction : public action::SimpleCommand
{
    Q_OBJECT

public:
    explicit PrintStateManagerAction(const logic::injector::CoreServices& coreServices, QObject* parent = nullptr);
    void execute() override;
    static QString report(logic::state::OrvantaStateManager& store);

private:
    const logic::injector::CoreServices& m_coreServices;
};

// "Run GC": hands the allocator's free memory back to the system.
class DoGcAction : public action::SimpleCommand
{
    Q_OBJECT

public:
    explicit DoGcAction(QObject* parent = nullptr);
    void execute() override;
};

} // namespace orvanta::gui::dev
