#include "gui/jksconverter/JksConverterView.h"

#include "common/localization/Localization.h"
#include "gui/icon/OrvantaIcons.h"
#include "widgets/controls/CustomTextField.h"
#include "widgets/controls/FileChooserTextField.h"
#include "widgets/controls/ViewablePasswordField.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace orvanta::gui::jksconverter {

using common::localization::Localization;

JksConverterView::JksConverterView(logic::injector::CoreServices core, QWidget* parent)
    : util::BaseDialog(parent)
    , m_viewModel(new JksConverterViewModel(core, this))
{
    setObjectName(QStringLiteral("jksConverter"));
    setWindowTitle(Localization::lang("JKS Converter"));
    setWindowModality(Qt::NonModal);
    resize(600, 500);
    auto* vm = m_viewModel;

    auto* root = new QVBoxLayout(this);
    auto* header = new QWidget(this);
    header->setProperty("styleClass", QStringLiteral("info-section"));
    auto* headerLayout = new QVBoxLayout(header);
    headerLayout->setSpacing(10);
    auto* description = new QLabel(Localization::lang("A Java keystore (JKS) file is one type file format for storing "
                                                      "certification information (e.g., similar to "
                                                      ".key, .pem, .p12, .csr, .crt, etc.)."),
        header);
    description->setObjectName(QStringLiteral("descriptionLabel"));
    description->setWordWrap(true);
    auto* descriptionTwo = new QLabel(
        Localization::lang(
            "Orvanta already supports JKS, P12 (PKCS12) and PEM formats for Kafka connections. However, other most "
            "JRE-based applications (back-end or GUI) only support JKS when requiring keystore configuration. Here you "
            "can convert other common formats to JKS."),
        header);
    descriptionTwo->setObjectName(QStringLiteral("descriptionTwoLabel"));
    descriptionTwo->setWordWrap(true);
    headerLayout->addWidget(description);
    headerLayout->addWidget(descriptionTwo);
    root->addWidget(header);

    auto* grid = new QGridLayout();
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(4);
    grid->setContentsMargins(0, 0, 30, 0);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 7);
    root->addLayout(grid);
    auto* section = new QLabel(Localization::lang("Choose a File"), this);
    QFont bold = section->font();
    bold.setBold(true);
    section->setFont(bold);
    grid->addWidget(section, 0, 0, 1, 2);

    auto* location = new widgets::controls::FileChooserTextField(this);
    location->setObjectName(QStringLiteral("truststoreLocationChooser"));
    location->setOnAction([vm] { vm->addFileToConvert(); });
    grid->addWidget(new QLabel(Localization::lang("File location"), this), 1, 0);
    grid->addWidget(location, 1, 1);

    auto* type = new QComboBox(this);
    type->setObjectName(QStringLiteral("existingFileType"));
    type->addItems(JksConverterViewModel::securityTypeNames());
    grid->addWidget(new QLabel(Localization::lang("Type"), this), 2, 0);
    grid->addWidget(type, 2, 1, Qt::AlignLeft);

    auto* keyPasswordLabel = new QLabel(Localization::lang("Existing key password"), this);
    keyPasswordLabel->setObjectName(QStringLiteral("existingKeyPasswordLbl"));
    auto* keyPassword = new widgets::controls::ViewablePasswordField(this);
    keyPassword->setObjectName(QStringLiteral("existingKeyPassword"));
    keyPassword->setMinimumWidth(200);
    grid->addWidget(keyPasswordLabel, 3, 0);
    grid->addWidget(keyPassword, 3, 1, Qt::AlignLeft);

    auto* storePassword = new widgets::controls::ViewablePasswordField(this);
    storePassword->setObjectName(QStringLiteral("truststorePassword"));
    storePassword->setMinimumWidth(200);
    grid->addWidget(new QLabel(Localization::lang("New store password"), this), 4, 0);
    grid->addWidget(storePassword, 4, 1, Qt::AlignLeft);

    auto* format = new QComboBox(this);
    format->setObjectName(QStringLiteral("newStoreFormat"));
    format->addItems(JksConverterViewModel::outputFormatNames());
    grid->addWidget(new QLabel(Localization::lang("New store format"), this), 5, 0);
    grid->addWidget(format, 5, 1, Qt::AlignLeft);

    auto* convert = new QPushButton(Localization::lang("Convert"), this);
    convert->setObjectName(QStringLiteral("convertBtn"));
    convert->setToolTip(Localization::lang("A new file will be created, your existing files will be untouched."));
    grid->addWidget(convert, 6, 1, Qt::AlignRight);
    root->addStretch();

    auto* box = new QDialogButtonBox(QDialogButtonBox::Close, this);
    root->addWidget(box);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);

    const auto pull = [=] {
        if (location->getFilePath() != vm->truststoreLocation())
            location->setFilePath(vm->truststoreLocation());
        if (type->currentIndex() != vm->securityType())
            type->setCurrentIndex(vm->securityType());
        if (format->currentIndex() != vm->outputFormat())
            format->setCurrentIndex(vm->outputFormat());
        if (keyPassword->text() != vm->existingKeyPassword())
            keyPassword->setText(vm->existingKeyPassword());
        if (storePassword->text() != vm->newTruststorePassword())
            storePassword->setText(vm->newTruststorePassword());
        keyPasswordLabel->setVisible(vm->existingKeyPasswordShown());
        keyPassword->setVisible(vm->existingKeyPasswordShown());
        convert->setEnabled(vm->canConvert());
        location->setToolTip(vm->locationError());
    };
    pull();
    connect(vm, &JksConverterViewModel::changed, this, pull);
    connect(location, &widgets::controls::FileChooserTextField::filePathChanged, vm,
        [vm](const QString& path) { vm->setTruststoreLocation(path); });
    connect(type, &QComboBox::activated, vm, [vm](int index) { vm->setSecurityType(index); });
    connect(format, &QComboBox::activated, vm, [vm](int index) { vm->setOutputFormat(index); });
    connect(keyPassword, &QLineEdit::textEdited, vm, [vm](const QString& text) { vm->setExistingKeyPassword(text); });
    connect(
        storePassword, &QLineEdit::textEdited, vm, [vm](const QString& text) { vm->setNewTruststorePassword(text); });
    connect(convert, &QPushButton::clicked, vm, [vm] { vm->convert(); });
}

} // namespace orvanta::gui::jksconverter
