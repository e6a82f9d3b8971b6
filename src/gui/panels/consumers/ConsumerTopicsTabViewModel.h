#pragma once

#include "common/binding/ObservableList.h"
#include "gui/panels/consumers/ConsumerTopicRowModel.h"
#include "logic/state/OrvantaStateManager.h"

#include <QtCore/QObject>
#include <memory>

namespace orvanta::gui::panels::consumers {

// The subscribed topics of the cluster's selected consumer group: one row per
// topic, rebuilt (new row objects) each time the selection changes to a group.
// A cleared selection keeps the rows of the group before.
class ConsumerTopicsTabViewModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString filterText READ filterText WRITE setFilterText NOTIFY filterTextChanged)

public:
    using Selection = logic::state::OrvantaStateManager::Selection<pt::model::InternalConsumerGroup>;
    using RowList = common::binding::ObservableList<ConsumerTopicRowModel>;

    explicit ConsumerTopicsTabViewModel(std::shared_ptr<Selection> selected, QObject* parent = nullptr);
    ~ConsumerTopicsTabViewModel() override;

    // One row per topic in the order topics first appear in the group's
    // partition entries; each row's entries keep that order.
    static QList<ConsumerTopicRowModel> detailsForTableDto(const pt::model::InternalConsumerGroup& group);

    const std::shared_ptr<RowList>& rows() const { return m_rows; }
    QString filterText() const { return m_filterText; }
    void setFilterText(const QString& text);
    // Whether a row passes the filter text (lower-cased topic name contains it).
    bool accepts(const ConsumerTopicRowModel& row) const;

Q_SIGNALS:
    void filterTextChanged(const QString& text);

private:
    std::shared_ptr<Selection> m_selected;
    common::binding::Subscription m_subscription;
    std::shared_ptr<RowList> m_rows = std::make_shared<RowList>();
    QString m_filterText;
};

} // namespace orvanta::gui::panels::consumers
