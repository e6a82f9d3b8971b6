/*
 * Extends the group row's equality, hash and text with the partition list, reusing the base
 * helpers for the group part.
 */
#include "model/dto/ConsumerGroupDetailsDTO.h"

#include <typeinfo>

namespace orvanta::pt::model {

using orvanta::model::support::hashOf;
using orvanta::model::support::indentNested;
using orvanta::model::support::toText;

bool ConsumerGroupDetailsDTO::equals(const ConsumerGroupDTO& other) const
{
    if (typeid(*this) != typeid(other))
        return false;
    // The class check above makes this cast valid. Partition order counts, and an absent list
    // differs from an empty one.
    return m_partitions == static_cast<const ConsumerGroupDetailsDTO&>(other).m_partitions && sameGroupFields(other);
}

size_t ConsumerGroupDetailsDTO::hashValue() const
{
    size_t h = 1;
    h = 31 * h + (m_partitions ? hashOf(*m_partitions) : 0);
    // With no partitions and a group hash of 961, the result is 31 * 31 + 961 = 1922.
    h = 31 * h + groupHash();
    return h;
}

QString ConsumerGroupDetailsDTO::toString() const
{
    return QStringLiteral("class ConsumerGroupDetailsDTO {\n    ") + indentNested(groupText())
        + QStringLiteral("\n    partitions: ") + indentNested(toText(m_partitions)) + QStringLiteral("\n}");
}

} // namespace orvanta::pt::model
