#pragma once

#include "gui/panels/messages/MessagesPanel.h"
#include "gui/panels/messages/TopicProduceMessageDialogViewModel.h"
#include "gui/util/ClosableClusterDialog.h"

#include <memory>

class QComboBox;
class QGridLayout;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace Ui {
class TopicProduceMessageDialog;
}

namespace orvanta::widgets::controls {
class InfoCheckBoxField;
class InfoComboBox;
namespace grid {
class KeyValueGridPane;
}
} // namespace orvanta::widgets::controls

namespace orvanta::gui::panels::messages {

// The dialog that writes records to one topic: partition (or "Auto"), key and
// value serializers, key and message texts or a true null, and any number of
// headers. It stays open after each send and shows the last record sent.
// The topic browser's produce action makes it with the cluster and the topic
// and shows it without waiting.
class TopicProduceMessageDialogView : public util::ClosableClusterDialog
{
    Q_OBJECT

public:
    TopicProduceMessageDialogView(const Services& services, model::cluster::ClusterContext cluster,
        pt::model::InternalTopic topic, QWidget* parent = nullptr);
    ~TopicProduceMessageDialogView() override;

    TopicProduceMessageDialogViewModel& getViewModel() const { return *m_viewModel; }

    // Adds one header row below the others.
    void addOtherProperty();
    void sendMessage();

private:
    void fillSerdes(QComboBox* box, const QList<TopicProduceMessageDialogViewModel::Serde>& serdes, bool key);
    void showResult();
    void removeHeaderRow(QWidget* keyField);

    TopicProduceMessageDialogViewModel* m_viewModel;
    std::unique_ptr<Ui::TopicProduceMessageDialog> m_ui;
    widgets::controls::InfoComboBox* m_partitionDropdown = nullptr;
    widgets::controls::InfoComboBox* m_keySerdeDropdown = nullptr;
    widgets::controls::InfoComboBox* m_valueSerdeDropdown = nullptr;
    widgets::controls::InfoCheckBoxField* m_sendNullKeyCheckbox = nullptr;
    widgets::controls::InfoCheckBoxField* m_sendNullMessageCheckbox = nullptr;
    QPlainTextEdit* m_keyCodeArea = nullptr;
    QPlainTextEdit* m_messageCodeArea = nullptr;
    QTabWidget* m_tabs = nullptr;
    QGridLayout* m_headersGrid = nullptr;
    QList<QWidget*> m_headerKeyFields;
    QLabel* m_sentMessage = nullptr;
    widgets::controls::grid::KeyValueGridPane* m_sentMessageGridPane = nullptr;
    QPushButton* m_produceMsgBtn = nullptr;
};

} // namespace orvanta::gui::panels::messages
