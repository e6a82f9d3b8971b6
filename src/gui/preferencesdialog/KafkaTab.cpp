/*
 * Builds the form for four time-out settings and binds each text field to a string property of the
 * view model. The constructor works through one table, so the prompt, typing limit, info text and
 * binding of a field come from a single row. The model does the checking: for each property there
 * is a matching error property, bound to the same field. Preferences are not touched here, only
 * passed on to the model.
 */
#include "gui/preferencesdialog/KafkaTab.h"

#include "common/localization/Localization.h"
#include "ui_KafkaTab.h"
#include "widgets/binding/PropertyBinder.h"
#include "widgets/controls/CustomTextField.h"
#include "widgets/controls/InfoCustomTextField.h"
#include "widgets/controls/helpers/NumberTextFormatter.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

namespace orvanta::gui::preferencesdialog {

using common::localization::Localization;
using widgets::binding::PropertyBinder;
using widgets::controls::helpers::NumberTextFormatter;

KafkaTab::KafkaTab(
    common::service::VeDialogService& dialogService, ::orvanta::preferences::KafkaPreferences& kafka, QWidget* parent)
    : QFrame(parent)
    , m_viewModel(new KafkaTabViewModel(dialogService, kafka, this))
    , m_ui(std::make_unique<Ui::KafkaTab>())
{
    m_ui->setupUi(this);
    Ui::KafkaTab& ui = *m_ui;
    // The property text must equal a Q_PROPERTY name of KafkaTabViewModel, because binding goes by
    // string. "Error" is added to it for the message, so "apiTimeout" also needs
    // "apiTimeoutError".
    struct Field
    {
        widgets::controls::InfoCustomTextField* info;
        const char* property;
        const char* prompt;
        int typingMax;
        const char* infoText;
    };
    // The pop-over texts are shown as written.
    const Field fields[] = {
        { ui.requestTimeoutField, "requestTimeout", "4000", KafkaTabViewModel::kConnectTypingMax,
            "How long to wait for a connection to be setup" },
        { ui.apiTimeoutField, "apiTimeout", "14000", KafkaTabViewModel::kReadTypingMax,
            "How long to wait for an API response (given previously successful connection)" },
        { ui.schemaRegConnectTimeoutField, "schemaRegConnectTimeout", "1500", KafkaTabViewModel::kConnectTypingMax,
            "Standard HTTP connect timeout" },
        { ui.schemaRegReadTimeoutField, "schemaRegReadTimeout", "4000", KafkaTabViewModel::kReadTypingMax,
            "Standard HTTP read timeout" },
    };
    for (const Field& field : fields) {
        QLineEdit* edit = field.info->getCustomTextField();
        edit->setObjectName(QString::fromLatin1(field.property));
        edit->setPlaceholderText(QString::fromLatin1(field.prompt));
        // This limits typing only; the model has its own rule. A read time-out of 150000 can be
        // typed, as it is under 180000, but the model refuses it because it is not below 120000.
        edit->setValidator(new NumberTextFormatter(1, field.typingMax, edit));
        field.info->setRight(new QLabel(QStringLiteral("ms"), edit));
        field.info->withContentForInfoPopOver(QString::fromUtf8(field.infoText));
        PropertyBinder::bind(edit, m_viewModel, field.property);
        PropertyBinder::bindError(edit, m_viewModel, QByteArray(field.property) + "Error");
    }
}

KafkaTab::~KafkaTab() = default;

QString KafkaTab::getTabName() const
{
    return Localization::lang("Kafka");
}

} // namespace orvanta::gui::preferencesdialog
