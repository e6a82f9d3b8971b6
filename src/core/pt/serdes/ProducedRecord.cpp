#include "pt/serdes/ProducedRecord.h"

#include <librdkafka/rdkafka.h>

namespace orvanta::pt::serdes {

rd_kafka_headers_s* ProducedRecord::toRdKafkaHeaders() const
{
    if (!headers)
        return nullptr;
    rd_kafka_headers_t* list = rd_kafka_headers_new(size_t(headers->size()));
    for (const api::RecordHeader& header : *headers) {
        const QByteArray name = header.key.toUtf8();
        if (header.value)
            rd_kafka_header_add(list, name.constData(), name.size(), header.value->constData(), header.value->size());
        else
            rd_kafka_header_add(list, name.constData(), name.size(), nullptr, 0);
    }
    return list;
}

} // namespace orvanta::pt::serdes
