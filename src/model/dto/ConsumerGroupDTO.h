/*
 * Defines the base row for consumer groups, generated from a field list but with comparison, hash
 * and text as virtual methods. The free operator and qHash forward to those, so a derived row
 * behaves correctly when used through a base reference. A subclass overriding one of equality and
 * hash must keep the other in step.
 */
#pragma once

#include "model/dto/BrokerDTO.h"
#include "model/dto/ConsumerGroupStateDTO.h"
#include "model/support/ModelShapes.h"

#include <QtCore/QString>
#include <optional>

namespace orvanta::pt::model {

// One row of the consumer-groups table. Two rows are equal when they are of
// exactly the same class with equal groupId and topics; the other fields take
// no part.
class ConsumerGroupDTO
{
// The list is expanded three times, for getters, setters and members, so a new row adds all three
// but does not enter equality, hash or text.
#define CONSUMER_GROUP_FIELDS(F)                                                                                       \
    F(groupId, GroupId, std::optional<QString>)                                                                        \
    F(members, Members, std::optional<qint32>)                                                                         \
    F(topics, Topics, std::optional<qint32>)                                                                           \
    F(simple, Simple, std::optional<bool>)                                                                             \
    F(partitionAssignor, PartitionAssignor, std::optional<QString>)                                                    \
    F(state, State, std::optional<ConsumerGroupStateDTO>)                                                              \
    F(coordinator, Coordinator, std::optional<BrokerDTO>)                                                              \
    F(consumerLag, ConsumerLag, std::optional<qint64>)
public:
    CONSUMER_GROUP_FIELDS(ORVANTA_FIELD_GETTER)
    CONSUMER_GROUP_FIELDS(ORVANTA_FIELD_SETTER)

    ConsumerGroupDTO() = default;
    // Copying a derived row into this type keeps only the group part, and the copy no longer
    // equals its source because the classes differ.
    ConsumerGroupDTO(const ConsumerGroupDTO&) = default;
    ConsumerGroupDTO& operator=(const ConsumerGroupDTO&) = default;
    virtual ~ConsumerGroupDTO() = default;

    friend bool operator==(const ConsumerGroupDTO& a, const ConsumerGroupDTO& b)
    {
        return a.equals(b);
    }
    virtual bool equals(const ConsumerGroupDTO& other) const;
    virtual size_t hashValue() const;
    virtual QString toString() const;

protected:
    // Compares fields only; the caller must check the class first.
    bool sameGroupFields(const ConsumerGroupDTO& other) const;
    size_t groupHash() const;
    QString groupText() const;

private:
    CONSUMER_GROUP_FIELDS(ORVANTA_FIELD_MEMBER)
#undef CONSUMER_GROUP_FIELDS
};

inline size_t qHash(const ConsumerGroupDTO& value, size_t seed = 0)
{
    return value.hashValue() ^ seed;
}

} // namespace orvanta::pt::model
