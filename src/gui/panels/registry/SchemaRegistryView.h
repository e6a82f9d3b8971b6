#pragma once

#include "gui/keyboard/WindowKeyBindings.h"
#include "gui/panels/registry/RegistryPanel.h"
#include "gui/panels/registry/SchemaTableModels.h"
#include "model/cluster/ClusterContext.h"
#include "model/sr/SubjectWithCompatibilityLevel.h"

#include <QtWidgets/QWidget>
#include <memory>
#include <optional>

class QTableView;
class QTimer;

namespace Ui {
class SchemaRegistry;
class SchemaLatestTab;
} // namespace Ui

namespace orvanta::gui::panels::registry {

class SchemaRegistryViewModel;
class SchemaSubjectFilter;
class SchemaVersionsTable;

// The Schema Registry panel of one cluster: the filterable subjects table,
// the selected subject's latest schema and all its versions, the default
// compatibility level, and the tool bars and row menus that reach the
// create/update, delete and view dialogs.
class SchemaRegistryView : public QWidget
{
    Q_OBJECT

public:
    SchemaRegistryView(Services services, model::cluster::ClusterContext cluster, keyboard::SharedKeyBindings keys,
        QWidget* parent = nullptr);
    ~SchemaRegistryView() override;

    SchemaRegistryViewModel* viewModel() const { return m_viewModel; }
    QTableView* subjectsTable() const;
    SchemaSubjectFilter* filterModel() const { return m_filter; }
    // Applies the filter text now, without waiting for the pause (tests).
    void applyFilterNow();
    // Opens the schema window of the selected subject.
    void viewSchema();

    // Whether the cluster's definition has a Schema Registry.
    static bool hasRegistry(const model::cluster::ClusterContext& cluster);

private:
    void setupToolBars();
    void setupTable();
    // Fills the "Latest" tab: its bar with the schema's id and version, the
    // search bar and the View button, and the pane of the schema text.
    void buildLatestTab();
    void showSelectionTexts();
    void showSelected(const std::optional<pt::sr::model::SubjectWithCompatibilityLevel>& schema);
    void selectInTable(const std::optional<pt::sr::model::SubjectWithCompatibilityLevel>& schema);
    void showRowMenu(const QPoint& position);
    // Sizes the columns beside the subject to their titles and the texts of
    // the first rows; once rows were there, never again (the user may resize).
    void fitColumns();

    // The rows whose texts size the columns.
    static constexpr int kFitSampleRows = 50;

    Services m_services;
    model::cluster::ClusterContext m_cluster;
    keyboard::SharedKeyBindings m_keys;
    std::unique_ptr<Ui::SchemaRegistry> m_ui;
    // Set once the "Latest" tab has been filled.
    std::unique_ptr<Ui::SchemaLatestTab> m_latestUi;
    SchemaRegistryViewModel* m_viewModel;
    QTimer* m_filterPause = nullptr;
    SchemasTableModel* m_model = nullptr;
    SchemaSubjectFilter* m_filter = nullptr;
    QString m_shownSubject;
    bool m_syncing = false;
    bool m_columnsFitted = false;
};

// The table of every version of one subject, following the store's list.
class SchemaVersionsTable : public QWidget
{
    Q_OBJECT

public:
    SchemaVersionsTable(
        Services services, model::cluster::ClusterContext cluster, const QString& subject, QWidget* parent = nullptr);
    QTableView* table() const { return m_table; }

private:
    void showRowMenu(const QPoint& position);

    Services m_services;
    model::cluster::ClusterContext m_cluster;
    QTableView* m_table = nullptr;
};

} // namespace orvanta::gui::panels::registry
