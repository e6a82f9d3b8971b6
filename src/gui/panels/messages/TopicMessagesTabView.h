#pragma once

#include "common/json/VeStringTypeUtil.h"
#include "gui/panels/messages/MessagesPanel.h"
#include "gui/panels/messages/TopicMessagesTabViewModel.h"

#include <QtWidgets/QWidget>
#include <memory>
#include <optional>

class QComboBox;
class QPushButton;
class QHBoxLayout;
class QPlainTextEdit;

namespace Ui {
class TopicMessagesTab;
}

namespace orvanta::widgets::controls {
class SearchTextBar;
}
namespace orvanta::widgets::validation {
class ValidationSupport;
}

namespace orvanta::gui::panels::messages {

class InternalPartitionCheckComboBox;
class TopicMessageDisplayUtil;
class TopicMessageTable;

// The Messages tab of one topic of one cluster: the search form, the result
// table of the current page with its "Next" button, and the Key, Message,
// Headers and Raw tabs of the selected message. The topic browser makes one per
// topic: TopicMessagesTabView(cluster, topic, services, parent).
class TopicMessagesTabView : public QWidget
{
    Q_OBJECT

public:
    using DetectedStringType = common::json::DetectedStringType;

    TopicMessagesTabView(model::cluster::ClusterContext cluster, pt::model::InternalTopic topic,
        const Services& services, QWidget* parent = nullptr);
    ~TopicMessagesTabView() override;

    TopicMessagesTabViewModel& getViewModel() const { return *m_viewModel; }
    TopicMessageTable* table() const { return m_table; }

    // Action of the Search button.
    void getMessages();
    void viewSelectedMessageKey();
    void viewSelectedMessageValue();

    static QString getPollingModeLbl(pt::model::PollingModeDTO mode);
    // The editor of a key or value: its text, or the dump of its bytes for BINARY.
    static QPlainTextEdit* setAndReturnCodeArea(QWidget* pane, widgets::controls::SearchTextBar* searchBar,
        DetectedStringType type, const std::optional<QString>& text, const std::optional<QByteArray>& bytes);

private:
    void build();
    void bindSearchForm();
    // The search button, the page with its "Next" button, and the details of the picked message.
    void connectResults();
    void fillSerdes(QComboBox* box, const QList<TopicMessagesTabViewModel::Serde>& serdes);
    void showMessage(int sourceRow);
    void applyMessage();
    // Empties the detail tabs and disables them, as before the first record was shown.
    void clearMessage();
    void renderKey();
    void renderValue();
    void showPopupWindow(bool key);
    static void setPartitionOffsetLabel(QHBoxLayout* box, const QString& partition, const QString& offset);
    static void setSchemaIdLabel(QHBoxLayout* box, const QString& schemaId, const QString& schemaType);

    Services m_services;
    std::unique_ptr<Ui::TopicMessagesTab> m_ui;
    TopicMessagesTabViewModel* m_viewModel = nullptr;
    std::optional<pt::model::TopicMessageEventDTO> m_topicMessage;

    widgets::validation::ValidationSupport* m_validation = nullptr;
    TopicMessageTable* m_table = nullptr;
    QWidget* m_nextHolder = nullptr;
    QPushButton* m_nextButton = nullptr;
};

} // namespace orvanta::gui::panels::messages
