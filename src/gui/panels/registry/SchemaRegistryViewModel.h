#pragma once

#include "common/binding/ObservableList.h"
#include "gui/async/ViewTask.h"
#include "gui/panels/registry/RegistryPanel.h"
#include "model/cluster/ClusterContext.h"
#include "model/sr/Compatibility.h"
#include "model/sr/SubjectWithCompatibilityLevel.h"

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QTimer>
#include <atomic>
#include <memory>
#include <optional>

namespace orvanta::gui::panels::registry {

// The Schema Registry panel's state: the store's subjects, the selected
// subject with its versions, and the registry's default compatibility level,
// which is unknown until it has been read.
class SchemaRegistryViewModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString subTitle READ subTitle NOTIFY selectionChanged)
    Q_PROPERTY(QString schemaIdText READ schemaIdText NOTIFY selectionChanged)
    Q_PROPERTY(QString schemaVersionText READ schemaVersionText NOTIFY selectionChanged)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY selectionChanged)
    Q_PROPERTY(QString defaultCompatibilityText READ defaultCompatibilityText NOTIFY defaultCompatibilityChanged)

public:
    using Schema = pt::sr::model::SubjectWithCompatibilityLevel;
    using SchemaList = common::binding::ObservableList<Schema>;
    using Compatibility = pt::sr::model::Compatibility;

    SchemaRegistryViewModel(
        Services services, model::cluster::ClusterContext cluster, async::TaskRunner runner, QObject* parent = nullptr);

    const Services& services() const { return m_services; }
    const model::cluster::ClusterContext& cluster() const { return m_cluster; }

    std::shared_ptr<SchemaList> latestSchemas() const;
    std::shared_ptr<SchemaList> versionsOf(const QString& subject) const;
    std::optional<Schema> selectedSchema() const;

    QString subTitle() const;
    QString schemaIdText() const;
    QString schemaVersionText() const;
    bool hasSelection() const { return selectedSchema().has_value(); }

    std::optional<Compatibility> defaultCompatibility() const { return m_defaultCompatibility; }
    // The level's name, or "unknown" while it has not been read.
    QString defaultCompatibilityText() const;

    // Reloads the subjects (then the versions the store holds) and the default
    // level. The subjects table takes the answers as they come, a batch at
    // most every fillPeriodMs; a failed read leaves the table as it was. A
    // read that a newer one superseded shows nothing when it ends.
    void refreshSchemas();
    static constexpr int kFillPeriodMs = 100;
    // Off: the table takes the subjects once all are read (benchmarks compare both).
    void setFillAsRead(bool fill) { m_fillAsRead = fill; }
    void readDefaultCompatibility();
    // Makes the subject the store's selection (none: no selection) and loads
    // its versions when the store holds none.
    void schemaSelected(const std::optional<QString>& subject);
    void loadVersions(const QString& subject);
    // True only when the level already is the one in force; otherwise asks,
    // and on yes sets it in the background (the property follows on success).
    bool setDefaultCompatibility(Compatibility level);

    // The short type and message of the innermost cause of a failure.
    static QString rootCauseMessage(std::exception_ptr error);

Q_SIGNALS:
    void selectionChanged();
    void defaultCompatibilityChanged();
    // The current subjects read, or a versions read, ended (either way).
    void refreshed();

private:
    // The answers of one subjects read that the GUI thread has not taken yet.
    struct PendingRows;
    // A versions read's hold on the subjects it reads.
    class VersionsClaim;

    void refreshLoadedVersions(const QList<Schema>& latest);
    void takeReadRows();

    Services m_services;
    model::cluster::ClusterContext m_cluster;
    async::TaskRunner m_runner;
    std::optional<Compatibility> m_defaultCompatibility;
    // The number of the latest default-level read or write: an answer of an
    // older read shows nothing.
    quint64 m_compatibilityRead = 0;
    // Per subject, the lost flag of the latest versions read's claim.
    QHash<QString, std::weak_ptr<std::atomic_bool>> m_versionReads;
    bool m_fillAsRead = true;
    // The running subjects read's answers, those already shown, and the
    // table's rows from before it (put back when it fails).
    std::shared_ptr<PendingRows> m_pending;
    QList<Schema> m_shownRows;
    std::optional<QList<Schema>> m_rowsBefore;
    QTimer* m_fillTimer = nullptr;
};

} // namespace orvanta::gui::panels::registry
