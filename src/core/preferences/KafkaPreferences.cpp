/*
 * Implements seven integer settings of one shape through a single macro, so the compare, store and
 * emit steps are written once. The constructor sets the members directly and emits nothing; later
 * changes go through the generated setters.
 */
#include "preferences/KafkaPreferences.h"

namespace orvanta::preferences {

KafkaPreferences::KafkaPreferences(int kafkaRequestTimeout, int kafkaApiTimeout, int kafkaPollTimeoutMs,
    int kafkaMaxPageSize, int kafkaDefaultPageSize, int schemaRegConnectTimeout, int schemaRegReadTimeout,
    QObject* parent)
    : QObject(parent)
    , m_kafkaRequestTimeout(kafkaRequestTimeout)
    , m_kafkaApiTimeout(kafkaApiTimeout)
    , m_kafkaPollTimeoutMs(kafkaPollTimeoutMs)
    , m_kafkaMaxPageSize(kafkaMaxPageSize)
    , m_kafkaDefaultPageSize(kafkaDefaultPageSize)
    , m_schemaRegConnectTimeout(schemaRegConnectTimeout)
    , m_schemaRegReadTimeout(schemaRegReadTimeout)
{ }

// Each use defines one setter. The equality test keeps a slot that writes the same value back from
// causing another signal, and storing before emitting lets slots read the new value. With 5000
// held, setting 5000 does nothing, while 6000 is stored and emitted.
#define ORVANTA_INT_SETTER(setter, member, signal)                                                                     \
    void KafkaPreferences::setter(int value)                                                                           \
    {                                                                                                                  \
        if (member == value)                                                                                           \
            return;                                                                                                    \
        member = value;                                                                                                \
        Q_EMIT signal(value);                                                                                          \
    }

// The setter, member and signal named in a line must belong to the same setting: all values are
// int, so a mixed-up line could still compile.
ORVANTA_INT_SETTER(setKafkaRequestTimeout, m_kafkaRequestTimeout, kafkaRequestTimeoutChanged)
ORVANTA_INT_SETTER(setKafkaApiTimeout, m_kafkaApiTimeout, kafkaApiTimeoutChanged)
ORVANTA_INT_SETTER(setKafkaPollTimeoutMs, m_kafkaPollTimeoutMs, kafkaPollTimeoutMsChanged)
ORVANTA_INT_SETTER(setKafkaMaxPageSize, m_kafkaMaxPageSize, kafkaMaxPageSizeChanged)
ORVANTA_INT_SETTER(setKafkaDefaultPageSize, m_kafkaDefaultPageSize, kafkaDefaultPageSizeChanged)
ORVANTA_INT_SETTER(setSchemaRegConnectTimeout, m_schemaRegConnectTimeout, schemaRegConnectTimeoutChanged)
ORVANTA_INT_SETTER(setSchemaRegReadTimeout, m_schemaRegReadTimeout, schemaRegReadTimeoutChanged)

#undef ORVANTA_INT_SETTER

} // namespace orvanta::preferences
