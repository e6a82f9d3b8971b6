/*
 * Builds the dialog that creates a topic or updates an existing one, and connects its fields to a
 * view model that does the work. Bound controls exchange values with the model's properties, while
 * the spinners for adding partitions and changing the replication factor are read when their
 * buttons are clicked. Rows of less common properties are kept in m_rows and sent to the model as
 * a whole list after each change. Setup order matters: widgets first, then bindings, then the
 * mode, whose button text is measured afterwards.
 */
#include "gui/panels/topics/create/TopicCreateUpdateDialogView.h"

#include "common/localization/Localization.h"
#include "common/util/VeBytesFormatter.h"
#include "common/util/VeDateFormatUtils.h"
#include "gui/panels/topics/TopicsPanel.h"
#include "gui/util/ShellIcons.h"
#include "preferences/OrvantaPreferences.h"
#include "preferences/WorkspacePreferences.h"
#include "ui_TopicCreateUpdateDialog.h"
#include "widgets/binding/PropertyBinder.h"
#include "widgets/controls/Hyperlink.h"
#include "widgets/controls/InfoComboBox.h"
#include "widgets/controls/InfoCustomTextField.h"
#include "widgets/controls/InfoIntegerSpinner.h"
#include "widgets/controls/InfoLabel.h"
#include "widgets/controls/InfoTextField.h"
#include "widgets/controls/grid/VeGridPaneUtil.h"
#include "widgets/controls/helpers/ControlHelper.h"
#include "widgets/controls/helpers/ObservedValue.h"
#include "widgets/icon/LabelIcon.h"
#include "widgets/util/NodeUtils.h"
#include "widgets/validation/IconValidationDecorator.h"
#include "widgets/validation/ValidationSupport.h"
#include "widgets/validation/Validator.h"

#include <QtCore/QTimer>
#include <QtGui/QFontMetrics>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QCompleter>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

namespace orvanta::gui::panels::topics::create {

using common::localization::Localization;
using widgets::controls::InfoComboBox;
using widgets::controls::InfoCustomTextField;
using widgets::controls::InfoIntegerSpinner;
using widgets::controls::InfoLabel;
using widgets::controls::InfoLongSpinner;
using widgets::controls::InfoTextField;
using widgets::controls::spinner::NumberSpinner;
using widgets::validation::ValidationMessage;
using widgets::validation::Validator;

namespace {

// Lets the UTF-8 literals in this dialog pass through localization without a conversion at each
// call.
QString lang(const char* text)
{
    return Localization::lang(QString::fromUtf8(text));
}

// Narrows a spinner's 64-bit value to the 32-bit one the model calls take. An empty spinner stays
// empty instead of turning into 0.
std::optional<qint32> toInt(std::optional<qint64> value)
{
    return value ? std::optional<qint32>(qint32(*value)) : std::nullopt;
}

} // namespace

// The task runner gets this dialog as its window, and the view model is parented to the dialog, so
// it lives no longer than the dialog does.
TopicCreateUpdateDialogView::TopicCreateUpdateDialogView(
    const Services& services, model::cluster::ClusterContext context, bool update, QWidget* parent)
    : util::ClosableClusterDialog(context, parent)
    , m_services(services)
    , m_update(update)
    , m_viewModel(new TopicCreateUpdateDialogViewModel(
          services, async::TaskRunner(services, async::Mask::OwnWindow, this), context, update, this))
    , m_ui(std::make_unique<Ui::TopicCreateUpdateDialog>())
{
    // Creates the widgets that setupForm() copies into members, so nothing may use those members
    // before both calls have run.
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("topicCreateUpdateDialog"));
    setWindowModality(Qt::NonModal);
    setupForm();
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    widgets::controls::Hyperlink::make(m_ui->addOtherProperty);
    connect(m_ui->addOtherProperty, &QLabel::linkActivated, this, [this] { addOtherProperty(); });

    // The fields follow the model's properties and write the user's edits back.
    auto* model = m_viewModel;
    QComboBox* policies = m_cleanupPolicy->getComboBox();
    for (const auto policy : { pt::model::CleanupPolicy::DELETE, pt::model::CleanupPolicy::COMPACT,
             pt::model::CleanupPolicy::COMPACT_DELETE }) {
        // The enum value is stored as item data, which keeps the choice independent of the
        // displayed text.
        policies->addItem(pt::model::enumText(policy), int(policy));
    }
    // The property names are plain strings matched at run time. Renaming a property in the view
    // model means changing it here too, as the compiler will not notice.
    for (const auto& [control, property] :
        std::initializer_list<std::pair<QWidget*, const char*>> { { m_name->getTextField(), "name" },
            { m_partitions->getSpinner(), "partitions" }, { m_replicationFactor->getSpinner(), "replicationFactor" },
            { m_minInSyncReplicas->getSpinner(), "minInSyncReplicas" }, { policies, "cleanupPolicy" },
            { m_retentionTimeMs->getSpinner(), "retentionTimeMs" },
            { m_retentionSizeBytes->getSpinner(), "retentionSizeBytes" },
            { m_maxMessageSizeBytes->getSpinner(), "maxMessageSizeBytes" } }) {
        widgets::binding::PropertyBinder::bind(control, model, property);
    }
    // These two are filled once from the model and not bound, so stepping them changes nothing
    // until the matching button is clicked. An unknown partition count starts at 1.
    m_partitionsUpdate->getSpinner()->setValue(m_viewModel->getPartitions().value_or(1));
    m_replicationFactorUpdate->getSpinner()->setValue(m_viewModel->getReplicationFactor());
    // Only the inner line edit is made read-only: typing is blocked, but the spinner itself stays
    // enabled.
    editorOf(m_partitionsUpdate->getSpinner())->setReadOnly(true);
    editorOf(m_replicationFactorUpdate->getSpinner())->setReadOnly(true);

    auto* policyHelp = new QWidget;
    auto* policyHelpLayout = new QVBoxLayout(policyHelp);
    for (const char* line : { "The clean.policy property accepts:",
             "1. Delete (default): Keeps the log size within bounds by removing older records periodically.",
             "2. Compact: Retains only the latest record for each key.",
             "3. Compact,Delete: Ensures both that old records are removed and that the latest state for each key "
             "is maintained." }) {
        auto* label = new QLabel(QString::fromUtf8(line), policyHelp);
        label->setWordWrap(true);
        policyHelpLayout->addWidget(label);
    }
    m_cleanupPolicy->setContentForPopOver(policyHelp, util::ShellIcons::icon(QStringLiteral("HELP_CIRCLE_OUTLINE")));

    // The model alone decides whether the form can be submitted; the button just mirrors
    // formValid.
    widgets::binding::PropertyBinder::follow(
        model, "formValid", m_createUpdateBtn, [this, model] { m_createUpdateBtn->setEnabled(model->isFormValid()); });
    auto canSetFactor = [this] {
        m_setReplicationFactorBtn->setEnabled(m_replicationFactorUpdate->getSpinner()->getValue().has_value());
    };
    connect(m_replicationFactorUpdate->getSpinner(), &NumberSpinner::valueChanged, this, canSetFactor);
    // The signal reports later changes only, so the first state has to be computed by hand.
    canSetFactor();

    connect(m_createUpdateBtn, &QPushButton::clicked, this, [this] { m_viewModel->createUpdateTopic(); });
    // The spinner is read at click time, so the model receives the value shown at that moment.
    connect(m_increasePartitionsBtn, &QPushButton::clicked, this,
        [this] { m_viewModel->updatePartitions(toInt(m_partitionsUpdate->getSpinner()->getValue())); });
    // Partitions can only be added: the button waits for a count above the topic's.
    const auto canIncrease = [this] {
        const auto wanted = m_partitionsUpdate->getSpinner()->getValue();
        const auto now = m_viewModel->getPartitions();
        // With 3 partitions now, 3 keeps the button disabled and 4 enables it. If the current
        // count is unknown, any entered value will do. In create mode the button stays disabled.
        m_increasePartitionsBtn->setEnabled(m_update && wanted && (!now || *wanted > *now));
    };
    connect(m_partitionsUpdate->getSpinner(), &NumberSpinner::valueChanged, this, canIncrease);
    canIncrease();
    connect(m_setReplicationFactorBtn, &QPushButton::clicked, this,
        [this] { m_viewModel->updateReplicationFactor(toInt(m_replicationFactorUpdate->getSpinner()->getValue())); });

    // Has to follow the bindings, since it clears model properties that the fields display, and
    // precede the width calculation below, since it sets the button's text.
    applyMode();
    // Wide enough for the prompt "Blank for default" and for 19 digits.
    for (auto* spinner : std::initializer_list<NumberSpinner*> { m_partitions->getSpinner(),
             m_replicationFactor->getSpinner(), m_minInSyncReplicas->getSpinner(), m_retentionTimeMs->getSpinner(),
             m_retentionSizeBytes->getSpinner(), m_maxMessageSizeBytes->getSpinner(), m_partitionsUpdate->getSpinner(),
             m_replicationFactorUpdate->getSpinner() }) {
        spinner->setMinimumWidth(190);
    }
    // The style sheet sets the default button in bold, which its size hint
    // does not know yet.
    QFont bold = m_createUpdateBtn->font();
    bold.setBold(true);
    // Measured with the bold copy of the font, on the text applyMode() has just chosen, plus a
    // fixed 56 pixels.
    m_createUpdateBtn->setMinimumWidth(QFontMetrics(bold).horizontalAdvance(m_createUpdateBtn->text()) + 56);
    explainWith(m_retentionSizeBytes->getSpinner(), m_retentionSizeLbl,
        [](qint64 value) { return common::util::VeBytesFormatter::byteCountToDisplaySize(value, 2); });
    // A negative retention time, such as -1, reads as unlimited; other values are shown as a
    // duration.
    explainWith(m_retentionTimeMs->getSpinner(), m_retentionDurationLbl, [](qint64 value) {
        return value < 0 ? lang("Unlimited") : common::util::VeDateFormatUtils::formatDuration(value);
    });
    explainWith(m_maxMessageSizeBytes->getSpinner(), m_maxMessageSizeLbl,
        [](qint64 value) { return common::util::VeBytesFormatter::byteCountToDisplaySize(value, 2); });
    setupHints();
    setupValidation();
}

// Defined here because std::unique_ptr needs the complete Ui class to delete it, and the generated
// header is included in this file.
TopicCreateUpdateDialogView::~TopicCreateUpdateDialogView() = default;

// Copies the form's widgets into members, then sets texts, help and quick links. The members are
// plain pointers; the widgets belong to the dialog's widget tree. The constructor calls this
// before it touches any of them.
void TopicCreateUpdateDialogView::setupForm()
{
    widgets::util::NodeUtils::addStyleClass(m_ui->headerBox, QStringLiteral("info-section"));
    widgets::icon::LabelIcon::set(m_ui->descriptionIcon, util::ShellIcons::icon(QStringLiteral("APACHE_KAFKA")), 24);
    m_descriptionLabel = m_ui->descriptionLabel;
    m_tabPane = m_ui->tabPane;
    m_propertiesTab = m_ui->propertiesTab;
    m_advancedTab = m_ui->advancedTab;
    m_name = m_ui->name;
    m_partitions = m_ui->partitionsSpinner;
    m_replicationFactor = m_ui->replicationFactorSpinner;
    m_propertiesHeader = m_ui->propertiesHeader;
    m_minInSyncReplicas = m_ui->minInSyncReplicasSpinner;
    m_cleanupPolicy = m_ui->cleanupPolicy;
    m_retentionTimeMs = m_ui->retentionTimeMsSpinner;
    m_retentionDurationLbl = m_ui->retentionDurationLbl;
    m_retentionSizeBytes = m_ui->retentionSizeBytesSpinner;
    m_retentionSizeLbl = m_ui->retentionSizeLbl;
    m_maxMessageSizeBytes = m_ui->maxMessageSizeBytesSpinner;
    m_maxMessageSizeLbl = m_ui->maxMessageSizeLbl;
    m_otherPropertiesHeader = m_ui->otherPropertiesHeader;
    m_otherGrid = m_ui->otherGrid;
    m_createUpdateBtn = m_ui->createUpdateBtn;
    m_partitionsUpdate = m_ui->partitionsUpdateSpinner;
    m_replicationFactorUpdate = m_ui->replicationFactorUpdateSpinner;
    m_increasePartitionsBtn = m_ui->increasePartitionsBtn;
    m_setReplicationFactorBtn = m_ui->setReplicationFactorBtn;

    // Texts are assigned in code so that each one passes through lang().
    for (const auto& [label, text] :
        std::initializer_list<std::pair<QLabel*, const char*>> { { m_ui->generalHeader, "General" },
            { m_ui->nameTitle, "Name" }, { m_ui->partitionsTitle, "Partitions" },
            { m_ui->replicationFactorTitle, "Replication Factor" },
            { m_ui->minInSyncReplicasTitle, "Min In-sync Replicas" }, { m_ui->cleanupPolicyTitle, "Cleanup Policy" },
            { m_ui->retentionTimeTitle, "Retention time (ms)" }, { m_ui->retentionSizeTitle, "Retention size (bytes)" },
            { m_ui->maxMessageSizeTitle, "Max message size (bytes)" }, { m_ui->advancedHeader, "Advanced" },
            { m_ui->increasePartitionsTitle, "Increase Partitions To" },
            { m_ui->updateReplicationFactorTitle, "Update Replication Factor" } }) {
        label->setText(lang(text));
    }
    for (QLabel* header : { m_ui->generalHeader, m_ui->advancedHeader }) {
        widgets::util::NodeUtils::addStyleClass(header, QStringLiteral("sectionHeader"));
    }
    m_propertiesHeader->setText(lang("Common Properties"));
    m_propertiesHeader->withContentForInfoPopOver(
        lang("The below help you define various common Topic properties. All of these settings are applied as "
             "properties, or if left blank, a broker default will apply."));
    m_otherPropertiesHeader->setText(lang("Other Properties"));
    m_otherPropertiesHeader->withContentForInfoPopOver(
        lang("Here you can specifically define less common properties, if you wish to override broker defaults."));
    for (InfoLabel* header : { m_propertiesHeader, m_otherPropertiesHeader }) {
        widgets::util::NodeUtils::addStyleClass(header, QStringLiteral("sectionHeader"));
        // The class goes on the inner label as well as on the surrounding control, so style rules
        // can match either one.
        widgets::util::NodeUtils::addStyleClass(header->getLabel(), QStringLiteral("sectionHeader"));
    }
    m_ui->advancedNote->setContentsMargins(0, 10, 0, 0);

    m_partitions->withContentForInfoPopOver(
        lang("In Kafka, partitions are sub-divisions of a topic that enable horizontal scaling, parallelism in message "
             "processing, and data distribution across multiple brokers, impacting throughput and fault tolerance."));
    m_replicationFactor->withContentForInfoPopOver(
        lang("The Kafka replication factor defines the number of copies of a topic's data across different brokers, "
             "ensuring fault tolerance and high availability."));
    m_partitionsUpdate->withContentForInfoPopOver(lang("You can only increase the number of partitions."));
    m_replicationFactorUpdate->withContentForInfoPopOver(
        lang("The Kafka replication factor defines the number of copies of a topic's data across different brokers, "
             "ensuring fault tolerance and high availability. Default is usually: 1"));
    // The partition spinners get no such prompt: a partition count is mandatory for a new topic,
    // so blank would not mean a default there.
    for (auto* spinner :
        { m_replicationFactor, m_minInSyncReplicas, m_maxMessageSizeBytes, m_replicationFactorUpdate }) {
        spinner->setPromptText(lang("Blank for default"));
    }
    for (auto* spinner : { m_retentionTimeMs, m_retentionSizeBytes }) {
        spinner->setPromptText(lang("Blank for default"));
    }
    m_increasePartitionsBtn->setText(lang("Increase Partitions"));
    m_setReplicationFactorBtn->setText(lang("Set Replication Factor"));

    // Values are in milliseconds: 12h is 12 × 3600 × 1000 = 43200000. From four weeks on,
    // 2419200000 exceeds the signed 32-bit maximum of 2147483647, so the values must stay 64-bit.
    fillQuickLinks(m_ui->retentionTimeLinks, m_retentionTimeMs->getSpinner(),
        { { "twelveHours", "12h", 43200000LL }, { "oneDay", "1d", 86400000LL }, { "twoDays", "2d", 172800000LL },
            { "sevenDays", "7d", 604800000LL }, { "twoWeeks", "2w", 1209600000LL }, { "fourWeeks", "4w", 2419200000LL },
            { "eightWeeks", "8w", 4838400000LL } });
    // Sizes use binary units: 128mb is 128 × 1024 × 1024 = 134217728 bytes.
    fillQuickLinks(m_ui->retentionSizeLinks, m_retentionSizeBytes->getSpinner(),
        { { "oneTwoEightMb", "128mb", 134217728LL }, { "fiveTwelveMb", "512mb", 536870912LL },
            { "oneGb", "1gb", 1073741824LL }, { "fiveGb", "5gb", 5368709120LL }, { "tenGb", "10gb", 10737418240LL },
            { "twentyGb", "20gb", 21474836480LL }, { "fiftyGb", "50gb", 53687091200LL },
            { "oneHundredGb", "100gb", 107374182400LL } });
    // Binary units again, starting at 128 × 1024 = 131072 bytes.
    fillQuickLinks(m_ui->maxMessageSizeLinks, m_maxMessageSizeBytes->getSpinner(),
        { { "oneTwoEightKb", "128kb", 131072LL }, { "oneMb", "1Mb", 1048576LL }, { "fiveMb", "5mb", 5242880LL },
            { "tenMb", "10mb", 10485760LL }, { "fiftyMb", "50mb", 52428800LL } });
}

// Fills an empty box with a row of links, each writing a fixed value into the spinner. A tuple
// holds the link's object name, its visible text and the value. The box must not have a layout
// yet, because one is installed here.
void TopicCreateUpdateDialogView::fillQuickLinks(
    QWidget* box, NumberSpinner* spinner, const QList<std::tuple<QString, QString, qint64>>& links)
{
    widgets::util::NodeUtils::addStyleClass(box, QStringLiteral("hyper-link-helper"));
    auto* row = new QHBoxLayout(box);
    row->setSpacing(4);
    row->setContentsMargins(0, 4, 0, 0);
    for (const auto& [id, text, value] : links) {
        auto* link = new QLabel(box);
        widgets::controls::Hyperlink::make(link, text);
        link->setObjectName(id);
        // A structured binding cannot be captured by a lambda before C++20, hence the named copy.
        const qint64 written = value;
        connect(link, &QLabel::linkActivated, this, [spinner, written] { applyQuickLink(spinner, written); });
        row->addWidget(link);
    }
    // Takes up the spare width so that the links stay together at the start of the row.
    row->addStretch(1);
}

// Finds the line edit inside the spinner, which gives access to the raw text. It returns null if
// there is none, and callers use the result unchecked, so the spinner must have one.
QLineEdit* TopicCreateUpdateDialogView::editorOf(NumberSpinner* spinner)
{
    return spinner->findChild<QLineEdit*>();
}

// Enters a value the way typing would: as text, checked by the spinner's own validator, then
// committed. A value the spinner rules out is dropped and the old one stays.
void TopicCreateUpdateDialogView::applyQuickLink(NumberSpinner* spinner, qint64 value)
{
    QLineEdit* editor = editorOf(spinner);
    QString text = QString::number(value);
    // validate() takes the text and cursor position by reference, so both must be variables. The
    // position is the end of the text, for example 8 for 86400000.
    int position = int(text.size());
    if (spinner->validate(text, position) == QValidator::Invalid) {
        return;
    }
    // Changing the text also fires textChanged, which updates a label attached by explainWith();
    // commitValue() then makes the spinner adopt the text as its value.
    editor->setText(text);
    spinner->commitValue();
}

// Keeps a label showing a readable form of the number in the spinner. It listens to the editor's
// text rather than the committed value, so the label follows while the user is still typing.
void TopicCreateUpdateDialogView::explainWith(
    NumberSpinner* spinner, QLabel* label, std::function<QString(qint64)> format)
{
    QLineEdit* editor = editorOf(spinner);
    auto explain = [label, format](const QString& text) {
        bool ok = false;
        const qint64 value = text.toLongLong(&ok, 10);
        // Empty or unfinished input, such as a lone minus sign, does not parse and blanks the
        // label instead of showing a stale or zero value.
        label->setText(ok ? format(value) : QString());
    };
    // The label is the connection's context, so the lambda is disconnected when the label is
    // destroyed.
    connect(editor, &QLineEdit::textChanged, label, explain);
    explain(editor->text());
}

// Sets titles, texts and field access for updating or creating. The update branch returns early,
// so the clearing of properties at the end never touches the values of an existing topic.
void TopicCreateUpdateDialogView::applyMode()
{
    if (m_update) {
        setWindowTitle(lang("Update Topic"));
        m_descriptionLabel->setText(lang("You can update Topic properties or more advanced configurations such as "
                                         "partition assignments. You cannot rename a topic."));
        // The second tab can be opened in update mode only, because its actions need a topic that
        // already exists.
        m_tabPane->setTabEnabled(1, true);
        m_createUpdateBtn->setText(lang("Update Topic"));
        m_createUpdateBtn->setIcon(util::ShellIcons::icon(QStringLiteral("TOPIC_EDIT_SETTINGS")));
        m_name->getTextField()->setReadOnly(true);
        // A topic cannot be renamed: the name reads as a fixed value, not as a field to type into.
        widgets::util::NodeUtils::addStyleClass(m_name->getTextField(), QStringLiteral("fixed-value"));
        // An existing topic changes these two through the separate spinners and buttons, not
        // through the main form.
        m_partitions->setEnabled(false);
        m_replicationFactor->setEnabled(false);
        return;
    }
    setWindowTitle(lang("Create Topic"));
    m_descriptionLabel->setText(lang("You can create one or more topics, using custom properties if defaults do not "
                                     "suffice. Name and partition count are the only mandatory fields."));
    m_tabPane->setTabEnabled(1, false);
    m_createUpdateBtn->setText(lang("Create Topic"));
    m_createUpdateBtn->setIcon(util::ShellIcons::icon(QStringLiteral("TOPIC_CREATE")));
    m_name->getTextField()->setReadOnly(false);
    // A new topic takes the broker's defaults unless the user gives a value.
    for (const char* property :
        { "replicationFactor", "minInSyncReplicas", "retentionTimeMs", "retentionSizeBytes", "maxMessageSizeBytes" }) {
        // For an empty QVariant, Qt resets the property or writes a default-constructed value.
        // Name and partitions are not in the list because they are mandatory, and the cleanup
        // policy keeps the model's value.
        m_viewModel->setProperty(property, QVariant());
    }
}

// Ties the help icons to the user's preference and fills in the help that comes from the topic
// configuration.
void TopicCreateUpdateDialogView::setupHints()
{
    // Without a preferences service the fields get no show condition, but the help texts below are
    // still set.
    if (auto* preferences = m_services.getPreferencesService()) {
        // One observed value is shared by all these fields, so a single preference governs their
        // hints together.
        const widgets::controls::helpers::ObservedValue show(
            &preferences->getWorkspacePreferences(), "showAdvancedHints");
        for (widgets::controls::InfoFieldBase* field : std::initializer_list<widgets::controls::InfoFieldBase*> {
                 m_minInSyncReplicas, m_retentionSizeBytes, m_maxMessageSizeBytes, m_propertiesHeader,
                 m_otherPropertiesHeader, m_retentionTimeMs, m_replicationFactor, m_partitions, m_name, m_cleanupPolicy,
                 m_partitionsUpdate, m_replicationFactorUpdate }) {
            field->addShowInfoBoolean(show);
        }
    }
    // These help texts come from the configuration entries themselves, unlike the ones written out
    // in setupForm().
    m_minInSyncReplicas->withContentForInfoPopOver(
        KafkaTopicConfig::get(KafkaTopicConfig::MIN_INSYNC_REPLICAS).helpText());
    m_retentionTimeMs->withContentForInfoPopOver(KafkaTopicConfig::get(KafkaTopicConfig::RETENTION_MS).helpText());
    m_retentionSizeBytes->withContentForInfoPopOver(
        KafkaTopicConfig::get(KafkaTopicConfig::RETENTION_BYTES).helpText());
    m_maxMessageSizeBytes->withContentForInfoPopOver(
        KafkaTopicConfig::get(KafkaTopicConfig::MAX_MESSAGE_BYTES).helpText());
}

// Shows the model's error texts next to the name and partition fields. The rules themselves stay
// in the model; the view only wraps their text as messages.
void TopicCreateUpdateDialogView::setupValidation()
{
    m_validation = new widgets::validation::ValidationSupport(this);
    auto* model = m_viewModel;
    auto message = [](const QString& text) -> std::optional<ValidationMessage> {
        // An empty error text is the model's way of saying the field is valid, so no message is
        // produced.
        if (text.isEmpty()) {
            return std::nullopt;
        }
        return ValidationMessage { text, ValidationMessage::Severity::ERROR };
    };
    // Both validators listen to the same signal, so a single validityChanged re-evaluates the name
    // and the partitions.
    auto* nameValidator = Validator::watching(
        model, &TopicCreateUpdateDialogViewModel::validityChanged,
        [model, message] { return message(model->nameError()); }, this);
    auto* partitionsValidator = Validator::watching(
        model, &TopicCreateUpdateDialogViewModel::validityChanged,
        [model, message] { return message(model->partitionsError()); }, this);
    // Marked once the dialog is laid out.
    QTimer::singleShot(0, this, [this, nameValidator, partitionsValidator] {
        // This runs from the event loop after the constructor. With the dialog as the timer's
        // context, it is dropped if the dialog is destroyed first.
        m_validation->registerValidator(m_name->getTextField(), nameValidator);
        m_validation->registerValidator(m_partitions->getSpinner(), partitionsValidator);
    });
}

// Appends a row with a property chooser, a value field and a remove link, then reports the new
// state to the model. There is no limit here on the number of rows, nor a check for the same
// property being chosen twice.
void TopicCreateUpdateDialogView::addOtherProperty()
{
    const int row = widgets::controls::grid::VeGridPaneUtil::usedRowCount(m_otherGrid);
    QWidget* owner = m_otherGrid->parentWidget();
    auto* key = new QComboBox(owner);
    key->setObjectName(QStringLiteral("otherPropertyKey"));
    // Must come before the completer and line edit are used below, since a combo box has them only
    // while editable.
    key->setEditable(true);
    // Typed text serves to search the list and is never added to it as a new property.
    key->setInsertPolicy(QComboBox::NoInsert);
    for (const KafkaTopicConfig* entry : KafkaTopicConfig::otherPropertyKeys()) {
        // The id stored as item data is what leads back to the configuration entry later.
        key->addItem(entry->toString(), int(entry->id()));
    }
    // Matches the typed text anywhere in a property name, not just at its start.
    key->completer()->setFilterMode(Qt::MatchContains);
    key->completer()->setCompletionMode(QCompleter::PopupCompletion);
    // Adding the first item to an empty combo box selects it. Clearing that makes the row start
    // without a property and lets the placeholder show; doing it before the connection below keeps
    // the handler from running.
    key->setCurrentIndex(-1);
    key->lineEdit()->setPlaceholderText(lang("Choose a property..."));
    auto* value = new InfoCustomTextField(true, owner);
    value->setObjectName(QStringLiteral("otherPropertyValue"));
    auto* remove = new QLabel(owner);
    widgets::controls::Hyperlink::make(remove, QStringLiteral("remove"));
    remove->setObjectName(QStringLiteral("otherPropertyRemove"));

    connect(key, &QComboBox::currentIndexChanged, this, [this, key, value](int index) {
        if (index >= 0) {
            const auto& entry = KafkaTopicConfig::get(KafkaTopicConfig::Id(key->itemData(index).toInt()));
            // Choosing a property replaces whatever was typed in the value field with that
            // property's default.
            value->setText(entry.defaultValue());
            value->withContentForInfoPopOver(
                entry.description() + QStringLiteral(" Default is usually: ") + entry.defaultText());
        }
        // setText() may already have pushed through textChanged, but that signal stays silent when
        // the text is unchanged or the selection was cleared, so this call covers those cases.
        pushOtherProperties();
    });
    connect(value->getTextField(), &QLineEdit::textChanged, this, [this] { pushOtherProperties(); });
    // The row is identified by its key widget, because grid row numbers can change once other rows
    // are removed.
    connect(remove, &QLabel::linkActivated, this, [this, key] { removeOtherProperty(key); });

    m_otherGrid->addWidget(key, row, 0);
    m_otherGrid->addWidget(value, row, 1);
    m_otherGrid->addWidget(remove, row, 2);
    // The row must be in the list before the push, which reads m_rows and not the grid.
    m_rows.append({ key, value, remove });
    pushOtherProperties();
}

// Removes the row that owns the given key from both m_rows and the grid, then sends the shortened
// list to the model.
void TopicCreateUpdateDialogView::removeOtherProperty(QComboBox* key)
{
    int gridRow = -1;
    int column = 0;
    int rowSpan = 0;
    int columnSpan = 0;
    // The position is looked up at the time of removal; if the key is not in the grid, gridRow
    // stays -1 and the grid is left alone.
    const int index = m_otherGrid->indexOf(key);
    if (index >= 0) {
        m_otherGrid->getItemPosition(index, &gridRow, &column, &rowSpan, &columnSpan);
    }
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i).key == key) {
            // Dropped from the list before the grid row goes, so m_rows does not keep pointers to
            // widgets that have been removed. Each key belongs to one row, so the search can stop.
            m_rows.removeAt(i);
            break;
        }
    }
    if (gridRow >= 0) {
        widgets::controls::grid::VeGridPaneUtil::removeRow(m_otherGrid, gridRow);
    }
    pushOtherProperties();
}

// Rebuilds the complete list from the widgets and replaces the model's copy. Sending everything
// avoids tracking which row changed, and an empty list tells the model that no extra properties
// remain.
void TopicCreateUpdateDialogView::pushOtherProperties()
{
    QList<OtherPropertyWrapper> rows;
    for (const OtherRow& row : m_rows) {
        const int index = row.key->currentIndex();
        const KafkaTopicConfig* entry
            = index >= 0 ? &KafkaTopicConfig::get(KafkaTopicConfig::Id(row.key->itemData(index).toInt())) : nullptr;
        // A row without a chosen property is still sent, with a null entry, so code reading the
        // list must expect null.
        rows.append({ entry, row.value->getText() });
    }
    m_viewModel->setOtherProperties(rows);
}

} // namespace orvanta::gui::panels::topics::create
