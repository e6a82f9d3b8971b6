/*
 * Builds the Kafka tab: four timeout fields in two sections, each bound to a view model that the
 * tab owns. One local helper makes every field, so they share layout, input filter, unit label and
 * error marking. Text typed by the user goes to the model, whose changed() signal refreshes both
 * the fields and their error marks.
 */
#include "gui/preferences/KafkaTab.h"

#include "common/localization/Localization.h"
#include "gui/preferences/Binding.h"
#include "gui/preferences/TabLayout.h"
#include "widgets/controls/CustomTextField.h"
#include "widgets/controls/InfoCustomTextField.h"
#include "widgets/controls/helpers/NumberTextFormatter.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>

namespace orvanta::gui::preferencesdialog {

using common::localization::Localization;
using widgets::controls::helpers::NumberTextFormatter;

KafkaTab::KafkaTab(
    common::service::VeDialogService& dialogService, ::orvanta::preferences::KafkaPreferences& kafka, QWidget* parent)
    : QFrame(parent)
    , m_viewModel(new KafkaTabViewModel(dialogService, kafka, this))
{
    setObjectName(QStringLiteral("kafkaTab"));
    auto* root = new QVBoxLayout(this);
    // The dialog's style sheet gives the tab its padding.
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(10);
    root->addWidget(TabLayout::title(Localization::lang("Kafka"), this));
    QGridLayout* grid = TabLayout::grid(root, 10);
    auto* vm = m_viewModel;
    // The next free grid row, shared by the helper and the section titles. The first title takes
    // row 0 and its fields 1 and 2; the second takes row 3 and its fields 4 and 5.
    int row = 0;
    // Captures by reference, which is fine only because it is called within this constructor. The
    // functions passed in are kept by the bindings, so they must capture vm by value.
    const auto field
        = [&](const char* name, const char* label, const char* prompt, int typingMax, const char* infoText,
              std::function<QString()> get, std::function<void(const QString&)> set, std::function<QString()> error) {
              auto* info = new widgets::controls::InfoCustomTextField(false, this);
              // The wrapper and the inner edit get distinct names, for example
              // "requestTimeoutField" and "requestTimeout", so each can be looked up or styled
              // alone.
              info->setObjectName(QString::fromLatin1(name) + QStringLiteral("Field"));
              info->setMaximumWidth(130);
              QLineEdit* edit = info->getCustomTextField();
              edit->setObjectName(QString::fromLatin1(name));
              // The prompt is only a hint shown while the field is empty; it does not become the
              // value.
              edit->setPlaceholderText(QString::fromLatin1(prompt));
              // Limits what can be typed, with 1 and typingMax as its bounds. The message for a
              // bad value comes separately, from the model's error function.
              edit->setValidator(new NumberTextFormatter(1, typingMax, edit));
              info->setRight(new QLabel(QStringLiteral("ms"), edit));
              info->withContentForInfoPopOver(QString::fromUtf8(infoText));
              auto* box = new QWidget(this);
              auto* line = new QHBoxLayout(box);
              line->setContentsMargins(0, 0, 0, 0);
              line->addWidget(info);
              // Takes up the spare width, so the narrow field stays at the left of its cell.
              line->addStretch();
              grid->addWidget(new QLabel(Localization::lang(QString::fromUtf8(label)), this), row, 0);
              grid->addWidget(box, row, 1);
              ++row;
              // The bindings attach to the inner edit, not the wrapper, since that is where text
              // is typed and where the error mark belongs.
              bindText<KafkaTabViewModel>(edit, vm, std::move(get), std::move(set));
              bindError<KafkaTabViewModel>(edit, vm, std::move(error));
          };
    // The title spans both columns, and the postfix increment leaves row at the line for the first
    // field.
    grid->addWidget(TabLayout::section(Localization::lang("Connection properties"), this), row++, 0, 1, 2);
    field(
        "requestTimeout", "Request timeout (connection setup)", "4000", KafkaTabViewModel::kConnectTypingMax,
        "How long to wait for a connection to be setup", [vm] { return vm->requestTimeout(); },
        [vm](const QString& t) { vm->setRequestTimeout(t); }, [vm] { return vm->requestTimeoutError(); });
    // Read timeouts use their own typing limit, separate from the one shared by the two connection
    // timeouts.
    field(
        "apiTimeout", "API timeout (i.e., a read timeout)", "14000", KafkaTabViewModel::kReadTypingMax,
        "How long to wait for an API response (given previously successful connection)",
        [vm] { return vm->apiTimeout(); }, [vm](const QString& t) { vm->setApiTimeout(t); },
        [vm] { return vm->apiTimeoutError(); });
    grid->addWidget(TabLayout::section(Localization::lang("Schema Registry properties"), this), row++, 0, 1, 2);
    field(
        "schemaRegConnectTimeout", "Connect timeout", "1500", KafkaTabViewModel::kConnectTypingMax,
        "Standard HTTP connect timeout", [vm] { return vm->schemaRegConnectTimeout(); },
        [vm](const QString& t) { vm->setSchemaRegConnectTimeout(t); },
        [vm] { return vm->schemaRegConnectTimeoutError(); });
    field(
        "schemaRegReadTimeout", "Read timeout", "4000", KafkaTabViewModel::kReadTypingMax, "Standard HTTP read timeout",
        [vm] { return vm->schemaRegReadTimeout(); }, [vm](const QString& t) { vm->setSchemaRegReadTimeout(t); },
        [vm] { return vm->schemaRegReadTimeoutError(); });
    // Pushes the content to the top when the dialog is taller than the fields need.
    root->addStretch();
}

QString KafkaTab::getTabName() const
{
    return Localization::lang("Kafka");
}

} // namespace orvanta::gui::preferencesdialog
