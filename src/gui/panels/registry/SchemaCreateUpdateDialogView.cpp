#include "gui/panels/registry/SchemaCreateUpdateDialogView.h"

#include "common/localization/Localization.h"
#include "gui/icon/OrvantaIcons.h"
#include "gui/panels/registry/CompatibilityInfoCombo.h"
#include "gui/panels/registry/RegistryDialogs.h"
#include "gui/panels/registry/Samples.h"
#include "gui/panels/registry/SchemaCreateUpdateDialogViewModel.h"
#include "ui_SchemaCreateUpdateDialog.h"
#include "widgets/controls/Hyperlink.h"
#include "widgets/controls/InfoButton.h"
#include "widgets/controls/InfoComboBox.h"
#include "widgets/controls/InfoLabel.h"
#include "widgets/controls/InfoTextField.h"
#include "widgets/controls/SearchTextBar.h"
#include "widgets/controls/codearea/CodeAreaUtil.h"
#include "widgets/controls/codearea/JSONCodeArea.h"
#include "widgets/controls/grid/KeyValueGridPane.h"
#include "widgets/icon/LabelIcon.h"
#include "widgets/icon/VeStandardIcons.h"
#include "widgets/util/NodeUtils.h"

#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtCore/QTimer>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

namespace orvanta::gui::panels::registry {

using common::localization::Localization;
using pt::sr::model::SchemaType;

namespace {

// The check's result in the theme's colour of its kind: "info-message" or "error-message".
void showMessageClass(QLabel* label, const QString& styleClass)
{
    widgets::util::NodeUtils::removeStyleClasses(
        label, { QStringLiteral("info-message"), QStringLiteral("error-message") });
    widgets::util::NodeUtils::addStyleClass(label, styleClass);
}

} // namespace

SchemaCreateUpdateDialogView::SchemaCreateUpdateDialogView(
    logic::injector::CoreServices core, model::cluster::ClusterContext cluster, bool update, QWidget* parent)
    : BaseDialog(parent)
    , m_core(core)
    , m_cluster(std::move(cluster))
    , m_viewModel(new SchemaCreateUpdateDialogViewModel(
          m_core, m_cluster, update, async::TaskRunner(m_core, async::Mask::OwnWindow, this), this))
    , m_ui(std::make_unique<Ui::SchemaCreateUpdateDialog>())
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("schemaCreateUpdateDialog"));
    setWindowModality(Qt::NonModal);

    widgets::util::NodeUtils::addStyleClass(m_ui->headerBox, QStringLiteral("info-section"));
    m_descriptionIcon = m_ui->descriptionIcon;
    m_description = m_ui->descriptionLabel;
    widgets::controls::InfoTextField* subjectField = m_ui->schemaSubject;
    m_subject = subjectField->getTextField();
    m_subject->setObjectName(QStringLiteral("schemaSubjectText"));
    m_subject->setText(m_viewModel->schemaSubject());
    m_subjectError = m_ui->schemaSubjectError;
    widgets::util::NodeUtils::addStyleClass(m_subjectError, QStringLiteral("error-message"));
    widgets::controls::InfoComboBox* typeField = m_ui->schemaType;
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
    m_compatibilityLbl = m_ui->compatibilityLbl;
    m_compatibilityViewOnly = m_ui->compatibilityLvlViewOnly;
    tieToHints(subjectField, m_core);
    tieToHints(typeField, m_core);
    tieToHints(m_compatibilityViewOnly, m_core);

    widgets::util::NodeUtils::addStyleClass(m_ui->codeAreaBorderPane, QStringLiteral("light-border"));
    m_code = widgets::controls::codearea::CodeAreaUtil::addJsonCodeAreaInPane(
        m_ui->editorPane, m_viewModel->schema(), true);
    m_code->setObjectName(QStringLiteral("schemaCodeArea"));
    m_ui->searchTextBar->setCodeArea(m_code);

    m_compatHbox = m_ui->compatHbox;
    m_setCompatibility = m_ui->setCompatibilityLvl;
    m_setButton = m_ui->setCompatibilityButton;

    widgets::util::NodeUtils::addStyleClass(m_ui->schemaCreatedUpdatedLbl, QStringLiteral("title-4"));
    m_resultLabel = m_ui->schemaCreatedUpdatedLbl;
    m_resultGrid = m_ui->schemaCreatedUpdatedGridPane;

    m_validationHbox = m_ui->jsonValidationHbox;
    m_validationResult = m_ui->jsonValidationResult;

    m_checkButton = m_ui->checkCompatibilityBtn;
    m_checkButton->setText(Localization::lang(QStringLiteral("Check Compatibility")));
    m_createUpdateButton = m_ui->createUpdateSchemaBtn;
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The editor, made after the form, goes to its place in the tab order.
    // That order also decides which button the dialog makes its default one.
    QWidget::setTabOrder(m_ui->searchTextBar->getDownButton(), m_code);

    // Bindings.
    connect(m_subject, &QLineEdit::textChanged, m_viewModel, &SchemaCreateUpdateDialogViewModel::setSchemaSubject);
    auto updateValidity = [this] {
        m_subjectError->setText(m_viewModel->subjectError());
        m_createUpdateButton->setEnabled(m_viewModel->isValid());
    };
    connect(m_viewModel, &SchemaCreateUpdateDialogViewModel::validChanged, this, updateValidity);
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
        // A text edited since the last check is checked now; one that fails is not sent.
        runSchemaCheck();
        if (!m_viewModel->isValid()) {
            return;
        }
        m_viewModel->setSchema(m_code->toPlainText());
        m_viewModel->createUpdateSchema();
    });
    for (QLabel* example : { m_ui->avroExample, m_ui->protobufExample, m_ui->jsonExample }) {
        widgets::controls::Hyperlink::make(example);
    }
    connect(m_ui->avroExample, &QLabel::linkActivated, this, [this] { m_code->setPlainText(Samples::avro()); });
    connect(m_ui->protobufExample, &QLabel::linkActivated, this, [this] { m_code->setPlainText(Samples::protobuf()); });
    connect(m_ui->jsonExample, &QLabel::linkActivated, this, [this] { m_code->setPlainText(Samples::json()); });

    m_checkPause = new QTimer(this);
    m_checkPause->setSingleShot(true);
    m_checkPause->setInterval(800);
    connect(m_checkPause, &QTimer::timeout, this, &SchemaCreateUpdateDialogView::runSchemaCheck);
    // A text that failed its check keeps the button disabled until a later text
    // passes; after a check that passed, pressing it during the pause checks first.
    connect(m_code, &QPlainTextEdit::textChanged, m_checkPause, qOverload<>(&QTimer::start));
    m_checkPause->start();

    connect(
        m_viewModel, &SchemaCreateUpdateDialogViewModel::updateChanged, this, &SchemaCreateUpdateDialogView::applyMode);
    connect(m_viewModel, &SchemaCreateUpdateDialogViewModel::resultChanged, this,
        &SchemaCreateUpdateDialogView::showResult);
    applyMode();
    closeOnDisconnect(this, m_cluster);
}

SchemaCreateUpdateDialogView::~SchemaCreateUpdateDialogView() = default;

void SchemaCreateUpdateDialogView::applyMode()
{
    const bool update = m_viewModel->isUpdate();
    setWindowTitle(Localization::lang(update ? QStringLiteral("Update Schema") : QStringLiteral("Create Schema")));
    const auto& icon = update ? icon::OrvantaIcons::SCHEMA_EDIT : icon::OrvantaIcons::SCHEMA_CREATE;
    widgets::icon::LabelIcon::set(m_descriptionIcon, icon.toIcon(), 24);
    m_description->setText(update
            ? Localization::lang(
                QStringLiteral("You can create new schema versions, and set a schema compatibility level, "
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
    m_resultLabel->setText(
        title + QStringLiteral(" at ") + QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat));
    const auto& record = result->schemaSubject;
    m_resultGrid->add(QStringLiteral("ID"), record.getId() ? QString::number(*record.getId()) : QStringLiteral("null"));
    m_resultGrid->add(QStringLiteral("Subject"), record.getSubject().value_or(QStringLiteral("null")));
    m_resultGrid->add(QStringLiteral("Version"), record.getVersion().value_or(QStringLiteral("null")));
}

void SchemaCreateUpdateDialogView::runSchemaCheck()
{
    m_checkPause->stop();
    QLabel* label = m_validationResult->getLabel();
    const auto error = m_viewModel->checkSchemaText(m_code->toPlainText());
    if (!error) {
        label->setText(QStringLiteral("success"));
        showMessageClass(label, QStringLiteral("info-message"));
        m_validationResult->setContentForPopOver(nullptr, QIcon());
        return;
    }
    label->setText(QStringLiteral("failed @ line ") + QString::number(error->getLineNumber()));
    showMessageClass(label, QStringLiteral("error-message"));
    m_validationResult->setContentForPopOver(textLines({ QStringLiteral("Schema check failed."),
                                                 QStringLiteral("Line: ") + QString::number(error->getLineNumber()),
                                                 QStringLiteral("Column: ") + QString::number(error->getColumnNumber()),
                                                 QStringLiteral("Message: ") + error->getMessage() }),
        widgets::icon::VeStandardIcons::HELP_CIRCLE_OUTLINE.toIcon());
}

} // namespace orvanta::gui::panels::registry
