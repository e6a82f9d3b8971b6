/*
 * Builds the converter window and wires its controls to a view model that holds the inputs and
 * does the work. Values travel through property bindings, while the file button and the convert
 * button call the model directly. A single follower updates what depends on the model's state: the
 * key password row, the convert button and the tooltip of the file chooser.
 */
#include "gui/jksconverter/JksConverterView.h"

#include "ui_JksConverter.h"
#include "widgets/binding/PropertyBinder.h"
#include "widgets/controls/CustomTextField.h"
#include "widgets/controls/FileChooserTextField.h"
#include "widgets/controls/InfoButton.h"
#include "widgets/controls/ViewablePasswordField.h"
#include "widgets/icon/LabelIcon.h"
#include "widgets/icon/VeStandardIcons.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace orvanta::gui::jksconverter {

using widgets::binding::PropertyBinder;

JksConverterView::JksConverterView(JksConverterServices services, QWidget* parent)
    : util::BaseDialog(parent)
    , m_viewModel(new JksConverterViewModel(services, this))
    , m_ui(std::make_unique<Ui::JksConverter>())
{
    // Creates the widgets, so it has to come before any use of the ui members below.
    m_ui->setupUi(this);
    setWindowModality(Qt::NonModal);
    resize(600, 500);
    Ui::JksConverter& ui = *m_ui;
    // The model is a QObject child of this dialog and is deleted with it, which is why the raw
    // pointer can be captured in the button actions.
    auto* vm = m_viewModel;
    // The lists are filled before the bindings are made, since a combo box can only select an
    // index it has. The model starts at security type 1 (CRT) and output format 0 (JKS).
    ui.existingFileType->addItems(JksConverterViewModel::securityTypeNames());
    ui.newStoreFormat->addItems(JksConverterViewModel::outputFormatNames());
    widgets::icon::LabelIcon::set(ui.descriptionIcon, widgets::icon::VeStandardIcons::FILE_EYE.toIcon(), 24);
    ui.truststoreLocationChooser->setOnAction([vm] { vm->addFileToConvert(); });
    connect(ui.buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    ui.convertBtn->setOnAction([vm] { vm->convert(); });

    PropertyBinder::bindAll(this, vm);
    // These controls are bound by hand to properties whose names differ from theirs or, for the
    // chooser, through its inner text field. The existing key password has no line here and
    // depends on bindAll.
    PropertyBinder::bind(ui.truststoreLocationChooser->getTextField(), vm, "truststoreLocation");
    PropertyBinder::bind(ui.existingFileType, vm, "securityType");
    PropertyBinder::bind(ui.newStoreFormat, vm, "outputFormat");
    PropertyBinder::bind(ui.truststorePassword, vm, "newTruststorePassword");
    // Every property of the model notifies with one signal.
    PropertyBinder::follow(vm, "canConvert", this, [this] {
        // Fetched again through m_ui, because the outer reference is a local of the constructor
        // and the lambda outlives it. A property given a notify signal of its own would need its
        // own follower.
        Ui::JksConverter& ui = *m_ui;
        const bool keyPassword = m_viewModel->existingKeyPasswordShown();
        ui.existingKeyPasswordLbl->setVisible(keyPassword);
        ui.existingKeyPassword->setVisible(keyPassword);
        ui.convertBtn->setEnabled(m_viewModel->canConvert());
        ui.truststoreLocationChooser->setToolTip(m_viewModel->locationError());
    });
}

// Defined here because the unique_ptr needs the complete Ui::JksConverter to delete it, and the
// header only declares that class.
JksConverterView::~JksConverterView() = default;

} // namespace orvanta::gui::jksconverter
