#pragma once

#include "gui/keyboard/WindowKeyBindings.h"
#include "gui/panels/registry/SchemaTableModels.h"
#include "logic/injector/CoreServices.h"
#include "model/cluster/ClusterContext.h"
#include "pt/sr/model/SubjectWithCompatibilityLevel.h"

#include <QtWidgets/QWidget>
#include <optional>

class QLabel;
class QLineEdit;
class QTabWidget;
class QTableView;
class QTimer;
class QToolButton;

namespace orvanta::widgets::controls {
class SearchTextBar;
}

namespace orvanta::gui::panels::registry {

class CompatibilityHbox;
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
    SchemaRegistryView(logic::injector::CoreServices core, model::cluster::ClusterContext cluster,
        keyboard::SharedKeyBindings keys, QWidget* parent = nullptr);

    SchemaRegistryViewModel* viewModel() const { return m_viewModel; }
    QTableView* subjectsTable() const { return m_table; }
    SchemaSubjectFilter* filterModel() const { return m_filter; }
    // Applies the filter text now, without waiting for the pause (tests).
    void applyFilterNow();
    // Opens the schema window of the selected subject.
    void viewSchema();

    // Whether the cluster's definition has a Schema Registry.
    static bool hasRegistry(const model::cluster::ClusterContext& cluster);

private:
    QWidget* buildHeader();
    QWidget* buildTop();
    QWidget* buildTabs();
    void showSelected(const std::optional<pt::sr::model::SubjectWithCompatibilityLevel>& schema);
    void selectInTable(const std::optional<pt::sr::model::SubjectWithCompatibilityLevel>& schema);
    void showRowMenu(const QPoint& position);
    // Sizes the columns beside the subject to their titles and the texts of
    // the first rows; once rows were there, never again (the user may resize).
    void fitColumns();

    // The rows whose texts size the columns.
    static constexpr int kFitSampleRows = 50;

    logic::injector::CoreServices m_core;
    model::cluster::ClusterContext m_cluster;
    keyboard::SharedKeyBindings m_keys;
    SchemaRegistryViewModel* m_viewModel;
    QLabel* m_subTitle = nullptr;
    CompatibilityHbox* m_defaultCompatibility = nullptr;
    QLineEdit* m_searchField = nullptr;
    QTimer* m_filterPause = nullptr;
    QTableView* m_table = nullptr;
    SchemasTableModel* m_model = nullptr;
    SchemaSubjectFilter* m_filter = nullptr;
    QTabWidget* m_tabs = nullptr;
    QWidget* m_latestPane = nullptr;
    QLabel* m_idValue = nullptr;
    QLabel* m_versionValue = nullptr;
    widgets::controls::SearchTextBar* m_searchTextBar = nullptr;
    QWidget* m_versionsPane = nullptr;
    QString m_shownSubject;
    bool m_syncing = false;
    bool m_columnsFitted = false;
};

// The table of every version of one subject, following the store's list.
class SchemaVersionsTable : public QWidget
{
    Q_OBJECT

public:
    SchemaVersionsTable(logic::injector::CoreServices core, model::cluster::ClusterContext cluster,
        const QString& subject, QWidget* parent = nullptr);
    QTableView* table() const { return m_table; }

private:
    void showRowMenu(const QPoint& position);

    logic::injector::CoreServices m_core;
    model::cluster::ClusterContext m_cluster;
    QTableView* m_table = nullptr;
};

} // namespace orvanta::gui::panels::registry
