// A Schema Registry given to a cluster in this run takes effect at once,
// without a restart: a cluster defined with the kit's registry in the
// properties dialog, and one that gets the registry by an edit, connect with
// the registry on: the overview says so and the navigator's Schema Registry
// section opens the registry panel.

#include "e2e/support/AppHarness.h"
#include "gui/connection/properties/ClusterPropertiesView.h"
#include "gui/panels/registry/SchemaRegistryView.h"
#include "gui/shell/MainToolBar.h"
#include "integration/support/KitEnvironment.h"
#include "logic/state/OrvantaStateManager.h"

#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTreeView>

using namespace orvanta;
using gui::connection::properties::ClusterPropertiesView;
using orvanta::tests::e2e::AppHarness;

namespace {

logic::state::OrvantaStateManager& store()
{
    return AppHarness::store();
}

gui::shell::MainToolBar* toolBar()
{
    return AppHarness::find<gui::shell::MainToolBar>(QStringLiteral("mainToolBar"));
}

QTreeView* tree()
{
    return AppHarness::find<QTreeView>(QStringLiteral("clusterTree"));
}

// Searches the direct children in column 0 for an exact title and returns the first match, or an
// invalid index when there is none. An index holds good only until the model changes, so callers
// look it up again and do not keep it.
QModelIndex childTitled(const QModelIndex& parent, const QString& title)
{
    const QAbstractItemModel* model = tree()->model();
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        if (index.data().toString() == title) {
            return index;
        }
    }
    return {};
}

// An invalid parent stands for the invisible root, so this searches the top-level rows.
QModelIndex clusterRow(const QString& name)
{
    return childTitled(QModelIndex(), name);
}

} // namespace

// Both tests share one application and run in order: the first leaves its cluster stored but
// disconnected, and the second counts on finding it there. Dialogs are driven by callbacks that
// are set up before the action that opens them. The callbacks write down problems, and the tests
// check the list afterwards.
class TestRegistryOnNewCluster : public QObject
{
    Q_OBJECT

private:
    AppHarness m_app;
    QString m_bootstrap;
    QString m_registry;

    // Fills the dialog's name and bootstrap servers (when given) and, with a
    // URL, switches the registry on with it and tests it; then saves.
    // Problems are collected in the list.
    void fillAndSave(ClusterPropertiesView& view, const QString& name, const QString& url, QStringList& problems)
    {
        // An empty name means an edit: the name and servers already in the dialog are left as they
        // are.
        if (!name.isEmpty()) {
            view.findChild<QLineEdit*>(QStringLiteral("clusterNameField"))->setText(name);
            view.findChild<QLineEdit*>(QStringLiteral("bootstrapServersField"))->setText(m_bootstrap);
        }
        if (!url.isEmpty()) {
            // The page is chosen by its position, so this index has to follow if tabs are added or
            // moved before it.
            view.findChild<QTabWidget*>(QStringLiteral("tabPane"))->setCurrentIndex(2);
            auto* tab = view.findChild<QWidget*>(QStringLiteral("schemaRegistryPropertiesView"));
            tab->findChild<QCheckBox*>(QStringLiteral("useSchemaRegistryCheck"))->setChecked(true);
            tab->findChild<QLineEdit*>(QStringLiteral("schemaRegistryUrlField"))->setText(url);
            // The count before the test is also the index of the next answer: with one dialog
            // answered so far it is 1, and at(1) is the new text.
            const qsizetype answered = m_app.answeredDialogs().size();
            // Success and failure are both reported in a dialog, so an OK is arranged before the
            // click, and the text then tells which it was.
            m_app.answerNextDialog(QStringLiteral("OK"), std::chrono::seconds(60));
            view.findChild<QPushButton*>(QStringLiteral("testSchemaRegistryButton"))->click();
            if (!AppHarness::waitFor(
                    [&] { return m_app.answeredDialogs().size() > answered; }, std::chrono::seconds(60))) {
                problems << QStringLiteral("no registry test answer");
            } else if (m_app.answeredDialogs().at(answered) != QStringLiteral("A connection was successfully made!")) {
                problems << m_app.answeredDialogs().at(answered);
            }
        }
        auto* save = view.findChild<QPushButton*>(QStringLiteral("saveButton"));
        // A click on a disabled button does nothing and would leave the dialog open. Rejecting
        // closes it, and the caller finds the reason in the list.
        if (!save->isEnabled()) {
            problems << QStringLiteral("Save disabled");
            view.reject();
            return;
        }
        save->click();
    }

    // Connected: the overview's Schema Registry card says "Yes", and the
    // section's row, enabled, opens the registry panel when clicked.
    void registryIsOn(const QString& name)
    {
        // QVERIFY returns from the function it stands in, so a failed check ends this helper,
        // marks the test as failed and lets the caller go on.
        QVERIFY(AppHarness::connect(name));
        QVERIFY(AppHarness::openSection(name, QStringLiteral("Overview")));
        QWidget* card = nullptr;
        // The card is looked up anew on each try, and one in a hidden overview does not count.
        QVERIFY(AppHarness::waitFor([&card] {
            auto* overview = AppHarness::find<QWidget>(QStringLiteral("overviewView"));
            card = overview && overview->isVisible()
                ? overview->findChild<QWidget*>(QStringLiteral("hasSchemaRegistryCard"))
                : nullptr;
            return card != nullptr;
        }));
        // Reads the labels on every call, because the card can be visible before its answer has
        // been filled in.
        const auto texts = [card] {
            QStringList all;
            for (auto* label : card->findChildren<QLabel*>()) {
                all << label->text();
            }
            return all;
        };
        QVERIFY2(AppHarness::waitFor([&] { return texts().contains(QStringLiteral("Yes")); }),
            qPrintable(texts().join(u',')));

        const QModelIndex section = childTitled(clusterRow(name), QStringLiteral("Schema Registry"));
        QVERIFY(section.isValid());
        QVERIFY(section.flags().testFlag(Qt::ItemIsEnabled));
        // The click goes to a position in the viewport, so the row must be scrolled into view
        // before its rectangle is taken.
        tree()->scrollTo(section);
        QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, tree()->visualRect(section).center());
        QVERIFY(AppHarness::waitFor(
            [] {
                auto* panel
                    = AppHarness::find<gui::panels::registry::SchemaRegistryView>(QStringLiteral("schemaRegistryView"));
                return panel && panel->isVisible();
            },
            std::chrono::seconds(30)));
    }

    bool disconnect(const QString& name)
    {
        // The tool bar's action works on the active cluster, so the row is made current first. If
        // another cluster is still active the function gives up, so that it does not disconnect
        // the wrong one.
        tree()->setCurrentIndex(clusterRow(name));
        const auto active = store().activeClusterProperty().get();
        if (!active || active->getClusterProperties().getName() != name) {
            return false;
        }
        m_app.answerNextDialog(QStringLiteral("Disconnect"));
        toolBar()->disconnectAction()->trigger();
        // The handle captured before the action is asked, so the answer concerns this cluster even
        // if another becomes active meanwhile.
        return AppHarness::waitFor([active] { return !active->getSuccessfulConnect()->get(); });
    }

private Q_SLOTS:
    void initTestCase()
    {
        KIT_VALUE(bootstrap, "KAFKA_PLAINTEXT");
        m_bootstrap = bootstrap;
        KIT_VALUE(registry, "SCHEMA_REGISTRY_URL");
        m_registry = registry;
        // Started without a clusters file: the tests wait for exactly one and then two clusters,
        // which holds only if none is there at the start.
        QVERIFY(m_app.start());
        QVERIFY(AppHarness::waitFor([] { return tree() != nullptr; }));
    }

    void aNewClusterWithTheRegistry()
    {
        QStringList problems;
        AppHarness::whenShown<ClusterPropertiesView>(
            [&](ClusterPropertiesView& view) { fillAndSave(view, QStringLiteral("fresh"), m_registry, problems); });
        toolBar()->newConnectionAction()->trigger();
        // The cluster enters the store through Save, so this count shows that the dialog was
        // completed. The long limit leaves room for the registry test inside it.
        QVERIFY(
            AppHarness::waitFor([] { return store().getAllClusterConfigs().size() == 1; }, std::chrono::seconds(60)));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
        registryIsOn(QStringLiteral("fresh"));
        // Disconnecting keeps the cluster in the store, hence the count of two in the next test.
        QVERIFY(disconnect(QStringLiteral("fresh")));
    }

    void aClusterGivenTheRegistryByAnEdit()
    {
        QStringList problems;
        // The empty URL leaves the registry's page untouched, so this cluster starts without one.
        AppHarness::whenShown<ClusterPropertiesView>(
            [&](ClusterPropertiesView& view) { fillAndSave(view, QStringLiteral("later"), QString(), problems); });
        toolBar()->newConnectionAction()->trigger();
        QVERIFY(
            AppHarness::waitFor([] { return store().getAllClusterConfigs().size() == 2; }, std::chrono::seconds(60)));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));

        tree()->setCurrentIndex(clusterRow(QStringLiteral("later")));
        // The edit action concerns the active cluster, so the wait asks for both: the new cluster
        // is the active one, and the action is enabled.
        QVERIFY(AppHarness::waitFor([] {
            const auto active = store().activeClusterProperty().get();
            return active && active->getClusterProperties().getName() == QStringLiteral("later")
                && toolBar()->editConnectionAction()->isEnabled();
        }));
        // An edit leaves the number of clusters unchanged, so a flag tells when the dialog has
        // been dealt with. It is set after fillAndSave returns, that is, after the click on Save.
        bool edited = false;
        AppHarness::whenShown<ClusterPropertiesView>([&](ClusterPropertiesView& view) {
            fillAndSave(view, QString(), m_registry, problems);
            edited = true;
        });
        toolBar()->editConnectionAction()->trigger();
        QVERIFY(AppHarness::waitFor([&edited] { return edited; }, std::chrono::seconds(60)));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
        // Saving may take effect in the store a little later. The cluster is searched by name on
        // each try, and a registry client on it shows that the edit has reached the running
        // application.
        QVERIFY(AppHarness::waitFor([] {
            for (const auto& cluster : store().getAllClusterConfigs().items()) {
                if (cluster.getClusterProperties().getName() == QStringLiteral("later")) {
                    return cluster.getSchemaRegistryClient() != nullptr;
                }
            }
            return false;
        }));
        registryIsOn(QStringLiteral("later"));
    }

    void cleanupTestCase() { m_app.stop(); }
};

QTEST_MAIN(TestRegistryOnNewCluster)
#include "tst_RegistryOnNewCluster.moc"
