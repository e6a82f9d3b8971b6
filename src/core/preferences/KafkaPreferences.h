/*
 * Publishes client time-outs and page sizes as Qt properties. A write travels from the setter to
 * the member and then out through the signal, which is the hook for whoever stores or applies the
 * value. The object itself talks neither to Kafka nor to the store.
 */
#pragma once

#include <QtCore/QObject>

namespace orvanta::preferences {

// The time-outs and page sizes of the Kafka clients and of the Schema
// Registry client. Built by OrvantaPreferences, which writes every change
// back to its key at once. Times in milliseconds, page sizes in messages.
class KafkaPreferences : public QObject
{
    Q_OBJECT
    Q_PROPERTY(
        int kafkaRequestTimeout READ kafkaRequestTimeout WRITE setKafkaRequestTimeout NOTIFY kafkaRequestTimeoutChanged)
    Q_PROPERTY(int kafkaApiTimeout READ kafkaApiTimeout WRITE setKafkaApiTimeout NOTIFY kafkaApiTimeoutChanged)
    Q_PROPERTY(
        int kafkaPollTimeoutMs READ kafkaPollTimeoutMs WRITE setKafkaPollTimeoutMs NOTIFY kafkaPollTimeoutMsChanged)
    Q_PROPERTY(int kafkaMaxPageSize READ kafkaMaxPageSize WRITE setKafkaMaxPageSize NOTIFY kafkaMaxPageSizeChanged)
    Q_PROPERTY(int kafkaDefaultPageSize READ kafkaDefaultPageSize WRITE setKafkaDefaultPageSize NOTIFY
            kafkaDefaultPageSizeChanged)
    Q_PROPERTY(int schemaRegConnectTimeout READ schemaRegConnectTimeout WRITE setSchemaRegConnectTimeout NOTIFY
            schemaRegConnectTimeoutChanged)
    Q_PROPERTY(int schemaRegReadTimeout READ schemaRegReadTimeout WRITE setSchemaRegReadTimeout NOTIFY
            schemaRegReadTimeoutChanged)

public:
    // With seven ints in a row the compiler cannot tell a time-out from a page size, so callers
    // must keep this order. Nothing is emitted during construction: an observer connected later
    // reads the starting values from the getters.
    KafkaPreferences(int kafkaRequestTimeout, int kafkaApiTimeout, int kafkaPollTimeoutMs, int kafkaMaxPageSize,
        int kafkaDefaultPageSize, int schemaRegConnectTimeout, int schemaRegReadTimeout, QObject* parent = nullptr);

    int kafkaRequestTimeout() const { return m_kafkaRequestTimeout; }
    int kafkaApiTimeout() const { return m_kafkaApiTimeout; }
    int kafkaPollTimeoutMs() const { return m_kafkaPollTimeoutMs; }
    int kafkaMaxPageSize() const { return m_kafkaMaxPageSize; }
    int kafkaDefaultPageSize() const { return m_kafkaDefaultPageSize; }
    int schemaRegConnectTimeout() const { return m_schemaRegConnectTimeout; }
    int schemaRegReadTimeout() const { return m_schemaRegReadTimeout; }

    // The settings are independent: no setter adjusts another, so changing the maximum page size
    // leaves the default one as it is.
    void setKafkaRequestTimeout(int value);
    void setKafkaApiTimeout(int value);
    void setKafkaPollTimeoutMs(int value);
    void setKafkaMaxPageSize(int value);
    void setKafkaDefaultPageSize(int value);
    void setSchemaRegConnectTimeout(int value);
    void setSchemaRegReadTimeout(int value);

Q_SIGNALS:
    // Sent only for a real change, with the value that the getter now returns.
    void kafkaRequestTimeoutChanged(int value);
    void kafkaApiTimeoutChanged(int value);
    void kafkaPollTimeoutMsChanged(int value);
    void kafkaMaxPageSizeChanged(int value);
    void kafkaDefaultPageSizeChanged(int value);
    void schemaRegConnectTimeoutChanged(int value);
    void schemaRegReadTimeoutChanged(int value);

private:
    // No initialisers stand here: the constructor gives each member its value, so a new member
    // needs an entry in its list too.
    int m_kafkaRequestTimeout;
    int m_kafkaApiTimeout;
    int m_kafkaPollTimeoutMs;
    int m_kafkaMaxPageSize;
    int m_kafkaDefaultPageSize;
    int m_schemaRegConnectTimeout;
    int m_schemaRegReadTimeout;
};

} // namespace orvanta::preferences
