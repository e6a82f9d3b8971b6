#pragma once

#include "gui/panels/consumers/PartitionsTableColumnModel.h"
#include "widgets/controls/helpers/ObservedValue.h"

#include <QtWidgets/QTreeView>
#include <memory>

namespace orvanta::gui::panels::consumers {

// The partitions of one subscribed topic, shown below its expanded row: a
// table over its own copy of the entries, sorted by header through a proxy.
class PartitionsTable : public QTreeView
{
    Q_OBJECT

public:
    using List = common::binding::ObservableList<pt::model::ConsumerGroupTopicPartitionDTO>;

    PartitionsTable(const QList<pt::model::ConsumerGroupTopicPartitionDTO>& partitions,
        const widgets::controls::helpers::ObservedValue& showHints, QWidget* parent = nullptr);

    // Its preferred height, however many partitions it holds.
    static constexpr int kPreferredHeight = 180;

    QSize sizeHint() const override;

private:
    std::shared_ptr<List> m_rows = std::make_shared<List>();
};

} // namespace orvanta::gui::panels::consumers
