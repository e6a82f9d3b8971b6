/*
 * Builds the TLS form (trust store, host-name check, two-way switch, key store) once, in the
 * constructor, and keeps it in step with a SecurityViewModelBase. Field values travel through
 * property bindings, while showSections() reads the view model's visibility flags whenever
 * tlsChanged or sectionsChanged arrives. The form stays a plain child of the tab until
 * insertTlsStores() puts it into a layout. Label columns are measured over all grids under the
 * tab, on each show and after a font or style change, so grids added by a derived tab line up too.
 */
#include "gui/connection/properties/SecurityViewBase.h"

#include "common/localization/Localization.h"
#include "gui/connection/properties/SecurityViewModelBase.h"
#include "gui/jksconverter/OpenJksConverterAction.h"
#include "model/support/EnumNames.h"
#include "ui_SecurityBase.h"
#include "widgets/binding/PropertyBinder.h"
#include "widgets/controls/FileChooserTextField.h"
#include "widgets/controls/Hyperlink.h"
#include "widgets/controls/InfoCheckBoxField.h"
#include "widgets/controls/InfoComboBox.h"
#include "widgets/controls/ViewablePasswordField.h"
#include "widgets/util/NodeUtils.h"
#include "widgets/validation/ValidationSupport.h"

#include <QtCore/QEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <algorithm>

namespace orvanta::gui::connection::properties {

using common::localization::Localization;
using model::kafka::enums::SupportedKeyType;
using widgets::controls::FileChooserTextField;
using widgets::controls::InfoComboBox;
using Model = SecurityViewModelBase;

// The view model must be non-null and fully constructed: before this constructor returns,
// showSections() has already called its virtual sslSectionShown().
SecurityViewBase::SecurityViewBase(SecurityViewModelBase* viewModel, QWidget* parent)
    : ClusterPropertiesTab(parent)
    , m_tlsModel(viewModel)
    , m_tls(std::make_unique<Ui::SecurityBase>())
    , m_visualizer(new widgets::validation::ValidationSupport(this))
{
    // Made before the tab's own form, as the grids always were: the focus
    // chain keeps its order.
    m_tlsStores = new QWidget(this);
    // setupUi() creates the widgets that setupTlsStores() dereferences, so it has to run first.
    m_tls->setupUi(m_tlsStores);
    setupTlsStores();
}

// Defaulted here and not in the header, because unique_ptr needs the complete Ui::SecurityBase to
// delete it and the header only declares that class.
SecurityViewBase::~SecurityViewBase() = default;

// Returns the label it was given, so that a caller can style and place it in one expression.
QLabel* SecurityViewBase::header(QLabel* label, const QString& text)
{
    label->setText(text);
    widgets::util::NodeUtils::addStyleClass(label, QStringLiteral("sectionHeader"));
    return label;
}

// The key is read as Latin-1, so a key with characters outside that set would not match its
// catalogue entry.
void SecurityViewBase::labelText(QLabel* label, const char* key)
{
    label->setText(Localization::lang(QString::fromLatin1(key)));
}

// Works in two passes: the first finds the widest label of all grids, the second gives that width
// to each grid with a field column. With widest labels of 90 in one grid and 140 in another, both
// columns become at least 140 wide.
void SecurityViewBase::alignLabelColumns()
{
    const QList<QGridLayout*> grids = findChildren<QGridLayout*>();
    int widest = 0;
    for (QGridLayout* grid : grids) {
        for (int row = 0; row < grid->rowCount(); ++row) {
            int spanRows = 0;
            int spanColumns = 0;
            int at = 0;
            QLayoutItem* item = grid->itemAtPosition(row, 0);
            // A cell may be empty or hold a spacer or a nested layout; none of these has a label
            // to measure.
            if (!item || !item->widget())
                continue;
            // Only the spans matter here; row and column both go into the same throwaway variable.
            // The width below comes from the widget itself, since a layout item reports an empty
            // size while its widget is hidden. Hidden rows therefore count, and showing them later
            // does not shift the fields.
            grid->getItemPosition(grid->indexOf(item->widget()), &at, &at, &spanRows, &spanColumns);
            // Headers and notes across the grid are no labels.
            if (spanColumns == 1)
                widest = std::max(widest, item->widget()->sizeHint().width());
        }
    }
    for (QGridLayout* grid : grids) {
        // Setting a stretch on column 1 would make a one-column grid grow an empty second column.
        if (grid->columnCount() < 2)
            continue;
        // Spare width goes to the fields; the label column keeps to its minimum.
        grid->setColumnStretch(0, 0);
        grid->setColumnStretch(1, 1);
        grid->setColumnMinimumWidth(0, widest);
    }
}

// The constructor is too early for this, as a derived tab's own grids do not exist yet. Repeating
// it on each show is harmless, because the width is computed afresh from the size hints.
void SecurityViewBase::showEvent(QShowEvent* event)
{
    alignLabelColumns();
    ClusterPropertiesTab::showEvent(event);
}

void SecurityViewBase::changeEvent(QEvent* event)
{
    ClusterPropertiesTab::changeEvent(event);
    // These two changes can alter the label widths and leave the stored minimum stale.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        alignLabelColumns();
}

// The layout reparents the form to the widget it manages; m_tlsStores still points to it, so
// showSections() keeps working.
void SecurityViewBase::insertTlsStores(QBoxLayout* layout, int index)
{
    layout->insertWidget(index, m_tlsStores);
}

// The order is texts, choosers, bindings, then a first showSections(). The key type combos get
// their items before they are bound, so the initial value has an item to match.
void SecurityViewBase::setupTlsStores()
{
    Ui::SecurityBase& ui = *m_tls;

    header(ui.sslHeader, Localization::lang(QStringLiteral("SSL/TLS")));
    widgets::controls::Hyperlink::make(ui.helpWithJks, Localization::lang(QStringLiteral("Want to create a JKS?")));
    widgets::util::NodeUtils::addStyleClass(ui.helpWithJks, QStringLiteral("hyper-link-helper"));
    // A new command per click, as each opening makes a converter of its own.
    connect(ui.helpWithJks, &QLabel::linkActivated, this, [this] {
        // The services are read from the view model at the click, not captured when the form is
        // built.
        jksconverter::OpenJksConverterAction(jksconverter::JksConverterServices::from(m_tlsModel->services()))
            .execute();
    });
    labelText(ui.truststoreLocationLbl, "Truststore file");
    labelText(ui.truststoreKeyTypeLbl, "Truststore type");
    labelText(ui.truststorePasswordLbl, "Truststore password");
    labelText(ui.validateSslEndpointHostnameLbl, "SSL Validation");
    ui.validateSslEndpointHostname->getCheckBox()->setObjectName(QStringLiteral("validateHostnameCheck"));
    ui.validateSslEndpointHostname->withContentForInfoPopOver(QStringLiteral(
        "Validate server hostname using the server certificate; consider turning off for development environments."));
    ui.twoWaySslCheck->setText(QStringLiteral("Two-way SSL/TLS?"));
    ui.twoWaySslCheck->setContentsMargins(0, 12, 0, 2);
    ui.keyStoreIntro->setText(
        Localization::lang(QStringLiteral("For two-way SSL/TLS (mTLS), you need to provide private key details.")));
    ui.keyStoreIntro->setWordWrap(true);
    widgets::util::NodeUtils::addStyleClass(ui.keyStoreIntro, QStringLiteral("bold"));
    labelText(ui.keystoreLocationLbl, "Keystore file");
    labelText(ui.keystoreKeyTypeLbl, "Keystore type");
    labelText(ui.keystorePasswordLbl, "Keystore password");
    labelText(ui.keystoreKeyPasswordLbl, "Keystore private key password");

    // The object names go to the inner text field and button, not to the composite; the same inner
    // field is what gets bound below.
    const auto chooser = [](FileChooserTextField* field, const char* fieldId, const char* buttonId) {
        field->getTextField()->setObjectName(QString::fromLatin1(fieldId));
        field->getSelectFileBtn()->setObjectName(QString::fromLatin1(buttonId));
        field->validateFileExistsWithMessage(true, true);
    };
    chooser(ui.truststoreLocationChooser, "truststoreLocationField", "truststoreBrowseButton");
    chooser(ui.keystoreLocationChooser, "keystoreLocationField", "keystoreBrowseButton");
    // The action does not write to the field itself: the view model stores the picked path and
    // emits tlsChanged, and the binding brings it to the field.
    ui.truststoreLocationChooser->setOnAction([model = m_tlsModel] { model->addTruststoreJksFile(); });
    ui.keystoreLocationChooser->setOnAction([model = m_tlsModel] { model->addKeystoreJksFile(); });
    setupKeyTypeChooser(ui.truststoreKeyType, QStringLiteral("truststoreTypeCombo"));
    setupKeyTypeChooser(ui.keystoreKeyType, QStringLiteral("keystoreTypeCombo"));

    // Bindings.
    using widgets::binding::PropertyBinder;
    // The strings must equal the Q_PROPERTY names of SecurityViewModelBase; the compiler does not
    // notice a rename there.
    PropertyBinder::bind(ui.truststoreLocationChooser->getTextField(), m_tlsModel, "truststoreLocation");
    PropertyBinder::bind(ui.truststoreKeyType->getComboBox(), m_tlsModel, "truststoreKeyType");
    PropertyBinder::bind(ui.truststorePasswordField, m_tlsModel, "truststorePassword");
    PropertyBinder::bind(ui.validateSslEndpointHostname->getCheckBox(), m_tlsModel, "validateSslEndpointHostname");
    PropertyBinder::bind(ui.twoWaySslCheck, m_tlsModel, "twoWaySslEnabled");
    PropertyBinder::bind(ui.keystoreLocationChooser->getTextField(), m_tlsModel, "keystoreLocation");
    PropertyBinder::bind(ui.keystoreKeyType->getComboBox(), m_tlsModel, "keystoreKeyType");
    PropertyBinder::bind(ui.keystorePasswordField, m_tlsModel, "keystorePassword");
    PropertyBinder::bind(ui.keystoreKeyPasswordField, m_tlsModel, "keystorePrivateKeyPassword");
    // Both signals are needed: a key type change alters only the password rows and sends just
    // tlsChanged, while a change of protocol is told by sectionsChanged. If both arrive, the
    // second run sets the same visibilities again.
    connect(m_tlsModel, &Model::tlsChanged, this, &SecurityViewBase::showSections);
    connect(m_tlsModel, &Model::sectionsChanged, this, &SecurityViewBase::showSections);
    // The signals report later changes only, so the initial state is applied by hand.
    showSections();
}

void SecurityViewBase::setupKeyTypeChooser(InfoComboBox* chooser, const QString& comboId)
{
    chooser->getComboBox()->setObjectName(comboId);
    for (auto type : model::support::enumValues<SupportedKeyType>()) {
        // The enum value is stored as item data, which identifies the type whatever the order or
        // text of the items.
        chooser->getComboBox()->addItem(model::kafka::enums::enumText(type), int(type));
    }
    chooser->withContentForInfoPopOver(Localization::lang(
        QStringLiteral(
            "Java Keystore (JKS) files are also truststores; a truststore is usually just a keystore without "
            "private key information. If your truststore is base64 encoded, it's most likely the %0 format."),
        Localization::lang(QStringLiteral("CRT / PEM / X.509"))));
}

// Derives each visibility afresh from the view model. With TLS and two-way on and a PEM key store,
// the key-store grid shows without its store password row. Hiding a row does not clear its value,
// which stays in the view model and is still written by storeTls().
void SecurityViewBase::showSections()
{
    Ui::SecurityBase& ui = *m_tls;
    m_tlsStores->setVisible(m_tlsModel->sslSectionShown());
    ui.keyStoreSslGrid->setVisible(m_tlsModel->keyStoreSectionShown());
    // A PEM store takes no store password; the private-key password stays.
    ui.truststorePasswordLbl->setVisible(m_tlsModel->truststorePasswordShown());
    ui.truststorePasswordField->setVisible(m_tlsModel->truststorePasswordShown());
    ui.keystorePasswordLbl->setVisible(m_tlsModel->keystorePasswordShown());
    ui.keystorePasswordField->setVisible(m_tlsModel->keystorePasswordShown());
}

void SecurityViewBase::addShowInfoBoolean(const widgets::controls::helpers::ObservedValue& show)
{
    // The element type is spelled out because the pointers are of different classes and the list
    // could not be deduced.
    for (auto* field : std::initializer_list<widgets::controls::InfoFieldBase*> {
             m_tls->truststoreKeyType, m_tls->keystoreKeyType, m_tls->validateSslEndpointHostname }) {
        field->addShowInfoBoolean(show);
    }
}

} // namespace orvanta::gui::connection::properties
