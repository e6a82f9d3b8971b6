/*
 * Holds four time-outs as typed text and turns them into numbers only to check or store them.
 * setValues fills the texts from the preferences, the error getters judge the current texts on
 * each call, validateSettings shows the first error, and storeSettings writes the numbers back.
 * Storing expects texts that passed validation.
 */
#include "gui/preferencesdialog/KafkaTabViewModel.h"

#include "common/localization/Localization.h"
#include "common/service/VeDialogService.h"
#include "gui/util/SetChanged.h"
#include "preferences/KafkaPreferences.h"

namespace orvanta::gui::preferencesdialog {

using common::localization::Localization;

namespace {

// Section and sentence are both lookup keys for Localization::lang, so rewording one here also
// changes the key that is looked up.
QString message(const char* section, const char* sentence)
{
    return PreferenceTabViewModel::validationMessage(Localization::lang("Kafka"),
        Localization::lang(QString::fromUtf8(section)), Localization::lang(QString::fromUtf8(sentence)));
}

} // namespace

KafkaTabViewModel::KafkaTabViewModel(
    common::service::VeDialogService& dialogService, ::orvanta::preferences::KafkaPreferences& kafka, QObject* parent)
    : QObject(parent)
    , m_dialogService(dialogService)
    , m_kafka(kafka)
{ }

// Invalid text is handed on like valid text, so that the error getters have something to judge.
void KafkaTabViewModel::setRequestTimeout(const QString& value)
{
    gui::util::setChanged(this, m_requestTimeout, value);
}
void KafkaTabViewModel::setApiTimeout(const QString& value)
{
    gui::util::setChanged(this, m_apiTimeout, value);
}
void KafkaTabViewModel::setSchemaRegConnectTimeout(const QString& value)
{
    gui::util::setChanged(this, m_schemaRegConnectTimeout, value);
}
void KafkaTabViewModel::setSchemaRegReadTimeout(const QString& value)
{
    gui::util::setChanged(this, m_schemaRegReadTimeout, value);
}

std::optional<int> KafkaTabViewModel::getTimeoutAsInt(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    // The limit itself is refused: "119999" gives 119999, "120000" gives nothing. Text too large
    // for an int makes toInt clear ok.
    if (!ok || value < 1 || value >= kTimeoutLimit)
        return std::nullopt;
    return value;
}

QString KafkaTabViewModel::requestTimeoutError() const
{
    const auto own = getTimeoutAsInt(m_requestTimeout);
    const auto api = getTimeoutAsInt(m_apiTimeout);
    // An unreadable API time-out is not held against this field; it has its own message. With 5000
    // here and 4000 for the API both fields report an error, with 4000 and 4000 neither does.
    if (own && (!api || *own <= *api))
        return {};
    return message("Connection properties",
        "Please specify a valid request timeout (it must be less than or equal to API timeout)");
}

QString KafkaTabViewModel::apiTimeoutError() const
{
    const auto own = getTimeoutAsInt(m_apiTimeout);
    const auto request = getTimeoutAsInt(m_requestTimeout);
    // Mirrors the request check, so when both texts are valid numbers the two fields pass or fail
    // together.
    if (own && (!request || *own >= *request))
        return {};
    return message("Connection properties",
        "Please specify a valid API timeout (it must be greater than or equal to Request timeout)");
}

QString KafkaTabViewModel::schemaRegConnectTimeoutError() const
{
    if (getTimeoutAsInt(m_schemaRegConnectTimeout))
        return {};
    return message("Schema Registry properties", "Please specify a valid connect timeout");
}

QString KafkaTabViewModel::schemaRegReadTimeoutError() const
{
    if (getTimeoutAsInt(m_schemaRegReadTimeout))
        return {};
    return message("Schema Registry properties", "Please specify a valid read timeout");
}

void KafkaTabViewModel::setValues()
{
    // Between this call and the next, a new request value stands beside the old API value. The
    // errors are computed on demand, so they settle once both are set.
    setRequestTimeout(QString::number(m_kafka.kafkaRequestTimeout()));
    setApiTimeout(QString::number(m_kafka.kafkaApiTimeout()));
    setSchemaRegConnectTimeout(QString::number(m_kafka.schemaRegConnectTimeout()));
    setSchemaRegReadTimeout(QString::number(m_kafka.schemaRegReadTimeout()));
}

bool KafkaTabViewModel::validateSettings()
{
    // All four messages are computed first, but the user sees one dialog per attempt, for the
    // first field in this order.
    for (const QString& error :
        { requestTimeoutError(), apiTimeoutError(), schemaRegConnectTimeoutError(), schemaRegReadTimeoutError() }) {
        if (!error.isEmpty()) {
            m_dialogService.showErrorDialog(Localization::lang("Error Occurred"), error);
            return false;
        }
    }
    return true;
}

PreferenceTabViewModel::Stored KafkaTabViewModel::storeSettings()
{
    QStringList problems;
    try {
        // value() throws when the text is not a valid time-out, and the catch turns that into a
        // problem text. Writes made before the throw stay, later ones are skipped.
        m_kafka.setKafkaRequestTimeout(getTimeoutAsInt(m_requestTimeout).value());
        m_kafka.setKafkaApiTimeout(getTimeoutAsInt(m_apiTimeout).value());
        m_kafka.setSchemaRegConnectTimeout(getTimeoutAsInt(m_schemaRegConnectTimeout).value());
        m_kafka.setSchemaRegReadTimeout(getTimeoutAsInt(m_schemaRegReadTimeout).value());
    } catch (const std::exception& e) {
        problems << QString::fromUtf8(e.what());
    }
    // The empty second part means that no background work is left to do.
    return { problems, {} };
}

} // namespace orvanta::gui::preferencesdialog
