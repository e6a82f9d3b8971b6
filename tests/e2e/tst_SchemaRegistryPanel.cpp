// The Schema Registry panel of the real application against the kit's
// registry, used as a user uses it: the cluster's Schema Registry section in
// the navigator, the tool bar and row menus, the dialogs. After every step
// the registry's own REST answers, read with curl, are compared with what the
// panel shows. Subject names carry "/", "?", blanks and non-ASCII letters.

#include "e2e/support/AppHarness.h"
#include "gui/panels/registry/CompatibilityInfoCombo.h"
#include "gui/panels/registry/SchemaCreateUpdateDialogView.h"
#include "gui/panels/registry/SchemaDeleteDialogView.h"
#include "gui/panels/registry/SchemaRegistryView.h"
#include "gui/panels/registry/SchemaRegistryViewModel.h"
#include "gui/panels/registry/SchemaTableModels.h"
#include "integration/support/RdKafkaTestKit.h"
#include "logic/state/OrvantaStateManager.h"
#include "preferences/OrvantaPreferences.h"
#include "preferences/WorkspacePreferences.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QUrl>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeView>

using namespace orvanta;
using gui::panels::registry::SchemaCreateUpdateDialogView;
using gui::panels::registry::SchemaDeleteDialogView;
using gui::panels::registry::SchemaRegistryView;
using orvanta::tests::e2e::AppHarness;

namespace {

// The default state, status 0 with an empty body, is what a failed curl leaves, so a test for 200
// covers transport errors as well as refusals by the registry.
struct Reply
{
    int status = 0;
    QJsonDocument body;
};

// One request to the registry with curl; the status and the JSON answer.
Reply curl(const QString& method, const QString& url, const QByteArray& body = {})
{
    // The -w format puts a line break and the HTTP status behind the body, so one stream carries
    // both, for instance {"id":7} and then 200 on a line of its own. There is no option that turns
    // an HTTP error into a curl failure, so a 404 still comes back with its status and its JSON.
    QStringList arguments { QStringLiteral("-sS"), QStringLiteral("-X"), method, QStringLiteral("-w"),
        QStringLiteral("\n%{http_code}"), QStringLiteral("-H"),
        QStringLiteral("Content-Type: application/vnd.schemaregistry.v1+json") };
    // The body goes in through standard input, which spares it any quoting as an argument, and
    // --data-binary leaves its line breaks as they are.
    if (!body.isEmpty())
        arguments << QStringLiteral("--data-binary") << QStringLiteral("@-");
    arguments << url;
    QProcess process;
    process.start(QStringLiteral("curl"), arguments);
    if (!body.isEmpty())
        process.write(body);
    // Ends curl's input. With "@-" curl reads until end of file, so without this it would wait for
    // more data until the 30 seconds below run out.
    process.closeWriteChannel();
    Reply reply;
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return reply;
    QByteArray out = process.readAllStandardOutput();
    // The last line break is the one that -w added, so line breaks within the body do no harm:
    // what follows it is the status, what comes before it is the JSON.
    const qsizetype newline = out.lastIndexOf('\n');
    reply.status = out.mid(newline + 1).trimmed().toInt();
    reply.body = QJsonDocument::fromJson(out.left(newline));
    return reply;
}

QString encoded(const QString& subject)
{
    // Keeps a subject in one path segment of the URL: "/" becomes %2F, "?" becomes %3F and a blank
    // %20, while non-ASCII letters are encoded byte by byte from UTF-8. Left plain, "?" would
    // start the query and "/" would split the path.
    return QString::fromLatin1(QUrl::toPercentEncoding(subject));
}

QTreeView* tree()
{
    // Looked up anew on each call and possibly null before the main window is built, which is why
    // the wait in initTestCase tests the pointer first.
    return AppHarness::find<QTreeView>(QStringLiteral("clusterTree"));
}

// The three Avro texts describe one record and grow by one field each: id, then note, then must.
// Version 1 is registered from this one; the other two are tried against it.
const QString kAvroV1
    = QStringLiteral(R"({"type":"record","name":"Order","namespace":"e2e","fields":[{"name":"id","type":"long"}]})");
// Adds a field with a default: a reader of v2 reads v1 data (backward compatible).
const QString kAvroCompatible
    = QStringLiteral(R"({"type":"record","name":"Order","namespace":"e2e","fields":[{"name":"id","type":"long"},)"
                     R"({"name":"note","type":"string","default":""}]})");
// Adds a field without a default: not backward compatible.
const QString kAvroIncompatible
    = QStringLiteral(R"({"type":"record","name":"Order","namespace":"e2e","fields":[{"name":"id","type":"long"},)"
                     R"({"name":"note","type":"string","default":""},{"name":"must","type":"int"}]})");
const QString kProto = QStringLiteral("syntax = \"proto3\";\npackage e2e;\nmessage Reading { string sensor = 1; }\n");
// A JSON Schema document, not data that follows one; its level is changed later, its text is not.
const QString kJson = QStringLiteral(R"({"type":"object","properties":{"title":{"type":"string"}}})");

} // namespace

// Qt Test runs the slots in the order of their declaration, and they build on each other: the
// subjects registered first get a second version, then a new level, and are deleted at the end.
// Moving a slot, or running one alone, takes away the subjects it expects.
class tst_SchemaRegistryPanel : public QObject
{
    Q_OBJECT

    AppHarness m_app;
    // Base URL of the registry, without a slash at its end since each path is added with one. It
    // stays empty if initTestCase ends before reading it, and cleanupTestCase looks at that.
    QString m_registry;
    // Starts the name of each subject of this run; the time in it keeps the names apart from those
    // of earlier runs in the same registry.
    QString m_prefix;
    // The registry's global level before the run. It decides which level the test switches to, and
    // cleanupTestCase writes it back.
    QString m_defaultBefore;
    // Found in the running application by initTestCase and owned there, so it must not be used
    // after m_app.stop().
    SchemaRegistryView* m_panel = nullptr;

    // With a clock value of 1700000000000, the kind "avro" gives "e2e/Grüße ?1700000000000-avro".
    QString subject(const QString& kind) const { return m_prefix + kind; }

    // With ORVANTA_REGISTRY_SHOTS set to a folder, pictures of the steps go
    // there (run under a real X server for screenshots to review).
    static void picture(QWidget* widget, const QString& name)
    {
        const QString folder = qEnvironmentVariable("ORVANTA_REGISTRY_SHOTS");
        if (folder.isEmpty() || !widget)
            return;
        // Lets the event loop run so that pending layout and painting are done before the grab. A
        // run without the folder has returned by now and loses no time here.
        QTest::qWait(300);
        const QString theme = qEnvironmentVariable("ORVANTA_REGISTRY_SHOT_THEME", QStringLiteral("light"));
        // Grabs the whole top-level window even when the widget is only a part of it, as with the
        // panel. The name "registry-panel" ends up as registry-panel-light.png unless another
        // theme is set.
        widget->window()->grab().save(folder + u'/' + name + u'-' + theme + QStringLiteral(".png"));
    }

    // The panel's row of the subject: its schema id and latest version, or empty.
    std::optional<std::pair<int, QString>> panelRow(const QString& subject) const
    {
        // Goes through the model, so rows scrolled out of view count too. A row without a version
        // gives an empty text, which never equals an answer of registryLatest, where the version
        // is always a number as text; such a row therefore keeps panelMatchesRegistry waiting.
        auto* model = m_panel->subjectsTable()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            const auto item = gui::panels::registry::SchemasTableModel::itemOf(model->index(row, 0));
            if (item && item->schemaSubject.getSubject() == subject)
                return std::make_pair(
                    item->schemaSubject.getId().value_or(-1), item->schemaSubject.getVersion().value_or(QString()));
        }
        return std::nullopt;
    }

    // The Type column's text of the subject's row, or empty.
    QString panelType(const QString& subject) const
    {
        auto* model = m_panel->subjectsTable()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            const auto item = gui::panels::registry::SchemasTableModel::itemOf(model->index(row, 0));
            if (item && item->schemaSubject.getSubject() == subject) {
                // The column is found by its header text and not by a fixed number, so the columns
                // may be moved but "Type" must not be renamed without changing this.
                for (int column = 0; column < model->columnCount(); ++column)
                    if (model->headerData(column, Qt::Horizontal).toString() == QStringLiteral("Type"))
                        return model->index(row, column).data().toString();
            }
        }
        return {};
    }

    // The registry's latest version of the subject: id and version, or none.
    std::optional<std::pair<int, QString>> registryLatest(const QString& subject) const
    {
        const Reply reply = curl(QStringLiteral("GET"),
            m_registry + QStringLiteral("/subjects/") + encoded(subject) + QStringLiteral("/versions/latest"));
        // Any status but 200 counts as no version: the 404 for a subject the registry does not
        // know, and the 0 of a curl that failed.
        if (reply.status != 200)
            return std::nullopt;
        const QJsonObject object = reply.body.object();
        // The version is turned from a number into text, 2 into "2", because the panel's model
        // holds it as text and the two pairs are compared as they are.
        return std::make_pair(object.value(QStringLiteral("id")).toInt(-1),
            QString::number(object.value(QStringLiteral("version")).toInt()));
    }

    // Without the flag the registry lists only live versions; with it, softly deleted ones come
    // too. After a soft delete of version 1 out of two, the answers are 2 and 1, 2.
    QList<int> registryVersions(const QString& subject, bool deleted = false) const
    {
        const Reply reply = curl(QStringLiteral("GET"),
            m_registry + QStringLiteral("/subjects/") + encoded(subject) + QStringLiteral("/versions")
                + (deleted ? QStringLiteral("?deleted=true") : QString()));
        QList<int> versions;
        // An error answer is a JSON object, whose array() is empty, so an unknown subject gives an
        // empty list and needs no check of the status.
        for (const auto value : reply.body.array())
            versions << value.toInt();
        return versions;
    }

    // The versions the panel holds for the subject.
    QList<int> panelVersions(const QString& subject) const
    {
        // Read from the application's state store and not from a table, so the "All Versions" tab
        // need not be open. There must be an active cluster, as the pointer is followed unchecked.
        // Callers compare the result with registryVersions as a list, so the order counts as well
        // as the numbers.
        QList<int> versions;
        const auto cluster = *AppHarness::store().activeClusterProperty().get();
        for (const auto& version : AppHarness::store().getAllSchemaVersionsBySubject(cluster, subject)->items())
            versions << version.schemaSubject.getVersion().value_or(QString()).toInt();
        return versions;
    }

    // Both sides are read again on every try, so the registry may change while this waits. Two
    // missing answers are equal too: a caller that needs the subject to exist has to establish
    // that by itself, as createThroughDialog does with registryLatest just before.
    bool panelMatchesRegistry(const QString& subject) const
    {
        // The shared registry holds the other tests' subjects too: a refresh
        // reads them all, which takes a while on a loaded machine.
        return AppHarness::waitFor(
            [&] { return panelRow(subject) == registryLatest(subject); }, std::chrono::seconds(60));
    }

    // Finds and selects the row again on every try, so a subject that the table does not show yet
    // is waited for. The wait ends when the application's state names the subject as selected, not
    // merely when the table marks the row.
    void selectSubject(const QString& subject)
    {
        QTableView* table = m_panel->subjectsTable();
        QVERIFY(AppHarness::waitFor(
            [&] {
                // Only the first column is searched, and only for the whole text, so a subject
                // whose name merely starts the same way is not taken.
                const auto found
                    = table->model()->match(table->model()->index(0, 0), Qt::DisplayRole, subject, 1, Qt::MatchExactly);
                if (found.isEmpty())
                    return false;
                table->selectRow(found.first().row());
                const auto selected
                    = AppHarness::store().getSelectedSchema(*AppHarness::store().activeClusterProperty().get())->get();
                return selected && selected->schemaSubject.getSubject() == subject;
            },
            std::chrono::seconds(60)));
    }

    // Presses the tool button with this object name and gives back the dialog that appears. The
    // result is null if the button does not exist, stays disabled or brings up no new dialog, so
    // callers check it before use.
    SchemaCreateUpdateDialogView* openDialog(const QString& button)
    {
        auto* press = m_panel->findChild<QToolButton*>(button);
        if (!press || !AppHarness::waitFor([press] { return press->isEnabled(); }))
            return nullptr;
        // The windows that exist before the click. A schema dialog from an earlier step may still
        // be alive after its close(), and only one that is not in this set counts as the new one.
        QSet<QWidget*> before;
        for (QWidget* top : QApplication::topLevelWidgets())
            before << top;
        press->click();
        SchemaCreateUpdateDialogView* dialog = nullptr;
        AppHarness::waitFor([&] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                auto* candidate = qobject_cast<SchemaCreateUpdateDialogView*>(top);
                if (candidate && candidate->isVisible() && !before.contains(top))
                    dialog = candidate;
            }
            return dialog != nullptr;
        });
        return dialog;
    }

    // Registers through the create dialog; the dialog (now in update mode) or none.
    void createThroughDialog(const QString& name, const QString& type, const QString& text)
    {
        // Fills in the dialog, registers the text and then compares in three stages: the dialog's
        // title, the registry, the panel. For AVRO it first shows that a broken text keeps the
        // button disabled.
        SchemaCreateUpdateDialogView* dialog = openDialog(QStringLiteral("createSchemaButton"));
        QVERIFY(dialog);
        dialog->findChild<QLineEdit*>(QStringLiteral("schemaSubjectText"))->setText(name);
        auto* types = dialog->findChild<QComboBox*>(QStringLiteral("schemaTypeCombo"));
        types->setCurrentIndex(types->findText(type));
        auto* code = dialog->findChild<QPlainTextEdit*>(QStringLiteral("schemaCodeArea"));
        auto* create = dialog->findChild<QPushButton*>(QStringLiteral("createUpdateSchemaBtn"));
        // Half a JSON text is never complete. kAvroV1 has 89 characters, so the first 44 are kept
        // and the text breaks off right after "namespace": with no value. One more character, in
        // the second try, leaves it just as broken.
        if (type == QStringLiteral("AVRO")) {
            // A text that fails its check cannot be sent.
            code->setPlainText(text.left(text.size() / 2));
            dialog->runSchemaCheck();
            QVERIFY(!create->isEnabled());
            picture(dialog, QStringLiteral("registry-create-dialog-failed"));
            // Typing on in the failed text: still disabled until its check.
            code->setPlainText(text.left(text.size() / 2 + 1));
            QVERIFY(!create->isEnabled());
            picture(dialog, QStringLiteral("registry-create-dialog-edited"));
        }
        code->setPlainText(text);
        // The button follows the check of the text (800 ms after the last edit): it has run.
        dialog->runSchemaCheck();
        if (type == QStringLiteral("AVRO"))
            picture(dialog, QStringLiteral("registry-create-dialog"));
        QVERIFY(create->isEnabled());
        create->click();
        // Registering runs in the background. The title changes from creating to updating once the
        // dialog has taken up the new subject, so the registry is not asked before that.
        QVERIFY(AppHarness::waitFor(
            [dialog] { return dialog->windowTitle() == QStringLiteral("Update Schema"); }, std::chrono::seconds(20)));
        // Must come before the comparison with the panel, which would also succeed if neither side
        // had the subject.
        QVERIFY(registryLatest(name).has_value());
        QVERIFY2(panelMatchesRegistry(name), qPrintable(name));
        dialog->close();
    }

    // Deletes through the row menus' dialog with the given answers.
    void deleteThroughDialog(const QString& name, bool all, bool soft, const QString& version = {})
    {
        // An empty version means the tool bar's button for the selected subject; otherwise the
        // delete item in the menu of that version's row is used. The function returns right after
        // pressing Delete, so callers have to wait for the outcome in the registry and the panel.
        selectSubject(name);
        if (version.isEmpty()) {
            m_panel->findChild<QToolButton*>(QStringLiteral("deleteSchemaMenuItem"))->click();
        } else {
            // The "All Versions" tab, as a user opens it.
            m_panel->findChild<QTabWidget*>(QStringLiteral("lowerTabPane"))->setCurrentIndex(1);
            QTableView* versions = nullptr;
            QModelIndex cell;
            QVERIFY(AppHarness::waitFor([&] {
                // More than one table may carry this object name, so hidden ones are passed over
                // and only the one on the open tab is searched.
                for (auto* table : m_panel->findChildren<QTableView*>(QStringLiteral("schemaVersionsTable"))) {
                    if (!table->isVisible())
                        continue;
                    // Column 3 has to hold the version number as text. The exact match keeps "1"
                    // from finding "10", and moving that column means changing this index.
                    const auto found = table->model()->match(
                        table->model()->index(0, 3), Qt::DisplayRole, version, 1, Qt::MatchExactly);
                    if (!found.isEmpty()) {
                        versions = table;
                        cell = found.first();
                    }
                }
                return versions != nullptr;
            }));
            // What a right-click on the row does.
            Q_EMIT versions->customContextMenuRequested(versions->visualRect(cell).center());
            QMenu* menu = nullptr;
            QVERIFY(AppHarness::waitFor([&] {
                menu = AppHarness::find<QMenu>(QStringLiteral("schemaVersionContextMenu"));
                return menu && menu->isVisible();
            }));
            // The menu item has the same object name as the tool button used above; the type
            // QAction and the search within the menu tell them apart.
            QAction* item = menu->findChild<QAction*>(QStringLiteral("deleteSchemaMenuItem"));
            QVERIFY(item && item->isEnabled());
            // An open popup menu takes mouse and keyboard input for itself, so it is hidden before
            // the action brings up the dialog. The action can still be triggered once its menu is
            // hidden.
            menu->hide();
            item->trigger();
        }
        SchemaDeleteDialogView* dialog = nullptr;
        QVERIFY(AppHarness::waitFor([&] {
            dialog = AppHarness::find<SchemaDeleteDialogView>(QStringLiteral("schemaDeleteDialog"));
            return dialog && dialog->isVisible();
        }));
        auto* choice = dialog->findChild<QComboBox*>();
        // Without "all" the choice stays as the dialog opened with it, which for the row menu has
        // to be the version of that row.
        if (all)
            choice->setCurrentIndex(choice->findText(SchemaDeleteDialogView::ALL_VERSIONS));
        // The check box and the combo box are found by type alone, which takes the first of each;
        // another one added to the dialog would call for object names here. Checked means a soft
        // delete, unchecked a permanent one.
        dialog->findChild<QCheckBox*>()->setChecked(soft);
        picture(dialog,
            version.isEmpty() ? QStringLiteral("registry-delete-dialog")
                              : QStringLiteral("registry-delete-version-dialog"));
        // The answer has to be arranged before the click, because the confirmation follows from it
        // and nobody else is there to press "Yes".
        m_app.answerNextDialog(QStringLiteral("Yes"));
        dialog->findChild<QPushButton*>(QStringLiteral("deleteButton"))->click();
    }

private Q_SLOTS:
    // A step that failed leaves no dialog behind for the next one.
    void init()
    {
        // Runs before each test slot, and closes only dialogs that are visible.
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (qobject_cast<QDialog*>(top) && top->isVisible())
                top->close();
        }
    }

    // Reads the kit's addresses and the registry's default level, starts the application with a
    // single cluster and opens the panel. The later slots take the connection and m_panel from
    // here.
    void initTestCase()
    {
        KIT_VALUE(bootstrap, "KAFKA_PLAINTEXT");
        KIT_VALUE(registry, "SCHEMA_REGISTRY_URL");
        m_registry = registry;
        m_prefix = QStringLiteral("e2e/Grüße ?") + QString::number(QDateTime::currentMSecsSinceEpoch()) + u'-';
        m_defaultBefore = curl(QStringLiteral("GET"), m_registry + QStringLiteral("/config"))
                              .body.object()
                              .value(QStringLiteral("compatibilityLevel"))
                              .toString();
        // Without the former level there is nothing to compare the panel's combo box with and
        // nothing to put back at the end, so the run stops before the application starts.
        QVERIFY(!m_defaultBefore.isEmpty());

        AppHarness::Options options;
        // One cluster only: the wait after the start expects exactly one row in the tree, and
        // "kit" is the name by which it is connected and its section opened.
        options.clustersFile = "{ \"version\" : \"1.0\", \"clusters\" : [ { \"id\" : \"kit-sr-panel\", "
                               "\"clusterProperties\" : { \"name\" : \"kit\", \"bootstrapServers\" : \""
            + bootstrap.toUtf8()
            + "\", \"confluentSchemaRegistrySecurity\" : { \"useSchemaRegistry\" : true, \"schemaRegistryUrl\" : \""
            + registry.toUtf8() + "\" } } } ] }";
        if (qEnvironmentVariableIsSet("ORVANTA_REGISTRY_SHOT_THEME")) {
            const bool dark = qEnvironmentVariable("ORVANTA_REGISTRY_SHOT_THEME") == QStringLiteral("dark");
            // The flag is captured by value, so the callback does not depend on a local variable
            // of this block, which is gone by the time start() gets the options.
            options.configure = [dark](preferences::OrvantaPreferences& store) {
                store.getWorkspacePreferences().setTheme(dark ? QStringLiteral("Dark.css") : QString());
            };
        }
        m_app.start(options);
        QVERIFY(AppHarness::waitFor([] { return tree() && tree()->model()->rowCount() == 1; }));

        QVERIFY(AppHarness::connect(QStringLiteral("kit")));
        // One choice opens the panel.
        QVERIFY(AppHarness::openSection(QStringLiteral("kit"), QStringLiteral("Schema Registry")));
        // The pointer is looked up on every try, as the view may not exist yet right after the
        // section is chosen. The long limit leaves room for the first reading of a registry that
        // holds many subjects.
        QVERIFY(AppHarness::waitFor(
            [&] {
                m_panel = AppHarness::find<SchemaRegistryView>(QStringLiteral("schemaRegistryView"));
                return m_panel && m_panel->isVisible();
            },
            std::chrono::seconds(90)));
        // The default level as the registry has it.
        auto* level = m_panel->findChild<gui::panels::registry::CompatibilityInfoCombo*>(
            QStringLiteral("defaultCompatibilityComboBox"));
        QVERIFY(AppHarness::waitFor([&] { return level->getComboBox()->currentText() == m_defaultBefore; }));
    }

    // Later slots rely on these three: avro gets a second version and loses its first, json gets
    // its own level, proto is deleted as a whole.
    void registersAvroProtobufAndJsonSchemaSubjects()
    {
        createThroughDialog(subject(QStringLiteral("avro")), QStringLiteral("AVRO"), kAvroV1);
        createThroughDialog(subject(QStringLiteral("proto")), QStringLiteral("PROTOBUF"), kProto);
        createThroughDialog(subject(QStringLiteral("json")), QStringLiteral("JSON"), kJson);
        // The types as the registry keeps them.
        const Reply proto = curl(QStringLiteral("GET"),
            m_registry + QStringLiteral("/subjects/") + encoded(subject(QStringLiteral("proto")))
                + QStringLiteral("/versions/latest"));
        QCOMPARE(proto.body.object().value(QStringLiteral("schemaType")).toString(), QStringLiteral("PROTOBUF"));
        const Reply json = curl(QStringLiteral("GET"),
            m_registry + QStringLiteral("/subjects/") + encoded(subject(QStringLiteral("json")))
                + QStringLiteral("/versions/latest"));
        QCOMPARE(json.body.object().value(QStringLiteral("schemaType")).toString(), QStringLiteral("JSON"));
        // The registry leaves an Avro schema's type out; the panel shows each subject's type.
        const Reply avro = curl(QStringLiteral("GET"),
            m_registry + QStringLiteral("/subjects/") + encoded(subject(QStringLiteral("avro")))
                + QStringLiteral("/versions/latest"));
        // The default given to toString() stands in for the missing field, so an answer without a
        // type and one that says "AVRO" both pass, while any other type fails.
        QCOMPARE(avro.body.object().value(QStringLiteral("schemaType")).toString(QStringLiteral("AVRO")),
            QStringLiteral("AVRO"));
        // The lambda below copies name and type by name = name, since before C++20 a lambda cannot
        // capture structured bindings directly.
        for (const auto& [name, type] : { std::pair { QStringLiteral("avro"), QStringLiteral("AVRO") },
                 std::pair { QStringLiteral("proto"), QStringLiteral("PROTOBUF") },
                 std::pair { QStringLiteral("json"), QStringLiteral("JSON") } }) {
            QVERIFY2(AppHarness::waitFor([&, name = name, type = type] { return panelType(subject(name)) == type; }),
                qPrintable(name + u':' + panelType(subject(name))));
        }
    }

    // Needs the avro subject with version 1 alone. An incompatible text is checked and refused, a
    // compatible one is checked and accepted, and only the second is registered.
    void checksAndAddsVersions()
    {
        const QString name = subject(QStringLiteral("avro"));
        // The subject's own level, so that the check does not depend on the registry's default.
        QCOMPARE(curl(QStringLiteral("PUT"), m_registry + QStringLiteral("/config/") + encoded(name),
                     QByteArray(R"({"compatibility":"BACKWARD"})"))
                     .status,
            200);
        // The edit button works on the selected subject, so the selection has to be in place
        // before the dialog is opened.
        selectSubject(name);
        SchemaCreateUpdateDialogView* dialog = openDialog(QStringLiteral("editSchemaMenuItem"));
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Update Schema"));
        auto* code = dialog->findChild<QPlainTextEdit*>(QStringLiteral("schemaCodeArea"));
        // The object name belongs to a wrapping widget; the button that can be clicked is its
        // child.
        auto* check = dialog->findChild<QWidget*>(QStringLiteral("checkCompatibilityBtn"))->findChild<QPushButton*>();

        code->setPlainText(kAvroIncompatible);
        // Taken before the first click, as each check adds one answered dialog. Starting from 0,
        // the first wait ends at 1 and the second, with before + 1, at 2, so the first message
        // cannot be mistaken for the second.
        const int before = int(m_app.answeredDialogs().size());
        m_app.answerNextDialog(QStringLiteral("OK"), std::chrono::seconds(20));
        check->click();
        QVERIFY(AppHarness::waitFor([&] { return m_app.answeredDialogs().size() > before; }, std::chrono::seconds(20)));
        const QString refused = m_app.answeredDialogs().last();
        QVERIFY2(refused.contains(QStringLiteral("Schema is not compatible.")), qPrintable(refused));
        // The registry's reason comes with it.
        QVERIFY2(refused.contains(QStringLiteral("must")), qPrintable(refused));

        // The incompatible text was only checked, never sent for registration, so it has left no
        // version behind. The answer for the next message box is arranged anew.
        code->setPlainText(kAvroCompatible);
        m_app.answerNextDialog(QStringLiteral("OK"), std::chrono::seconds(20));
        check->click();
        QVERIFY(
            AppHarness::waitFor([&] { return m_app.answeredDialogs().size() > before + 1; }, std::chrono::seconds(20)));
        QVERIFY2(m_app.answeredDialogs().last().contains(QStringLiteral("Schema is compatible!")),
            qPrintable(m_app.answeredDialogs().last()));

        dialog->findChild<QPushButton*>(QStringLiteral("createUpdateSchemaBtn"))->click();
        // Exactly 1 and 2: the check creates no version of its own, and the compatible text
        // becomes the second.
        QVERIFY(AppHarness::waitFor(
            [&] {
                return registryVersions(name) == QList<int>({ 1, 2 });
            },
            std::chrono::seconds(20)));
        QVERIFY(panelMatchesRegistry(name));
        // The row exists by now: the registry has the subject, and the panel was just found equal
        // to it.
        QCOMPARE(panelRow(name)->second, QStringLiteral("2"));
        picture(dialog, QStringLiteral("registry-update-dialog"));
        dialog->close();
        picture(m_panel, QStringLiteral("registry-panel"));
        m_panel->viewSchema();
        QWidget* window = nullptr;
        QVERIFY(AppHarness::waitFor([&] {
            window = AppHarness::find<QWidget>(QStringLiteral("schemaWindow"));
            return window && window->isVisible();
        }));
        picture(window, QStringLiteral("registry-schema-window"));
        window->close();
    }

    // Sets a level for one subject in the dialog, then the registry's default in the panel. Each
    // time the registry is asked first and the application's own state or display after it.
    void setsTheSubjectAndTheDefaultLevel()
    {
        const QString name = subject(QStringLiteral("json"));
        selectSubject(name);
        SchemaCreateUpdateDialogView* dialog = openDialog(QStringLiteral("editSchemaMenuItem"));
        QVERIFY(dialog);
        auto* set
            = dialog->findChild<gui::panels::registry::CompatibilityInfoCombo*>(QStringLiteral("setCompatibilityLvl"));
        auto* press = dialog->findChild<QWidget*>(QStringLiteral("setCompatibilityButton"))->findChild<QPushButton*>();
        // It starts at the subject's level as the registry gives it: pressing Set untouched sends nothing.
        const Reply own = curl(QStringLiteral("GET"), m_registry + QStringLiteral("/config/") + encoded(name));
        // A subject without a level of its own gets no 200 here, and then the default applies to
        // it, so that is what the dialog has to show.
        const QString ownLevel = own.status == 200
            ? own.body.object().value(QStringLiteral("compatibilityLevel")).toString()
            : m_defaultBefore;
        QCOMPARE(set->getComboBox()->currentText(), ownLevel);
        QVERIFY(!press->isEnabled());
        // Setting the index from code does not emit activated(), which Qt keeps for a choice made
        // by the user, so the signal is emitted by hand with the same index.
        const int index = set->getComboBox()->findText(QStringLiteral("FULL"));
        set->getComboBox()->setCurrentIndex(index);
        Q_EMIT set->getComboBox()->activated(index);
        QVERIFY(press->isEnabled());
        m_app.answerNextDialog(QStringLiteral("OK"), std::chrono::seconds(20));
        press->click();
        QVERIFY(AppHarness::waitFor(
            [&] {
                return curl(QStringLiteral("GET"), m_registry + QStringLiteral("/config/") + encoded(name))
                           .body.object()
                           .value(QStringLiteral("compatibilityLevel"))
                           .toString()
                    == QStringLiteral("FULL");
            },
            std::chrono::seconds(20)));
        // The registry having the level is not enough: the application's selected schema must
        // carry it too before the dialog is closed.
        QVERIFY(AppHarness::waitFor([&] {
            const auto selected
                = AppHarness::store().getSelectedSchema(*AppHarness::store().activeClusterProperty().get())->get();
            return selected && selected->compatibilityLevel == pt::sr::model::Compatibility::FULL;
        }));
        dialog->close();

        // The default level: asked, then set, then shown.
        const QString target = m_defaultBefore == QStringLiteral("BACKWARD_TRANSITIVE")
            ? QStringLiteral("BACKWARD")
            : QStringLiteral("BACKWARD_TRANSITIVE");
        auto* level = m_panel->findChild<gui::panels::registry::CompatibilityInfoCombo*>(
            QStringLiteral("defaultCompatibilityComboBox"));
        // Changing the default asks for confirmation. The target always differs from the level
        // found at the start, BACKWARD_TRANSITIVE giving BACKWARD and anything else giving
        // BACKWARD_TRANSITIVE, so there is a real change to confirm.
        m_app.answerNextDialog(QStringLiteral("Yes"));
        // A level the registry took reloads the subjects, then the versions already read.
        QSignalSpy reloaded(m_panel->viewModel(), &gui::panels::registry::SchemaRegistryViewModel::refreshed);
        // As with the subject's level, the choice is made from code and then announced through
        // activated(). The signal spy exists already, so no refresh that follows can be missed.
        const int targetIndex = level->getComboBox()->findText(target);
        level->getComboBox()->setCurrentIndex(targetIndex);
        Q_EMIT level->getComboBox()->activated(targetIndex);
        QVERIFY(AppHarness::waitFor(
            [&] {
                return curl(QStringLiteral("GET"), m_registry + QStringLiteral("/config"))
                           .body.object()
                           .value(QStringLiteral("compatibilityLevel"))
                           .toString()
                    == target;
            },
            std::chrono::seconds(20)));
        QVERIFY(AppHarness::waitFor([&] { return level->getComboBox()->currentText() == target; }));
        // That reload ends here, not in the middle of the next step's deletes.
        QVERIFY(AppHarness::waitFor([&] { return reloaded.count() >= 2; }, std::chrono::seconds(60)));
    }

    // Starts from the avro subject with versions 1 and 2 and ends with version 2 alone, then
    // removes the proto subject completely. The json subject is left for cleanupTestCase.
    void deletesVersionsSoftlyAndForGoodThenTheSubject()
    {
        const QString name = subject(QStringLiteral("avro"));
        // Version 1 softly, from the versions table's menu: the registry keeps it
        // among its deleted versions, and the panel shows the versions it lists.
        deleteThroughDialog(name, false, true, QStringLiteral("1"));
        QVERIFY(AppHarness::waitFor([&] { return registryVersions(name, true).contains(1); }));
        QVERIFY(AppHarness::waitFor(
            [&] { return panelVersions(name) == registryVersions(name); }, std::chrono::seconds(20)));
        QVERIFY(panelMatchesRegistry(name));
        // Then for good: soft, then permanent; version 2 stays, in the registry and the panel.
        deleteThroughDialog(name, false, false, QStringLiteral("1"));
        // The list with deleted versions is the one to ask here: the plain list lacks version 1
        // after a soft delete too, so it could not show that the version is gone for good.
        QVERIFY(
            AppHarness::waitFor([&] { return !registryVersions(name, true).contains(1); }, std::chrono::seconds(20)));
        QCOMPARE(registryVersions(name), QList<int>({ 2 }));
        QVERIFY(
            AppHarness::waitFor([&] { return panelVersions(name) == QList<int>({ 2 }); }, std::chrono::seconds(20)));
        QVERIFY(panelMatchesRegistry(name));

        // A whole subject, for good, from the tool bar.
        const QString proto = subject(QStringLiteral("proto"));
        deleteThroughDialog(proto, true, false);
        // Empty even with the deleted versions included, which tells a permanent delete of the
        // subject from a soft one.
        QVERIFY(AppHarness::waitFor([&] { return registryVersions(proto, true).isEmpty(); }, std::chrono::seconds(20)));
        QVERIFY(AppHarness::waitFor([&] { return !panelRow(proto).has_value(); }, std::chrono::seconds(20)));
        QVERIFY(!registryLatest(proto).has_value());
    }

    // Runs after failed steps as well, so it does not assume which subjects are left and ignores
    // the answers to its requests.
    void cleanupTestCase()
    {
        if (!m_registry.isEmpty()) {
            // The registry takes the level under "compatibility" but reports it under
            // "compatibilityLevel", so the key differs from the one used for reading. The registry
            // is shared, and other tests would otherwise run with the changed default.
            curl(QStringLiteral("PUT"), m_registry + QStringLiteral("/config"),
                QJsonDocument(QJsonObject { { QStringLiteral("compatibility"), m_defaultBefore } }).toJson());
            // Two deletes for each subject in this order, because the registry removes a subject
            // permanently only after a soft delete. For one that is already gone, such as proto,
            // both requests merely get an error.
            for (const QString& kind : { QStringLiteral("avro"), QStringLiteral("proto"), QStringLiteral("json") }) {
                curl(QStringLiteral("DELETE"), m_registry + QStringLiteral("/subjects/") + encoded(subject(kind)));
                curl(QStringLiteral("DELETE"),
                    m_registry + QStringLiteral("/subjects/") + encoded(subject(kind))
                        + QStringLiteral("?permanent=true"));
            }
        }
        m_app.stop();
    }
};

// Supplies main() with a QApplication. The .moc file has to be included after it because the class
// with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(tst_SchemaRegistryPanel)
#include "tst_SchemaRegistryPanel.moc"
