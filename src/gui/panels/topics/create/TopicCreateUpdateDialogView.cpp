#include "gui/panels/topics/create/TopicCreateUpdateDialogView.h"

#include "common/localization/Localization.h"
#include "common/util/VeBytesFormatter.h"
#include "common/util/VeDateFormatUtils.h"
#include "gui/util/ShellIcons.h"
#include "logic/injector/CoreServices.h"
#include "preferences/OrvantaPreferences.h"
#include "preferences/WorkspacePreferences.h"
#include "widgets/controls/InfoComboBox.h"
#include "widgets/controls/InfoCustomTextField.h"
#include "widgets/controls/InfoIntegerSpinner.h"
#include "widgets/controls/InfoLabel.h"
#include "widgets/controls/InfoTextField.h"
#include "widgets/controls/grid/VeGridPaneUtil.h"
#include "widgets/controls/helpers/ControlHelper.h"
#include "widgets/controls/helpers/ObservedValue.h"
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
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>
#include <limits>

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

constexpr qint64 kSpinnerLongMax = std::numeric_limits<qint64>::max();
constexpr qint64 kIntMax = std::numeric_limits<qint32>::max();
const QString kBlankForDefault = QStringLiteral("Blank for default");

QString lang(const char* text)
{
    return Localization::lang(QString::fromUtf8(text));
}

QGridLayout* sectionGrid(QWidget* parent, int columns, int rightInset, int bottomInset = 0)
{
    auto* grid = new QGridLayout(parent);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(6);
    grid->setContentsMargins(0, 0, rightInset, bottomInset);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, columns == 2 ? 7 : 5);
    if (columns == 3) {
        grid->setColumnStretch(2, 2);
    }
    return grid;
}

QLabel* sectionHeader(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    widgets::util::NodeUtils::addStyleClass(label, QStringLiteral("sectionHeader"));
    return label;
}

QScrollArea* scrolled(QWidget* content, QWidget* parent)
{
    auto* scroll = new QScrollArea(parent);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    return scroll;
}

std::optional<qint32> toInt(std::optional<qint64> value)
{
    return value ? std::optional<qint32>(qint32(*value)) : std::nullopt;
}

} // namespace

TopicCreateUpdateDialogView::TopicCreateUpdateDialogView(
    const logic::injector::CoreServices& core, model::cluster::ClusterContext context, bool update, QWidget* parent)
    : util::ClosableClusterDialog(context, parent)
    , m_core(core)
    , m_update(update)
    , m_viewModel(new TopicCreateUpdateDialogViewModel(
          async::TaskRunner(core, async::Mask::OwnWindow, this), context, update, this))
{
    setObjectName(QStringLiteral("topicCreateUpdateDialog"));
    setModal(false);
    setWindowModality(Qt::NonModal);
    resize(600, 700);

    auto* root = new QVBoxLayout(this);
    auto* header = new QWidget(this);
    widgets::util::NodeUtils::addStyleClass(header, QStringLiteral("info-section"));
    auto* headerLayout = new QHBoxLayout(header);
    auto* icon = new QLabel(header);
    icon->setPixmap(util::ShellIcons::icon(QStringLiteral("APACHE_KAFKA")).pixmap(24, 24));
    m_descriptionLabel = new QLabel(header);
    m_descriptionLabel->setObjectName(QStringLiteral("descriptionLabel"));
    m_descriptionLabel->setWordWrap(true);
    headerLayout->addWidget(icon, 0, Qt::AlignTop);
    headerLayout->addWidget(m_descriptionLabel, 1);
    root->addWidget(header);

    m_tabPane = new QTabWidget(this);
    m_tabPane->setObjectName(QStringLiteral("tabPane"));
    m_tabPane->setTabsClosable(false);
    m_tabPane->setMinimumHeight(70);
    m_propertiesTab = scrolled(buildPropertiesTab(), m_tabPane);
    m_propertiesTab->setObjectName(QStringLiteral("propertiesTab"));
    m_advancedTab = scrolled(buildAdvancedTab(), m_tabPane);
    m_advancedTab->setObjectName(QStringLiteral("advancedTab"));
    m_tabPane->addTab(m_propertiesTab, QStringLiteral("Topic Properties"));
    m_tabPane->addTab(m_advancedTab, QStringLiteral("Advanced"));
    root->addWidget(m_tabPane, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    root->addWidget(buttons);

    // Values into the fields, then the fields into the model.
    m_name->setText(m_viewModel->getName());
    connect(m_name->getTextField(), &QLineEdit::textChanged, m_viewModel, &TopicCreateUpdateDialogViewModel::setName);
    const auto& values = m_viewModel->configValues();
    m_partitions->getSpinner()->setValue(m_viewModel->getPartitions());
    m_replicationFactor->getSpinner()->setValue(m_viewModel->getReplicationFactor());
    m_minInSyncReplicas->getSpinner()->setValue(values.minInSyncReplicas);
    m_retentionTimeMs->getSpinner()->setValue(values.retentionTimeMs);
    m_retentionSizeBytes->getSpinner()->setValue(values.retentionSizeBytes);
    m_maxMessageSizeBytes->getSpinner()->setValue(values.maxMessageSizeBytes);
    m_partitionsUpdate->getSpinner()->setValue(m_viewModel->getPartitions().value_or(1));
    m_replicationFactorUpdate->getSpinner()->setValue(m_viewModel->getReplicationFactor());
    editorOf(m_partitionsUpdate->getSpinner())->setReadOnly(true);
    editorOf(m_replicationFactorUpdate->getSpinner())->setReadOnly(true);

    auto* model = m_viewModel;
    bindSpinner(m_partitions->getSpinner(), [model](std::optional<qint64> v) { model->setPartitions(toInt(v)); });
    bindSpinner(
        m_replicationFactor->getSpinner(), [model](std::optional<qint64> v) { model->setReplicationFactor(toInt(v)); });
    bindSpinner(
        m_minInSyncReplicas->getSpinner(), [model](std::optional<qint64> v) { model->setMinInSyncReplicas(toInt(v)); });
    bindSpinner(m_retentionTimeMs->getSpinner(), [model](std::optional<qint64> v) { model->setRetentionTimeMs(v); });
    bindSpinner(
        m_retentionSizeBytes->getSpinner(), [model](std::optional<qint64> v) { model->setRetentionSizeBytes(v); });
    bindSpinner(m_maxMessageSizeBytes->getSpinner(),
        [model](std::optional<qint64> v) { model->setMaxMessageSizeBytes(toInt(v)); });

    QComboBox* policies = m_cleanupPolicy->getComboBox();
    for (const auto policy : { pt::model::CleanupPolicy::DELETE, pt::model::CleanupPolicy::COMPACT,
             pt::model::CleanupPolicy::COMPACT_DELETE }) {
        policies->addItem(pt::model::enumText(policy), int(policy));
    }
    policies->setCurrentIndex(std::max(0, policies->findData(int(values.cleanupPolicy))));
    connect(policies, &QComboBox::currentIndexChanged, this,
        [model, policies](int) { model->setCleanupPolicy(pt::model::CleanupPolicy(policies->currentData().toInt())); });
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

    auto updateButtons = [this, model] {
        m_createUpdateBtn->setEnabled(model->isFormValid());
        m_setReplicationFactorBtn->setEnabled(m_replicationFactorUpdate->getSpinner()->getValue().has_value());
    };
    connect(model, &TopicCreateUpdateDialogViewModel::valuesChanged, this, updateButtons);
    connect(m_replicationFactorUpdate->getSpinner(), &NumberSpinner::valueChanged, this, updateButtons);

    connect(m_createUpdateBtn, &QPushButton::clicked, this, [this] { m_viewModel->createUpdateTopic(); });
    connect(m_increasePartitionsBtn, &QPushButton::clicked, this,
        [this] { m_viewModel->updatePartitions(toInt(m_partitionsUpdate->getSpinner()->getValue())); });
    // Partitions can only be added: the button waits for a count above the topic's.
    const auto canIncrease = [this] {
        const auto wanted = m_partitionsUpdate->getSpinner()->getValue();
        const auto now = m_viewModel->getPartitions();
        m_increasePartitionsBtn->setEnabled(m_update && wanted && (!now || *wanted > *now));
    };
    connect(m_partitionsUpdate->getSpinner(), &NumberSpinner::valueChanged, this, canIncrease);
    canIncrease();
    connect(m_setReplicationFactorBtn, &QPushButton::clicked, this,
        [this] { m_viewModel->updateReplicationFactor(toInt(m_replicationFactorUpdate->getSpinner()->getValue())); });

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
    m_createUpdateBtn->setMinimumWidth(QFontMetrics(bold).horizontalAdvance(m_createUpdateBtn->text()) + 56);
    explainWith(m_retentionSizeBytes->getSpinner(), m_retentionSizeLbl,
        [](qint64 value) { return common::util::VeBytesFormatter::byteCountToDisplaySize(value, 2); });
    explainWith(m_retentionTimeMs->getSpinner(), m_retentionDurationLbl, [](qint64 value) {
        return value < 0 ? lang("Unlimited") : common::util::VeDateFormatUtils::formatDuration(value);
    });
    explainWith(m_maxMessageSizeBytes->getSpinner(), m_maxMessageSizeLbl,
        [](qint64 value) { return common::util::VeBytesFormatter::byteCountToDisplaySize(value, 2); });
    setupHints();
    updateButtons();
    setupValidation();
}

TopicCreateUpdateDialogView::~TopicCreateUpdateDialogView() = default;

QWidget* TopicCreateUpdateDialogView::buildPropertiesTab()
{
    auto* content = new QWidget;
    auto* vbox = new QVBoxLayout(content);
    vbox->setObjectName(QStringLiteral("vbox"));
    vbox->setSpacing(10);

    auto* general = new QWidget(content);
    general->setObjectName(QStringLiteral("createUpdateTopicGeneral"));
    auto* generalGrid = sectionGrid(general, 2, 30);
    generalGrid->addWidget(sectionHeader(lang("General"), general), 0, 0);
    m_name = new InfoTextField(general);
    m_name->setObjectName(QStringLiteral("name"));
    m_name->setPromptText(QStringLiteral("Topic name..."));
    m_name->withContentForInfoPopOver(QStringLiteral("The topic name cannot contain any spaces or special characters "
                                                     "other than periods, underscores, and hyphens."));
    m_partitions = new InfoIntegerSpinner(1, 10000, 2, 1, true, general);
    m_partitions->setObjectName(QStringLiteral("partitionsSpinner"));
    m_partitions->withContentForInfoPopOver(
        lang("In Kafka, partitions are sub-divisions of a topic that enable horizontal scaling, parallelism in message "
             "processing, and data distribution across multiple brokers, impacting throughput and fault tolerance."));
    m_replicationFactor = new InfoIntegerSpinner(1, 10000, 1, 1, true, general);
    m_replicationFactor->setObjectName(QStringLiteral("replicationFactorSpinner"));
    m_replicationFactor->setPromptText(lang("Blank for default"));
    m_replicationFactor->withContentForInfoPopOver(
        lang("The Kafka replication factor defines the number of copies of a topic's data across different brokers, "
             "ensuring fault tolerance and high availability."));
    generalGrid->addWidget(new QLabel(lang("Name"), general), 1, 0);
    generalGrid->addWidget(m_name, 1, 1);
    generalGrid->addWidget(new QLabel(lang("Partitions"), general), 2, 0);
    generalGrid->addWidget(m_partitions, 2, 1);
    generalGrid->addWidget(new QLabel(lang("Replication Factor"), general), 3, 0);
    generalGrid->addWidget(m_replicationFactor, 3, 1);
    vbox->addWidget(general);

    auto* properties = new QWidget(content);
    properties->setObjectName(QStringLiteral("createUpdateTopicProperties"));
    auto* grid = sectionGrid(properties, 2, 30);
    m_propertiesHeader = new InfoLabel(lang("Common Properties"), properties);
    m_propertiesHeader->setObjectName(QStringLiteral("propertiesHeader"));
    widgets::util::NodeUtils::addStyleClass(m_propertiesHeader, QStringLiteral("sectionHeader"));
    widgets::util::NodeUtils::addStyleClass(m_propertiesHeader->getLabel(), QStringLiteral("sectionHeader"));
    m_propertiesHeader->withContentForInfoPopOver(
        lang("The below help you define various common Topic properties. All of these settings are applied as "
             "properties, or if left blank, a broker default will apply."));
    grid->addWidget(m_propertiesHeader, 0, 0, 1, 2);
    m_minInSyncReplicas = new InfoIntegerSpinner(1, 10000, 1, 1, true, properties);
    m_minInSyncReplicas->setObjectName(QStringLiteral("minInSyncReplicasSpinner"));
    m_minInSyncReplicas->setPromptText(lang("Blank for default"));
    m_cleanupPolicy = new InfoComboBox(properties);
    m_cleanupPolicy->setObjectName(QStringLiteral("cleanupPolicy"));
    // Retention time takes -1 (keep for ever) as well: a topic kept for ever
    // must not be shortened by an update.
    m_retentionTimeMs = new InfoLongSpinner(-1, kSpinnerLongMax, 604800000, 43200000, true, properties);
    m_retentionTimeMs->setObjectName(QStringLiteral("retentionTimeMsSpinner"));
    m_retentionTimeMs->setPromptText(lang("Blank for default"));
    m_retentionSizeBytes = new InfoLongSpinner(-1, kSpinnerLongMax, -1, 134217728, true, properties);
    m_retentionSizeBytes->setObjectName(QStringLiteral("retentionSizeBytesSpinner"));
    m_retentionSizeBytes->setPromptText(lang("Blank for default"));
    m_maxMessageSizeBytes = new InfoIntegerSpinner(1, int(kIntMax), 1000012, 128000, true, properties);
    m_maxMessageSizeBytes->setObjectName(QStringLiteral("maxMessageSizeBytesSpinner"));
    m_maxMessageSizeBytes->setPromptText(lang("Blank for default"));

    auto withLabelAndLinks = [this, properties](NumberSpinner* spinner, QWidget* field, QLabel*& label,
                                 const char* labelId, const QList<std::tuple<QString, QString, qint64>>& links) {
        auto* box = new QWidget(properties);
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        auto* row = new QHBoxLayout;
        row->setSpacing(4);
        label = new QLabel(box);
        label->setObjectName(QString::fromLatin1(labelId));
        row->addWidget(field);
        row->addWidget(label);
        row->addStretch(1);
        column->addLayout(row);
        column->addWidget(quickLinks(spinner, links));
        return box;
    };
    grid->addWidget(new QLabel(lang("Min In-sync Replicas"), properties), 1, 0);
    grid->addWidget(m_minInSyncReplicas, 1, 1);
    grid->addWidget(new QLabel(lang("Cleanup Policy"), properties), 2, 0);
    grid->addWidget(m_cleanupPolicy, 2, 1);
    grid->addWidget(new QLabel(lang("Retention time (ms)"), properties), 3, 0);
    grid->addWidget(
        withLabelAndLinks(m_retentionTimeMs->getSpinner(), m_retentionTimeMs, m_retentionDurationLbl,
            "retentionDurationLbl",
            { { "twelveHours", "12h", 43200000LL }, { "oneDay", "1d", 86400000LL }, { "twoDays", "2d", 172800000LL },
                { "sevenDays", "7d", 604800000LL }, { "twoWeeks", "2w", 1209600000LL },
                { "fourWeeks", "4w", 2419200000LL }, { "eightWeeks", "8w", 4838400000LL } }),
        3, 1);
    grid->addWidget(new QLabel(lang("Retention size (bytes)"), properties), 4, 0);
    grid->addWidget(withLabelAndLinks(m_retentionSizeBytes->getSpinner(), m_retentionSizeBytes, m_retentionSizeLbl,
                        "retentionSizeLbl",
                        { { "oneTwoEightMb", "128mb", 134217728LL }, { "fiveTwelveMb", "512mb", 536870912LL },
                            { "oneGb", "1gb", 1073741824LL }, { "fiveGb", "5gb", 5368709120LL },
                            { "tenGb", "10gb", 10737418240LL }, { "twentyGb", "20gb", 21474836480LL },
                            { "fiftyGb", "50gb", 53687091200LL }, { "oneHundredGb", "100gb", 107374182400LL } }),
        4, 1);
    grid->addWidget(new QLabel(lang("Max message size (bytes)"), properties), 5, 0);
    grid->addWidget(
        withLabelAndLinks(m_maxMessageSizeBytes->getSpinner(), m_maxMessageSizeBytes, m_maxMessageSizeLbl,
            "maxMessageSizeLbl",
            { { "oneTwoEightKb", "128kb", 131072LL }, { "oneMb", "1Mb", 1048576LL }, { "fiveMb", "5mb", 5242880LL },
                { "tenMb", "10mb", 10485760LL }, { "fiftyMb", "50mb", 52428800LL } }),
        5, 1);
    vbox->addWidget(properties);

    auto* other = new QWidget(content);
    other->setObjectName(QStringLiteral("createUpdateTopicOtherProperties"));
    m_otherGrid = sectionGrid(other, 3, 30);
    m_otherPropertiesHeader = new InfoLabel(lang("Other Properties"), other);
    m_otherPropertiesHeader->setObjectName(QStringLiteral("otherPropertiesHeader"));
    widgets::util::NodeUtils::addStyleClass(m_otherPropertiesHeader, QStringLiteral("sectionHeader"));
    widgets::util::NodeUtils::addStyleClass(m_otherPropertiesHeader->getLabel(), QStringLiteral("sectionHeader"));
    m_otherPropertiesHeader->withContentForInfoPopOver(
        lang("Here you can specifically define less common properties, if you wish to override broker defaults."));
    m_otherGrid->addWidget(m_otherPropertiesHeader, 0, 0, 1, 3);
    vbox->addWidget(other);

    auto* bottom = new QWidget(content);
    auto* bottomGrid = sectionGrid(bottom, 2, 8, 8);
    auto* addLink = new QLabel(QStringLiteral("<a href=\"#\">Define another property</a>"), bottom);
    addLink->setObjectName(QStringLiteral("addOtherProperty"));
    connect(addLink, &QLabel::linkActivated, this, [this] { addOtherProperty(); });
    bottomGrid->addWidget(addLink, 0, 0);
    m_createUpdateBtn = new QPushButton(bottom);
    m_createUpdateBtn->setObjectName(QStringLiteral("createUpdateBtn"));
    m_createUpdateBtn->setDefault(true);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(m_createUpdateBtn);
    bottomGrid->addLayout(buttonRow, 2, 1);
    vbox->addWidget(bottom);
    vbox->addStretch(1);
    return content;
}

QWidget* TopicCreateUpdateDialogView::buildAdvancedTab()
{
    auto* content = new QWidget;
    auto* vbox = new QVBoxLayout(content);
    vbox->setObjectName(QStringLiteral("vboxAdvanced"));
    vbox->setSpacing(10);
    auto* note = new QLabel(QStringLiteral("These are advanced settings. Only update these if you are sure of the "
                                           "impact (e.g., are there consumer impacts?)."),
        content);
    note->setWordWrap(true);
    note->setContentsMargins(0, 10, 0, 0);
    vbox->addWidget(note);
    auto* box = new QWidget(content);
    auto* grid = sectionGrid(box, 3, 30);
    grid->addWidget(sectionHeader(lang("Advanced"), box), 0, 0);
    m_partitionsUpdate = new InfoIntegerSpinner(1, 10000, 2, 1, false, box);
    m_partitionsUpdate->setObjectName(QStringLiteral("partitionsUpdateSpinner"));
    m_partitionsUpdate->withContentForInfoPopOver(lang("You can only increase the number of partitions."));
    m_increasePartitionsBtn = new QPushButton(lang("Increase Partitions"), box);
    m_increasePartitionsBtn->setObjectName(QStringLiteral("increasePartitionsBtn"));
    m_replicationFactorUpdate = new InfoIntegerSpinner(1, 10000, 1, 1, true, box);
    m_replicationFactorUpdate->setObjectName(QStringLiteral("replicationFactorUpdateSpinner"));
    m_replicationFactorUpdate->setPromptText(lang("Blank for default"));
    m_replicationFactorUpdate->withContentForInfoPopOver(
        lang("The Kafka replication factor defines the number of copies of a topic's data across different brokers, "
             "ensuring fault tolerance and high availability. Default is usually: 1"));
    m_setReplicationFactorBtn = new QPushButton(lang("Set Replication Factor"), box);
    m_setReplicationFactorBtn->setObjectName(QStringLiteral("setReplicationFactorBtn"));
    grid->addWidget(new QLabel(lang("Increase Partitions To"), box), 1, 0);
    grid->addWidget(m_partitionsUpdate, 1, 1);
    grid->addWidget(m_increasePartitionsBtn, 1, 2, Qt::AlignRight);
    grid->addWidget(new QLabel(lang("Update Replication Factor"), box), 2, 0);
    grid->addWidget(m_replicationFactorUpdate, 2, 1);
    grid->addWidget(m_setReplicationFactorBtn, 2, 2, Qt::AlignRight);
    vbox->addWidget(box);
    vbox->addStretch(1);
    return content;
}

QWidget* TopicCreateUpdateDialogView::quickLinks(
    NumberSpinner* spinner, const QList<std::tuple<QString, QString, qint64>>& links)
{
    auto* box = new QWidget;
    widgets::util::NodeUtils::addStyleClass(box, QStringLiteral("hyper-link-helper"));
    auto* row = new QHBoxLayout(box);
    row->setSpacing(4);
    row->setContentsMargins(0, 4, 0, 0);
    for (const auto& [id, text, value] : links) {
        auto* link = new QLabel(QStringLiteral("<a href=\"#\">%1</a>").arg(text), box);
        link->setObjectName(id);
        const qint64 written = value;
        connect(link, &QLabel::linkActivated, this, [spinner, written] { applyQuickLink(spinner, written); });
        row->addWidget(link);
    }
    row->addStretch(1);
    return box;
}

QLineEdit* TopicCreateUpdateDialogView::editorOf(NumberSpinner* spinner)
{
    return spinner->findChild<QLineEdit*>();
}

void TopicCreateUpdateDialogView::applyQuickLink(NumberSpinner* spinner, qint64 value)
{
    QLineEdit* editor = editorOf(spinner);
    QString text = QString::number(value);
    int position = int(text.size());
    if (spinner->validate(text, position) == QValidator::Invalid) {
        return;
    }
    editor->setText(text);
    spinner->commitValue();
}

void TopicCreateUpdateDialogView::bindSpinner(NumberSpinner* spinner, std::function<void(std::optional<qint64>)> set)
{
    connect(spinner, &NumberSpinner::valueChanged, this, [spinner, set] { set(spinner->getValue()); });
}

void TopicCreateUpdateDialogView::explainWith(
    NumberSpinner* spinner, QLabel* label, std::function<QString(qint64)> format)
{
    QLineEdit* editor = editorOf(spinner);
    auto explain = [label, format](const QString& text) {
        bool ok = false;
        const qint64 value = text.toLongLong(&ok, 10);
        label->setText(ok ? format(value) : QString());
    };
    connect(editor, &QLineEdit::textChanged, label, explain);
    explain(editor->text());
}

void TopicCreateUpdateDialogView::applyMode()
{
    if (m_update) {
        setWindowTitle(lang("Update Topic"));
        m_descriptionLabel->setText(lang("You can update Topic properties or more advanced configurations such as "
                                         "partition assignments. You cannot rename a topic."));
        m_tabPane->setTabEnabled(1, true);
        m_createUpdateBtn->setText(lang("Update Topic"));
        m_createUpdateBtn->setIcon(util::ShellIcons::icon(QStringLiteral("TOPIC_EDIT_SETTINGS")));
        m_name->getTextField()->setReadOnly(true);
        // A topic cannot be renamed: the name reads as a fixed value, not as a field to type into.
        widgets::util::NodeUtils::addStyleClass(m_name->getTextField(), QStringLiteral("fixed-value"));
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
    for (auto* spinner : std::initializer_list<NumberSpinner*> { m_replicationFactor->getSpinner(),
             m_minInSyncReplicas->getSpinner(), m_retentionTimeMs->getSpinner(), m_retentionSizeBytes->getSpinner(),
             m_maxMessageSizeBytes->getSpinner() }) {
        spinner->setValue(std::nullopt);
    }
    // The spinners tell their change only when it comes from the user.
    m_viewModel->setReplicationFactor(std::nullopt);
    m_viewModel->setMinInSyncReplicas(std::nullopt);
    m_viewModel->setRetentionTimeMs(std::nullopt);
    m_viewModel->setRetentionSizeBytes(std::nullopt);
    m_viewModel->setMaxMessageSizeBytes(std::nullopt);
}

void TopicCreateUpdateDialogView::setupHints()
{
    if (auto* preferences = m_core.getPreferencesService()) {
        const widgets::controls::helpers::ObservedValue show(
            &preferences->getWorkspacePreferences(), "showAdvancedHints");
        for (widgets::controls::InfoFieldBase* field : std::initializer_list<widgets::controls::InfoFieldBase*> {
                 m_minInSyncReplicas, m_retentionSizeBytes, m_maxMessageSizeBytes, m_propertiesHeader,
                 m_otherPropertiesHeader, m_retentionTimeMs, m_replicationFactor, m_partitions, m_name, m_cleanupPolicy,
                 m_partitionsUpdate, m_replicationFactorUpdate }) {
            field->addShowInfoBoolean(show);
        }
    }
    m_minInSyncReplicas->withContentForInfoPopOver(
        KafkaTopicConfig::get(KafkaTopicConfig::MIN_INSYNC_REPLICAS).helpText());
    m_retentionTimeMs->withContentForInfoPopOver(KafkaTopicConfig::get(KafkaTopicConfig::RETENTION_MS).helpText());
    m_retentionSizeBytes->withContentForInfoPopOver(
        KafkaTopicConfig::get(KafkaTopicConfig::RETENTION_BYTES).helpText());
    m_maxMessageSizeBytes->withContentForInfoPopOver(
        KafkaTopicConfig::get(KafkaTopicConfig::MAX_MESSAGE_BYTES).helpText());
}

void TopicCreateUpdateDialogView::setupValidation()
{
    m_validation = new widgets::validation::ValidationSupport(this);
    auto* model = m_viewModel;
    auto message = [](const std::optional<QString>& text) -> std::optional<ValidationMessage> {
        if (!text) {
            return std::nullopt;
        }
        return ValidationMessage { *text, ValidationMessage::Severity::ERROR };
    };
    auto* nameValidator = Validator::watching(
        model, &TopicCreateUpdateDialogViewModel::valuesChanged,
        [model, message] { return message(model->nameError()); }, this);
    auto* partitionsValidator = Validator::watching(
        model, &TopicCreateUpdateDialogViewModel::valuesChanged,
        [model, message] { return message(model->partitionsError()); }, this);
    // Marked once the dialog is laid out.
    QTimer::singleShot(0, this, [this, nameValidator, partitionsValidator] {
        m_validation->registerValidator(m_name->getTextField(), nameValidator);
        m_validation->registerValidator(m_partitions->getSpinner(), partitionsValidator);
    });
}

void TopicCreateUpdateDialogView::addOtherProperty()
{
    const int row = widgets::controls::grid::VeGridPaneUtil::usedRowCount(m_otherGrid);
    QWidget* owner = m_otherGrid->parentWidget();
    auto* key = new QComboBox(owner);
    key->setObjectName(QStringLiteral("otherPropertyKey"));
    key->setEditable(true);
    key->setInsertPolicy(QComboBox::NoInsert);
    for (const KafkaTopicConfig* entry : KafkaTopicConfig::otherPropertyKeys()) {
        key->addItem(entry->toString(), int(entry->id()));
    }
    key->completer()->setFilterMode(Qt::MatchContains);
    key->completer()->setCompletionMode(QCompleter::PopupCompletion);
    key->setCurrentIndex(-1);
    key->lineEdit()->setPlaceholderText(lang("Choose a property..."));
    auto* value = new InfoCustomTextField(true, owner);
    value->setObjectName(QStringLiteral("otherPropertyValue"));
    auto* remove = new QLabel(QStringLiteral("<a href=\"#\">remove</a>"), owner);
    remove->setObjectName(QStringLiteral("otherPropertyRemove"));

    connect(key, &QComboBox::currentIndexChanged, this, [this, key, value](int index) {
        if (index >= 0) {
            const auto& entry = KafkaTopicConfig::get(KafkaTopicConfig::Id(key->itemData(index).toInt()));
            value->setText(entry.defaultValue());
            value->withContentForInfoPopOver(
                entry.description() + QStringLiteral(" Default is usually: ") + entry.defaultText());
        }
        pushOtherProperties();
    });
    connect(value->getTextField(), &QLineEdit::textChanged, this, [this] { pushOtherProperties(); });
    connect(remove, &QLabel::linkActivated, this, [this, key] { removeOtherProperty(key); });

    m_otherGrid->addWidget(key, row, 0);
    m_otherGrid->addWidget(value, row, 1);
    m_otherGrid->addWidget(remove, row, 2);
    m_rows.append({ key, value, remove });
    pushOtherProperties();
}

void TopicCreateUpdateDialogView::removeOtherProperty(QComboBox* key)
{
    int gridRow = -1;
    int column = 0;
    int rowSpan = 0;
    int columnSpan = 0;
    const int index = m_otherGrid->indexOf(key);
    if (index >= 0) {
        m_otherGrid->getItemPosition(index, &gridRow, &column, &rowSpan, &columnSpan);
    }
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i).key == key) {
            m_rows.removeAt(i);
            break;
        }
    }
    if (gridRow >= 0) {
        widgets::controls::grid::VeGridPaneUtil::removeRow(m_otherGrid, gridRow);
    }
    pushOtherProperties();
}

void TopicCreateUpdateDialogView::pushOtherProperties()
{
    QList<OtherPropertyWrapper> rows;
    for (const OtherRow& row : m_rows) {
        const int index = row.key->currentIndex();
        const KafkaTopicConfig* entry
            = index >= 0 ? &KafkaTopicConfig::get(KafkaTopicConfig::Id(row.key->itemData(index).toInt())) : nullptr;
        rows.append({ entry, row.value->getText() });
    }
    m_viewModel->setOtherProperties(rows);
}

} // namespace orvanta::gui::panels::topics::create
