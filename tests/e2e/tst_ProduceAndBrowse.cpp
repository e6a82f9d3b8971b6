// A topic's records as a user meets them in the window, against the kit's
// broker: a record produced through the dialog counts in the topic list at
// once, as kcat counts; a new search and a next page leave no details of an
// earlier record on screen, and a next page shows from its first row.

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
#include "widgets/controls/InfoComboBox.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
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

constexpr int kPageSize = 40;
constexpr int kRecords = 100;

logic::state::OrvantaStateManager& store()
{
    return AppHarness::store();
}

} // namespace

class TestProduceAndBrowse : public QObject
{
    Q_OBJECT

private:
    AppHarness m_app;
    QString m_bootstrap;
    const QString m_topic = orvanta::tests::uniqueTopic(QStringLiteral("e2e-produce-browse"));
    model::cluster::ClusterContext m_cluster;
    TopicsListView* m_list = nullptr;

    QTableView* topicTable() const { return m_list->table(); }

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

    bool selectTopic()
    {
        const QAbstractItemModel* model = topicTable()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, 0);
            if (index.data().toString() == m_topic) {
                topicTable()->scrollTo(index);
                QTest::mouseClick(
                    topicTable()->viewport(), Qt::LeftButton, {}, topicTable()->visualRect(index).center());
                const auto selected = store().getSelectedTopic(m_cluster)->get();
                return selected && selected->getName() == m_topic;
            }
        }
        return false;
    }

    TopicMessagesTabView* openMessagesTab()
    {
        auto* tabs = AppHarness::find<QTabWidget>(QStringLiteral("topicDetailsTabPane"));
        if (!tabs || !tabs->isEnabled()) {
            return nullptr;
        }
        tabs->setCurrentIndex(1);
        TopicMessagesTabView* view = nullptr;
        AppHarness::waitFor([&] {
            view = tabs->currentWidget()->findChild<TopicMessagesTabView*>();
            return view && view->isVisible();
        });
        return view && view->isVisible() ? view : nullptr;
    }

    // Opens the search form when the last result folded it, picks the start
    // and presses Search; true once the page arrived.
    static bool search(TopicMessagesTabView& view, PollingModeDTO mode)
    {
        auto* toggle = view.findChild<QToolButton*>(QStringLiteral("searchTitledPane"));
        if (toggle && !toggle->isChecked()) {
            toggle->click();
        }
        auto* modes = view.findChild<QComboBox*>(QStringLiteral("searchTypeDropdown"));
        modes->setCurrentIndex(modes->findData(int(mode)));
        QSignalSpy pages(&view.getViewModel(), &gui::panels::messages::TopicMessagesTabViewModel::messagesChanged);
        auto* button = view.findChild<QPushButton*>(QStringLiteral("searchBtn"));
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
        return AppHarness::waitFor([&view] { return detailsShown(view); }, std::chrono::seconds(30));
    }

    // The detail tabs are enabled and the Message tab holds an editor.
    static bool detailsShown(TopicMessagesTabView& view)
    {
        auto* lower = view.findChild<QTabWidget*>(QStringLiteral("topicMessagesLowerTabPane"));
        auto* pane = view.findChild<QWidget*>(QStringLiteral("messageViewBorderPane"));
        bool editor = false;
        for (auto* area : pane->findChildren<QPlainTextEdit*>()) {
            editor = editor || !area->isHidden();
        }
        return lower->isEnabled() || editor;
    }

    static qint64 firstOffset(const TopicMessagesTabView& view)
    {
        const auto& messages = view.getViewModel().messages();
        return messages.isEmpty() ? -1 : messages.first().getMessage()->getOffset().value_or(-1);
    }

private Q_SLOTS:
    void initTestCase()
    {
        KIT_VALUE(bootstrap, "KAFKA_PLAINTEXT");
        m_bootstrap = bootstrap;
        QVERIFY(orvanta::tests::createTopic(bootstrap, m_topic, 1));
        QStringList lines;
        for (int i = 0; i < kRecords; ++i) {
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
        QVERIFY(AppHarness::waitFor([] { return store().getAllClusterConfigs().size() == 1; }));
        m_cluster = store().getAllClusterConfigs().at(0);
        QVERIFY(AppHarness::connect(QStringLiteral("kit")));
        QVERIFY(AppHarness::openSection(QStringLiteral("kit"), QStringLiteral("Topics")));
        QVERIFY(AppHarness::waitFor([this] {
            m_list = AppHarness::find<TopicsListView>(QStringLiteral("topicsListView"));
            return m_list && m_list->isVisible();
        }));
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
        QCOMPARE(dialog->getViewModel().sentMessageResult()->offset, qint64(kRecords));

        QVERIFY2(AppHarness::waitFor(
                     [this] { return countCell() == QString::number(kRecords + 1); }, std::chrono::seconds(30)),
            qPrintable(countCell()));
        const QStringList records = orvanta::tests::kcatConsume(m_bootstrap, m_topic, 0);
        QCOMPARE(records.size(), kRecords + 1);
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
        QVERIFY(AppHarness::waitFor(
            [view] { return view->getViewModel().selectedValueSerde().has_value(); }, std::chrono::seconds(30)));
        QVERIFY(search(*view, PollingModeDTO::EARLIEST));
        QCOMPARE(firstOffset(*view), qint64(0));
        QVERIFY(showRecord(*view, 2));

        QVERIFY(search(*view, PollingModeDTO::LATEST));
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
        QVERIFY(showRecord(*view, kPageSize - 1));
        table->scrollToBottom();
        QVERIFY(AppHarness::waitFor([table] { return table->verticalScrollBar()->value() > 0; }));

        auto* next = view->findChild<QPushButton*>(QStringLiteral("nextButton"));
        QVERIFY(AppHarness::waitFor([next] { return next->isVisible(); }));
        QSignalSpy pages(&view->getViewModel(), &gui::panels::messages::TopicMessagesTabViewModel::messagesChanged);
        next->click();
        QVERIFY(AppHarness::waitFor([&pages] { return !pages.isEmpty(); }, std::chrono::seconds(60)));
        QCOMPARE(firstOffset(*view), qint64(kPageSize));
        QCOMPARE(table->verticalScrollBar()->value(), 0);
        QCOMPARE(table->rowAt(0), 0);
        QVERIFY(!detailsShown(*view));
    }

    void cleanupTestCase()
    {
        orvanta::tests::deleteTopic(m_bootstrap, m_topic);
        m_app.stop();
    }
};

QTEST_MAIN(TestProduceAndBrowse)
#include "tst_ProduceAndBrowse.moc"
