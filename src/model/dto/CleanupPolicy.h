#pragma once

#include "model/support/EnumNames.h"

#include <QtCore/QStringList>

namespace orvanta::pt::model {

// The values of the topic configuration "cleanup.policy".
ORVANTA_ENUM(CleanupPolicy, DELETE, COMPACT, COMPACT_DELETE, UNKNOWN)

// The accepted texts of a constant, in order ("compact,delete", "delete,compact").
QStringList policies(CleanupPolicy policy);
// The first accepted text; what "cleanup.policy" is set to.
QString getPolicy(CleanupPolicy policy);
// "Delete", "Compact", "Compact,Delete", "Unknown"; also the text form.
QString enumText(CleanupPolicy policy);
// The first constant one of whose accepted texts equals the text with its
// spaces removed (letter case counts); UNKNOWN when none does.
CleanupPolicy cleanupPolicyFromString(const QString& text);

} // namespace orvanta::pt::model
