/*
 * Small helpers shared by the registry's dialogs: connection checks, hint icons, wrapped text and
 * subject names. The connection helpers read the cluster's observable flag, which may be null.
 */
#include "gui/panels/registry/RegistryDialogs.h"

#include "gui/panels/registry/RegistryPanel.h"
#include "model/support/ObservableBool.h"
#include "preferences/OrvantaPreferences.h"
#include "preferences/WorkspacePreferences.h"
#include "widgets/controls/InfoFieldBase.h"
#include "widgets/controls/helpers/ObservedValue.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace orvanta::gui::panels::registry {

// A missing flag counts as not connected.
bool isConnected(const model::cluster::ClusterContext& cluster)
{
    return cluster.getSuccessfulConnect() != nullptr && cluster.getSuccessfulConnect()->get();
}

void tieToHints(widgets::controls::InfoFieldBase* field, const Services& services)
{
    // Without a preferences service the field is left as it is.
    if (auto* preferences = services.getPreferencesService()) {
        field->addShowInfoBoolean(
            widgets::controls::helpers::ObservedValue(&preferences->getWorkspacePreferences(), "showAdvancedHints"));
    }
}

void closeOnDisconnect(QDialog* dialog, const model::cluster::ClusterContext& cluster)
{
    auto* flag = cluster.getSuccessfulConnect();
    if (flag == nullptr) {
        return;
    }
    QPointer<QDialog> guarded(dialog);
    // The dialog is the context object, so the connection ends when it is destroyed.
    QObject::connect(flag, &model::support::ObservableBool::changed, dialog, [guarded](bool connected) {
        if (!connected && guarded) {
            guarded->reject();
        }
    });
    if (!flag->get()) {
        // Deferred to the event loop, because rejecting a dialog before its exec has started would
        // not keep it from opening.
        QTimer::singleShot(0, dialog, [guarded] {
            if (guarded) {
                guarded->reject();
            }
        });
    }
}

// The box has no parent; the caller must give it one or delete it.
QWidget* textLines(const QStringList& texts)
{
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setSpacing(4);
    for (const QString& text : texts) {
        auto* label = new QLabel(text, box);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    return box;
}

QString subjectOf(const pt::sr::model::SubjectWithCompatibilityLevel& schema)
{
    return schema.schemaSubject.getSubject().value_or(QString());
}

} // namespace orvanta::gui::panels::registry
