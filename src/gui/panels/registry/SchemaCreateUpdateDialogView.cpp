#include "gui/panels/registry/SchemaCreateUpdateDialogView.h"

#include "common/localization/Localization.h"
#include "gui/icon/OrvantaIcons.h"
#include "gui/panels/registry/CompatibilityInfoCombo.h"
#include "gui/panels/registry/RegistryDialogs.h"
#include "gui/panels/registry/Samples.h"
#include "gui/panels/registry/SchemaCreateUpdateDialogViewModel.h"
#include "widgets/controls/InfoButton.h"
#include "widgets/controls/InfoComboBox.h"
#include "widgets/controls/InfoLabel.h"
#include "widgets/controls/InfoTextField.h"
#include "widgets/controls/SearchTextBar.h"
#include "widgets/controls/codearea/CodeAreaUtil.h"
#include "widgets/controls/codearea/JSONCodeArea.h"
#include "widgets/controls/grid/KeyValueGridPane.h"
#include "widgets/icon/VeStandardIcons.h"
#include "widgets/util/NodeUtils.h"

#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtCore/QTimer>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace orvanta::gui::panels::registry {

using common::localization::Localization;
using pt::sr::model::SchemaType;

namespace {


QLabel* link(const QString& id, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(QStringLiteral("<a href=\"#\">") + text.toHtmlEscaped() + QStringLiteral("</a>"), parent);
    label->setObjectName(id);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    return label;
}

} // namespace

SchemaCreateUpdateDialogView::SchemaCreateUpdateDialogView(logic::injector::CoreServices core,
    model::cluster::ClusterContext cluster, bool update, QWidget* parent)
    : BaseDialog(parent)
    , m_core(core)
    , m_cluster(std::move(cluster))
    , m_viewModel(new SchemaCreateUpdateDialogViewModel(
          m_core, m_cluster, update, async::TaskRunner(m_core, async::Mask::OwnWindow, this), this))
{
    setObjectName(QStringLiteral("schemaCreateUpdateDialog"));
    setModal(false);
    setWindowModality(Qt::NonModal);
    resize(900, 700);
    auto* root = new QVBoxLayout(this);

    auto* header = new QWidget(this);
    header->setProperty("styleClass", QStringLiteral("info-section"));
    auto* headerLayout = new QHBoxLayout(header);
    m_descriptionIcon = new QLabel(header);
    m_description = new QLabel(header);
    m_description->setObjectName(QStringLiteral("descriptionLabel"));
    m_description->setWordWrap(true);
    headerLayout->addWidget(m_descriptionIcon);
    headerLayout->addWidget(m_description, 1);
    root->addWidget(header);

    auto* grid = new QGridLayout;
    grid->setContentsMargins(20, 20, 20, 20);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(10);
    grid->addWidget(new QLabel(QStringLiteral("Subject:"), this), 0, 0);
    auto* subjectField = new widgets::controls::InfoTextField(this);
    subjectField->setObjectName(QStringLiteral("schemaSubject"));
    subjectField->setPromptText(QStringLiteral("Schema subject/name..."));
    subjectField->withContentForInfoPopOver(
        QStringLiteral("A schema subject name often includes the topic name and an indicator of whether it's used "
                       "for a key or a value. E.g.: my-topic-key, my-topic-value."));
    m_subject = subjectField->getTextField();
    m_subject->setObjectName(QStringLiteral("schemaSubjectText"));
    m_subject->setText(m_viewModel->schemaSubject());
    auto* subjectBox = new QVBoxLayout;
    subjectBox->setSpacing(2);
    subjectBox->addWidget(subjectField);
    m_subjectError = new QLabel(this);
    m_subjectError->setObjectName(QStringLiteral("schemaSubjectError"));
    widgets::util::NodeUtils::addStyleClass(m_subjectError, QStringLiteral("error-message"));
    m_subjectError->setStyleSheet(QStringLiteral("color: #d9534f;"));
    subjectBox->addWidget(m_subjectError);
    grid->addLayout(subjectBox, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Schema Type:"), this), 1, 0);
    auto* typeField = new widgets::controls::InfoComboBox(this);
    typeField->setObjectName(QStringLiteral("schemaType"));
    m_schemaType = typeField->getComboBox();
    m_schemaType->setObjectName(QStringLiteral("schemaTypeCombo"));
    for (const SchemaType type : pt::sr::model::schemaTypeValues()) {
        m_schemaType->addItem(pt::sr::model::toString(type), int(type));
    }
    m_schemaType->setCurrentIndex(m_schemaType->findData(int(m_viewModel->schemaType())));
    typeField->setContentForPopOver(
        textLines({ QStringLiteral("1. AVRO: A compact, fast, and binary serialization format that supports rich data "
                               "structures and schema evolution.."),
            QStringLiteral("2. JSON Schema: A widely-used, human-readable format for defining the structure of JSON "
                           "data with schema validation and evolution support."),
            QStringLiteral("3. Protobuf: A language-neutral, binary serialization format developed by Google, "
                           "optimized for performance and supporting schema evolution.") }),
        widgets::icon::VeStandardIcons::HELP_CIRCLE_OUTLINE.toIcon());
    grid->addWidget(typeField, 1, 1);
    m_compatibilityLbl = new QLabel(QStringLiteral("Compatibility Level:"), this);
    grid->addWidget(m_compatibilityLbl, 2, 0);
    m_compatibilityViewOnly = new CompatibilityInfoCombo(this);
    m_compatibilityViewOnly->setObjectName(QStringLiteral("compatibilityLvlViewOnly"));
    m_compatibilityViewOnly->setEnabled(false);
    grid->addWidget(m_compatibilityViewOnly, 2, 1);
    grid->setColumnStretch(1, 1);
    root->addLayout(grid);
    tieToHints(subjectField, m_core);
    tieToHints(typeField, m_core);
    tieToHints(m_compatibilityViewOnly, m_core);

    auto* codePane = new QWidget(this);
    codePane->setObjectName(QStringLiteral("codeAreaBorderPane"));
    widgets::util::NodeUtils::addStyleClass(codePane, QStringLiteral("light-border"));
    auto* codeLayout = new QVBoxLayout(codePane);
    codeLayout->setContentsMargins(0, 0, 0, 0);
    auto* searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(0, 5, 10, 5);
    searchRow->addStretch(1);
    auto* search = new widgets::controls::SearchTextBar(codePane);
    searchRow->addWidget(search);
    codeLayout->addLayout(searchRow);
    auto* editorPane = new QWidget(codePane);
    codeLayout->addWidget(editorPane, 1);
    m_code = widgets::controls::codearea::CodeAreaUtil::addJsonCodeAreaInPane(editorPane, m_viewModel->schema(), true);
    m_code->setObjectName(QStringLiteral("schemaCodeArea"));
    search->setCodeArea(m_code);
    root->addWidget(codePane, 1);

    auto* examples = new QHBoxLayout;
    examples->setSpacing(4);
    examples->setContentsMargins(0, 4, 0, 0);
    examples->addWidget(new QLabel(QStringLiteral("Schema Examples:"), this));
    auto* avro = link(QStringLiteral("avroExample"), QStringLiteral("AVRO"), this);
    auto* protobuf = link(QStringLiteral("protobufExample"), QStringLiteral("Protobuf"), this);
    auto* json = link(QStringLiteral("jsonExample"), QStringLiteral("JSON"), this);
    examples->addWidget(avro);
    examples->addWidget(protobuf);
    examples->addWidget(json);
    examples->addStretch(1);
    m_compatHbox = new QWidget(this);
    m_compatHbox->setObjectName(QStringLiteral("compatHbox"));
    auto* compatLayout = new QHBoxLayout(m_compatHbox);
    compatLayout->setContentsMargins(0, 0, 0, 0);
    compatLayout->setSpacing(5);
    compatLayout->addWidget(new QLabel(QStringLiteral("Set Compatibility Level:"), m_compatHbox));
    m_setCompatibility = new CompatibilityInfoCombo(m_compatHbox);
    m_setCompatibility->setObjectName(QStringLiteral("setCompatibilityLvl"));
    compatLayout->addWidget(m_setCompatibility);
    m_setButton = new widgets::controls::InfoButton(QStringLiteral("Set"), m_compatHbox);
    m_setButton->setObjectName(QStringLiteral("setCompatibilityButton"));
    m_setButton->withContentForInfoPopOver(QStringLiteral(
        "Compatibility levels are set independently of the schema, and doing so does not create a new schema "
        "version."));
    compatLayout->addWidget(m_setButton);
    examples->addWidget(m_compatHbox);
    root->addLayout(examples);

    auto* separator = new QFrame(this);
    separator->setFrameShape(QFrame::HLine);
    root->addWidget(separator);
    m_resultLabel = new QLabel(this);
    m_resultLabel->setObjectName(QStringLiteral("schemaCreatedUpdatedLbl"));
    widgets::util::NodeUtils::addStyleClass(m_resultLabel, QStringLiteral("title-4"));
    root->addWidget(m_resultLabel);
    m_resultGrid = new widgets::controls::grid::KeyValueGridPane(this);
    m_resultGrid->setObjectName(QStringLiteral("schemaCreatedUpdatedGridPane"));
    root->addWidget(m_resultGrid);

    m_validationHbox = new QWidget(this);
    m_validationHbox->setObjectName(QStringLiteral("jsonValidationHbox"));
    auto* validationLayout = new QHBoxLayout(m_validationHbox);
    validationLayout->setContentsMargins(0, 0, 0, 0);
    validationLayout->setSpacing(5);
    validationLayout->addStretch(1);
    validationLayout->addWidget(new QLabel(QStringLiteral("Schema check:"), m_validationHbox));
    m_validationResult = new widgets::controls::InfoLabel(QString(), m_validationHbox);
    m_validationResult->setObjectName(QStringLiteral("jsonValidationResult"));
    validationLayout->addWidget(m_validationResult);
    root->addWidget(m_validationHbox);

    auto* actions = new QHBoxLayout;
    actions->setContentsMargins(0, 5, 0, 0);
    actions->setSpacing(5);
    actions->addStretch(1);
    m_checkButton = new widgets::controls::InfoButton(Localization::lang(QStringLiteral("Check Compatibility")), this);
    m_checkButton->setObjectName(QStringLiteral("checkCompatibilityBtn"));
    m_checkButton->withContentForInfoPopOver(QStringLiteral(
        "Checks the current schema (i.e., in the textbox field) for compatibility with any previous versions, based "
        "on the schema's compatibility level, as configured on the Schema Registry."));
    actions->addWidget(m_checkButton);
    m_createUpdateButton = new QPushButton(this);
    m_createUpdateButton->setObjectName(QStringLiteral("createUpdateSchemaBtn"));
    actions->addWidget(m_createUpdateButton);
    root->addLayout(actions);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    root->addWidget(buttons);

    // Bindings.
    connect(m_subject, &QLineEdit::textChanged, m_viewModel, &SchemaCreateUpdateDialogViewModel::setSchemaSubject);
    auto updateValidity = [this] {
        m_subjectError->setText(m_viewModel->subjectError());
        m_createUpdateButton->setEnabled(m_viewModel->isValid());
    };
    connect(m_viewModel, &SchemaCreateUpdateDialogViewModel::schemaSubjectChanged, this, updateValidity);
    updateValidity();
    connect(m_schemaType, &QComboBox::currentIndexChanged, this, [this] {
        const auto type = SchemaType(m_schemaType->currentData().toInt());
        m_viewModel->setSchemaType(type);
        runSchemaCheck();
    });
    auto showLevel = [this] {
        m_compatibilityViewOnly->setLevel(m_viewModel->compatibilityLvl());
        // "Set" starts at the subject's level, so pressing it untouched changes nothing.
        m_setCompatibility->setLevel(m_viewModel->compatibilityLvl());
        m_setButton->setEnabled(false);
    };
    connect(m_viewModel, &SchemaCreateUpdateDialogViewModel::compatibilityChanged, this, showLevel);
    showLevel();
    connect(m_setCompatibility, &CompatibilityInfoCombo::levelChosen, this, [this](pt::sr::model::Compatibility level) {
        m_setButton->setEnabled(!m_viewModel->compatibilityLvl() || *m_viewModel->compatibilityLvl() != level);
    });
    connect(m_setButton->getButton(), &QPushButton::clicked, this, [this] {
        if (const auto level = m_setCompatibility->level()) {
            m_viewModel->updateCompatLvl(*level);
        }
    });
    connect(m_checkButton->getButton(), &QPushButton::clicked, this, [this] {
        m_viewModel->setSchema(m_code->toPlainText());
        m_viewModel->checkCompatibility();
    });
    connect(m_createUpdateButton, &QPushButton::clicked, this, [this] {
        m_viewModel->setSchema(m_code->toPlainText());
        m_viewModel->createUpdateSchema();
    });
    connect(avro, &QLabel::linkActivated, this, [this] { m_code->setPlainText(Samples::avro()); });
    connect(protobuf, &QLabel::linkActivated, this, [this] { m_code->setPlainText(Samples::protobuf()); });
    connect(json, &QLabel::linkActivated, this, [this] { m_code->setPlainText(Samples::json()); });

    m_checkPause = new QTimer(this);
    m_checkPause->setSingleShot(true);
    m_checkPause->setInterval(800);
    connect(m_checkPause, &QTimer::timeout, this, &SchemaCreateUpdateDialogView::runSchemaCheck);
    connect(m_code, &QPlainTextEdit::textChanged, m_checkPause, qOverload<>(&QTimer::start));
    m_checkPause->start();

    connect(m_viewModel, &SchemaCreateUpdateDialogViewModel::updateChanged, this, &SchemaCreateUpdateDialogView::applyMode);
    connect(m_viewModel, &SchemaCreateUpdateDialogViewModel::resultChanged, this, &SchemaCreateUpdateDialogView::showResult);
    applyMode();
    closeOnDisconnect(this, m_cluster);
}

void SchemaCreateUpdateDialogView::applyMode()
{
    const bool update = m_viewModel->isUpdate();
    setWindowTitle(Localization::lang(update ? QStringLiteral("Update Schema") : QStringLiteral("Create Schema")));
    const auto& icon = update ? icon::OrvantaIcons::SCHEMA_EDIT : icon::OrvantaIcons::SCHEMA_CREATE;
    m_descriptionIcon->setPixmap(icon.toIcon().pixmap(24, 24));
    m_description->setText(update ? Localization::lang(QStringLiteral(
                                        "You can create new schema versions, and set a schema compatibility level, "
                                        "from this dialog."))
                                  : Localization::lang(QStringLiteral("You can create a new schema from this dialog.")));
    m_createUpdateButton->setText(
        Localization::lang(update ? QStringLiteral("Update Schema") : QStringLiteral("Create Schema")));
    m_createUpdateButton->setIcon(icon.toIcon());
    m_checkButton->setVisible(update);
    m_compatHbox->setVisible(update);
    m_compatibilityLbl->setVisible(update);
    m_compatibilityViewOnly->setVisible(update);
    m_schemaType->parentWidget()->setEnabled(!update);
    m_subject->parentWidget()->setEnabled(!update);
}

void SchemaCreateUpdateDialogView::showResult()
{
    m_resultGrid->clear();
    const auto& result = m_viewModel->result();
    if (!result) {
        m_resultLabel->clear();
        return;
    }
    // The result comes before the switch of mode: the first one of a create dialog reads "created".
    const QString title = m_viewModel->verbPast() == QStringLiteral("created") ? QStringLiteral("Schema created")
                                                                              : QStringLiteral("Schema updated");
    m_resultLabel->setText(title + QStringLiteral(" at ")
        + QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat));
    const auto& record = result->schemaSubject;
    m_resultGrid->add(QStringLiteral("ID"), record.getId() ? QString::number(*record.getId()) : QStringLiteral("null"));
    m_resultGrid->add(QStringLiteral("Subject"), record.getSubject().value_or(QStringLiteral("null")));
    m_resultGrid->add(QStringLiteral("Version"), record.getVersion().value_or(QStringLiteral("null")));
}

void SchemaCreateUpdateDialogView::runSchemaCheck()
{
    m_checkPause->stop();
    QLabel* label = m_validationResult->getLabel();
    const auto error = m_viewModel->validateSchemaText(m_code->toPlainText());
    if (!error) {
        label->setText(QStringLiteral("success"));
        label->setStyleSheet(QString());
        m_validationResult->setContentForPopOver(nullptr, QIcon());
        return;
    }
    label->setText(QStringLiteral("failed @ line ") + QString::number(error->getLineNumber()));
    label->setStyleSheet(QStringLiteral("color: #d9534f;"));
    m_validationResult->setContentForPopOver(
        textLines({ QStringLiteral("Schema check failed."), QStringLiteral("Line: ") + QString::number(error->getLineNumber()),
            QStringLiteral("Column: ") + QString::number(error->getColumnNumber()),
            QStringLiteral("Message: ") + error->getMessage() }),
        widgets::icon::VeStandardIcons::HELP_CIRCLE_OUTLINE.toIcon());
}

} // namespace orvanta::gui::panels::registry
