// The Messages tab of a topic with one page of sample records, the first selected.

#include "../unit/gui/support/FakeMessagesFacade.h"
#include "GalleryRegistry.h"
#include "common/masker/MaskerService.h"
#include "common/service/StateManager.h"
#include "common/task/DefaultTaskExecutor.h"
#include "gui/panels/messages/TopicMessageTable.h"
#include "gui/panels/messages/TopicMessagesTabView.h"
#include "gui/panels/messages/TopicProduceMessageDialogView.h"
#include "logic/injector/CoreServices.h"

#include <QtCore/QTimeZone>

using namespace orvanta;
using gui::panels::messages::TopicMessagesTabView;

namespace gallery_messages {

// Builds a messages tab, a produce dialog and an offset reset dialog from fixed sample data. The
// three factories take their services from one shared object, created on first use, whose facade
// is a fake and whose task executor reports to a state manager that ignores tasks. Sample records
// go straight into the table's model, so no search has to run. Every factory returns a new widget
// without a parent, while the shared services remain until the program ends.
class NoStateManager : public common::service::StateManager
{
public:
    common::binding::ObservableList<std::shared_ptr<common::task::ToolkitTask>> tasks;
    // Drops the task, so the list below stays empty however many tasks are started.
    void addBackgroundTask(
        std::shared_ptr<common::task::BackgroundTaskBase>, std::shared_ptr<common::task::ToolkitTask>) override
    { }
    common::binding::ObservableList<std::shared_ptr<common::task::ToolkitTask>>& getBackgroundTasks() override
    {
        return tasks;
    }
};

// The serde lists of the two views come from a stand-in facade; a search finds no page.
struct Services
{
    // The core already holds the facade's address at this point, because members are initialized
    // before this body runs. The lists are in place before services() returns and a view can ask
    // for them.
    Services()
    {
        using tests::FakeMessagesFacade;
        messages.deserializers = { FakeMessagesFacade::serde(QStringLiteral("JSON"), true),
            FakeMessagesFacade::serde(QStringLiteral("String"), false) };
        messages.serializers = { FakeMessagesFacade::serde(QStringLiteral("String"), true),
            FakeMessagesFacade::serde(QStringLiteral("JSON"), false) };
    }

    // The order of these members matters. The executor takes state, and core takes the addresses
    // of executor and messages, so each must be declared after what it uses; destruction then runs
    // in the reverse order.
    NoStateManager state;
    common::task::DefaultTaskExecutor executor { state };
    tests::FakeMessagesFacade messages;
    logic::injector::CoreServices core
        = logic::injector::CoreServices::builder().taskExecutor(&executor).messagesFacade(&messages).build();
};

Services& services()
{
    // Built on the first call, which comes from a page factory and therefore not during static
    // initialization.
    static Services instance;
    return instance;
}

// Makes one message event. A missing key or value is passed as nullopt, which is not the same as
// an empty string.
pt::model::TopicMessageEventDTO sample(int partition, qint64 offset, std::optional<QString> key,
    std::optional<QString> value, pt::model::MessageHeaders headers)
{
    pt::model::TopicMessageDTO m;
    m.setPartition(partition);
    m.setOffset(offset);
    // Each offset adds 61 seconds to a fixed start: offset 41 gives 1729764672345 + 2501000 =
    // 1729767173345. The time depends on the offset alone, so the page looks the same in every
    // run.
    m.setTimestamp(QDateTime::fromMSecsSinceEpoch(1729764672345 + offset * 61000, QTimeZone::utc()));
    m.setTimestampType(pt::model::TopicMessageDTO::TimestampTypeEnum::CREATE_TIME);
    // Without a key the text, the raw bytes and the size are all left unset, so the record has no
    // key instead of one of size 0. The value below is treated the same way.
    if (key) {
        m.setKey(key);
        m.setRawKey(key->toUtf8());
        // The size counts UTF-8 bytes, not characters: "order-1041" gives 10, but a single é would
        // give 2.
        m.setKeySize(key->toUtf8().size());
    }
    if (value) {
        m.setContent(value);
        m.setRawValue(value->toUtf8());
        m.setValueSize(value->toUtf8().size());
    }
    m.setHeaders(std::move(headers));
    m.setValueDeserializeProperties({ { "type", "JSON" }, { "schemaId", 3 } });
    pt::model::TopicMessageEventDTO e;
    e.setType(pt::model::TopicMessageEventDTO::TypeEnum::MESSAGE);
    e.setMessage(m);
    return e;
}

QWidget* makeMessagesTab()
{
    QMap<std::int32_t, pt::model::InternalPartition> partitions;
    // Partitions 0 to 2, the ones the sample records below refer to.
    for (int p = 0; p < 3; ++p)
        partitions.insert(p, pt::model::InternalPartition::builder().partition(p).build());
    const auto topic = pt::model::InternalTopic::builder().name("orders").partitions(partitions).build();
    auto* view = new TopicMessagesTabView(
        model::cluster::ClusterContext(), topic, gui::panels::messages::Services::from(services().core));
    view->resize(1100, 760);
    QList<pt::model::TopicMessageEventDTO> events;
    // The header name trace occurs twice with different values, as Kafka allows.
    events << sample(0, 41, "order-1041", R"({"id": 1041, "customer": "c-77", "total": 12.5, "items": [1, 2]})",
        { { "source", QByteArray("kcat") }, { "trace", QByteArray("a1") }, { "trace", QByteArray("b2") } });
    // This value has a line break inside the JSON, and the record has no headers.
    events << sample(1, 17, "order-1042", "{\"id\": 1042,\n \"customer\": \"c-12\"}", {});
    // Neither key nor value: the record with the unset fields.
    events << sample(2, 9, std::nullopt, std::nullopt, {});
    // A value of 260 characters that is not JSON, together with a header whose value is empty.
    events << sample(0, 42, "order-1043", QString(260, 'x'), { { "empty", QByteArray("") } });
    view->table()->dataModel()->setEvents(events);
    // Has to follow setEvents, since the table has no row to select before that.
    view->table()->selectRow(0);
    return view;
}

QWidget* makeProduceDialog()
{
    QMap<std::int32_t, pt::model::InternalPartition> partitions;
    for (int p = 0; p < 3; ++p)
        partitions.insert(p, pt::model::InternalPartition::builder().partition(p).build());
    const auto topic = pt::model::InternalTopic::builder().name("orders").partitions(partitions).build();
    auto* dialog = new gui::panels::messages::TopicProduceMessageDialogView(
        gui::panels::messages::Services::from(services().core), model::cluster::ClusterContext(), topic);
    // Called twice so that the dialog is shown with more than one added property.
    dialog->addOtherProperty();
    dialog->addOtherProperty();
    return dialog;
}

} // namespace gallery_messages

ORVANTA_GALLERY_PAGE("topic-messages", "Topic messages tab", gallery_messages::makeMessagesTab);
ORVANTA_GALLERY_PAGE("topic-produce", "Produce dialog", gallery_messages::makeProduceDialog);

#include "gui/panels/consumers/ConsumerOffsetResetDialogView.h"
#include "widgets/controls/InfoComboBox.h"

namespace gallery_messages {

QWidget* makeOffsetReset()
{
    // Partition 2 gets the committed offset 122 and the end offset 482. The difference is 360 in
    // each partition, while the offsets themselves differ, so rows can be told apart.
    QMap<pt::model::kafka::TopicPartition, std::int64_t> offsets, ends;
    for (int p = 0; p < 3; ++p) {
        offsets.insert(pt::model::kafka::TopicPartition("orders", p), 120 + p);
        ends.insert(pt::model::kafka::TopicPartition("orders", p), 480 + p);
    }
    const auto group
        = pt::model::InternalConsumerGroup::builder().groupId("billing").offsets(offsets).endOffsets(ends).build();
    auto* dialog = new gui::panels::consumers::ConsumerOffsetResetDialogView(
        gui::panels::consumers::Services::from(services().core), model::cluster::ClusterContext(), group);
    // Found by object name and type and used unchecked, so the dialog must keep an InfoComboBox
    // called tweakComboBox.
    auto* types = dialog->findChild<orvanta::widgets::controls::InfoComboBox*>("tweakComboBox");
    // In a combo box that is not editable this selects the entry with exactly this text; if there
    // is none, the selection stays as it was.
    types->getComboBox()->setCurrentText("OFFSET");
    return dialog;
}

} // namespace gallery_messages

// Stands after the second namespace block because the factory must be declared before it is named
// here.
ORVANTA_GALLERY_PAGE("consumer-offset-reset", "Offsets tweak dialog", gallery_messages::makeOffsetReset);
