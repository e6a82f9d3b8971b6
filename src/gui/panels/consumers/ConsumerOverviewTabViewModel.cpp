/*
 * Follows the selected consumer group and turns it into the figures the Overview cards read. The
 * constructor puts a listener on the shared selection and then runs apply() once by hand, so a
 * later change and a selection already present take the same path. apply() maps the group to its
 * details, stores the figures and emits changed(), on which the text getters are read again.
 */
#include "gui/panels/consumers/ConsumerOverviewTabViewModel.h"

#include "model/mapper/ConsumerGroupMapper.h"
#include "model/support/EnumNames.h"
#include "widgets/controls/table/ColumnFactoryHelper.h"

#include <QtCore/QPointer>

namespace orvanta::gui::panels::consumers {

using pt::model::InternalConsumerGroup;

ConsumerOverviewTabViewModel::ConsumerOverviewTabViewModel(std::shared_ptr<Selection> selected, QObject* parent)
    : QObject(parent)
    , m_selected(std::move(selected))
{
    // The selection is shared and can outlive this object, so the listener holds a QPointer and
    // does nothing once the view model is gone.
    QPointer<ConsumerOverviewTabViewModel> self(this);
    m_subscription = m_selected->addListener(
        [self](const std::optional<InternalConsumerGroup>&, const std::optional<InternalConsumerGroup>& group) {
            if (self)
                self->apply(group);
        });
    // A group selected before the tab was made shows at once.
    apply(m_selected->get());
}

ConsumerOverviewTabViewModel::~ConsumerOverviewTabViewModel()
{
    // Takes the listener out of the shared selection, which would otherwise keep it after this
    // object.
    m_subscription.unsubscribe();
}

QString ConsumerOverviewTabViewModel::coordinatorIdText() const
{
    return m_coordinatorId ? QString::number(*m_coordinatorId) : QStringLiteral("N/A");
}

QString ConsumerOverviewTabViewModel::totalLagText() const
{
    return widgets::controls::table::ColumnFactoryHelper::valueOrNa(m_totalLag);
}

// hasSelectionChanged goes out before the new figures are stored, so a listener that needs them
// waits for changed(). Moving from one group straight to another emits only changed(); losing the
// selection emits only hasSelectionChanged(false).
void ConsumerOverviewTabViewModel::apply(const std::optional<InternalConsumerGroup>& group)
{
    const bool present = group.has_value();
    if (present != m_hasSelection) {
        m_hasSelection = present;
        Q_EMIT hasSelectionChanged(present);
    }
    if (!group)
        return;
    const auto details = pt::mapper::ConsumerGroupMapper::toDetailsDto(*group);
    // A group without a reported state or coordinator shows so, never the
    // figures of the group before.
    m_state = details.getState() ? model::support::enumName(*details.getState()) : QStringLiteral("UNKNOWN");
    // Missing counts become 0, unlike the coordinator and the lag, which stay absent: a group with
    // neither partitions nor lag reads "0" partitions and "N/A" lag.
    m_assignedTopics = details.getTopics().value_or(0);
    m_members = details.getMembers().value_or(0);
    m_assignedPartitions = details.getPartitions() ? int(details.getPartitions()->size()) : 0;
    m_coordinatorId = details.getCoordinator() ? details.getCoordinator()->getId() : std::nullopt;
    m_totalLag = details.getConsumerLag();
    Q_EMIT changed();
}

} // namespace orvanta::gui::panels::consumers
