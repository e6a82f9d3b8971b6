/*
 * Keeps the brokers, topics, consumers, schemas and messages of the clusters in maps of shared
 * lists, with a current selection beside most of them. The getters create a missing entry and hand
 * out the shared object itself, so a holder sees what the setters later put in. The setters
 * replace the contents and then bring the selection in line. m_lock guards the maps and is taken
 * again by nested calls, so it has to be recursive. Background tasks live apart under m_taskLock,
 * and their changes lead to onTaskChanged, which drops ended tasks and works out the overall
 * state.
 */
#include "logic/state/OrvantaStateManager.h"

#include "common/concurrent/UiThread.h"
#include "common/logging/Logger.h"
#include "common/task/BackgroundTaskBase.h"
#include "common/task/ToolkitTask.h"

#include <QtCore/QThreadPool>

namespace orvanta::logic::state {

namespace {

// A missing version becomes an empty string, which does not convert to a number, so such a schema
// is passed over when the highest version is sought.
QString versionOf(const OrvantaStateManager::Schema& schema)
{
    return schema.schemaSubject.getVersion().value_or(QString());
}

QString subjectOf(const OrvantaStateManager::Schema& schema)
{
    return schema.schemaSubject.getSubject().value_or(QString());
}

// A scheduled task counts as running, so the overall state shows it before its work begins. A task
// in a state that neither this nor hasEnded names stays listed but adds nothing to the progress.
bool isRunning(const common::task::ToolkitTask& task)
{
    using State = common::task::ToolkitTask::State;
    const State state = task.state();
    return state == State::SCHEDULED || state == State::RUNNING;
}

bool hasEnded(const common::task::ToolkitTask& task)
{
    using State = common::task::ToolkitTask::State;
    const State state = task.state();
    return state == State::SUCCEEDED || state == State::FAILED || state == State::CANCELLED;
}

} // namespace

OrvantaStateManager::OrvantaStateManager() = default;

OrvantaStateManager::~OrvantaStateManager()
{
    // The subscribed callbacks hold a bare pointer to this manager, so they are removed before its
    // members go.
    std::lock_guard guard(m_taskLock);
    for (const auto& entry : m_tasks) {
        for (const auto& subscription : entry->subscriptions) {
            subscription.unsubscribe();
        }
    }
}

// Finds the list for a key or creates an empty one. Takes no lock itself: the caller must hold
// m_lock. The shared pointer keeps a list alive for its holders even after the map has dropped it.
template <typename T>
std::shared_ptr<OrvantaStateManager::List<T>> OrvantaStateManager::entry(
    QHash<QString, std::shared_ptr<List<T>>>& map, const QString& key)
{
    auto it = map.find(key);
    if (it == map.end()) {
        it = map.insert(key, std::make_shared<List<T>>());
    }
    return it.value();
}

// Does for selections what entry() does for lists: asking before anything was selected creates an
// empty selection, and a later set reaches whoever asked early.
template <typename T>
std::shared_ptr<OrvantaStateManager::Selection<T>> OrvantaStateManager::selection(
    QHash<QString, std::shared_ptr<Selection<T>>>& map, const QString& key)
{
    auto it = map.find(key);
    if (it == map.end()) {
        it = map.insert(key, std::make_shared<Selection<T>>());
    }
    return it.value();
}

QString OrvantaStateManager::getClusterTopicId(const ClusterContext& cluster, const pt::model::InternalTopic& topic)
{
    return getClusterTopicId(cluster, topic.getName());
}

// Key of m_topicMessages: a cluster id "c1" and the topic "orders" give "c1:orders". Storing and
// clearing messages both go through here, so they meet on the same key.
QString OrvantaStateManager::getClusterTopicId(const ClusterContext& cluster, const QString& topicName)
{
    return cluster.getIdName() + QLatin1Char(':') + topicName;
}

// Key of m_allSchemas, for reading, storing and clearing alike; a change of its form has to go
// through this method.
QString OrvantaStateManager::getSubjectKey(const ClusterContext& cluster, const QString& subject)
{
    return cluster.getIdName() + subject;
}

std::shared_ptr<OrvantaStateManager::List<BrokerWithDiskUsage>> OrvantaStateManager::getClusterBrokers(
    const ClusterContext& cluster)
{
    // Covers the map lookup alone. The list is used after the lock is released, unless the caller
    // holds m_lock too. The other getters of lists and selections work the same way.
    std::lock_guard guard(m_lock);
    return entry(m_clusterBrokers, cluster.getIdName());
}

std::shared_ptr<OrvantaStateManager::List<pt::model::InternalConsumerGroup>> OrvantaStateManager::getClusterConsumers(
    const ClusterContext& cluster)
{
    std::lock_guard guard(m_lock);
    return entry(m_clusterConsumers, cluster.getIdName());
}

std::shared_ptr<OrvantaStateManager::List<pt::model::InternalTopic>> OrvantaStateManager::getClusterTopics(
    const ClusterContext& cluster)
{
    std::lock_guard guard(m_lock);
    return entry(m_clusterTopics, cluster.getIdName());
}

std::shared_ptr<OrvantaStateManager::List<OrvantaStateManager::Schema>> OrvantaStateManager::getLatestSchemas(
    const ClusterContext& cluster)
{
    std::lock_guard guard(m_lock);
    return entry(m_latestSchemas, cluster.getIdName());
}

std::shared_ptr<OrvantaStateManager::List<OrvantaStateManager::Schema>>
OrvantaStateManager::getAllSchemaVersionsBySubject(const ClusterContext& cluster, const QString& subject)
{
    std::lock_guard guard(m_lock);
    return entry(m_allSchemas, getSubjectKey(cluster, subject));
}

std::shared_ptr<OrvantaStateManager::List<pt::model::TopicMessageEventDTO>> OrvantaStateManager::getTopicMessages(
    const ClusterContext& cluster, const pt::model::InternalTopic& topic)
{
    std::lock_guard guard(m_lock);
    return entry(m_topicMessages, getClusterTopicId(cluster, topic));
}

std::shared_ptr<OrvantaStateManager::Selection<BrokerWithDiskUsage>> OrvantaStateManager::getSelectedBroker(
    const ClusterContext& cluster)
{
    std::lock_guard guard(m_lock);
    return selection(m_selectedBroker, cluster.getIdName());
}

std::shared_ptr<OrvantaStateManager::Selection<pt::model::InternalConsumerGroup>>
OrvantaStateManager::getSelectedConsumer(const ClusterContext& cluster)
{
    std::lock_guard guard(m_lock);
    return selection(m_selectedConsumer, cluster.getIdName());
}

std::shared_ptr<OrvantaStateManager::Selection<pt::model::InternalTopic>> OrvantaStateManager::getSelectedTopic(
    const ClusterContext& cluster)
{
    std::lock_guard guard(m_lock);
    return selection(m_selectedTopic, cluster.getIdName());
}

std::shared_ptr<OrvantaStateManager::Selection<OrvantaStateManager::Schema>> OrvantaStateManager::getSelectedSchema(
    const ClusterContext& cluster)
{
    std::lock_guard guard(m_lock);
    return selection(m_selectedSchema, cluster.getIdName());
}

// Stores the new rows first, then looks for the selected broker among them by id. The selection is
// set to the fresh row, so that it does not go on showing old figures.
void OrvantaStateManager::setClusterBrokers(const ClusterContext& cluster, const QList<BrokerWithDiskUsage>& brokers)
{
    log()->info("State-storing cluster brokers: {} / {}", cluster.getIdName(), cluster.hashValue());
    getClusterBrokers(cluster)->setAll(brokers);
    const auto selected = getSelectedBroker(cluster)->get();
    if (selected) {
        // Stays empty when the selected broker is not among the new rows, and setting it then
        // clears the selection.
        std::optional<BrokerWithDiskUsage> found;
        for (const auto& row : brokers) {
            if (row.broker.getId() == selected->broker.getId()) {
                found = row;
                break;
            }
        }
        setSelectedBroker(cluster, found);
    }
    std::lock_guard guard(m_lock);
    log()->info("Current size of {} brokers: {}", cluster.getIdName(), m_clusterBrokers.size());
}

void OrvantaStateManager::setClusterConsumers(
    const ClusterContext& cluster, const QList<pt::model::InternalConsumerGroup>& groups)
{
    log()->info("State-storing cluster consumers: {} / {}", cluster.getIdName(), cluster.hashValue());
    getClusterConsumers(cluster)->setAll(groups);
    const auto selected = getSelectedConsumer(cluster)->get();
    if (selected) {
        std::optional<pt::model::InternalConsumerGroup> found;
        for (const auto& group : groups) {
            if (group.getGroupId() == selected->getGroupId()) {
                found = group;
                break;
            }
        }
        setSelectedConsumer(cluster, found);
    }
    std::lock_guard guard(m_lock);
    log()->info("Current size of {} consumers: {}", cluster.getIdName(), m_clusterConsumers.size());
}

// Replaces one group in place, found by its group id. A missing group or one that the list does
// not hold changes nothing: a group is not added here.
void OrvantaStateManager::updateClusterConsumer(
    const ClusterContext& cluster, const std::optional<pt::model::InternalConsumerGroup>& group)
{
    log()->info("Updating cluster consumer: {} / {}", cluster.getIdName(), cluster.hashValue());
    if (!group) {
        return;
    }
    auto list = getClusterConsumers(cluster);
    const QList<pt::model::InternalConsumerGroup> items = list->items();
    qsizetype index = -1;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items.at(i).getGroupId() == group->getGroupId()) {
            index = i;
            break;
        }
    }
    if (index < 0) {
        return;
    }
    // Changes a copy and stores it whole, so the list goes from the old rows to the new in one
    // setAll.
    QList<pt::model::InternalConsumerGroup> changed = items;
    changed[index] = *group;
    list->setAll(changed);
    const auto selected = getSelectedConsumer(cluster)->get();
    // The selection holds its own copy of a group, so it is looked up again after the list has
    // changed.
    if (selected) {
        std::optional<pt::model::InternalConsumerGroup> found;
        for (const auto& candidate : changed) {
            if (candidate.getGroupId() == selected->getGroupId()) {
                found = candidate;
                break;
            }
        }
        setSelectedConsumer(cluster, found);
    }
}

// Returns true when the group was in the list, false when it was not, in which case the selection
// is left alone as well.
bool OrvantaStateManager::removeClusterConsumer(const ClusterContext& cluster, const QString& groupId)
{
    log()->info("Removing cluster consumer: {} / {}", cluster.getIdName(), groupId.toStdString());
    auto list = getClusterConsumers(cluster);
    const QList<pt::model::InternalConsumerGroup> items = list->items();
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items.at(i).getGroupId() == groupId) {
            // The selection is cleared before the row is removed, so that code reacting to the
            // list does not find a selected group that is already gone.
            const auto selected = getSelectedConsumer(cluster)->get();
            if (selected && selected->getGroupId() == groupId) {
                setSelectedConsumer(cluster, std::nullopt);
            }
            list->removeAt(i);
            return true;
        }
    }
    return false;
}

void OrvantaStateManager::setClusterTopics(const ClusterContext& cluster, const QList<pt::model::InternalTopic>& topics)
{
    // Held to the end of the method, while the getters called below lock it again; with a plain
    // mutex this would hang.
    std::lock_guard guard(m_lock);
    log()->info("State-storing {} topics, count: {}", cluster.getIdName(), topics.size());
    // The replaced topics (thousands, each with its settings) are freed on a
    // worker: freeing them here would hold up the user interface.
    QList<pt::model::InternalTopic> replaced = getClusterTopics(cluster)->items();
    getClusterTopics(cluster)->setAll(topics);
    // The copy above keeps the old topics alive through setAll. Up to 100 of them are released
    // here on return; from 101 on the pool thread gives up this copy.
    if (replaced.size() > 100) {
        QThreadPool::globalInstance()->start([replaced = std::move(replaced)]() mutable { replaced.clear(); });
    }
    log()->info("Current size of clusterTopics: {}", m_clusterTopics.size());
    const auto selected = getSelectedTopic(cluster)->get();
    if (selected) {
        std::optional<pt::model::InternalTopic> found;
        for (const auto& topic : topics) {
            if (topic.getName() == selected->getName()) {
                found = topic;
                break;
            }
        }
        setSelectedTopic(cluster, found);
    }
}

// Replaces the messages held for the topic and does not add to them, so an empty list of events
// empties the view of the topic.
void OrvantaStateManager::setTopicMessages(const ClusterContext& cluster, const pt::model::InternalTopic& topic,
    const QList<pt::model::TopicMessageEventDTO>& events)
{
    std::lock_guard guard(m_lock);
    const QString key = getClusterTopicId(cluster, topic);
    log()->info("State-storing topics messages: {} / {}", key, qHash(key));
    auto list = getTopicMessages(cluster, topic);
    list->setAll(events);
    log()->info("Current size of messages for this topic: {}", list->size());
}

void OrvantaStateManager::setSelectedBroker(
    const ClusterContext& cluster, const std::optional<BrokerWithDiskUsage>& broker)
{
    getSelectedBroker(cluster)->set(broker);
}

void OrvantaStateManager::setSelectedConsumer(
    const ClusterContext& cluster, const std::optional<pt::model::InternalConsumerGroup>& group)
{
    getSelectedConsumer(cluster)->set(group);
}

void OrvantaStateManager::setSelectedTopic(
    const ClusterContext& cluster, const std::optional<pt::model::InternalTopic>& topic)
{
    getSelectedTopic(cluster)->set(topic);
}

void OrvantaStateManager::setSelectedSchema(const ClusterContext& cluster, const std::optional<Schema>& schema)
{
    std::lock_guard guard(m_lock);
    getSelectedSchema(cluster)->set(schema);
}

// Shared by the latest list and the version lists of the subjects. The caller holds m_lock, since
// the map sizes are read here without locking.
void OrvantaStateManager::replaceSchemas(
    const ClusterContext& cluster, List<Schema>& target, const QList<Schema>& schemas)
{
    log()->info("State-storing schemas: {} / {}", cluster.getIdName(), cluster.hashValue());
    target.setAll(schemas);
    const auto selected = getSelectedSchema(cluster)->get();
    if (selected) {
        // With no match the selection stays as it is, unlike for brokers or topics, because the
        // new rows may belong to a different subject. The id alone is not enough for a match: a
        // registry gives the same schema the same id under several subjects.
        for (const auto& schema : schemas) {
            if (schema.schemaSubject.getId() == selected->schemaSubject.getId()
                && subjectOf(schema) == subjectOf(*selected)) {
                setSelectedSchema(cluster, schema);
                break;
            }
        }
    }
    log()->info("Current size of {} latest schemas: {}", cluster.getIdName(), m_latestSchemas.size());
    log()->info("Current size of {} all schemas: {}", cluster.getIdName(), m_allSchemas.size());
}

void OrvantaStateManager::setLatestSchemas(const ClusterContext& cluster, const QList<Schema>& schemas)
{
    std::lock_guard guard(m_lock);
    // The shared pointer returned by the getter lives until this call ends, so the reference
    // passed on stays valid throughout.
    replaceSchemas(cluster, *getLatestSchemas(cluster), schemas);
}

void OrvantaStateManager::setSchemasForSubject(
    const ClusterContext& cluster, const QList<Schema>& schemas, const QString& subject)
{
    std::lock_guard guard(m_lock);
    replaceSchemas(cluster, *getAllSchemaVersionsBySubject(cluster, subject), schemas);
}

// Enters one schema in both lists and selects it. With version 3 of "orders" held, adding version
// 4 puts 4 beside 3 in the version list, while in the latest list the row of 3 becomes 4.
void OrvantaStateManager::addUpdateSchemaBySubject(
    const ClusterContext& cluster, const QString& subject, const Schema& schema)
{
    std::lock_guard guard(m_lock);
    // Overwrites the first element that matches, keeping its position, or appends when none does.
    auto replaceOrAppend = [](List<Schema>& list, auto matches, const Schema& element) {
        const QList<Schema> items = list.items();
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (matches(items.at(i))) {
                QList<Schema> changed = items;
                changed[i] = element;
                list.setAll(changed);
                return;
            }
        }
        list.append(element);
    };
    // Subject and version must both match here, as this list has a row for each version; the
    // latest list below is matched by subject, as it has one row per subject.
    replaceOrAppend(
        *getAllSchemaVersionsBySubject(cluster, subject),
        [&](const Schema& s) { return subjectOf(s) == subject && versionOf(s) == versionOf(schema); }, schema);
    replaceOrAppend(
        *getLatestSchemas(cluster), [&](const Schema& s) { return subjectOf(s) == subject; }, schema);
    setSelectedSchema(cluster, schema);
}

// Removes a version from the subject's list and, if the latest list showed that version, puts the
// highest remaining one in its place. With 9, 10 and 11 held, removing 11 makes 10 the latest.
void OrvantaStateManager::removeSchemaVersionBySubject(
    const ClusterContext& cluster, const QString& subject, const QString& version)
{
    std::lock_guard guard(m_lock);
    auto versions = getAllSchemaVersionsBySubject(cluster, subject);
    {
        const QList<Schema> items = versions->items();
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (versionOf(items.at(i)) == version) {
                versions->removeAt(i);
                break;
            }
        }
    }
    auto latest = getLatestSchemas(cluster);
    const QList<Schema> latestItems = latest->items();
    qsizetype found = -1;
    for (qsizetype i = 0; i < latestItems.size(); ++i) {
        if (subjectOf(latestItems.at(i)) == subject && versionOf(latestItems.at(i)) == version) {
            found = i;
            break;
        }
    }
    // The removed version was not the one shown as latest, so the latest list and the selection
    // need no change.
    if (found < 0) {
        return;
    }
    // Versions are compared as numbers, since as text "9" would sort above "10". Those that are
    // not numbers are skipped.
    std::optional<Schema> highest;
    qint64 highestNumber = 0;
    for (const auto& candidate : versions->items()) {
        bool ok = false;
        const qint64 number = versionOf(candidate).toLongLong(&ok);
        if (!ok) {
            continue;
        }
        if (!highest || number > highestNumber) {
            highest = candidate;
            highestNumber = number;
        }
    }
    if (highest) {
        QList<Schema> changed = latestItems;
        changed[found] = *highest;
        latest->setAll(changed);
        setSelectedSchema(cluster, highest);
    } else {
        // No numbered version is left, so the subject leaves the latest list; the selection is
        // cleared first, before its row goes.
        setSelectedSchema(cluster, std::nullopt);
        latest->removeAt(found);
    }
}

void OrvantaStateManager::removeSchemaBySubject(const ClusterContext& cluster, const QString& subject)
{
    std::lock_guard guard(m_lock);
    // The versions are noted down before the first removal, because each removal changes the list
    // they are read from. For 1, 2 and 3 with 3 as latest, removing 1 and 2 leaves the latest row
    // alone, and removing 3 then takes the subject out of it.
    QStringList versions;
    for (const auto& schema : getAllSchemaVersionsBySubject(cluster, subject)->items()) {
        versions << versionOf(schema);
    }
    for (const QString& version : versions) {
        removeSchemaVersionBySubject(cluster, subject, version);
    }
}

// Takes the version list out of the map and empties it, so those who still hold it see no rows,
// and the next request creates a new list. The latest list and the selection are not touched.
void OrvantaStateManager::clearSchemasForSubject(const ClusterContext& cluster, const QString& subject)
{
    std::lock_guard guard(m_lock);
    const QString key = getSubjectKey(cluster, subject);
    if (auto list = m_allSchemas.take(key)) {
        list->clear();
    }
}

// Brings the lists in line with a full set of versions for one subject. An absent set is treated
// like an empty one: the subject then leaves the latest list too.
void OrvantaStateManager::applySubjectVersions(
    const ClusterContext& cluster, const QString& subject, const std::optional<QList<Schema>>& versions)
{
    std::lock_guard guard(m_lock);
    const QList<Schema> held = versions.value_or(QList<Schema>());
    auto list = getAllSchemaVersionsBySubject(cluster, subject);
    // An unchanged answer is not stored again, which spares the holders of the list a needless
    // replacement. The latest row below is compared for the same reason.
    if (list->items() != held) {
        list->setAll(held);
    }
    std::optional<Schema> highest;
    qint64 highestNumber = 0;
    for (const auto& candidate : held) {
        bool ok = false;
        const qint64 number = versionOf(candidate).toLongLong(&ok);
        if (ok && (!highest || number > highestNumber)) {
            highest = candidate;
            highestNumber = number;
        }
    }
    auto latest = getLatestSchemas(cluster);
    QList<Schema> items = latest->items();
    qsizetype found = -1;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (subjectOf(items.at(i)) == subject) {
            found = i;
            break;
        }
    }
    const auto selected = getSelectedSchema(cluster)->get();
    // Noted before the latest list changes; a selection in another subject is left alone
    // throughout.
    const bool wasSelected = selected && subjectOf(*selected) == subject;
    // Also reached when versions are held but none of them is a number.
    if (!highest) {
        if (wasSelected) {
            setSelectedSchema(cluster, std::nullopt);
        }
        if (found >= 0) {
            latest->removeAt(found);
        }
        return;
    }
    // A known subject keeps its place in the latest list, while a new one goes to the end.
    if (found >= 0) {
        if (items.at(found) != *highest) {
            items[found] = *highest;
            latest->setAll(items);
        }
    } else {
        latest->append(*highest);
    }
    // The selection follows to the highest version even if an older one was selected: with 2
    // selected and 1 to 3 held, it becomes 3.
    if (wasSelected) {
        setSelectedSchema(cluster, highest);
    }
}

void OrvantaStateManager::setActiveCluster(const std::optional<ClusterContext>& cluster)
{
    if (cluster) {
        log()->debug("Setting active cluster: {}", cluster->getClusterProperties().getName());
    } else {
        log()->debug("No open cluster set");
    }
    // Set before the tree node is updated, because updateActiveTreeNode reads the active cluster
    // from here. Passing nullopt leaves no cluster active and so an invalid node.
    m_activeCluster.set(cluster);
    updateActiveTreeNode();
}

void OrvantaStateManager::setSelectedClusterTreeNode(const ClusterContext& cluster, const QVariant& node)
{
    {
        // The block ends the lock early, so m_lock is not held by this method while the active
        // node is set and its observers may run.
        std::lock_guard guard(m_lock);
        m_selectedClusterTreeNodes.insert(cluster.getIdName(), node);
    }
    updateActiveTreeNode();
}

QVariant OrvantaStateManager::getClusterGroupTreeNode(const ClusterContext& cluster) const
{
    std::lock_guard guard(m_lock);
    // An invalid QVariant when no node was stored for the cluster.
    return m_selectedClusterTreeNodes.value(cluster.getIdName());
}

void OrvantaStateManager::clearSelectedClusterTreeNode(const ClusterContext& cluster)
{
    {
        std::lock_guard guard(m_lock);
        m_selectedClusterTreeNodes.remove(cluster.getIdName());
    }
    updateActiveTreeNode();
}

// The active node is derived from the active cluster and the map of selected nodes, so this has to
// follow a change to either. A node chosen in a cluster that is not active is remembered, and
// shown once that cluster becomes active.
void OrvantaStateManager::updateActiveTreeNode()
{
    const auto active = m_activeCluster.get();
    m_activeClusterTreeNode.set(active ? getClusterGroupTreeNode(*active) : QVariant());
}

void OrvantaStateManager::addSearchHistory(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        return;
    }
    // Removing the text before appending it keeps the history free of duplicates, with the newest
    // last: "a", "b" and then " a " gives "b", "a". Blank input was already turned away.
    m_searchHistory.removeOne(trimmed);
    m_searchHistory.append(trimmed);
}

// Reads from the end, so the newest comes first: of "a", "b", "c" a count of 2 gives "c", "b". A
// count of zero or less gives an empty list.
QStringList OrvantaStateManager::getLastSearchHistory(int count) const
{
    const QList<QString> items = m_searchHistory.items();
    QStringList result;
    for (qsizetype i = items.size() - 1; i >= 0 && result.size() < count; --i) {
        result << items.at(i);
    }
    return result;
}

void OrvantaStateManager::clearClusterData(const ClusterContext& cluster)
{
    log()->info("Clearing cluster data: {}", cluster.getIdName());
    // Has to come before the topics are cleared: the message lists are found through the names in
    // the cluster's topic list.
    clearTopicMessages(cluster);
    clearClusterTopics(cluster);
    clearClusterBrokers(cluster);
    clearClusterConsumers(cluster);
    clearSchemas(cluster);
}

void OrvantaStateManager::clearTopicMessages(const ClusterContext& cluster)
{
    std::lock_guard guard(m_lock);
    log()->info("Clearing topic messages: {} / {}", cluster.getIdName(), cluster.hashValue());
    for (const auto& topic : getClusterTopics(cluster)->items()) {
        // take() gives a null pointer for a topic whose messages were not loaded, and such a topic
        // is skipped.
        if (auto list = m_topicMessages.take(getClusterTopicId(cluster, topic))) {
            list->clear();
        }
    }
}

void OrvantaStateManager::clearClusterTopics(const ClusterContext& cluster)
{
    std::lock_guard guard(m_lock);
    log()->info("Clearing cluster {} topics", cluster.getIdName());
    // Emptied before it leaves the map, so that a holder of the old list sees the rows go; after
    // the removal the next request makes a new list. Brokers and consumers are cleared in the same
    // order.
    getClusterTopics(cluster)->clear();
    m_clusterTopics.remove(cluster.getIdName());
    m_selectedTopic.remove(cluster.getIdName());
}

void OrvantaStateManager::clearClusterBrokers(const ClusterContext& cluster)
{
    std::lock_guard guard(m_lock);
    auto list = getClusterBrokers(cluster);
    log()->info("Clearing cluster brokers: {} / {}", cluster.getIdName(), cluster.hashValue());
    list->clear();
    m_clusterBrokers.remove(cluster.getIdName());
    m_selectedBroker.remove(cluster.getIdName());
}

void OrvantaStateManager::clearClusterConsumers(const ClusterContext& cluster)
{
    std::lock_guard guard(m_lock);
    auto list = getClusterConsumers(cluster);
    log()->info("Clearing cluster consumers: {} / {}", cluster.getIdName(), cluster.hashValue());
    list->clear();
    m_clusterConsumers.remove(cluster.getIdName());
    m_selectedConsumer.remove(cluster.getIdName());
}

void OrvantaStateManager::clearSchemas(const ClusterContext& cluster)
{
    std::lock_guard guard(m_lock);
    auto latest = getLatestSchemas(cluster);
    log()->info("Clearing cluster {} latest/all schemas", cluster.getIdName());
    // The subjects are known from the latest list alone, so their version lists are dropped before
    // it is cleared.
    for (const auto& schema : latest->items()) {
        m_allSchemas.remove(getSubjectKey(cluster, subjectOf(schema)));
    }
    latest->clear();
    m_latestSchemas.remove(cluster.getIdName());
    m_selectedSchema.remove(cluster.getIdName());
}

// Lists a task and follows it until it ends. Nothing happens if either pointer is null. From
// another thread the call posts itself to the GUI thread and returns at once, so the task may not
// be listed yet when the caller goes on.
void OrvantaStateManager::addBackgroundTask(
    std::shared_ptr<common::task::BackgroundTaskBase> task, std::shared_ptr<common::task::ToolkitTask> toolkitTask)
{
    if (!task || !toolkitTask) {
        return;
    }
    if (!common::concurrent::UiThread::isUiThread()) {
        common::concurrent::UiThread::post([this, task, toolkitTask] { addBackgroundTask(task, toolkitTask); });
        return;
    }
    auto entry = std::make_shared<TaskEntry>();
    entry->task = task;
    entry->toolkitTask = toolkitTask;
    {
        // Both lists change under one lock and take the newest task at the front. The block ends
        // before onTaskChanged is called below, which takes the same lock.
        std::lock_guard guard(m_taskLock);
        m_tasks.prepend(entry);
        m_backgroundTaskList.insert(0, { toolkitTask });
    }
    // Task changes may come from a worker thread; the derived values and the
    // list follow on the GUI thread.
    auto changed = [this] {
        if (common::concurrent::UiThread::isUiThread()) {
            onTaskChanged();
        } else {
            common::concurrent::UiThread::post([this] { onTaskChanged(); });
        }
    };
    // Filled in on the GUI thread, where onTaskChanged reads them as well; changes from a worker
    // are posted there by the callback.
    entry->subscriptions << toolkitTask->stateProperty().subscribe([changed](const auto&) { changed(); })
                         << toolkitTask->workDoneProperty().subscribe([changed](const auto&) { changed(); })
                         << toolkitTask->totalWorkProperty().subscribe([changed](const auto&) { changed(); });
    // Called once directly, because a task that started or ended before the subscriptions were
    // made might report no further change.
    onTaskChanged();
}

// Drops the ended tasks, then works out the overall values afresh from those left, so several
// posted calls in a row do no harm.
void OrvantaStateManager::onTaskChanged()
{
    std::lock_guard guard(m_taskLock);
    // Goes from the back, so that removing an entry does not shift the ones still to be visited.
    for (qsizetype i = m_tasks.size() - 1; i >= 0; --i) {
        // A copy of the shared pointer, not a reference: the entry is still needed after removeAt
        // has taken it out of the list.
        const auto entry = m_tasks.at(i);
        if (hasEnded(*entry->toolkitTask)) {
            for (const auto& subscription : entry->subscriptions) {
                subscription.unsubscribe();
            }
            m_tasks.removeAt(i);
            m_backgroundTaskList.removeOne(entry->toolkitTask);
        }
    }
    bool anyRunning = false;
    bool anyNotRecovered = false;
    double sum = 0;
    int running = 0;
    bool anyIndeterminate = false;
    for (const auto& entry : m_tasks) {
        if (!isRunning(*entry->toolkitTask)) {
            continue;
        }
        anyRunning = true;
        if (!entry->task->willBeRecoveredAutomatically().get()) {
            anyNotRecovered = true;
        }
        // Negative while the task cannot tell how far it is. Otherwise the overall value is the
        // mean: 0.5 and 0.25 give 0.375. With no task running it is 1.0, which also avoids a
        // division by zero.
        const double progress = entry->toolkitTask->progress();
        anyIndeterminate = anyIndeterminate || progress < 0;
        sum += progress;
        ++running;
    }
    m_anyTaskRunning.set(anyRunning);
    m_anyTasksThatWillNotBeRecoveredRunning.set(anyNotRecovered);
    // One indeterminate task makes the whole indeterminate: a mean that
    // counted it as -1 would show a false partial progress.
    m_tasksProgress.set(running == 0 ? 1.0 : anyIndeterminate ? -1.0 : sum / running);
}

} // namespace orvanta::logic::state
