#pragma once

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <optional>

namespace orvanta::common::util {

// Launch properties (given as "-Dkey=value" arguments) and developer switches.
class VePropertyUtil
{
public:
    // The launch property, else the environment variable, else the default,
    // compared with the expected value without regard to case.
    static bool checkProperty(const QString& key, const QString& expected, const QString& defaultValue);

    static std::optional<QString> launchProperty(const QString& key);
    static void setLaunchProperty(const QString& key, const QString& value);
    static void clearLaunchProperty(const QString& key);
    // Every launch property, sorted by name.
    static QList<QPair<QString, QString>> launchProperties();
    // Takes every "-Dkey=value" argument as a launch property; returns the other arguments.
    static QStringList takeLaunchProperties(const QStringList& arguments);
};

} // namespace orvanta::common::util
