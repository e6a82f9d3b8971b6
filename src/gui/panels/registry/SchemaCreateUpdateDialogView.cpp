/*
 * Shows the dialog that creates or updates a schema and ties its form to the view model. Subject
 * and type are bound both ways, while the editor's text stays in the editor and is copied to the
 * view model only when a button needs it. A single-shot timer checks the text after a pause in
 * typing, and the outcome feeds the validity that enables the create/update button. After a
 * successful registration the view model announces the result first and then the change of mode,
 * and the dialog redraws itself from each signal.
 */
#include "gui/panels/registry/SchemaCreateUpdateDialogView.h"

#include "common/localization/Localization.h"
#include "gui/icon/OrvantaIcons.h"
#include "gui/panels/registry/CompatibilityInfoCombo.h"
#include "gui/panels/registry/RegistryDialogs.h"
#include "gui/panels/registry/Samples.h"
#include "gui/panels/registry/SchemaCreateUpdateDialogViewModel.h"
#include "ui_SchemaCreateUpdateDialog.h"
#include "widgets/binding/PropertyBinder.h"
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
    // Both classes go first, so a label that turns from failed to success does not keep the error
    // colour beside the new one.
    widgets::util::NodeUtils::removeStyleClasses(
        label, { QStringLiteral("info-message"), QStringLiteral("error-message") });
    widgets::util::NodeUtils::addStyleClass(label, styleClass);
}

} // namespace

// The view model is built from the members m_services and m_cluster, not from the parameters,
// since cluster has been moved from by then. That works because both members are declared before
// m_viewModel. In update mode the view model throws when no schema is selected, and so does this
// constructor.
SchemaCreateUpdateDialogView::SchemaCreateUpdateDialogView(
    Services services, model::cluster::ClusterContext cluster, bool update, QWidget* parent)
    : BaseDialog(parent)
    , m_services(services)
    , m_cluster(std::move(cluster))
    , m_viewModel(new SchemaCreateUpdateDialogViewModel(
          m_services, m_cluster, update, async::TaskRunner(m_services, async::Mask::OwnWindow, this), this))
    , m_ui(std::make_unique<Ui::SchemaCreateUpdateDialog>())
{
    // Creates the widgets that every later step reaches through m_ui, so it has to come first. The
    // editor is the exception: setUpEditor makes it, and connectButtons and startSchemaChecks rely
    // on it.
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("schemaCreateUpdateDialog"));
    setWindowModality(Qt::NonModal);
    setUpFields();
    setUpEditor();
    bindFields();
    connectButtons();
    startSchemaChecks();
    connect(
        m_viewModel, &SchemaCreateUpdateDialogViewModel::updateChanged, this, &SchemaCreateUpdateDialogView::applyMode);
    connect(m_viewModel, &SchemaCreateUpdateDialogViewModel::resultChanged, this,
        &SchemaCreateUpdateDialogView::showResult);
    // The starting mode was set inside the view model's constructor, before anything was
    // connected, so it is applied by hand once.
    applyMode();
    closeOnDisconnect(this, m_cluster);
}

// Defined here and not in the header because the unique_ptr has to see the complete Ui class to
// delete it.
SchemaCreateUpdateDialogView::~SchemaCreateUpdateDialogView() = default;

QLineEdit* SchemaCreateUpdateDialogView::subjectEdit() const
{
    return m_ui->schemaSubject->getTextField();
}

QComboBox* SchemaCreateUpdateDialogView::typeCombo() const
{
    return m_ui->schemaType->getComboBox();
}

void SchemaCreateUpdateDialogView::setUpFields()
{
    widgets::util::NodeUtils::addStyleClass(m_ui->headerBox, QStringLiteral("info-section"));
    subjectEdit()->setObjectName(QStringLiteral("schemaSubjectText"));
    widgets::util::NodeUtils::addStyleClass(m_ui->schemaSubjectError, QStringLiteral("error-message"));
    typeCombo()->setObjectName(QStringLiteral("schemaTypeCombo"));
    // Each item shows the type's name and carries its enum value as an int in the item data. The
    // items are in place before bindFields ties the combo to the view model's type.
    for (const SchemaType type : pt::sr::model::schemaTypeValues()) {
        typeCombo()->addItem(pt::sr::model::toString(type), int(type));
    }
    m_ui->schemaType->setContentForPopOver(
        textLines({ QStringLiteral("1. AVRO: A compact, fast, and binary serialization format that supports rich data "
                                   "structures and schema evolution.."),
            QStringLiteral("2. JSON Schema: A widely-used, human-readable format for defining the structure of JSON "
                           "data with schema validation and evolution support."),
            QStringLiteral("3. Protobuf: A language-neutral, binary serialization format developed by Google, "
                           "optimized for performance and supporting schema evolution.") }),
        widgets::icon::VeStandardIcons::HELP_CIRCLE_OUTLINE.toIcon());
    tieToHints(m_ui->schemaSubject, m_services);
    tieToHints(m_ui->schemaType, m_services);
    tieToHints(m_ui->compatibilityLvlViewOnly, m_services);
    widgets::util::NodeUtils::addStyleClass(m_ui->schemaCreatedUpdatedLbl, QStringLiteral("title-4"));
    m_ui->checkCompatibilityBtn->setText(Localization::lang(QStringLiteral("Check Compatibility")));
}

void SchemaCreateUpdateDialogView::setUpEditor()
{
    widgets::util::NodeUtils::addStyleClass(m_ui->codeAreaBorderPane, QStringLiteral("light-border"));
    // The editor starts with the view model's text, which in update mode is the selected schema.
    // From here on the two differ as soon as the user types.
    m_code = widgets::controls::codearea::CodeAreaUtil::addJsonCodeAreaInPane(
        m_ui->editorPane, m_viewModel->schema(), true);
    m_code->setObjectName(QStringLiteral("schemaCodeArea"));
    m_ui->searchTextBar->setCodeArea(m_code);
    // The editor, made after the form, goes to its place in the tab order.
    // That order also decides which button the dialog makes its default one.
    QWidget::setTabOrder(m_ui->searchTextBar->getDownButton(), m_code);
    for (QLabel* example : { m_ui->avroExample, m_ui->protobufExample, m_ui->jsonExample }) {
        widgets::controls::Hyperlink::make(example);
    }
    // An example replaces the whole text and Qt clears the undo history with it. The type combo is
    // left alone, so the Avro example loaded while JSON is chosen is checked as JSON. The
    // replacement counts as an edit and restarts the check timer.
    connect(m_ui->avroExample, &QLabel::linkActivated, this, [this] { m_code->setPlainText(Samples::avro()); });
    connect(m_ui->protobufExample, &QLabel::linkActivated, this, [this] { m_code->setPlainText(Samples::protobuf()); });
    connect(m_ui->jsonExample, &QLabel::linkActivated, this, [this] { m_code->setPlainText(Samples::json()); });
}

void SchemaCreateUpdateDialogView::bindFields()
{
    using widgets::binding::PropertyBinder;
    // The binding comes before the connection to the type's signal below. That slot stops
    // m_checkPause, which is null until startSchemaChecks has run, so no step in between may
    // change the type.
    PropertyBinder::bind(subjectEdit(), m_viewModel, "schemaSubject");
    PropertyBinder::bind(typeCombo(), m_viewModel, "schemaType");
    // Another type reads the text another way.
    connect(m_viewModel, &SchemaCreateUpdateDialogViewModel::schemaTypeChanged, this,
        &SchemaCreateUpdateDialogView::runSchemaCheck);
    // The error text is empty for a valid subject, so the label needs no hiding.
    PropertyBinder::follow(m_viewModel, "subjectError", m_ui->schemaSubjectError,
        [this] { m_ui->schemaSubjectError->setText(m_viewModel->subjectError()); });
    // Validity is announced both for a changed subject and for a text check whose outcome flips,
    // so the button follows either.
    PropertyBinder::follow(m_viewModel, "valid", m_ui->createUpdateSchemaBtn,
        [this] { m_ui->createUpdateSchemaBtn->setEnabled(m_viewModel->isValid()); });
    PropertyBinder::follow(m_viewModel, "compatibilityText", this, [this] {
        m_ui->compatibilityLvlViewOnly->setLevel(m_viewModel->compatibilityLvl());
        // "Set" starts at the subject's level, so pressing it untouched changes nothing.
        m_ui->setCompatibilityLvl->setLevel(m_viewModel->compatibilityLvl());
        // Both controls now show the same level, so there is nothing to set until the user picks
        // another one.
        m_ui->setCompatibilityButton->setEnabled(false);
    });
}

void SchemaCreateUpdateDialogView::connectButtons()
{
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_ui->setCompatibilityLvl, &CompatibilityInfoCombo::levelChosen, this,
        [this](pt::sr::model::Compatibility level) {
            // Enabled only for a real change: with BACKWARD in force, choosing BACKWARD keeps the
            // button disabled and choosing FULL enables it. While the subject's level is unknown,
            // any choice enables it.
            m_ui->setCompatibilityButton->setEnabled(
                !m_viewModel->compatibilityLvl() || *m_viewModel->compatibilityLvl() != level);
        });
    connect(m_ui->setCompatibilityButton->getButton(), &QPushButton::clicked, this, [this] {
        // With no level chosen the click does nothing.
        if (const auto level = m_ui->setCompatibilityLvl->level()) {
            m_viewModel->updateCompatLvl(*level);
        }
    });
    connect(m_ui->checkCompatibilityBtn->getButton(), &QPushButton::clicked, this, [this] {
        // The request is built from the view model's copy of the text, which typing does not
        // update. Without this line the registry would be asked about an older text.
        m_viewModel->setSchema(m_code->toPlainText());
        m_viewModel->checkCompatibility();
    });
    connect(m_ui->createUpdateSchemaBtn, &QPushButton::clicked, this, [this] {
        // A text edited since the last check is checked now; one that fails is not sent.
        runSchemaCheck();
        // Reads the validity that the check just above may have changed. The subject counts too,
        // so a good text without a subject name is not sent either.
        if (!m_viewModel->isValid()) {
            return;
        }
        m_viewModel->setSchema(m_code->toPlainText());
        m_viewModel->createUpdateSchema();
    });
}

// Needs m_code, and creates the timer that runSchemaCheck stops, so both the editor and this step
// must be ready before any check runs.
void SchemaCreateUpdateDialogView::startSchemaChecks()
{
    m_checkPause = new QTimer(this);
    m_checkPause->setSingleShot(true);
    // Starting a running timer begins its interval again: edits at 0, 300 and 700 ms lead to a
    // single check at 1500 ms.
    m_checkPause->setInterval(800);
    connect(m_checkPause, &QTimer::timeout, this, &SchemaCreateUpdateDialogView::runSchemaCheck);
    // A text that failed its check keeps the button disabled until a later text
    // passes; after a check that passed, pressing it during the pause checks first.
    connect(m_code, &QPlainTextEdit::textChanged, m_checkPause, qOverload<>(&QTimer::start));
    // Checks the initial text too, so the result label is filled even if the user never edits.
    m_checkPause->start();
}

// Runs once from the constructor and again when a create dialog has registered its schema and
// turns into an update dialog. It therefore sets every mode-dependent widget both ways and assumes
// nothing about its earlier state.
void SchemaCreateUpdateDialogView::applyMode()
{
    const bool update = m_viewModel->isUpdate();
    setWindowTitle(Localization::lang(update ? QStringLiteral("Update Schema") : QStringLiteral("Create Schema")));
    const auto& icon = update ? icon::OrvantaIcons::SCHEMA_EDIT : icon::OrvantaIcons::SCHEMA_CREATE;
    widgets::icon::LabelIcon::set(m_ui->descriptionIcon, icon.toIcon(), 24);
    m_ui->descriptionLabel->setText(update
            ? Localization::lang(
                QStringLiteral("You can create new schema versions, and set a schema compatibility level, "
                               "from this dialog."))
            : Localization::lang(QStringLiteral("You can create a new schema from this dialog.")));
    m_ui->createUpdateSchemaBtn->setText(
        Localization::lang(update ? QStringLiteral("Update Schema") : QStringLiteral("Create Schema")));
    m_ui->createUpdateSchemaBtn->setIcon(icon.toIcon());
    m_ui->checkCompatibilityBtn->setVisible(update);
    m_ui->compatHbox->setVisible(update);
    m_ui->compatibilityLbl->setVisible(update);
    m_ui->compatibilityLvlViewOnly->setVisible(update);
    // Disabling the parent disables all its children in Qt, so whatever sits beside the combo or
    // the edit is locked with it. An update keeps the subject and type it started from.
    typeCombo()->parentWidget()->setEnabled(!update);
    subjectEdit()->parentWidget()->setEnabled(!update);
}

void SchemaCreateUpdateDialogView::showResult()
{
    // Cleared before the test for a result, so rows of an earlier registration neither remain nor
    // pile up under the new ones.
    m_ui->schemaCreatedUpdatedGridPane->clear();
    const auto& result = m_viewModel->result();
    if (!result) {
        m_ui->schemaCreatedUpdatedLbl->clear();
        return;
    }
    // The result comes before the switch of mode: the first one of a create dialog reads "created".
    const QString title = m_viewModel->verbPast() == QStringLiteral("created") ? QStringLiteral("Schema created")
                                                                               : QStringLiteral("Schema updated");
    m_ui->schemaCreatedUpdatedLbl->setText(
        title + QStringLiteral(" at ") + QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat));
    const auto& record = result->schemaSubject;
    // The registry's record may lack any of these values; a missing one is shown as the word null
    // so that the row stays.
    m_ui->schemaCreatedUpdatedGridPane->add(
        QStringLiteral("ID"), record.getId() ? QString::number(*record.getId()) : QStringLiteral("null"));
    m_ui->schemaCreatedUpdatedGridPane->add(
        QStringLiteral("Subject"), record.getSubject().value_or(QStringLiteral("null")));
    m_ui->schemaCreatedUpdatedGridPane->add(
        QStringLiteral("Version"), record.getVersion().value_or(QStringLiteral("null")));
}

// Reached from three sides: the timer's timeout, a change of type and a click on the create/update
// button. It always reads the editor, not the view model's copy of the text.
void SchemaCreateUpdateDialogView::runSchemaCheck()
{
    // When a click or a type change gets here during the pause, stopping the timer saves a second
    // check of the same text.
    m_checkPause->stop();
    QLabel* label = m_ui->jsonValidationResult->getLabel();
    // Besides returning the error, this call records whether the text failed, which may enable or
    // disable the create/update button before the label below changes.
    const auto error = m_viewModel->checkSchemaText(m_code->toPlainText());
    if (!error) {
        label->setText(QStringLiteral("success"));
        showMessageClass(label, QStringLiteral("info-message"));
        // Drops the details of an earlier failure, which would otherwise stay beside the word
        // success.
        m_ui->jsonValidationResult->setContentForPopOver(nullptr, QIcon());
        return;
    }
    label->setText(QStringLiteral("failed @ line ") + QString::number(error->getLineNumber()));
    showMessageClass(label, QStringLiteral("error-message"));
    m_ui->jsonValidationResult->setContentForPopOver(
        textLines({ QStringLiteral("Schema check failed."),
            QStringLiteral("Line: ") + QString::number(error->getLineNumber()),
            QStringLiteral("Column: ") + QString::number(error->getColumnNumber()),
            QStringLiteral("Message: ") + error->getMessage() }),
        widgets::icon::VeStandardIcons::HELP_CIRCLE_OUTLINE.toIcon());
}

} // namespace orvanta::gui::panels::registry
