/*
 * Turns the statistics events of the bus into blocks of log lines in one process-wide list. The
 * first call to ensureInitialised, made by each constructor, creates that list and subscribes the
 * listener. From then on the listener copies the snapshot out of each event and posts appendBlock
 * through UiThread, which drops the oldest lines when needed and adds the new ones.
 */
#include "gui/health/HealthViewModel.h"

#include "common/concurrent/UiThread.h"
#include "common/event/VeEventBus.h"
#include "common/exception/CausedException.h"
#include "model/dto/Statistics.h"
#include "pt/service/ClustersStatisticsScheduler.h"

#include <mutex>

namespace orvanta::gui::health {
namespace {

using StatsUpdatedEvent = pt::service::ClustersStatisticsScheduler::StatsUpdatedEvent;

// The one listener; stays registered for the process.
struct StatsListener
{
    void handleStatsUpdatedEvent(const StatsUpdatedEvent& event)
    {
        // The copy is needed because the posted lambda can run after this handler has returned,
        // when the event reference may no longer be valid.
        pt::model::Statistics statistics = event.statistics;
        common::concurrent::UiThread::post([statistics] { HealthViewModel::appendBlock(statistics); });
    }
};

} // namespace

HealthViewModel::HealthViewModel()
{
    ensureInitialised();
}

common::binding::ObservableList<StatEntry>& HealthViewModel::statEntries()
{
    // Never destroyed: events may arrive until the process ends.
    static auto* entries = new common::binding::ObservableList<StatEntry>();
    return *entries;
}

void HealthViewModel::ensureInitialised()
{
    static std::once_flag once;
    // A second subscription would append every block twice, so repeated and concurrent calls must
    // pass through the same flag.
    std::call_once(once, [] {
        statEntries();
        static StatsListener listener;
        common::event::VeEventBus::subscribe<StatsUpdatedEvent>(
            &listener, [](const StatsUpdatedEvent& event) { listener.handleStatsUpdatedEvent(event); });
    });
}

QString HealthViewModel::getControllerId(const pt::model::Statistics& statistics)
{
    const auto& controller = statistics.getClusterDescription().controller;
    return controller ? QString::number(controller->id) : QStringLiteral("unknown");
}

void HealthViewModel::appendBlock(const pt::model::Statistics& statistics)
{
    const std::exception_ptr& error = statistics.getLastKafkaException();
    // Both conditions must hold: a snapshot that is ONLINE but carries an exception still gets the
    // error style on its status and last error lines.
    const bool healthy = !error && statistics.getStatus() == pt::model::ServerStatusDTO::ONLINE;
    const auto& context = statistics.getClusterContext();
    QString lastError = QStringLiteral("none");
    if (error) {
        lastError = common::exception::ExceptionText::message(error);
        // An exception without text shows as "null", which keeps it apart from "none", the word
        // for no exception.
        if (lastError.isEmpty()) {
            lastError = QStringLiteral("null");
        }
    }
    const std::optional<QString> errorClass = QStringLiteral("error");
    // The empty first line separates this block from the one before.
    const QList<StatEntry> block {
        StatEntry(QString()),
        StatEntry(context ? context->getClusterProperties().getName() : QString()),
        StatEntry(QStringLiteral("Status: ") + pt::model::enumText(statistics.getStatus()),
            healthy ? std::optional<QString>(QStringLiteral("success")) : errorClass),
        StatEntry(QStringLiteral("Last error: ") + lastError, healthy ? std::nullopt : errorClass),
        StatEntry(QStringLiteral("Controller ID: ") + getControllerId(statistics)),
        StatEntry(QStringLiteral("Topics (visible): ") + QString::number(statistics.getTopicDescriptions().size())),
    };
    auto& entries = statEntries();
    // With 498 lines and a block of 6, the overflow is 498 + 6 - 500 = 4, so the 4 oldest lines go
    // and the list ends at exactly 500. The oldest block can therefore be cut in the middle.
    const qsizetype overflow = entries.size() + block.size() - kMaxEntries;
    if (overflow > 0) {
        entries.removeAt(0, std::min(overflow, entries.size()));
    }
    entries.append(block);
}

} // namespace orvanta::gui::health
