#pragma once

#include "common/json/VeStringTypeUtil.h"
#include "gui/panels/messages/TopicMessagesTabViewModel.h"
#include "logic/injector/CoreServices.h"

#include <QtWidgets/QWidget>
#include <memory>
#include <optional>

class QComboBox;
class QDateEdit;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTimeEdit;
class QToolButton;
class QPlainTextEdit;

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
        const logic::injector::CoreServices& services, QWidget* parent = nullptr);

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
    void applyModeVisibility(pt::model::PollingModeDTO mode);
    void updateOffset();
    void updateDateTime();
    void fillSerdes(QComboBox* box, const QList<TopicMessagesTabViewModel::Serde>& serdes);
    void showMessage(int sourceRow);
    void applyMessage(const std::shared_ptr<const TopicMessageDisplayUtil>& record, const QString& summary);
    // Empties the detail tabs and disables them, as before the first record was shown.
    void clearMessage();
    void renderKey();
    void renderValue();
    void showPopupWindow(bool key);
    QWidget* makeTopBar(QHBoxLayout*& partitionOffset, QHBoxLayout*& schema, widgets::controls::SearchTextBar*& bar,
        QComboBox*& displayAs, QToolButton*& view);
    static void setPartitionOffsetLabel(QHBoxLayout* box, const QString& partition, const QString& offset);
    static void setSchemaIdLabel(QHBoxLayout* box, const QString& schemaId, const QString& schemaType);

    logic::injector::CoreServices m_services;
    async::TaskRunner m_tasks;
    TopicMessagesTabViewModel* m_viewModel;
    std::optional<pt::model::TopicMessageEventDTO> m_topicMessage;
    // Counts the pages shown; a record parsed for an earlier page is not shown.
    int m_page = 0;

    QToolButton* m_searchToggle = nullptr;
    QWidget* m_searchForm = nullptr;
    QComboBox* m_searchTypeDropdown = nullptr;
    InternalPartitionCheckComboBox* m_partitionDropdown = nullptr;
    QLabel* m_dateTimeLbl = nullptr;
    QWidget* m_dateTimeHbox = nullptr;
    QDateEdit* m_datePicker = nullptr;
    QTimeEdit* m_timePicker = nullptr;
    QLabel* m_offsetTextLbl = nullptr;
    QLineEdit* m_offsetTextField = nullptr;
    widgets::validation::ValidationSupport* m_validation = nullptr;
    QLineEdit* m_filterField = nullptr;
    QComboBox* m_keyDeserializerDropdown = nullptr;
    QComboBox* m_valueDeserializerDropdown = nullptr;
    QPushButton* m_searchBtn = nullptr;
    TopicMessageTable* m_table = nullptr;
    QPushButton* m_nextButton = nullptr;
    QTabWidget* m_lowerTabs = nullptr;
    QWidget* m_keyPane = nullptr;
    QWidget* m_messagePane = nullptr;
    QWidget* m_headerPane = nullptr;
    QWidget* m_rawPane = nullptr;
    QHBoxLayout* m_keyPartitionOffset = nullptr;
    QHBoxLayout* m_valuePartitionOffset = nullptr;
    QHBoxLayout* m_keySchemaIdVersion = nullptr;
    QHBoxLayout* m_valueSchemaIdVersion = nullptr;
    widgets::controls::SearchTextBar* m_keySearchTextBar = nullptr;
    widgets::controls::SearchTextBar* m_messageSearchTextBar = nullptr;
    widgets::controls::SearchTextBar* m_rawSearchTextBar = nullptr;
    QComboBox* m_keyDisplayAsTypeCombo = nullptr;
    QComboBox* m_messageDisplayAsTypeCombo = nullptr;
};

} // namespace orvanta::gui::panels::messages
