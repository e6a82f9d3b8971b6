#pragma once

#include "gui/panels/registry/RegistryPanel.h"
#include "model/cluster/ClusterContext.h"
#include "model/sr/SubjectWithCompatibilityLevel.h"

#include <QtCore/QStringList>

class QDialog;
class QWidget;

namespace orvanta::widgets::controls {
class InfoFieldBase;
}

namespace orvanta::gui::panels::registry {

// Closes the dialog (rejected) as soon as the cluster's connection is lost,
// and at once when it is not connected.
void closeOnDisconnect(QDialog* dialog, const model::cluster::ClusterContext& cluster);
bool isConnected(const model::cluster::ClusterContext& cluster);
// Shows the field's information icon only while "showAdvancedHints" is on.
void tieToHints(widgets::controls::InfoFieldBase* field, const Services& services);
// The texts one below the other, each wrapped, in a new widget.
QWidget* textLines(const QStringList& texts);
// The subject's name, or "" when it has none.
QString subjectOf(const pt::sr::model::SubjectWithCompatibilityLevel& schema);

} // namespace orvanta::gui::panels::registry
