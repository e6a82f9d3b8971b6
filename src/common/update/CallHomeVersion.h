#pragma once

#include "common/json/VeCachedObjectMapper.h"

#include <QtCore/QString>

namespace orvanta::common::update {

// The update server's answer: the newest release's name and version.
class CallHomeVersion
{
public:
    class CallHomeVersionBuilder
    {
    public:
        CallHomeVersionBuilder& name(const QString& value)
        {
            m_name = value;
            return *this;
        }
        CallHomeVersionBuilder& version(const QString& value)
        {
            m_version = value;
            return *this;
        }
        CallHomeVersion build() const { return CallHomeVersion(m_name, m_version); }
        QString toString() const
        {
            return QStringLiteral("CallHomeVersion.CallHomeVersionBuilder(name=%1, version=%2)")
                .arg(m_name.isNull() ? QStringLiteral("null") : m_name,
                    m_version.isNull() ? QStringLiteral("null") : m_version);
        }

    private:
        QString m_name;
        QString m_version;
    };

    static CallHomeVersionBuilder builder() { return {}; }

    const QString& name() const { return m_name; }
    const QString& version() const { return m_version; }

private:
    CallHomeVersion(QString name, QString version)
        : m_name(std::move(name))
        , m_version(std::move(version))
    { }

    QString m_name;
    QString m_version;
};

} // namespace orvanta::common::update

// Reads the members "name" and "version" (texts); other members are accepted,
// so that the server can add fields without breaking older programs.
namespace nlohmann {
template <> struct adl_serializer<orvanta::common::update::CallHomeVersion>
{
    static orvanta::common::update::CallHomeVersion from_json(const orvanta::common::json::Json& json);
};
} // namespace nlohmann
