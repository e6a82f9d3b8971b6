/*
 * Translates cleanup policies between the enum, the configuration texts and the display names. The
 * list of accepted texts is the base: parsing searches it, and the text to be written is its first
 * entry.
 */
#include "model/dto/CleanupPolicy.h"

namespace orvanta::pt::model {

QStringList policies(CleanupPolicy policy)
{
    // Each list needs at least one entry, because getPolicy takes the first without checking.
    switch (policy) {
    case CleanupPolicy::DELETE:
        return { QStringLiteral("delete") };
    case CleanupPolicy::COMPACT:
        return { QStringLiteral("compact") };
    case CleanupPolicy::COMPACT_DELETE:
        return { QStringLiteral("compact,delete"), QStringLiteral("delete,compact") };
    case CleanupPolicy::UNKNOWN:
        break;
    }
    return { QStringLiteral("unknown") };
}

QString getPolicy(CleanupPolicy policy)
{
    return policies(policy).constFirst();
}

QString enumText(CleanupPolicy policy)
{
    switch (policy) {
    case CleanupPolicy::DELETE:
        return QStringLiteral("Delete");
    case CleanupPolicy::COMPACT:
        return QStringLiteral("Compact");
    case CleanupPolicy::COMPACT_DELETE:
        return QStringLiteral("Compact,Delete");
    case CleanupPolicy::UNKNOWN:
        break;
    }
    return QStringLiteral("Unknown");
}

CleanupPolicy cleanupPolicyFromString(const QString& text)
{
    // "compact, delete" becomes "compact,delete" and gives COMPACT_DELETE. Whole entries are
    // compared, so "compact" cannot match the combined policy. The display text "Delete" gives
    // UNKNOWN because of its capital.
    QString compact = text;
    compact.remove(QLatin1Char(' '));
    for (CleanupPolicy policy : orvanta::model::support::enumValues<CleanupPolicy>()) {
        if (policies(policy).contains(compact))
            return policy;
    }
    return CleanupPolicy::UNKNOWN;
}

} // namespace orvanta::pt::model
