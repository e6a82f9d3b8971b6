#pragma once

#include "gui/preferencesdialog/PreferenceTabViewModel.h"

#include <QtCore/QObject>
#include <optional>

namespace orvanta::common::service {
class VeDialogService;
}
namespace orvanta::preferences {
class KafkaPreferences;
}

namespace orvanta::gui::preferencesdialog {

// The Kafka tab: the request and API time-outs of the Kafka clients and the
// connect and read time-outs of the Schema Registry client, in milliseconds.
// The request time-out may not exceed the API time-out; each edit of one of
// the two re-checks both.
class KafkaTabViewModel : public QObject, public PreferenceTabViewModel
{
    Q_OBJECT
    Q_PROPERTY(QString requestTimeout READ requestTimeout WRITE setRequestTimeout NOTIFY changed)
    Q_PROPERTY(QString apiTimeout READ apiTimeout WRITE setApiTimeout NOTIFY changed)
    Q_PROPERTY(
        QString schemaRegConnectTimeout READ schemaRegConnectTimeout WRITE setSchemaRegConnectTimeout NOTIFY changed)
    Q_PROPERTY(QString schemaRegReadTimeout READ schemaRegReadTimeout WRITE setSchemaRegReadTimeout NOTIFY changed)
    Q_PROPERTY(QString requestTimeoutError READ requestTimeoutError NOTIFY changed)
    Q_PROPERTY(QString apiTimeoutError READ apiTimeoutError NOTIFY changed)
    Q_PROPERTY(QString schemaRegConnectTimeoutError READ schemaRegConnectTimeoutError NOTIFY changed)
    Q_PROPERTY(QString schemaRegReadTimeoutError READ schemaRegReadTimeoutError NOTIFY changed)

public:
    // What may be typed into the fields (the validation allows less).
    static constexpr int kConnectTypingMax = 60000;
    static constexpr int kReadTypingMax = 180000;
    // A valid time-out is below this.
    static constexpr int kTimeoutLimit = 120000;

    KafkaTabViewModel(common::service::VeDialogService& dialogService, ::orvanta::preferences::KafkaPreferences& kafka,
        QObject* parent = nullptr);

    QString requestTimeout() const { return m_requestTimeout; }
    void setRequestTimeout(const QString& value);
    QString apiTimeout() const { return m_apiTimeout; }
    void setApiTimeout(const QString& value);
    QString schemaRegConnectTimeout() const { return m_schemaRegConnectTimeout; }
    void setSchemaRegConnectTimeout(const QString& value);
    QString schemaRegReadTimeout() const { return m_schemaRegReadTimeout; }
    void setSchemaRegReadTimeout(const QString& value);

    // Each field's message while its text is invalid, else empty.
    QString requestTimeoutError() const;
    QString apiTimeoutError() const;
    QString schemaRegConnectTimeoutError() const;
    QString schemaRegReadTimeoutError() const;

    // A time-out from 1 to 119999, if the text is one.
    static std::optional<int> getTimeoutAsInt(const QString& text);

    void setValues() override;
    bool validateSettings() override;
    Stored storeSettings() override;

Q_SIGNALS:
    // One signal for all four: the request and API checks depend on each other.
    void changed();

private:
    common::service::VeDialogService& m_dialogService;
    ::orvanta::preferences::KafkaPreferences& m_kafka;
    QString m_requestTimeout;
    QString m_apiTimeout;
    QString m_schemaRegConnectTimeout;
    QString m_schemaRegReadTimeout;
};

} // namespace orvanta::gui::preferencesdialog
