#pragma once

#include "model/dto/InternalPartition.h"

#include <QtCore/QList>

namespace orvanta::pt::util {

class StatUtils
{
public:
    // The sum of latest minus earliest offset over the partitions; a partition
    // without either offset counts 0.
    static qint64 countMessages(const QList<model::InternalPartition>& partitions);
};

} // namespace orvanta::pt::util
