#pragma once

#include "gui/async/ViewTask.h"
#include "gui/panels/messages/MessagesPanel.h"
#include "gui/panels/messages/SerdeChoices.h"
#include "logic/kafka/SeekOptions.h"
#include "logic/kafka/util/MessagesResult.h"
#include "model/cluster/ClusterContext.h"
#include "model/dto/InternalPartition.h"
#include "model/dto/InternalTopic.h"
#include "model/dto/PollingModeDTO.h"
#include "model/dto/SerdeDescriptionDTO.h"
#include "model/dto/TopicMessageEventDTO.h"
#include "pt/serdes/api/Serde.h"

#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <memory>
#include <optional>

namespace orvanta::gui::panels::messages {

class TopicMessageDisplayUtil;

// The state of a topic's Messages tab: the search form, the current page of
// messages with the cursor of the next one, the deserializers on offer and
// the display data of the message picked in the page. Every change a view
// observes happens on the GUI thread.
class TopicMessagesTabViewModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(pt::model::PollingModeDTO pollingMode READ pollingMode WRITE setPollingMode NOTIFY pollingModeChanged)
    // Invalid while no date and time are given.
    Q_PROPERTY(QDateTime localDateTime READ localDateTime WRITE setLocalDateTime NOTIFY localDateTimeChanged)
    // The two halves of the local date and time, as the form gives them.
    Q_PROPERTY(QDate localDate READ localDate WRITE setLocalDate NOTIFY localDateTimeChanged)
    Q_PROPERTY(QTime localTime READ localTime WRITE setLocalTime NOTIFY localDateTimeChanged)
    Q_PROPERTY(qint64 offset READ offset WRITE setOffset NOTIFY offsetChanged)
    // The offset as typed; sets the offset.
    Q_PROPERTY(QString offsetText READ offsetText WRITE setOffsetText NOTIFY offsetChanged)
    // Empty for no filter.
    Q_PROPERTY(QString containsStringFilter READ containsStringFilterText WRITE setContainsStringFilterText NOTIFY
            containsStringFilterChanged)
    // The chosen serde's place in its list; -1 for none.
    Q_PROPERTY(int keySerde READ keySerdeIndex WRITE setKeySerdeIndex NOTIFY keySerdeChanged)
    Q_PROPERTY(int valueSerde READ valueSerdeIndex WRITE setValueSerdeIndex NOTIFY valueSerdeChanged)
    // The fields the mode asks for, with their labels: an offset in the two
    // offset modes, a date and time in the two timestamp modes.
    Q_PROPERTY(bool offsetShown READ offsetShown NOTIFY pollingModeChanged)
    Q_PROPERTY(QString offsetLabel READ offsetLabel NOTIFY pollingModeChanged)
    Q_PROPERTY(bool dateShown READ dateShown NOTIFY pollingModeChanged)
    Q_PROPERTY(QString dateLabel READ dateLabel NOTIFY pollingModeChanged)
    Q_PROPERTY(bool offsetValid READ offsetValid NOTIFY validationChanged)
    Q_PROPERTY(bool searchValid READ searchValid NOTIFY validationChanged)
    Q_PROPERTY(bool hasNext READ hasNext NOTIFY hasNextChanged)
    Q_PROPERTY(bool messageShown READ messageShown NOTIFY shownMessageChanged)

public:
    using Serde = pt::model::SerdeDescriptionDTO;
    using Event = pt::model::TopicMessageEventDTO;
    using Record = std::shared_ptr<const TopicMessageDisplayUtil>;

    // The searches and the serde lists go through the panel's messages facade.
    TopicMessagesTabViewModel(Services services, model::cluster::ClusterContext cluster, pt::model::InternalTopic topic,
        async::TaskRunner runner, QObject* parent = nullptr);

    pt::model::PollingModeDTO pollingMode() const { return m_pollingMode; }
    void setPollingMode(pt::model::PollingModeDTO mode);
    QDateTime localDateTime() const { return m_localDateTime; }
    // A local date and time (no zone), read in the system's zone when searching.
    void setLocalDateTime(const QDateTime& value);
    QDate localDate() const { return m_localDate; }
    void setLocalDate(const QDate& date);
    QTime localTime() const { return m_localTime; }
    void setLocalTime(const QTime& time);
    qint64 offset() const { return m_offset; }
    void setOffset(qint64 offset);
    QString offsetText() const { return m_offsetText; }
    // An empty text, a lone minus sign and a number out of range give no offset (-1).
    void setOffsetText(const QString& text);
    const std::optional<QString>& containsStringFilter() const { return m_filter; }
    void setContainsStringFilter(std::optional<QString> filter);
    QString containsStringFilterText() const { return m_filter.value_or(QString()); }
    void setContainsStringFilterText(const QString& text)
    {
        setContainsStringFilter(text.isEmpty() ? std::nullopt : std::optional<QString>(text));
    }
    const std::optional<Serde>& selectedKeySerde() const { return m_serdes.chosen(SerdeChoices::Target::KEY); }
    void setSelectedKeySerde(std::optional<Serde> serde)
    {
        m_serdes.choose(SerdeChoices::Target::KEY, std::move(serde));
    }
    const std::optional<Serde>& selectedValueSerde() const { return m_serdes.chosen(SerdeChoices::Target::VALUE); }
    void setSelectedValueSerde(std::optional<Serde> serde)
    {
        m_serdes.choose(SerdeChoices::Target::VALUE, std::move(serde));
    }
    const QList<Serde>& keySerdes() const { return m_serdes.offered(SerdeChoices::Target::KEY); }
    const QList<Serde>& valueSerdes() const { return m_serdes.offered(SerdeChoices::Target::VALUE); }
    int keySerdeIndex() const { return chosenIndex(SerdeChoices::Target::KEY); }
    void setKeySerdeIndex(int index) { chooseIndex(SerdeChoices::Target::KEY, index); }
    int valueSerdeIndex() const { return chosenIndex(SerdeChoices::Target::VALUE); }
    void setValueSerdeIndex(int index) { chooseIndex(SerdeChoices::Target::VALUE, index); }
    const QList<pt::model::InternalPartition>& partitions() const { return m_partitions; }
    const QList<pt::model::InternalPartition>& selectedPartitions() const { return m_selectedPartitions; }
    // Empty means every partition.
    void setSelectedPartitions(QList<pt::model::InternalPartition> partitions)
    {
        m_selectedPartitions = std::move(partitions);
    }
    const QList<Event>& messages() const { return m_messages; }
    bool hasNext() const { return m_cursorId.has_value(); }
    const pt::model::InternalTopic& topic() const { return m_topic; }
    const model::cluster::ClusterContext& cluster() const { return m_cluster; }

    // The offset is valid at 0 or more; it is checked only in the two offset modes.
    bool offsetValid() const { return m_offset >= 0; }
    bool searchValid() const { return !usesOffset(m_pollingMode) || offsetValid(); }
    static bool usesOffset(pt::model::PollingModeDTO mode);
    static bool usesTimestamp(pt::model::PollingModeDTO mode);
    static QString offsetRequiredText();
    bool offsetShown() const { return usesOffset(m_pollingMode); }
    QString offsetLabel() const;
    bool dateShown() const { return usesTimestamp(m_pollingMode); }
    QString dateLabel() const;

    // The query of the form as it stands.
    logic::kafka::SeekOptions buildQuery(std::optional<QString> cursorId) const;

    // Start the work and return at once.
    void getMessages();
    void getNextMessages();
    void refreshSerdes();
    // Works out the display data of a message of the page off the GUI thread;
    // they are shown unless a new page came first.
    void showMessage(const Event& event);

    // The message whose details are shown, with its summary text; none
    // before the first one and after a new page.
    const Record& shownMessage() const { return m_shown; }
    const QString& shownSummary() const { return m_shownSummary; }
    bool messageShown() const { return m_shown != nullptr; }

Q_SIGNALS:
    void pollingModeChanged(pt::model::PollingModeDTO mode);
    void localDateTimeChanged();
    void offsetChanged();
    void containsStringFilterChanged();
    void validationChanged();
    void messagesChanged();
    void hasNextChanged(bool hasNext);
    void keySerdesChanged();
    void valueSerdesChanged();
    void keySerdeChanged();
    void valueSerdeChanged();
    void shownMessageChanged();

private:
    void query(std::optional<QString> cursorId);
    void applySerdes(pt::serdes::api::Serde::Target target, const QList<Serde>& serdes);
    int chosenIndex(SerdeChoices::Target target) const;
    void chooseIndex(SerdeChoices::Target target, int index);
    void setDateAndTime(const QDate& date, const QTime& time);

    model::cluster::ClusterContext m_cluster;
    pt::model::InternalTopic m_topic;
    Services m_services;
    async::TaskRunner m_runner;

    pt::model::PollingModeDTO m_pollingMode = pt::model::PollingModeDTO::LATEST;
    QDate m_localDate;
    QTime m_localTime;
    QDateTime m_localDateTime;
    qint64 m_offset = 0;
    QString m_offsetText;
    std::optional<QString> m_filter;
    SerdeChoices m_serdes;
    QList<pt::model::InternalPartition> m_partitions;
    QList<pt::model::InternalPartition> m_selectedPartitions;
    QList<Event> m_messages;
    std::optional<QString> m_cursorId;
    // Counts the pages; a message parsed for an earlier page is not shown.
    int m_page = 0;
    Record m_shown;
    QString m_shownSummary;
};

} // namespace orvanta::gui::panels::messages
