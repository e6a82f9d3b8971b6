#include "common/util/VePropertyUtil.h"

#include <QtCore/QHash>
#include <algorithm>
#include <mutex>

namespace orvanta::common::util {

namespace {
std::mutex g_mutex;
QHash<QString, QString>& properties()
{
    static QHash<QString, QString> map;
    return map;
}
} // namespace

std::optional<QString> VePropertyUtil::launchProperty(const QString& key)
{
    std::lock_guard lock(g_mutex);
    const auto it = properties().constFind(key);
    if (it == properties().constEnd()) {
        return std::nullopt;
    }
    return *it;
}

void VePropertyUtil::setLaunchProperty(const QString& key, const QString& value)
{
    std::lock_guard lock(g_mutex);
    properties().insert(key, value);
}

void VePropertyUtil::clearLaunchProperty(const QString& key)
{
    std::lock_guard lock(g_mutex);
    properties().remove(key);
}

QList<QPair<QString, QString>> VePropertyUtil::launchProperties()
{
    std::lock_guard lock(g_mutex);
    QList<QPair<QString, QString>> all;
    for (auto it = properties().constBegin(); it != properties().constEnd(); ++it) {
        all.append({ it.key(), it.value() });
    }
    std::sort(all.begin(), all.end());
    return all;
}

QStringList VePropertyUtil::takeLaunchProperties(const QStringList& arguments)
{
    QStringList rest;
    for (const QString& argument : arguments) {
        if (argument.startsWith(QStringLiteral("-D")) && argument.indexOf(QLatin1Char('=')) > 2) {
            const qsizetype equals = argument.indexOf(QLatin1Char('='));
            setLaunchProperty(argument.mid(2, equals - 2), argument.mid(equals + 1));
        } else {
            rest << argument;
        }
    }
    return rest;
}

bool VePropertyUtil::checkProperty(const QString& key, const QString& expected, const QString& defaultValue)
{
    std::optional<QString> value = launchProperty(key);
    if (!value) {
        const QByteArray name = key.toUtf8();
        if (qEnvironmentVariableIsSet(name.constData())) {
            value = qEnvironmentVariable(name.constData());
        } else {
            value = defaultValue;
        }
    }
    if (value->isNull()) {
        return false;
    }
    return value->compare(expected, Qt::CaseInsensitive) == 0;
}

} // namespace orvanta::common::util
