/*
 * Holds the state of a topic's message search and runs its work through m_runner. The setters skip
 * unchanged values and signal real changes, which keeps two-way bindings from echoing. getMessages
 * and getNextMessages both lead to query and differ by the cursor; a result replaces the messages
 * and cursor and drops the shown record. m_page counts the results, so that showMessage can
 * discard a record parsed for a page since replaced. The serde lists come in separately through
 * applySerdes.
 */
#include "gui/panels/messages/TopicMessagesTabViewModel.h"

#include "common/localization/Localization.h"
#include "common/logging/Logger.h"
#include "common/service/VeDialogService.h"
#include "common/util/LocalDateTimes.h"
#include "gui/panels/messages/SerdeLists.h"
#include "gui/panels/messages/TopicMessageDisplayUtil.h"
#include "logic/kafka/MessagesFacade.h"
#include "model/support/ObservableBool.h"
#include "pt/util/ErrorText.h"

namespace orvanta::gui::panels::messages {

using common::localization::Localization;
using pt::model::PollingModeDTO;

TopicMessagesTabViewModel::TopicMessagesTabViewModel(Services services, model::cluster::ClusterContext cluster,
    pt::model::InternalTopic topic, async::TaskRunner runner, QObject* parent)
    : QObject(parent)
    , m_cluster(std::move(cluster))
    , m_topic(std::move(topic))
    , m_services(std::move(services))
    , m_runner(std::move(runner))
{
    for (const auto& partition : m_topic.getPartitions())
        m_partitions << partition;
    // The display records of a disconnected cluster's messages are not kept.
    if (model::support::ObservableBool* connected = m_cluster.successfulConnectProperty()) {
        // With this as context the connection ends with the model.
        connect(connected, &model::support::ObservableBool::changed, this, [](bool isConnected) {
            if (!isConnected)
                TopicMessageDisplayUtil::clearCache();
        });
    }
}

// LATEST, EARLIEST and TAILING belong neither here nor in usesTimestamp.
bool TopicMessagesTabViewModel::usesOffset(PollingModeDTO mode)
{
    return mode == PollingModeDTO::FROM_OFFSET || mode == PollingModeDTO::TO_OFFSET;
}

bool TopicMessagesTabViewModel::usesTimestamp(PollingModeDTO mode)
{
    return mode == PollingModeDTO::FROM_TIMESTAMP || mode == PollingModeDTO::TO_TIMESTAMP;
}

// Modes other than FROM_OFFSET get the end label too; the view shows the label just while
// offsetShown holds.
QString TopicMessagesTabViewModel::offsetLabel() const
{
    return m_pollingMode == PollingModeDTO::FROM_OFFSET ? Localization::lang("Start offset:")
                                                        : Localization::lang("End offset:");
}

QString TopicMessagesTabViewModel::dateLabel() const
{
    return m_pollingMode == PollingModeDTO::FROM_TIMESTAMP ? Localization::lang("After:")
                                                           : Localization::lang("Before:");
}

QString TopicMessagesTabViewModel::offsetRequiredText()
{
    return Localization::lang("An offset value is required");
}

void TopicMessagesTabViewModel::setPollingMode(PollingModeDTO mode)
{
    if (mode == m_pollingMode)
        return;
    m_pollingMode = mode;
    Q_EMIT pollingModeChanged(mode);
    // Whether an offset is needed can depend on the mode, so the validity is announced again
    // although the offset is the same.
    Q_EMIT validationChanged();
}

void TopicMessagesTabViewModel::setLocalDateTime(const QDateTime& value)
{
    setDateAndTime(value.date(), value.time());
}

void TopicMessagesTabViewModel::setLocalDate(const QDate& date)
{
    setDateAndTime(date, m_localTime);
}

void TopicMessagesTabViewModel::setLocalTime(const QTime& time)
{
    setDateAndTime(m_localDate, time);
}

// Both parts go through here, so a change of date and time together causes one signal.
void TopicMessagesTabViewModel::setDateAndTime(const QDate& date, const QTime& time)
{
    if (date == m_localDate && time == m_localTime)
        return;
    m_localDate = date;
    m_localTime = time;
    // Given a valid date and an invalid time, QDateTime would quietly use midnight. The check
    // gives a null value instead, and buildQuery then sends no timestamp.
    m_localDateTime = date.isValid() && time.isValid() ? QDateTime(date, time) : QDateTime();
    Q_EMIT localDateTimeChanged();
}

void TopicMessagesTabViewModel::setOffset(qint64 offset)
{
    if (offset == m_offset)
        return;
    m_offset = offset;
    Q_EMIT offsetChanged();
    Q_EMIT validationChanged();
}

void TopicMessagesTabViewModel::setOffsetText(const QString& text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    // Text that is no 64-bit number counts as -1: an empty field, a lone minus, or too many
    // digits. "42" gives 42.
    const qint64 parsed = ok ? value : -1;
    const bool textChanged = text != m_offsetText;
    // Stored before the signals below, so that listeners read the new text.
    m_offsetText = text;
    if (parsed != m_offset) {
        setOffset(parsed);
    } else if (textChanged) {
        // The text can change while the number does not, as from "7" to "007" or from an empty
        // field to "-". The bound field still has to hear of it, but the validity is left alone.
        Q_EMIT offsetChanged();
    }
}

void TopicMessagesTabViewModel::setContainsStringFilter(std::optional<QString> filter)
{
    if (filter == m_filter)
        return;
    m_filter = std::move(filter);
    Q_EMIT containsStringFilterChanged();
}

logic::kafka::SeekOptions TopicMessagesTabViewModel::buildQuery(std::optional<QString> cursorId) const
{
    QList<pt::model::InternalPartition> partitions;
    for (const auto& partition : m_selectedPartitions) {
        // Kafka numbers partitions from 0, so an entry with -1 names no real one and is left out:
        // a selection of -1, 0 and 1 is sent as 0 and 1.
        if (partition.getPartition() != -1)
            partitions << partition;
    }
    std::optional<std::int64_t> timestamp;
    // Timestamp and offset are passed on whatever the mode is; the polling mode sent along tells
    // them apart. An invalid date or time leaves the timestamp unset.
    if (m_localDateTime.isValid())
        timestamp = common::util::LocalDateTimes::toEpochMillis(m_localDateTime.date(), m_localDateTime.time());
    return logic::kafka::SeekOptions::builder()
        .pollingModeType(m_pollingMode)
        .partitions(partitions)
        .keySerde(selectedKeySerde())
        .valueSerde(selectedValueSerde())
        .containsStringFilter(m_filter)
        .timestamp(timestamp)
        .offset(m_offset)
        .cursorId(std::move(cursorId))
        .build();
}

void TopicMessagesTabViewModel::getMessages()
{
    query(std::nullopt);
}

// Continues from the cursor of the last page. Without a kept cursor this is the same as a new
// search.
void TopicMessagesTabViewModel::getNextMessages()
{
    query(m_cursorId);
}

void TopicMessagesTabViewModel::query(std::optional<QString> cursorId)
{
    if (m_topic.getName().isEmpty())
        return;
    // Built before the task starts, so edits in the form during a search do not affect it. The
    // task gets copies and does not touch the model.
    const logic::kafka::SeekOptions options = buildQuery(std::move(cursorId));
    m_runner.run(
        this, QStringLiteral("Retrieving messages..."),
        [services = m_services, options, cluster = m_cluster, topic = m_topic](std::stop_token stop) {
            // A closed tab stops its search.
            return *services.messages().getMessages(options, cluster, topic, true, stop).throwIfError().getValue();
        },
        [this](const logic::kafka::util::MessagesResult& page) {
            if (auto* dialogs = m_services.getDialogService())
                dialogs->notify(Localization::lang("Retrieved %0 messages.", page.getMessages().size()));
            // Read before the cursor is replaced, so that hasNextChanged is sent just when the
            // answer differs.
            const bool had = hasNext();
            m_cursorId = page.getCursor() ? page.getCursor()->getId() : std::nullopt;
            if (had != hasNext())
                Q_EMIT hasNextChanged(hasNext());
            m_messages = page.getMessages();
            // A new page: the details of a message of the last one go.
            ++m_page;
            // Also read before the reset. The state is complete before the first signal, and
            // messagesChanged goes out ahead of shownMessageChanged, so the view has cleared its
            // details by the time it finds no record.
            const bool hadShown = messageShown();
            m_shown.reset();
            m_shownSummary.clear();
            Q_EMIT messagesChanged();
            if (hadShown)
                Q_EMIT shownMessageChanged();
        },
        Localization::lang("Error retrieving messages"));
}

// Parses an event in a task and publishes the record when done. The page number is taken at the
// start: if parsing begins on page 3 and a new result raises m_page to 4, the late record is
// dropped.
void TopicMessagesTabViewModel::showMessage(const Event& event)
{
    struct Parsed
    {
        Record record;
        QString summary;
    };
    m_runner.run(
        this, QStringLiteral("Parsing topic content..."),
        [event] {
            Parsed parsed { TopicMessageDisplayUtil::buildOrFromCache(event), QString() };
            // The results are dropped on purpose: the type detection is asked for here, inside the
            // task, ahead of applyMessage, which calls the same two getters.
            parsed.record->getKeyDetectedStringType();
            parsed.record->getContentDetectedStringType();
            parsed.summary = parsed.record->toSummaryString();
            return parsed;
        },
        [this, page = m_page](const Parsed& parsed) {
            // A message parsed for an earlier page is not shown.
            if (m_page != page)
                return;
            // Record and summary are set together before the signal, because applyMessage reads
            // both.
            m_shown = parsed.record;
            m_shownSummary = parsed.summary;
            Q_EMIT shownMessageChanged();
        },
        Localization::lang("Error parsing topic content stats."),
        [](std::exception_ptr error) {
            log()->error("Error parsing topic content stats: {}", pt::util::errorMessageOrNull(error));
        });
}

// Listeners have to be connected before this call, as the lists are announced by signals from
// applySerdes.
void TopicMessagesTabViewModel::refreshSerdes()
{
    loadSerdeLists(
        m_services, m_runner, this, m_cluster, m_topic.getName(), &logic::kafka::MessagesFacade::getDeserializers,
        QStringLiteral("deserializers"),
        [this](pt::serdes::api::Serde::Target target, const QList<Serde>& serdes) { applySerdes(target, serdes); },
        log());
}

void TopicMessagesTabViewModel::applySerdes(pt::serdes::api::Serde::Target target, const QList<Serde>& serdes)
{
    m_serdes.offer(target, serdes);
    if (target == pt::serdes::api::Serde::Target::KEY) {
        // The list is announced before the choice, so that a dropdown has its entries when the
        // selected one is to be shown.
        Q_EMIT keySerdesChanged();
        Q_EMIT keySerdeChanged();
    } else {
        Q_EMIT valueSerdesChanged();
        Q_EMIT valueSerdeChanged();
    }
}

// Finds the chosen serde's place in the offered list by name. With String and Int64 offered and
// Int64 chosen the result is 1; with no choice, or one that is no longer offered, it is -1.
int TopicMessagesTabViewModel::chosenIndex(SerdeChoices::Target target) const
{
    const std::optional<Serde>& chosen = m_serdes.chosen(target);
    if (!chosen)
        return -1;
    const QList<Serde>& offered = m_serdes.offered(target);
    for (qsizetype i = 0; i < offered.size(); ++i) {
        if (offered[i].getName() == chosen->getName())
            return int(i);
    }
    return -1;
}

void TopicMessagesTabViewModel::chooseIndex(SerdeChoices::Target target, int index)
{
    // Choosing the current index again stops here, so a dropdown that reports back what it was
    // just told causes no further signal.
    if (index == chosenIndex(target))
        return;
    // A negative index, as a combo box has with nothing selected, clears the choice.
    m_serdes.choose(target, index < 0 ? std::nullopt : std::optional(m_serdes.offered(target).value(index)));
    if (target == SerdeChoices::Target::KEY) {
        Q_EMIT keySerdeChanged();
    } else {
        Q_EMIT valueSerdeChanged();
    }
}

} // namespace orvanta::gui::panels::messages
