/*
 * Developer commands that report memory use and the state store's clusters, and that trim the
 * heap. The two printing commands work alike: a static report() builds the text from the data it
 * is given, and execute() fetches that data, shows the text in a dialog and then logs the same
 * text. Both keep a reference to the core services, which must outlive them. Platform checks leave
 * figures at zero, or the trim without effect, where the system calls do not exist.
 */
#include "gui/dev/DeveloperCommands.h"

#include "common/localization/Localization.h"
#include "common/logging/Logger.h"
#include "common/service/VeDialogService.h"
#include "logic/injector/CoreServices.h"
#include "logic/state/OrvantaStateManager.h"
#include "model/cluster/ClusterContext.h"
#include "model/cluster/ClusterGroupTreeNode.h"
#include "model/support/ObservableBool.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(Q_OS_UNIX)
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <memory>

namespace orvanta::gui::dev {

using model::cluster::ClusterContext;

namespace {

constexpr quint64 kMebibyte = 1048576;

// Each entry starts with its own line break, so the result goes straight behind a heading, and an
// empty list leaves the heading alone. A cluster without a connect property counts as not
// connected.
QString clusterLines(const QList<ClusterContext>& clusters)
{
    QString text;
    for (const ClusterContext& cluster : clusters) {
        const bool connected = cluster.successfulConnectProperty() && cluster.successfulConnectProperty()->get();
        text += QStringLiteral("\n\t\t") + cluster.getIdName() + QStringLiteral("\n\t\t\tsuccessfulConnectProperty: ")
            + (connected ? QStringLiteral("true") : QStringLiteral("false"));
    }
    return text;
}

QString treeNodeText(const QVariant& node)
{
    if (!node.isValid())
        return QStringLiteral("null");
    // The variant may be valid and still hold a null pointer, so "null" can come from here as well
    // as from the check above.
    if (node.canConvert<std::shared_ptr<model::cluster::ClusterGroupTreeNode>>()) {
        const auto tree = node.value<std::shared_ptr<model::cluster::ClusterGroupTreeNode>>();
        return tree ? tree->toString() : QStringLiteral("null");
    }
    return QString::fromLatin1(node.typeName());
}

} // namespace

MemoryFigures MemoryFigures::current()
{
    MemoryFigures figures;
#if defined(__GLIBC__)
    // mallinfo2() counts in size_t, so heaps beyond 2 GiB do not wrap. The total adds the mapped
    // blocks (hblkhd) to the ordinary heap (arena).
    const struct mallinfo2 info = mallinfo2();
    figures.total = quint64(info.arena) + quint64(info.hblkhd);
    figures.free = quint64(info.fordblks);
#endif
#if defined(Q_OS_UNIX)
    struct rlimit limit
    {
    };
    // The soft limit counts. Without one, pages times page size stand in: 4194304 pages of 4096
    // bytes are 16 GiB, reported as 16384.
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
        figures.max = quint64(limit.rlim_cur);
    } else {
        figures.max = quint64(sysconf(_SC_PHYS_PAGES)) * quint64(sysconf(_SC_PAGESIZE));
    }
#endif
    return figures;
}

PrintMemoryAction::PrintMemoryAction(const logic::injector::CoreServices& coreServices, QObject* parent)
    : action::SimpleCommand(parent)
    , m_coreServices(coreServices)
{ }

QString PrintMemoryAction::report(const MemoryFigures& figures)
{
    // The figures are unsigned, so a free count above the total would wrap to a huge number; it
    // gives 0 instead. Because each figure is truncated separately, the printed ones need not add
    // up: 2.5 MiB total and 0.75 MiB free print as 2, 0 and 1 used.
    const quint64 used = figures.total >= figures.free ? figures.total - figures.free : 0;
    return QStringLiteral("***** Heap utilization statistics [MB] *****\n\n\tTotal Memory: ")
        + QString::number(figures.total / kMebibyte) + QStringLiteral("\n\tFree Memory: ")
        + QString::number(figures.free / kMebibyte) + QStringLiteral("\n\tUsed Memory: ")
        + QString::number(used / kMebibyte) + QStringLiteral("\n\tMax Memory: ")
        + QString::number(figures.max / kMebibyte);
}

void PrintMemoryAction::execute()
{
    // Taken once and before the dialog opens, so its own allocations are not counted and the log
    // shows the same figures.
    const QString text = report(MemoryFigures::current());
    m_coreServices.getDialogService()->showInformationDialogAndWait(
        common::localization::Localization::lang("Memory"), text);
    common::logging::logger("PrintMemoryAction")->info("{}", text);
}

PrintStateManagerAction::PrintStateManagerAction(const logic::injector::CoreServices& coreServices, QObject* parent)
    : action::SimpleCommand(parent)
    , m_coreServices(coreServices)
{ }

QString PrintStateManagerAction::report(logic::state::OrvantaStateManager& store)
{
    const std::optional<ClusterContext> active = store.activeClusterProperty().get();
    return QStringLiteral("\n***** State Manager *****\n\n\tactiveCluster: ")
        + (active ? active->toString() : QStringLiteral("null")) + QStringLiteral("\n\tactiveClusterTreeNode: ")
        + treeNodeText(store.activeClusterTreeNodeProperty().get()) + QStringLiteral("\n\tallClusterConfigs:")
        + clusterLines(store.getAllClusterConfigs().items()) + QStringLiteral("\n\topenClusterTabs:")
        + clusterLines(store.getOpenClusterTabs().items());
}

void PrintStateManagerAction::execute()
{
    const QString text = report(*m_coreServices.getStateManager());
    m_coreServices.getDialogService()->showInformationDialogAndWait(QStringLiteral("State Manager"), text);
    common::logging::logger("PrintStateManagerAction")->info("{}", text);
}

DoGcAction::DoGcAction(QObject* parent)
    : action::SimpleCommand(parent)
{ }

void DoGcAction::execute()
{
#if defined(__GLIBC__)
    // The argument 0 keeps no spare room at the top of the heap. Memory still in use is not
    // touched.
    malloc_trim(0);
#endif
}

} // namespace orvanta::gui::dev
