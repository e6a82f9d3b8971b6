#include "model/cluster/AbstractGroup.h"

#include "model/support/TextForm.h"

#include <typeinfo>

namespace orvanta::model::cluster {

namespace {

QString optionalText(const std::optional<QString>& value)
{
    return value ? QStringLiteral("Optional[") + *value + QLatin1Char(']') : QStringLiteral("Optional.empty");
}

} // namespace

AbstractGroup::AbstractGroup(const QString& ownerId, const QString& name)
    : m_name(std::make_shared<support::ObservableText>(name))
    , m_ownerId(ownerId)
{ }

void AbstractGroup::setIconName(const QString& iconName)
{
    m_iconName = iconName.isEmpty() ? std::nullopt : std::optional<QString>(iconName);
}

bool operator==(const AbstractGroup& a, const AbstractGroup& b)
{
    return typeid(a) == typeid(b) && a.getName() == b.getName() && a.m_description == b.m_description
        && a.m_ownerId == b.m_ownerId;
}

size_t AbstractGroup::hashValue() const
{
    return support::HashBuilder().add(getName()).add(m_description).add(m_ownerId).result();
}

QString AbstractGroup::toString() const
{
    return QStringLiteral("AbstractGroup{name='") + getName() + QStringLiteral("', color=") + optionalText(m_color)
        + QStringLiteral(", ownerId=") + m_ownerId + QStringLiteral(", isExpanded=") + support::toText(m_isExpanded)
        + QStringLiteral(", description=") + optionalText(m_description) + QStringLiteral(", iconName=")
        + optionalText(m_iconName) + QLatin1Char('}');
}

} // namespace orvanta::model::cluster
