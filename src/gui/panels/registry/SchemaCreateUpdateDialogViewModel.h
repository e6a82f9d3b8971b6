#pragma once

#include "common/json/JsonErrorInfo.h"
#include "gui/async/ViewTask.h"
#include "gui/panels/registry/RegistryPanel.h"
#include "model/cluster/ClusterContext.h"
#include "model/sr/Compatibility.h"
#include "model/sr/CompatibilityCheckResponse.h"
#include "model/sr/NewSubject.h"
#include "model/sr/SchemaType.h"
#include "model/sr/SubjectWithCompatibilityLevel.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <optional>

namespace orvanta::gui::panels::registry {

// The logic of the schema create/update dialog: registers the text under
// the subject (a new subject, then new versions of it), checks it against
// the latest version and sets the subject's level. The mode's verbs follow
// the mode: a create dialog that registered once speaks of updating.
class SchemaCreateUpdateDialogViewModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool update READ isUpdate NOTIFY updateChanged)
    Q_PROPERTY(QString schemaSubject READ schemaSubject WRITE setSchemaSubject NOTIFY schemaSubjectChanged)
    Q_PROPERTY(pt::sr::model::SchemaType schemaType READ schemaType WRITE setSchemaType NOTIFY schemaTypeChanged)
    Q_PROPERTY(bool valid READ isValid NOTIFY validChanged)
    Q_PROPERTY(QString subjectError READ subjectError NOTIFY schemaSubjectChanged)
    Q_PROPERTY(QString compatibilityText READ compatibilityText NOTIFY compatibilityChanged)

public:
    using Schema = pt::sr::model::SubjectWithCompatibilityLevel;
    using Compatibility = pt::sr::model::Compatibility;
    using SchemaType = pt::sr::model::SchemaType;

    // In update mode the cluster's selected schema gives the starting values
    // (std::logic_error without one).
    SchemaCreateUpdateDialogViewModel(Services services, model::cluster::ClusterContext cluster, bool update,
        async::TaskRunner runner, QObject* parent = nullptr);

    bool isUpdate() const { return m_update; }
    QString schemaSubject() const { return m_subject; }
    void setSchemaSubject(const QString& subject);
    QString schema() const { return m_schema; }
    void setSchema(const QString& schema) { m_schema = schema; }
    SchemaType schemaType() const { return m_schemaType; }
    void setSchemaType(SchemaType type);
    std::optional<Compatibility> compatibilityLvl() const { return m_compatibility; }
    QString compatibilityText() const;
    const std::optional<Schema>& result() const { return m_result; }

    // Registering needs a subject and a text that did not fail its last check.
    bool isValid() const { return isSubjectValid() && !m_schemaCheckFailed; }
    bool isSubjectValid() const { return !m_subject.trimmed().isEmpty(); }
    QString subjectError() const;

    // "created"/"updated", "creating"/"updating", "Creating"/"Updating" as the mode is now.
    QString verbPast() const;
    QString verbIng() const;
    QString verbIngCaps() const;

    pt::sr::model::NewSubject newSubject() const;

    // The request (subject, text, type) is taken now, with the call.
    void checkCompatibility();
    void createUpdateSchema();
    void updateCompatLvl(Compatibility level);
    // Whether the text is well formed for the current type (none: it is).
    std::optional<common::json::JsonErrorInfo> validateSchemaText(const QString& text) const;
    // Checks the text and keeps the outcome for isValid(): a failure holds
    // until a check of a later text passes.
    std::optional<common::json::JsonErrorInfo> checkSchemaText(const QString& text);

    // The texts a check's answer is shown with: title and message, and whether it is an error.
    struct CheckReport
    {
        QString title;
        QString message;
        enum class Kind { COMPATIBLE, INCOMPATIBLE, UNKNOWN } kind;
    };
    static CheckReport reportOf(const pt::sr::model::CompatibilityCheckResponse& response);

Q_SIGNALS:
    void updateChanged(bool update);
    void schemaSubjectChanged();
    void schemaTypeChanged();
    void validChanged();
    void compatibilityChanged();
    void resultChanged();
    // A request ended (either way).
    void finished();

private:
    Services m_services;
    model::cluster::ClusterContext m_cluster;
    async::TaskRunner m_runner;
    bool m_update;
    QString m_subject;
    QString m_schema;
    SchemaType m_schemaType = SchemaType::AVRO;
    std::optional<Compatibility> m_compatibility;
    std::optional<Schema> m_result;
    bool m_schemaCheckFailed = false;
};

} // namespace orvanta::gui::panels::registry
