#pragma once

#include "gui/panels/consumers/ConsumerOffsetResetDialogViewModel.h"
#include "gui/panels/consumers/ConsumersPanel.h"
#include "gui/util/ClosableClusterDialog.h"

#include <memory>

class QComboBox;
class QDateEdit;
class QGridLayout;
class QLineEdit;
class QTimeEdit;

namespace Ui {
class ConsumerOffsetResetDialog;
}

namespace orvanta::widgets::controls {
class InfoComboBox;
}

namespace orvanta::gui::panels::consumers {

class PartitionCheckComboBox;

// The "Offsets Tweak" dialog of one consumer group: resets the group's committed
// offsets on one of its topics to the earliest or latest offsets, to a point in
// time, or to offsets typed per partition. Opened by the consumer-group action
// with the cluster and the group, shown without waiting.
class ConsumerOffsetResetDialogView : public util::ClosableClusterDialog
{
    Q_OBJECT

public:
    ConsumerOffsetResetDialogView(const Services& services, model::cluster::ClusterContext cluster,
        pt::model::InternalConsumerGroup group, QWidget* parent = nullptr);
    ~ConsumerOffsetResetDialogView() override;

    ConsumerOffsetResetDialogViewModel& getViewModel() const { return *m_viewModel; }
    void tweakOffsets();
    // One offset row per entry, each field holding the group's committed offset
    // as last read.
    void setOffsetTextFields(const QList<ConsumerOffsetResetDialogViewModel::Entry>& entries);

private:
    void topicChosen();
    // The group was read again: the topics, the partition entries and the
    // offset rows follow it, the checked partitions stay checked.
    void groupChanged();
    void partitionsChanged();
    void typeChosen();

    ConsumerOffsetResetDialogViewModel* m_viewModel;
    std::unique_ptr<Ui::ConsumerOffsetResetDialog> m_ui;
    QComboBox* m_topicComboBox = nullptr;
    widgets::controls::InfoComboBox* m_tweakComboBox = nullptr;
    PartitionCheckComboBox* m_partitionsCheckComboBox = nullptr;
    QWidget* m_timestampGrid = nullptr;
    QWidget* m_offsetGrid = nullptr;
    QGridLayout* m_offsetLayout = nullptr;
    QDateEdit* m_datePicker = nullptr;
    QTimeEdit* m_timePicker = nullptr;
};

} // namespace orvanta::gui::panels::consumers
