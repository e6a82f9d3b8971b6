/*
 * Tests a topic's Messages tab from the search form to the details of a selected record, over a
 * fake messages facade that hands out queued pages and records each query. A test queues pages
 * first, starts a search through the view or its model, and waits for rows, notifications or error
 * dialogs because loading runs in the background. The form and the view model are checked in both
 * directions, since either side may change a value. Other tests cover the model's offset rules
 * without a view, the layout around the Next button, and what happens when the tab is deleted in
 * the middle of a search.
 */
#include "gui/panels/messages/InternalPartitionCheckComboBox.h"
#include "gui/panels/messages/TopicMessageDisplayUtil.h"
#include "gui/panels/messages/TopicMessageTable.h"
#include "gui/panels/messages/TopicMessagesTabView.h"
#include "logic/injector/CoreServices.h"
#include "model/support/ObservableBool.h"
#include "unit/gui/support/FakeMessagesFacade.h"
#include "unit/gui/support/PanelFixture.h"
#include "widgets/controls/SearchTextBar.h"
#include "widgets/controls/table/KeyValueTableView.h"
#include "widgets/validation/IconValidationDecorator.h"

#include <QtCore/QTimeZone>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QDialog>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTimeEdit>
#include <QtWidgets/QToolButton>
#include <limits>

using namespace orvanta;
using gui::panels::messages::InternalPartitionCheckComboBox;
using gui::panels::messages::Services;
using gui::panels::messages::TopicMessageColumn;
using gui::panels::messages::TopicMessagesTabView;
using gui::panels::messages::TopicMessagesTabViewModel;
using logic::kafka::SeekOptions;
using pt::model::PollingModeDTO;
using pt::model::TopicMessageDTO;
using pt::model::TopicMessageEventDTO;

namespace {

// Inserts the partitions from the highest down, but QMap keeps its keys sorted, so the tab gets
// them as 0, 1, 2. The name "orders" shows up again in the title of the message window.
pt::model::InternalTopic topicWith(int partitions)
{
    QMap<std::int32_t, pt::model::InternalPartition> map;
    for (int p = partitions - 1; p >= 0; --p)
        map.insert(p, pt::model::InternalPartition::builder().partition(p).build());
    return pt::model::InternalTopic::builder().name("orders").partitions(map).build();
}

// Builds a message event whose sizes and raw bytes are the UTF-8 form of the given texts. The
// timestamp is a fixed instant plus the offset in milliseconds, so offset 9 ends in ".009Z" and
// each record of a page has its own time.
TopicMessageEventDTO record(int partition, qint64 offset, std::optional<QString> key, std::optional<QString> value,
    pt::model::MessageHeaders headers = {})
{
    TopicMessageDTO m;
    m.setPartition(partition);
    m.setOffset(offset);
    m.setTimestamp(QDateTime::fromMSecsSinceEpoch(1700000000000 + offset, QTimeZone::utc()));
    m.setTimestampType(TopicMessageDTO::TimestampTypeEnum::CREATE_TIME);
    // An absent key leaves the text, the raw bytes and the size all unset, which is how a null key
    // differs from an empty one. The value below is treated the same way.
    if (key) {
        m.setKey(key);
        m.setRawKey(key->toUtf8());
        m.setKeySize(key->toUtf8().size());
    }
    if (value) {
        m.setContent(value);
        m.setRawValue(value->toUtf8());
        m.setValueSize(value->toUtf8().size());
    }
    m.setHeaders(std::move(headers));
    TopicMessageEventDTO e;
    e.setType(TopicMessageEventDTO::TypeEnum::MESSAGE);
    e.setMessage(m);
    return e;
}

// The tab's services over a stand-in messages facade: two deserializers, the
// second preferred, and no page until a test adds one.
struct Panel
{
    // The fake and the fixture have to be declared before panelServices: members are initialised
    // in this order, and its initialiser uses both of them.
    tests::FakeMessagesFacade messages;
    gui::test::PanelFixture f;
    Services panelServices = Services::from(f.services().messagesFacade(&messages).build());

    Panel()
    {
        // The preferred flag on the second entry shows that the form selects by preference and not
        // simply the first item.
        messages.deserializers
            = { tests::FakeMessagesFacade::serde("String", false), tests::FakeMessagesFacade::serde("Avro", true) };
    }
    void addPage(const logic::kafka::util::MessagesResult& page)
    {
        // Searches run on another thread and use the same fake, so the list is changed under its
        // lock.
        QMutexLocker lock(&messages.mutex);
        messages.pages << page;
    }
    // Gives a copy of a recorded query, counted from 0 in the order of the searches. The search
    // must have been seen to start before this is called, as at() does not accept an index past
    // the end.
    SeekOptions query(int index)
    {
        QMutexLocker lock(&messages.mutex);
        return messages.queries.at(index);
    }
};

// Builds one answer of the facade. A cursor means that more records follow and Next is offered,
// while std::nullopt marks the last page.
logic::kafka::util::MessagesResult page(QList<TopicMessageEventDTO> events, std::optional<QString> cursor)
{
    std::optional<pt::model::TopicMessageNextPageCursorDTO> next;
    if (cursor) {
        next.emplace();
        next->setId(cursor);
    }
    return logic::kafka::util::MessagesResult::builder().messages(events).cursor(next).build();
}

} // namespace

class TopicMessagesTabTest : public QObject
{
    Q_OBJECT

    template <typename T> static T* child(QWidget* root, const char* name)
    {
        // Searches all levels below the root by object name. A missing child ends the run with its
        // name, so callers can use the result without a null check.
        T* found = root->findChild<T*>(QString::fromLatin1(name));
        if (!found)
            qFatal("no child %s", name);
        return found;
    }

    // The text of the editor a pane shows now (a replaced one is hidden until deleted).
    static QString editorText(QWidget* root, const char* pane)
    {
        for (QPlainTextEdit* editor : child<QWidget>(root, pane)->findChildren<QPlainTextEdit*>()) {
            // isHidden() and not isVisible(), because an editor on a tab page that is not in front
            // is invisible without having been hidden itself.
            if (!editor->isHidden())
                return editor->toPlainText();
        }
        // With no editor yet the text is empty, which lets a waiting comparison simply try again.
        return QString();
    }

    // Picks the mode through the box, as a user would, and finds the item by the mode stored in
    // it, so neither the position nor the label matters.
    void selectMode(TopicMessagesTabView& view, PollingModeDTO mode)
    {
        auto* box = child<QComboBox>(&view, "searchTypeDropdown");
        box->setCurrentIndex(box->findData(int(mode)));
    }

private Q_SLOTS:
    // The typed offset as the model reads it, and whether a search may start.
    void offsetTextAndValidity_data()
    {
        QTest::addColumn<QString>("text");
        // The mode travels as an int and is cast back in the test.
        QTest::addColumn<int>("mode");
        QTest::addColumn<qint64>("offset");
        QTest::addColumn<bool>("searchValid");
        const int from = int(PollingModeDTO::FROM_OFFSET);
        // -1 is what the model reports when the text gives no number. An empty field, a lone minus
        // and a number out of range all end there.
        QTest::newRow("empty") << "" << from << qint64(-1) << false;
        QTest::newRow("lone minus") << "-" << from << qint64(-1) << false;
        QTest::newRow("zero") << "0" << from << qint64(0) << true;
        // A negative number is read as typed, yet it does not allow a search.
        QTest::newRow("negative") << "-5" << int(PollingModeDTO::TO_OFFSET) << qint64(-5) << false;
        // The largest 64-bit value is still accepted. One more, in the next row, no longer fits
        // and counts as no number.
        QTest::newRow("largest") << "9223372036854775807" << from << std::numeric_limits<qint64>::max() << true;
        QTest::newRow("beyond the range") << "9223372036854775808" << from << qint64(-1) << false;
        QTest::newRow("not checked without an offset mode") << "" << int(PollingModeDTO::LATEST) << qint64(-1) << true;
    }
    void offsetTextAndValidity()
    {
        QFETCH(QString, text);
        QFETCH(int, mode);
        QFETCH(qint64, offset);
        QFETCH(bool, searchValid);
        // The model runs here with default-constructed services, context and task runner, as
        // reading the offset text needs none of them.
        TopicMessagesTabViewModel vm(
            Services(), model::cluster::ClusterContext(), topicWith(1), gui::async::TaskRunner());
        vm.setPollingMode(PollingModeDTO(mode));
        // Attached after the mode is set, so that only signals caused by the text are counted.
        QSignalSpy validation(&vm, &TopicMessagesTabViewModel::validationChanged);
        vm.setOffsetText(text);
        QCOMPARE(vm.offset(), offset);
        QCOMPARE(vm.property("searchValid").toBool(), searchValid);
        QCOMPARE(vm.property("offsetText").toString(), text);
        // The model starts at 0: only a changed offset is announced.
        QCOMPARE(validation.size(), offset == 0 ? 0 : 1);
    }

    // The start positions show by name in the list and in the closed box,
    // the first one from the start; tailing is not offered.
    void startPositionsShowTheirNames()
    {
        Panel p;
        TopicMessagesTabView view(model::cluster::ClusterContext(), topicWith(3), p.panelServices);
        auto* box = child<QComboBox>(&view, "searchTypeDropdown");
        QStringList listed;
        // Reads the model behind the popup list, which is what the user sees when the box is
        // opened.
        for (int i = 0; i < box->count(); ++i)
            listed << box->view()->model()->index(i, 0).data().toString();
        QCOMPARE(listed,
            QStringList({ "Newest", "Oldest", "Offset start", "Offset end", "Occurring after", "Occurring before" }));
        QCOMPARE(box->currentText(), "Newest");
        // findData() gives -1 when no item carries the mode.
        QCOMPARE(box->findData(int(PollingModeDTO::TAILING)), -1);
        selectMode(view, PollingModeDTO::TO_TIMESTAMP);
        QCOMPARE(box->currentText(), "Occurring before");
    }

    // The mode alone decides which of the start's fields show and what their
    // labels say; the form follows the model both ways.
    void modeDecidesTheStartFields_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("offsetShown");
        QTest::addColumn<QString>("offsetLabel");
        QTest::addColumn<bool>("dateShown");
        QTest::addColumn<QString>("dateLabel");
        QTest::newRow("newest") << int(PollingModeDTO::LATEST) << false << "" << false << "";
        QTest::newRow("oldest") << int(PollingModeDTO::EARLIEST) << false << "" << false << "";
        QTest::newRow("offset start") << int(PollingModeDTO::FROM_OFFSET) << true << "Start offset:" << false << "";
        QTest::newRow("offset end") << int(PollingModeDTO::TO_OFFSET) << true << "End offset:" << false << "";
        QTest::newRow("after") << int(PollingModeDTO::FROM_TIMESTAMP) << false << "" << true << "After:";
        QTest::newRow("before") << int(PollingModeDTO::TO_TIMESTAMP) << false << "" << true << "Before:";
    }
    void modeDecidesTheStartFields()
    {
        QFETCH(int, mode);
        QFETCH(bool, offsetShown);
        QFETCH(QString, offsetLabel);
        QFETCH(bool, dateShown);
        QFETCH(QString, dateLabel);
        Panel p;
        TopicMessagesTabView view(model::cluster::ClusterContext(), topicWith(1), p.panelServices);
        // isVisible() is false for every child of a window that is not shown, so the checks below
        // need this.
        view.show();
        TopicMessagesTabViewModel& vm = view.getViewModel();
        const auto shown = [&view](const char* name) { return child<QWidget>(&view, name)->isVisible(); };
        const auto label = [&view](const char* name) { return child<QLabel>(&view, name)->text(); };

        // From the model: the box and the fields follow.
        vm.setPollingMode(PollingModeDTO(mode));
        QCOMPARE(child<QComboBox>(&view, "searchTypeDropdown")->currentData().toInt(), mode);
        QCOMPARE(vm.property("offsetShown").toBool(), offsetShown);
        QCOMPARE(vm.property("dateShown").toBool(), dateShown);
        for (const char* name : { "offsetTextLbl", "offsetTextField" })
            QCOMPARE(shown(name), offsetShown);
        for (const char* name : { "dateTimeLbl", "dateTimeHbox" })
            QCOMPARE(shown(name), dateShown);
        // The label is compared only when it shows, since the text of a hidden one does not matter
        // to the user.
        if (offsetShown)
            QCOMPARE(label("offsetTextLbl"), offsetLabel);
        if (dateShown)
            QCOMPARE(label("dateTimeLbl"), dateLabel);

        // From the box: back to the first mode, every start field hides again.
        QSignalSpy changed(&vm, &TopicMessagesTabViewModel::pollingModeChanged);
        selectMode(view, PollingModeDTO::LATEST);
        QCOMPARE(vm.pollingMode(), PollingModeDTO::LATEST);
        // In the "newest" row the mode is LATEST already, and choosing it again must not announce
        // a change. The other five rows give one signal.
        QCOMPARE(changed.size(), mode == int(PollingModeDTO::LATEST) ? 0 : 1);
        for (const char* name : { "offsetTextLbl", "offsetTextField", "dateTimeLbl", "dateTimeHbox" })
            QVERIFY2(!shown(name), name);
    }

    // Every field of the form reaches the query through its property, and
    // the model's values show in the fields.
    void formFieldsReachTheQuery()
    {
        Panel p;
        TopicMessagesTabView view(model::cluster::ClusterContext(), topicWith(1), p.panelServices);
        view.show();
        TopicMessagesTabViewModel& vm = view.getViewModel();
        auto* keyBox = child<QComboBox>(&view, "keyDeserializerDropdown");
        auto* valueBox = child<QComboBox>(&view, "valueDeserializerDropdown");
        // The two deserializer lists arrive separately, so both are waited for before a selection
        // is made.
        QTRY_COMPARE(keyBox->count(), 2);
        QTRY_COMPARE(valueBox->count(), 2);
        // The form's starting date and time are the model's.
        auto* date = child<QDateEdit>(&view, "datePicker");
        auto* time = child<QTimeEdit>(&view, "timePicker");
        // The model has to start with the same date and time the fields show, or a search without
        // any editing would use another instant than the one on screen.
        QCOMPARE(vm.localDateTime(), QDateTime(date->date(), time->time()));

        selectMode(view, PollingModeDTO::FROM_TIMESTAMP);
        date->setDate(QDate(2024, 3, 1));
        time->setTime(QTime(12, 30));
        QTest::keyClicks(child<QLineEdit>(&view, "containsStringFilterTextField"), "needle");
        // Index 0 is "String" and replaces the preselected "Avro".
        keyBox->setCurrentIndex(0);
        // -1 means no selection, and the query then carries no value deserializer at all.
        valueBox->setCurrentIndex(-1);
        const SeekOptions query = vm.buildQuery(std::nullopt);
        QCOMPARE(query.getPollingModeType(), PollingModeDTO::FROM_TIMESTAMP);
        // The date and time are taken as local time. The expected value is converted the same way,
        // so the test holds in whatever zone it runs.
        QCOMPARE(query.getTimestamp(),
            std::optional<std::int64_t>(QDateTime(QDate(2024, 3, 1), QTime(12, 30)).toMSecsSinceEpoch()));
        QCOMPARE(query.getContainsStringFilter(), std::optional<QString>("needle"));
        QCOMPARE(query.getKeySerde()->getName(), "String");
        QVERIFY(!query.getValueSerde());

        // From here on the other direction: the model is changed and the fields have to follow.
        vm.setContainsStringFilterText(QString());
        QCOMPARE(child<QLineEdit>(&view, "containsStringFilterTextField")->text(), "");
        vm.setLocalDateTime(QDateTime(QDate(2025, 1, 2), QTime(8, 15)));
        QCOMPARE(date->date(), QDate(2025, 1, 2));
        QCOMPARE(time->time(), QTime(8, 15));
        vm.setValueSerdeIndex(1);
        QCOMPARE(valueBox->currentText(), "Avro");
    }

    void formBuildsTheQueryAndOffsetRules()
    {
        Panel p;
        TopicMessagesTabView view(model::cluster::ClusterContext(), topicWith(3), p.panelServices);
        view.resize(1000, 700);
        view.show();
        auto* search = child<QPushButton>(&view, "searchBtn");
        auto* offset = child<QLineEdit>(&view, "offsetTextField");
        auto* keyBox = child<QComboBox>(&view, "keyDeserializerDropdown");
        // The preferred serde is preselected when the lists arrive.
        QTRY_COMPARE(keyBox->count(), 2);
        // "Avro" is second in the list, so this is the preferred flag at work and not the default
        // first item.
        QCOMPARE(keyBox->currentText(), "Avro");
        // The value list loads on its own, maybe after the key list.
        QTRY_VERIFY(view.getViewModel().selectedValueSerde().has_value());
        QCOMPARE(view.getViewModel().selectedValueSerde()->getName(), "Avro");

        // The form starts in the newest mode, which needs no offset. Search is on although the
        // offset field is empty and hidden.
        QVERIFY(search->isEnabled());
        QVERIFY(offset->isHidden());
        selectMode(view, PollingModeDTO::FROM_OFFSET);
        QVERIFY(offset->isVisible());
        // Empty: no offset, the message shows and Search is off; 0 is a valid start.
        QVERIFY(!search->isEnabled());
        // The field's marker names the fault.
        using widgets::validation::IconValidationDecorator;
        QTRY_VERIFY(
            IconValidationDecorator::markerOf(offset) && IconValidationDecorator::markerOf(offset)->isVisible());
        QCOMPARE(IconValidationDecorator::markerOf(offset)->property("tooltipText").toString(),
            IconValidationDecorator::createTooltip({ "An offset value is required" }));
        // The field lets a lone minus through as the beginning of a number, but that alone is no
        // offset and Search stays off.
        QTest::keyClicks(offset, "-");
        QVERIFY(!search->isEnabled());
        offset->clear();
        QTest::keyClicks(offset, "0");
        QVERIFY(search->isEnabled());
        // Once the offset is valid the field has no marker at all, so null is expected here.
        QVERIFY(!IconValidationDecorator::markerOf(offset));
        // The field refuses the letter as it is typed, so the valid "0" stays.
        QTest::keyClicks(offset, "x");
        QCOMPARE(offset->text(), "0");
        // A number beyond the 64-bit range is refused as it is typed.
        offset->clear();
        QTest::keyClicks(offset, "9223372036854775808");
        // The first 18 digits are accepted. The final 8 would make the number one larger than a
        // 64-bit integer can hold, so it is dropped, while a 7 in its place gives exactly the
        // largest value.
        QCOMPARE(offset->text(), "922337203685477580");
        QTest::keyClicks(offset, "7");
        QCOMPARE(view.getViewModel().offset(), std::numeric_limits<qint64>::max());
        offset->clear();
        QVERIFY(!search->isEnabled());
        selectMode(view, PollingModeDTO::LATEST);
        QVERIFY(offset->isHidden());
        QVERIFY(search->isEnabled());
        // Leaving the offset modes only hides the marker of the still empty field. It exists here,
        // unlike after a valid entry, and can be asked for its visibility.
        QVERIFY(!IconValidationDecorator::markerOf(offset)->isVisible());
        // Back in an offset mode the empty field is marked again.
        selectMode(view, PollingModeDTO::TO_OFFSET);
        QVERIFY(IconValidationDecorator::markerOf(offset)->isVisible());
        selectMode(view, PollingModeDTO::LATEST);

        // No partition ticked: all partitions; ticked ones go in the order of the items.
        auto* partitions = view.findChild<InternalPartitionCheckComboBox*>();
        QCOMPARE(partitions->text(), "ALL");
        // Ticked as 2 and then 0, to show that the text and the query follow the items' order and
        // not the order of the clicks.
        partitions->setChecked(2, true);
        partitions->setChecked(0, true);
        QCOMPARE(partitions->text(), "0, 2");
        // An empty page lets the search end normally, with a notification the test can wait for.
        p.addPage(page({}, std::nullopt));
        search->click();
        QTRY_COMPARE(p.f.dialogs.notifications, QStringList { "Retrieved 0 messages." });
        const SeekOptions first = p.query(0);
        QCOMPARE(first.getPollingModeType(), PollingModeDTO::LATEST);
        // The offset field was left empty, so -1 goes along in the query, where the newest mode
        // was chosen.
        QCOMPARE(first.getOffset(), std::optional<std::int64_t>(-1));
        QCOMPARE(first.getPartitions()->size(), 2);
        QCOMPARE(first.getPartitions()->at(1).getPartition(), 2);
        QCOMPARE(first.getKeySerde()->getName(), "Avro");
        QVERIFY(!first.getCursorId());
        partitions->clearChecks();
        QCOMPARE(partitions->text(), "ALL");
    }

    void pagesReplaceTheTableAndNextFollowsTheCursor()
    {
        Panel p;
        model::cluster::ClusterContext cluster;
        TopicMessagesTabView view(cluster, topicWith(1), p.panelServices);
        view.resize(1000, 700);
        view.show();
        auto* table = view.table();
        auto* next = child<QPushButton>(&view, "nextButton");
        QVERIFY(table->placeholder()->isVisible());
        QCOMPARE(table->placeholder()->text(), "No messages to display");

        // The first page carries the cursor "c1", so Next must show after it. The second has none
        // and ends the list.
        p.addPage(page(
            { record(0, 9, "k", QString(900, 'a')), record(0, 10, std::nullopt, QString(2048, 'b')) }, QString("c1")));
        p.addPage(page({ record(0, 11, "z", "last") }, std::nullopt));
        view.getMessages();
        QTRY_COMPARE(table->model()->rowCount(), 2);
        QVERIFY(!table->placeholder()->isVisible());
        QVERIFY(next->isVisible());
        // The form folds away once a page holds messages.
        QVERIFY(!child<QToolButton>(&view, "searchTitledPane")->isChecked());
        const auto cell = [table](int row, TopicMessageColumn column) {
            return table->model()->index(row, int(column)).data().toString();
        };
        // The size counts key and value: 1 byte for "k" and 900 for the value. In the other row
        // the null key adds nothing to the 2048.
        QCOMPARE(cell(0, TopicMessageColumn::SIZE), "901 bytes");
        QCOMPARE(cell(1, TopicMessageColumn::SIZE), "2 KB");
        QCOMPARE(cell(1, TopicMessageColumn::KEY), "<null>");
        QCOMPARE(cell(0, TopicMessageColumn::TIME_DATE), "2023-11-14T22:13:20.009Z");
        // Sorting follows the numbers, not the texts.
        table->sortByColumn(int(TopicMessageColumn::SIZE), Qt::DescendingOrder);
        // 2048 is more than 901, though as text "901 bytes" would come before "2 KB" in descending
        // order.
        QCOMPARE(cell(0, TopicMessageColumn::OFFSET), "10");
        table->sortByColumn(int(TopicMessageColumn::OFFSET), Qt::AscendingOrder);
        // As text "10" would sort ahead of "9".
        QCOMPARE(cell(0, TopicMessageColumn::OFFSET), "9");

        next->click();
        QTRY_COMPARE(table->model()->rowCount(), 1);
        // The second query has to hand the first page's cursor back, or the same page would be
        // read again.
        QCOMPARE(p.query(1).getCursorId(), std::optional<QString>("c1"));
        QTRY_VERIFY(!next->isVisible());
        // Without a cursor "Next" starts a first page again; a failure keeps the page.
        view.getViewModel().getNextMessages();
        // Both queued pages are used up, so this third search fails. Its query is checked further
        // down for having no cursor, and the table still holds its one row.
        QTRY_COMPARE(p.f.dialogs.errorTitles(), QStringList { "Error retrieving messages" });
        // A disconnect drops the cached display records.
        using gui::panels::messages::TopicMessageDisplayUtil;
        const auto cached = TopicMessageDisplayUtil::buildOrFromCache(view.table()->dataModel()->eventAt(0));
        // The table's row uses the very record that the cache gives out for an equal event.
        QCOMPARE(view.table()->dataModel()->recordAt(0).get(), cached.get());
        // Set to true first so that the following false is a real change, the disconnect that the
        // tab reacts to.
        cluster.successfulConnectProperty()->set(true);
        cluster.successfulConnectProperty()->set(false);
        QVERIFY(TopicMessageDisplayUtil::buildOrFromCache(view.table()->dataModel()->eventAt(0)).get() != cached.get());
        QVERIFY(!p.query(2).getCursorId());
        QCOMPARE(table->model()->rowCount(), 1);
    }

    // A closed tab stops its search rather than reading on for nobody.
    void closingTheTabStopsItsSearch()
    {
        Panel p;
        // The fake keeps the search running until it is told to stop, so the tab is certain to be
        // deleted in the middle of one.
        p.messages.holdUntilStopped = true;
        // Made with new, without a parent, because the test deletes the view itself.
        auto* view = new TopicMessagesTabView(p.f.cluster, topicWith(2), p.panelServices);
        view->getMessages();
        // Deleting the tab before the search has begun would test nothing, so its start is waited
        // for.
        QTRY_VERIFY(p.messages.searching);
        QVERIFY(!p.messages.stopped);
        delete view;
        QTRY_VERIFY(p.messages.stopped);
        QTRY_VERIFY(p.f.idle());
        // A search stopped by closing the tab is no failure, and no dialog may appear for it.
        QVERIFY(p.f.dialogs.shown.isEmpty());
    }

    void lastRowsScrollClearOfNext()
    {
        Panel p;
        model::cluster::ClusterContext cluster;
        TopicMessagesTabView view(cluster, topicWith(1), p.panelServices);
        view.resize(1000, 700);
        view.show();
        // Positions on screen and the keyboard focus can be relied on only once the window is
        // exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        auto* table = view.table();
        auto* next = child<QPushButton>(&view, "nextButton");
        QList<TopicMessageEventDTO> full;
        // Eighty rows are far more than a window 700 pixels high can show, so the table has to
        // scroll.
        for (int offset = 0; offset < 80; ++offset)
            full << record(0, offset, QString("k%1").arg(offset), QString("value %1 ").arg(offset).repeated(20));
        p.addPage(page(full, QString("c1")));
        // The same rows again without a cursor: only the missing Next button makes the layout
        // differ.
        p.addPage(page(full.mid(0, 80), std::nullopt));
        view.getMessages();
        QTRY_COMPARE(table->model()->rowCount(), 80);
        QTRY_VERIFY(next->isVisible());
        // Cell and button lie in different widgets, so both rectangles are mapped to the view
        // before they are compared. They are worked out anew on each call because layout and
        // scrolling move them.
        const auto lastMessageCell = [&] {
            const QModelIndex last = table->model()->index(79, int(TopicMessageColumn::MESSAGE));
            const QRect cell = table->visualRect(last);
            return QRect(table->viewport()->mapTo(&view, cell.topLeft()), cell.size());
        };
        const auto button = [&] { return QRect(next->mapTo(&view, QPoint(0, 0)), next->size()); };
        const auto shownInViewport = [&] {
            const QRect viewport(table->viewport()->mapTo(&view, QPoint(0, 0)), table->viewport()->size());
            // contains() asks for the whole cell, so a last row that is cut off at the lower edge
            // does not pass.
            return viewport.contains(lastMessageCell());
        };

        // Scrolled to the bottom, and brought into view with the End key.
        table->scrollToBottom();
        QTRY_VERIFY(shownInViewport());
        QVERIFY2(!lastMessageCell().intersects(button()), "the last row lies under Next");
        // A later layout pass of the table keeps the end in view.
        QVERIFY(QMetaObject::invokeMethod(table, "updateGeometries"));
        // Not a waiting check: the relayout runs inside the call above, and the end must still be
        // in view right after it.
        QVERIFY(shownInViewport());
        QVERIFY2(!lastMessageCell().intersects(button()), "the last row lies under Next after a relayout");
        table->scrollToTop();
        table->setFocus();
        // End alone would move to the last column of the current row. With Ctrl it goes to the
        // last row of the table.
        QTest::keyClick(table, Qt::Key_End, Qt::ControlModifier);
        QTRY_VERIFY(shownInViewport());
        QVERIFY2(!lastMessageCell().intersects(button()), "the last row lies under Next");

        // The last page has no Next, and the table no extra room.
        next->click();
        QTRY_VERIFY(!next->isVisible());
        QTRY_COMPARE(table->bottomReserve(), 0);
        // Without extra room the scroll range is exactly the height of all rows less that of the
        // viewport. Space still kept for the button would make the maximum larger.
        QCOMPARE(
            table->verticalScrollBar()->maximum(), table->verticalHeader()->length() - table->viewport()->height());
    }

    void detailTabsShowTheSelectedRecord()
    {
        Panel p;
        TopicMessagesTabView view(model::cluster::ClusterContext(), topicWith(1), p.panelServices);
        view.resize(1000, 700);
        view.show();
        // The key's text is the replacement character U+FFFD, which stands for bytes that could
        // not be decoded. The real bytes are set apart from it below.
        auto binaryKey = record(0, 5, QString::fromUtf8("\xef\xbf\xbd"), "{\"a\": [1, 2]}",
            { { "h", QByteArray("1") }, { "h", QByteArray("2") }, { "e", QByteArray("") } });
        auto m = *binaryKey.getMessage();
        // The length 3 is needed because the first byte is zero.
        m.setRawKey(QByteArray("\x00\x01\xff", 3));
        binaryKey.setMessage(m);
        p.addPage(page({ binaryKey }, std::nullopt));
        view.getMessages();
        QTRY_COMPARE(view.table()->model()->rowCount(), 1);
        auto* tabs = child<QTabWidget>(&view, "topicMessagesLowerTabPane");
        // The details stay off until a record is selected, even though the table already has a
        // row.
        QVERIFY(!tabs->isEnabled());
        view.table()->selectRow(0);
        // The details arrive from the background.
        QTRY_VERIFY(tabs->isEnabled());
        auto* valueType = child<QComboBox>(&view, "messageDisplayAsTypeCombo");
        auto* keyType = child<QComboBox>(&view, "keyDisplayAsTypeCombo");
        // The display types are detected from the record: the value parses as JSON, while the key
        // is no JSON and counts as a plain string.
        QCOMPARE(valueType->currentText(), "JSON");
        QCOMPARE(keyType->currentText(), "STRING");
        // The dump shows the record's own bytes.
        keyType->setCurrentText("BINARY");
        // A dump of the shown text would start with "EF BF BD", so "00 01 FF" proves that the raw
        // key is used.
        QTRY_VERIFY(editorText(&view, "keyViewBorderPane").startsWith("00 01 FF "));
        // None of the three bytes is printable, so the readable part consists of three dots.
        QVERIFY(editorText(&view, "keyViewBorderPane").endsWith("...\n"));

        // Repeated headers are all listed, in record order.
        auto* headers = child<QWidget>(&view, "headerViewBorderPane")->findChild<QTableView*>();
        QVERIFY(headers);
        QCOMPARE(headers->model()->rowCount(), 3);
        // Row 1 is the second header named "h". A table that kept one value for each name would
        // have only two rows.
        QCOMPARE(headers->model()->index(1, 1).data().toString(), "2");
        QCOMPARE(headers->model()->index(2, 1).data().toString(), "<empty>");
        QTRY_VERIFY(editorText(&view, "rawViewBorderPane").contains("h  =  1,\nh  =  2,\ne  =  <empty>"));

        // The key's window shows the key as the Key tab does, not as the Message tab.
        child<QToolButton>(&view, "viewKeyButton")->click();
        auto* window = view.window()->findChild<QDialog*>("topicMessageWindow");
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), "Topic: orders");
        // The key is set to BINARY and the value to JSON, so a dump in this window shows which of
        // the two settings it follows.
        QTRY_VERIFY(window->findChild<QPlainTextEdit*>()->toPlainText().startsWith("00 01 FF"));
        // Each press opens a window of its own, with an editor and a search bar of its own.
        child<QToolButton>(&view, "viewValueButton")->click();
        const auto windows = view.window()->findChildren<QDialog*>("topicMessageWindow");
        QCOMPARE(windows.size(), 2);
        QVERIFY(windows[0]->findChild<QPlainTextEdit*>() != windows[1]->findChild<QPlainTextEdit*>());
        // The second window was opened from the value's button and shows the value, whatever the
        // first one holds.
        QVERIFY(windows[1]->findChild<QPlainTextEdit*>()->toPlainText().contains("\"a\""));
        QVERIFY(windows[0]->findChild<widgets::controls::SearchTextBar*>()
            != windows[1]->findChild<widgets::controls::SearchTextBar*>());
        for (QDialog* each : windows)
            each->close();
    }

    // A list that fails to load is reported once; the other list still arrives.
    void aFailedSerdeListIsReported()
    {
        Panel p;
        // Only the key list is made to fail. The value list keeps its two entries.
        p.messages.failKeySerdes = QStringLiteral("registry down");
        TopicMessagesTabView view(model::cluster::ClusterContext(), topicWith(1), p.panelServices);
        QTRY_COMPARE(child<QComboBox>(&view, "valueDeserializerDropdown")->count(), 2);
        // Compared as a whole list, so a second report of the same failure would be noticed.
        QTRY_COMPARE(p.f.dialogs.errorTitles(), QStringList { "Error retrieving deserializers list." });
        QVERIFY(p.f.dialogs.ofKind("error").first().message.contains("registry down"));
        QCOMPARE(child<QComboBox>(&view, "keyDeserializerDropdown")->count(), 0);
        // Without a list there is nothing to preselect, so the model has no key deserializer
        // instead of a stale one.
        QVERIFY(!view.getViewModel().selectedKeySerde());
    }
};

// The views here need a full QApplication, which this macro creates before it runs the tests.
QTEST_MAIN(TopicMessagesTabTest)
#include "tst_TopicMessagesTab.moc"
