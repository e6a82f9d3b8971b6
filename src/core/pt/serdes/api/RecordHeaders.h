#pragma once

#include "pt/serdes/api/RecordHeader.h"

#include <QtCore/QList>

namespace orvanta::pt::serdes::api {

// Read-only sequence of a record's headers, in record order.
class RecordHeaders
{
public:
    using const_iterator = QList<RecordHeader>::const_iterator;

    virtual ~RecordHeaders() = default;
    virtual const_iterator begin() const = 0;
    virtual const_iterator end() const = 0;
};

} // namespace orvanta::pt::serdes::api
