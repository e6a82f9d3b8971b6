// A topic's records as a user meets them in the window, against the kit's
// broker: a record produced through the dialog counts in the topic list at
// once, as kcat counts; a new search and a next page leave no details of an
// earlier record on screen, and a next page shows from its first row. The
// records the dialog sends, read back with kcat: null and empty values, a
// null key, binary bytes, a key beyond ASCII, three headers.

#include "e2e/support/AppHarness.h"
#include "gui/panels/messages/TopicMessageTable.h"
#include "gui/panels/messages/TopicMessagesTabView.h"
#include "gui/panels/messages/TopicProduceMessageDialogView.h"
#include "gui/panels/topics/TopicsListView.h"
#include "integration/support/BrokerTools.h"
#include "integration/support/KitEnvironment.h"
#include "integration/support/RdKafkaTestKit.h"
#include "logic/state/OrvantaStateManager.h"
#include "preferences/OrvantaPreferences.h"
#include "widgets/controls/InfoCheckBoxField.h"
#include "widgets/controls/InfoComboBox.h"

#include <QtCore/QScopeGuard>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

using namespace orvanta;
using gui::panels::messages::TopicMessagesTabView;
using gui::panels::messages::TopicProduceMessageDialogView;
using gui::panels::topics::TopicsListView;
using orvanta::tests::e2e::AppHarness;
using pt::model::PollingModeDTO;

namespace {

// Page boundaries follow from these two: the records have offsets 0 to 99, the first page holds 0
// to 39 and the next one starts at 40. kRecords is also the offset that the first record sent from
// the dialog receives.
constexpr int kPageSize = 40;
constexpr int kRecords = 100;

// Short name for the running application's state, read by the helpers to learn what the window's
// actions really changed.
logic::state::OrvantaStateManager& store()
{
    return AppHarness::store();
}

// One record as kcat reads it: a length of -1 is a null key or value.
struct PeerRecord
{
    // Differs from -1, kcat's length for null, and from every real length, so a record that was
    // never filled cannot pass for a null one.
    qint64 keyLength = -2;
    qint64 valueLength = -2;
    QByteArray key;
    QByteArray value;
    QByteArray headers;
};

// Types the text as a keyboard delivers it, also the characters beyond
// ASCII that QTest::keyClicks cannot map to keys.
void type(QWidget* widget, const QString& text)
{
    // Sends one click per UTF-16 unit with the character as the event's text, which is what the
    // editors insert; the key code carries no meaning. An empty text sends nothing and leaves the
    // editor untouched.
    for (const QChar character : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(character), Qt::NoModifier);
}

std::optional<PeerRecord> kcatRecord(const QString& bootstrap, const QString& topic, qint64 offset)
{
    // Key and value length come first on a line of their own, then the raw key and value, a line
    // end and the headers. Knowing the lengths, the code can cut binary data by count, even when
    // it contains spaces or line ends.
    const std::optional<QByteArray> printed
        = orvanta::tests::kcatRecordAt(bootstrap, topic, 0, offset, QStringLiteral("%K %S\n%k%s\n%h"));
    if (!printed)
        return std::nullopt;
    const QByteArray& out = *printed;
    const qsizetype lineEnd = out.indexOf('\n');
    const QList<QByteArray> lengths = out.left(lineEnd).split(' ');
    // Without a line end lineEnd is -1, and without exactly two numbers the output is not in the
    // requested form; both give nullopt before any position is computed from them.
    if (lineEnd < 0 || lengths.size() != 2)
        return std::nullopt;
    PeerRecord record;
    record.keyLength = lengths.at(0).toLongLong();
    record.valueLength = lengths.at(1).toLongLong();
    // Traced for "7 4", a line end, "k-bytes", four value bytes and a line end: lineEnd is 3, the
    // key starts at 4, the value at 11, and the headers at 16, where the output ends, so they are
    // empty.
    qsizetype at = lineEnd + 1;
    // A null key has length -1, and mid() with -1 would return all the rest, the value and headers
    // included; the clamp to 0 gives an empty key and leaves the position unmoved.
    record.key = out.mid(at, qMax<qint64>(record.keyLength, 0));
    at += record.key.size();
    record.value = out.mid(at, qMax<qint64>(record.valueLength, 0));
    // The extra 1 steps over the line end that the format puts between value and headers.
    at += record.value.size() + 1;
    record.headers = out.mid(at);
    return record;
}

} // namespace

// The slots share one running application and run in the order declared. The first adds a record
// to m_topic, making 101, and the paging slot works on the topic that the slot before it selected.
// The edge cases go to a topic of their own, so they do not disturb the counts and offsets of
// m_topic.
class TestProduceAndBrowse : public QObject
{
    Q_OBJECT

private:
    AppHarness m_app;
    QString m_bootstrap;
    // Made once per test object, so all slots mean the same topic while separate runs do not share
    // one.
    const QString m_topic = orvanta::tests::uniqueTopic(QStringLiteral("e2e-produce-browse"));
    const QString m_edgeTopic = orvanta::tests::uniqueTopic(QStringLiteral("e2e-produce-edges"));
    model::cluster::ClusterContext m_cluster;
    // Set by initTestCase once the list is visible; the table helpers below dereference it without
    // a check and must not run earlier.
    TopicsListView* m_list = nullptr;

    QTableView* topicTable() const { return m_list->table(); }

    // Reads the text shown to the user: the name in column 0, the count in column 1. A missing
    // topic gives a marker that equals no number, so waiting callers keep waiting and a failure
    // message shows the reason.
    QString countCell() const
    {
        const QAbstractItemModel* model = topicTable()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, 0).data().toString() == m_topic) {
                return model->index(row, 1).data().toString();
            }
        }
        return QStringLiteral("<not listed>");
    }

    bool selectTopic() { return selectTopic(m_topic); }
    bool selectTopic(const QString& topic)
    {
        const QAbstractItemModel* model = topicTable()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, 0);
            if (index.data().toString() == topic) {
                // A row scrolled out of view has its rectangle outside the viewport, and a click
                // at its centre would miss.
                topicTable()->scrollTo(index);
                QTest::mouseClick(
                    topicTable()->viewport(), Qt::LeftButton, {}, topicTable()->visualRect(index).center());
                // The click alone proves little, so the result comes from the application's state:
                // true only if the selected topic there has the requested name.
                const auto selected = store().getSelectedTopic(m_cluster)->get();
                return selected && selected->getName() == topic;
            }
        }
        return false;
    }

    TopicMessagesTabView* openMessagesTab()
    {
        auto* tabs = AppHarness::find<QTabWidget>(QStringLiteral("topicDetailsTabPane"));
        // A missing or disabled pane returns null, which the callers check before they use the
        // view.
        if (!tabs || !tabs->isEnabled()) {
            return nullptr;
        }
        tabs->setCurrentIndex(1);
        TopicMessagesTabView* view = nullptr;
        AppHarness::waitFor([&] {
            // Looked up anew on each pass, so a view that is created only after the tab change is
            // found as well.
            view = tabs->currentWidget()->findChild<TopicMessagesTabView*>();
            return view && view->isVisible();
        });
        // The wait may also have ended by its time limit with a view that is still hidden, so
        // visibility is asked once more.
        return view && view->isVisible() ? view : nullptr;
    }

    // Opens the search form when the last result folded it, picks the start
    // and presses Search; true once the page arrived.
    static bool search(TopicMessagesTabView& view, PollingModeDTO mode)
    {
        auto* toggle = view.findChild<QToolButton*>(QStringLiteral("searchTitledPane"));
        // Clicked only when unchecked, because a click on an open form would fold it.
        if (toggle && !toggle->isChecked()) {
            toggle->click();
        }
        auto* modes = view.findChild<QComboBox*>(QStringLiteral("searchTypeDropdown"));
        // Chosen by the mode stored with the entry, not by position or label, so reordered or
        // reworded entries do not matter.
        modes->setCurrentIndex(modes->findData(int(mode)));
        // Listening starts before the click, so a page that arrives quickly is not missed, and
        // pages of earlier searches are not counted.
        QSignalSpy pages(&view.getViewModel(), &gui::panels::messages::TopicMessagesTabViewModel::messagesChanged);
        auto* button = view.findChild<QPushButton*>(QStringLiteral("searchBtn"));
        // A click on a disabled button does nothing, and the wait for a page would then run its
        // full minute for no search.
        if (!AppHarness::waitFor([button] { return button->isEnabled(); })) {
            return false;
        }
        button->click();
        return AppHarness::waitFor([&pages] { return !pages.isEmpty(); }, std::chrono::seconds(60));
    }

    // Clicks the table's row and waits until its record shows in the detail tabs.
    static bool showRecord(TopicMessagesTabView& view, int row)
    {
        QTableView* table = view.table();
        const QModelIndex index = table->model()->index(row, 0);
        table->scrollTo(index);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(index).center());
        // detailsShown does not tell which record is on screen, so the result has meaning when the
        // details were empty before the click, as they should be after a search or a page change.
        return AppHarness::waitFor([&view] { return detailsShown(view); }, std::chrono::seconds(30));
    }

    // The detail tabs are enabled and the Message tab holds an editor.
    static bool detailsShown(TopicMessagesTabView& view)
    {
        auto* lower = view.findChild<QTabWidget*>(QStringLiteral("topicMessagesLowerTabPane"));
        auto* pane = view.findChild<QWidget*>(QStringLiteral("messageViewBorderPane"));
        bool editor = false;
        // isHidden() is true for widgets hidden themselves, not for those on a tab in the
        // background, so an editor on an unselected tab still counts.
        for (auto* area : pane->findChildren<QPlainTextEdit*>()) {
            editor = editor || !area->isHidden();
        }
        // Either sign is enough. The slots that demand the negation therefore require both: the
        // tabs disabled and no editor left.
        return lower->isEnabled() || editor;
    }

    static qint64 firstOffset(const TopicMessagesTabView& view)
    {
        const auto& messages = view.getViewModel().messages();
        // Gives -1 for an empty page and for a record without an offset; real offsets start at 0,
        // so the comparisons in the slots fail in both cases.
        return messages.isEmpty() ? -1 : messages.first().getMessage()->getOffset().value_or(-1);
    }

private Q_SLOTS:
    void initTestCase()
    {
        KIT_VALUE(bootstrap, "KAFKA_PLAINTEXT");
        m_bootstrap = bootstrap;
        // A single partition makes the offsets one unbroken sequence, which the page and offset
        // checks below rely on.
        QVERIFY(orvanta::tests::createTopic(bootstrap, m_topic, 1));
        QVERIFY(orvanta::tests::createTopic(bootstrap, m_edgeTopic, 1));
        QStringList lines;
        for (int i = 0; i < kRecords; ++i) {
            // arg() replaces both places, so i = 7 gives "k7|v7": key and value separated by the
            // bar.
            lines << QStringLiteral("k%1|v%1").arg(i);
        }
        QVERIFY(orvanta::tests::kcatProduce(bootstrap, m_topic, 0, lines));

        AppHarness::Options options;
        options.clustersFile = AppHarness::clustersFile(QStringLiteral("kit-road"), QStringLiteral("kit"), bootstrap);
        // Pages smaller than the records, larger than the table shows at once.
        options.configure = [](preferences::OrvantaPreferences& preferences) {
            preferences.putInt(preferences::OrvantaPreferences::KAFKA_DEFAULT_PAGE_SIZE, kPageSize);
        };
        QVERIFY(m_app.start(options));
        // The clusters may be loaded after start() has returned; at(0) on the next line needs the
        // one entry of the file to be there.
        QVERIFY(AppHarness::waitFor([] { return store().getAllClusterConfigs().size() == 1; }));
        m_cluster = store().getAllClusterConfigs().at(0);
        QVERIFY(AppHarness::connect(QStringLiteral("kit")));
        QVERIFY(AppHarness::openSection(QStringLiteral("kit"), QStringLiteral("Topics")));
        // The lambda also stores the list it finds, and m_list is what every later helper works
        // on.
        QVERIFY(AppHarness::waitFor([this] {
            m_list = AppHarness::find<TopicsListView>(QStringLiteral("topicsListView"));
            return m_list && m_list->isVisible();
        }));
        // The count must have settled at 100 first; otherwise the change to 101 in the next slot
        // could not be put down to the record sent there.
        QVERIFY(
            AppHarness::waitFor([this] { return countCell() == QString::number(kRecords); }, std::chrono::seconds(60)));
    }

    // Sent from the dialog: the list counts the new record without a Refresh
    // or the statistics' renewal; kcat reads the same number of records.
    void aProducedRecordCountsInTheList()
    {
        QVERIFY(selectTopic());
        AppHarness::find<QToolButton>(QStringLiteral("topicProduceMsgBtn"))->click();
        auto* dialog = AppHarness::waitForWindow<TopicProduceMessageDialogView>();
        QVERIFY(dialog);
        // A combo box without a choice has index -1. The serdes may be filled in after the dialog
        // has opened, and the record is sent only once both have one.
        const auto chosen = [dialog](const char* name) {
            return dialog->findChild<widgets::controls::InfoComboBox*>(QString::fromLatin1(name))
                       ->getComboBox()
                       ->currentIndex()
                >= 0;
        };
        QVERIFY(AppHarness::waitFor(
            [&] { return chosen("keySerdeDropdown") && chosen("valueSerdeDropdown"); }, std::chrono::seconds(30)));
        QTest::keyClicks(
            dialog->findChild<QPlainTextEdit*>(QStringLiteral("keyMessageCodeArea")), QStringLiteral("kd"));
        QTest::keyClicks(
            dialog->findChild<QPlainTextEdit*>(QStringLiteral("messageMessageCodeArea")), QStringLiteral("vd"));
        dialog->findChild<QPushButton*>(QStringLiteral("produceMsgBtn"))->click();
        QVERIFY(AppHarness::waitFor(
            [dialog] { return dialog->getViewModel().sentMessageResult().has_value(); }, std::chrono::seconds(60)));
        // Offsets 0 to 99 are taken by the prepared records, so the first one from the dialog must
        // get 100.
        QCOMPARE(dialog->getViewModel().sentMessageResult()->offset, qint64(kRecords));

        // Nothing is refreshed between the sending and this wait; on failure the message shows the
        // cell's last text.
        QVERIFY2(AppHarness::waitFor(
                     [this] { return countCell() == QString::number(kRecords + 1); }, std::chrono::seconds(30)),
            qPrintable(countCell()));
        const QStringList records = orvanta::tests::kcatConsume(m_bootstrap, m_topic, 0);
        QCOMPARE(records.size(), kRecords + 1);
        // Read as key, value and offset, so the expected last line is "kd|vd|100|".
        QCOMPARE(records.last(), QStringLiteral("kd|vd|%1|").arg(kRecords));
        dialog->close();
    }

    // A record shown, then a new search: the detail tabs are empty and
    // disabled until a record of the new result is chosen.
    void aNewSearchClearsTheRecordShown()
    {
        QVERIFY(selectTopic());
        TopicMessagesTabView* view = openMessagesTab();
        QVERIFY(view);
        // A search needs a value serde to read the records with, and the tab may choose it after
        // it has become visible.
        QVERIFY(AppHarness::waitFor(
            [view] { return view->getViewModel().selectedValueSerde().has_value(); }, std::chrono::seconds(30)));
        QVERIFY(search(*view, PollingModeDTO::EARLIEST));
        QCOMPARE(firstOffset(*view), qint64(0));
        // Puts a record's details on screen, so that the next search has something to clear.
        QVERIFY(showRecord(*view, 2));

        QVERIFY(search(*view, PollingModeDTO::LATEST));
        // An empty result would make cleared details no proof, and the last step needs a row to
        // click.
        QVERIFY(!view->getViewModel().messages().isEmpty());
        QVERIFY(!detailsShown(*view));
        QVERIFY(view->table()->selectionModel()->selectedRows().isEmpty());
        // A record of the new result shows again.
        QVERIFY(showRecord(*view, 0));
    }

    // Scrolled to the end of the first page, "Next" shows the following page
    // from its first row, and the record chosen on the first page goes.
    void nextShowsTheNewPageFromItsTop()
    {
        TopicMessagesTabView* view = openMessagesTab();
        QVERIFY(view);
        QVERIFY(search(*view, PollingModeDTO::EARLIEST));
        QCOMPARE(firstOffset(*view), qint64(0));
        QTableView* table = view->table();
        // Row 39 is the last of the page; its details and selection are what the next page has to
        // drop.
        QVERIFY(showRecord(*view, kPageSize - 1));
        table->scrollToBottom();
        // The table must really have left its top, or the later comparison of the scroll bar with
        // 0 would hold without any reset.
        QVERIFY(AppHarness::waitFor([table] { return table->verticalScrollBar()->value() > 0; }));

        auto* next = view->findChild<QPushButton*>(QStringLiteral("nextButton"));
        QVERIFY(AppHarness::waitFor([next] { return next->isVisible(); }));
        // Created after the search, so it counts only what "Next" brings.
        QSignalSpy pages(&view->getViewModel(), &gui::panels::messages::TopicMessagesTabViewModel::messagesChanged);
        next->click();
        QVERIFY(AppHarness::waitFor([&pages] { return !pages.isEmpty(); }, std::chrono::seconds(60)));
        QCOMPARE(firstOffset(*view), qint64(kPageSize));
        QCOMPARE(table->verticalScrollBar()->value(), 0);
        // rowAt(0) is the row at the viewport's upper edge; it would be -1 for an empty table, so
        // this also proves that rows are shown.
        QCOMPARE(table->rowAt(0), 0);
        QVERIFY(!detailsShown(*view));
    }

    void producedRecordsAsThePeerReadsThem_data()
    {
        QTest::addColumn<QString>("key"); // typed into the key's editor
        QTest::addColumn<bool>("nullKey");
        QTest::addColumn<QString>("valueSerde"); // empty: the one offered first
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("nullValue");
        QTest::addColumn<QStringList>("headers"); // "key=value" each
        QTest::addColumn<qint64>("keyLength");
        QTest::addColumn<QByteArray>("keyBytes");
        QTest::addColumn<qint64>("valueLength");
        QTest::addColumn<QByteArray>("valueBytes");
        QTest::addColumn<QByteArray>("headerText"); // as kcat prints them
        // The value is typed although null is sent, so the row also checks that the tick wins over
        // the text in the editor.
        QTest::newRow("null value") << "k-null" << false << ""
                                    << "ignored" << true << QStringList() << qint64(6) << QByteArray("k-null")
                                    << qint64(-1) << QByteArray() << QByteArray();
        // Differs from the null row by its length alone, 0 instead of -1; the value's bytes are
        // empty in both.
        QTest::newRow("empty value") << "k-empty" << false << ""
                                     << "" << false << QStringList() << qint64(7) << QByteArray("k-empty") << qint64(0)
                                     << QByteArray() << QByteArray();
        QTest::newRow("null key") << "ignored" << true << ""
                                  << "v-null-key" << false << QStringList() << qint64(-1) << QByteArray() << qint64(10)
                                  << QByteArray("v-null-key") << QByteArray();
        // 0xFF0000FF: a zero byte and bytes beyond ASCII.
        QTest::newRow("binary bytes") << "k-bytes" << false << "Int (32)"
                                      << "-16776961" << false << QStringList() << qint64(7) << QByteArray("k-bytes")
                                      << qint64(4) << QByteArray::fromHex("ff0000ff") << QByteArray();
        // 12 characters but 17 bytes in UTF-8: the umlaut takes two and the last two characters
        // three each. The expected length is counted in bytes, as kcat reports it.
        const QString key = QStringLiteral("schlüssel-日本");
        QTest::newRow("key beyond ASCII") << key << false << ""
                                          << "v" << false << QStringList() << qint64(key.toUtf8().size())
                                          << key.toUtf8() << qint64(1) << QByteArray("v") << QByteArray();
        // The expected text joins the headers with commas in the order they were added, so a
        // changed order fails as well.
        QTest::newRow("three headers") << "k-headers" << false << ""
                                       << "v" << false << QStringList { "h1=1", "h2=two", "h3=drëi" } << qint64(9)
                                       << QByteArray("k-headers") << qint64(1) << QByteArray("v")
                                       << QStringLiteral("h1=1,h2=two,h3=drëi").toUtf8();
    }

    // Sent from the dialog, read back by kcat.
    void producedRecordsAsThePeerReadsThem()
    {
        QFETCH(QString, key);
        QFETCH(bool, nullKey);
        QFETCH(QString, valueSerde);
        QFETCH(QString, value);
        QFETCH(bool, nullValue);
        QFETCH(QStringList, headers);
        QFETCH(qint64, keyLength);
        QFETCH(QByteArray, keyBytes);
        QFETCH(qint64, valueLength);
        QFETCH(QByteArray, valueBytes);
        QFETCH(QByteArray, headerText);
        QVERIFY(selectTopic(m_edgeTopic));
        AppHarness::find<QToolButton>(QStringLiteral("topicProduceMsgBtn"))->click();
        auto* dialog = AppHarness::waitForWindow<TopicProduceMessageDialogView>();
        QVERIFY(dialog);
        // The checks below return from the slot when they fail; the guard closes the dialog on
        // those paths too, so the next row does not meet a leftover window.
        const auto closeDialog = qScopeGuard([dialog] { dialog->close(); });
        const auto combo = [dialog](const char* name) {
            return dialog->findChild<widgets::controls::InfoComboBox*>(QString::fromLatin1(name))->getComboBox();
        };
        QVERIFY(AppHarness::waitFor(
            [&] {
                return combo("keySerdeDropdown")->currentIndex() >= 0
                    && combo("valueSerdeDropdown")->currentIndex() >= 0;
            },
            std::chrono::seconds(30)));
        if (!valueSerde.isEmpty()) {
            const int index = combo("valueSerdeDropdown")->findText(valueSerde);
            QVERIFY2(index >= 0, qPrintable(valueSerde));
            combo("valueSerdeDropdown")->setCurrentIndex(index);
            // Makes sure that the choice has reached the view model, which the sending works from,
            // before anything is typed.
            QCOMPARE(dialog->getViewModel().valueSerdeName(), valueSerde);
        }
        // Typed before the boxes are ticked, so the rows with a null key or value have text in the
        // editor at that moment.
        type(dialog->findChild<QPlainTextEdit*>(QStringLiteral("keyMessageCodeArea")), key);
        type(dialog->findChild<QPlainTextEdit*>(QStringLiteral("messageMessageCodeArea")), value);
        const auto tick = [dialog](const char* name) {
            dialog->findChild<widgets::controls::InfoCheckBoxField*>(QString::fromLatin1(name))
                ->getCheckBox()
                ->setChecked(true);
        };
        if (nullKey)
            tick("sendNullKeyCheckbox");
        if (nullValue)
            tick("sendNullMessageCheckbox");
        auto* add = dialog->findChild<QPushButton*>(QStringLiteral("addOtherProperty"));
        for (const QString& header : headers) {
            add->click();
            // Both lists are fetched again after each click because they are snapshots; last()
            // then stands for the fields just added.
            const auto keys = dialog->findChildren<QLineEdit*>(QStringLiteral("headerKey"));
            const auto values = dialog->findChildren<QLineEdit*>(QStringLiteral("headerValue"));
            QVERIFY(!keys.isEmpty() && keys.size() == values.size());
            // Splits at the first "=": "h2=two" gives the name "h2" and the value "two", and a
            // further "=" would stay in the value.
            type(keys.last(), header.section(u'=', 0, 0));
            type(values.last(), header.section(u'=', 1));
        }
        dialog->findChild<QPushButton*>(QStringLiteral("produceMsgBtn"))->click();
        QVERIFY(AppHarness::waitFor(
            [dialog] { return dialog->getViewModel().sentMessageResult().has_value(); }, std::chrono::seconds(60)));
        // The rows share one topic, so the offset of this very record is used to read it back and
        // not the position of the row.
        const qint64 offset = dialog->getViewModel().sentMessageResult()->offset;
        QVERIFY(offset >= 0);

        const std::optional<PeerRecord> read = kcatRecord(m_bootstrap, m_edgeTopic, offset);
        QVERIFY(read);
        // The lengths are compared as well as the bytes, because null and empty have the same
        // empty bytes here and differ only in -1 and 0.
        QCOMPARE(read->keyLength, keyLength);
        QCOMPARE(read->key, keyBytes);
        QCOMPARE(read->valueLength, valueLength);
        QCOMPARE(read->value, valueBytes);
        QCOMPARE(read->headers, headerText);
    }

    // Runs after failed slots too, so the topics made for this run do not pile up on the broker.
    void cleanupTestCase()
    {
        orvanta::tests::deleteTopic(m_bootstrap, m_edgeTopic);
        orvanta::tests::deleteTopic(m_bootstrap, m_topic);
        m_app.stop();
    }
};

QTEST_MAIN(TestProduceAndBrowse)
#include "tst_ProduceAndBrowse.moc"
