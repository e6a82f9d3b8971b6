/*
 * Maps a panel type to the strings the side pane needs to show, toggle and identify it. Title,
 * icon and action test for KAFKA_CLUSTERS alone, so a further type would get the health texts
 * until it has a branch of its own.
 */
#include "gui/shell/sidepane/SidePaneTypeInfo.h"

#include "common/localization/Localization.h"

namespace orvanta::gui::shell::sidepane {

using common::localization::Localization;

QString SidePaneTypeInfo::getTitle(SidePaneType type)
{
    return type == SidePaneType::KAFKA_CLUSTERS ? Localization::lang(QStringLiteral("Kafka Clusters"))
                                                : Localization::lang(QStringLiteral("Health Log"));
}

QString SidePaneTypeInfo::getIcon(SidePaneType type)
{
    return type == SidePaneType::KAFKA_CLUSTERS ? QStringLiteral("APACHE_KAFKA") : QStringLiteral("HOSPITAL_BOX");
}

QString SidePaneTypeInfo::getToggleAction(SidePaneType type)
{
    return type == SidePaneType::KAFKA_CLUSTERS ? QStringLiteral("TOGGLE_KAFKA_CLUSTERS")
                                                : QStringLiteral("TOGGLE_HEALTH");
}

QString SidePaneTypeInfo::componentId(SidePaneType type)
{
    // Upper case with underscores to lower camel case.
    const QStringList words = preferences::sidePaneTypeName(type).toLower().split(u'_');
    // The first word stays in lower case: "kafka_clusters" gives "kafka" and then "Clusters".
    // split() returns at least one entry even for empty text, so first() is valid.
    QString id = words.first();
    for (qsizetype i = 1; i < words.size(); ++i) {
        id += words.at(i).left(1).toUpper() + words.at(i).mid(1);
    }
    return id + QStringLiteral("SidePaneComponent");
}

} // namespace orvanta::gui::shell::sidepane
