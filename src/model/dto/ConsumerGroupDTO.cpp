/*
 * Implements equality, hash and text for a consumer-group row. The virtual methods are thin
 * wrappers around non-virtual helpers, which the derived class calls to add its own fields.
 */
#include "model/dto/ConsumerGroupDTO.h"

#include <typeinfo>

namespace orvanta::pt::model {

bool ConsumerGroupDTO::equals(const ConsumerGroupDTO& other) const
{
    return typeid(*this) == typeid(other) && sameGroupFields(other);
}

bool ConsumerGroupDTO::sameGroupFields(const ConsumerGroupDTO& other) const
{
    return m_groupId == other.m_groupId && m_topics == other.m_topics;
}

// Uses the same two fields as equality, so equal rows hash alike. An absent field adds 0: with
// both absent the value goes 1, 31, 961.
size_t ConsumerGroupDTO::groupHash() const
{
    size_t h = 1;
    h = 31 * h + (m_groupId ? ::qHash(*m_groupId) : 0);
    h = 31 * h + (m_topics ? ::qHash(*m_topics) : 0);
    return h;
}

size_t ConsumerGroupDTO::hashValue() const
{
    return groupHash();
}

// The class name is fixed, so a derived row can nest this text as its group part.
QString ConsumerGroupDTO::groupText() const
{
    return orvanta::model::support::DtoTextWriter(QStringLiteral("ConsumerGroupDTO"))
        .field("groupId", m_groupId)
        .field("members", m_members)
        .field("topics", m_topics)
        .field("simple", m_simple)
        .field("partitionAssignor", m_partitionAssignor)
        .field("state", m_state)
        .field("coordinator", m_coordinator)
        .field("consumerLag", m_consumerLag)
        .result();
}

QString ConsumerGroupDTO::toString() const
{
    return groupText();
}

} // namespace orvanta::pt::model
