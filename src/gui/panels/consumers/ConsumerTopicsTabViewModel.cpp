/*
 * Turns the selected consumer group into topic rows and holds the topic-name filter. A listener on
 * the shared selection regroups the partition entries through detailsForTableDto and replaces the
 * contents of m_rows; the filter does not touch that list, accepts judges single rows against it.
 */
#include "gui/panels/consumers/ConsumerTopicsTabViewModel.h"

#include "gui/panels/consumers/ConsumersTableColumnModel.h"
#include "model/mapper/ConsumerGroupMapper.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>

namespace orvanta::gui::panels::consumers {

using pt::model::InternalConsumerGroup;

ConsumerTopicsTabViewModel::ConsumerTopicsTabViewModel(std::shared_ptr<Selection> selected, QObject* parent)
    : QObject(parent)
    , m_selected(std::move(selected))
{
    // The selection is shared and can outlive this object, so the listener holds a guarded pointer
    // instead of a bare this.
    QPointer<ConsumerTopicsTabViewModel> self(this);
    m_subscription = m_selected->addListener(
        [self](const std::optional<InternalConsumerGroup>&, const std::optional<InternalConsumerGroup>& group) {
            if (self && group)
                self->m_rows->setAll(detailsForTableDto(*group));
        });
    // Picks up a group that was selected before this object existed.
    if (const auto group = m_selected->get())
        m_rows->setAll(detailsForTableDto(*group));
}

ConsumerTopicsTabViewModel::~ConsumerTopicsTabViewModel()
{
    // The guarded pointer turns null only in QObject's destructor, after m_rows is already
    // destroyed, so the listener has to be removed here first.
    m_subscription.unsubscribe();
}

QList<ConsumerTopicRowModel> ConsumerTopicsTabViewModel::detailsForTableDto(const InternalConsumerGroup& group)
{
    const auto details = pt::mapper::ConsumerGroupMapper::toDetailsDto(group);
    QList<ConsumerTopicRowModel> rows;
    // Maps a topic to its row's position, not to a pointer, because append may move the rows.
    // Entries a/0, b/0, a/1 give row a with partitions 0 and 1, then row b with 0. Entries without
    // a topic share one row with an empty name.
    QHash<QString, qsizetype> indexOfTopic;
    for (const auto& partition : details.getPartitions().value_or(QList<pt::model::ConsumerGroupTopicPartitionDTO>())) {
        const QString topic = partition.getTopic().value_or(QString());
        auto found = indexOfTopic.constFind(topic);
        if (found == indexOfTopic.cend()) {
            found = indexOfTopic.insert(topic, rows.size());
            rows.append(ConsumerTopicRowModel(topic));
        }
        rows[found.value()].addPartition(partition);
    }
    return rows;
}

void ConsumerTopicsTabViewModel::setFilterText(const QString& text)
{
    // Setting the same text again emits nothing, which keeps a two-way binding with an input field
    // from looping.
    if (text == m_filterText)
        return;
    m_filterText = text;
    Q_EMIT filterTextChanged(text);
}

bool ConsumerTopicsTabViewModel::accepts(const ConsumerTopicRowModel& row) const
{
    return ConsumerGroupFilter::matches(row.getTopic(), m_filterText);
}

} // namespace orvanta::gui::panels::consumers
