/*
 * Asks the user to confirm a change of memory stick mode and collects a decision for each file
 * that could be overwritten. The constructor does all the work: it reads the direction, the target
 * folders and the file decisions from the PortableModeSwitch it is given and turns them into
 * texts, folder rows and tick boxes. A tick is written straight into the switch's own entry, so
 * there is nothing to gather when the dialog closes. The caller looks only at accepted or rejected
 * and then goes on with the same switch object.
 */
#include "gui/preferences/MemoryStickDialogView.h"

#include "common/localization/Localization.h"
#include "gui/icon/OrvantaIcons.h"
#include "logic/cluster/PortableModeSwitch.h"
#include "ui_MemoryStickDialog.h"
#include "widgets/icon/LabelIcon.h"

#include <QtCore/QDir>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace orvanta::gui::preferencesdialog {

using common::localization::Localization;

MemoryStickDialogView::MemoryStickDialogView(logic::cluster::PortableModeSwitch& modeSwitch, QWidget* parent)
    : util::BaseDialog(parent)
    , m_ui(std::make_unique<Ui::MemoryStickDialog>())
    , m_switch(modeSwitch)
{
    // This has to come first, because it creates the widgets that the m_ui pointers used below
    // refer to.
    m_ui->setupUi(this);
    const bool on = modeSwitch.toPortable();
    QLabel* heading = m_ui->titleLbl;
    QFont font = heading->font();
    font.setBold(true);
    // The heading scales with the font the form gave it instead of using a fixed size: 10 points
    // become 13.
    font.setPointSizeF(font.pointSizeF() * 1.3);
    heading->setFont(font);
    m_ui->decisionLbl->setText(on ? Localization::lang("You have chosen to turn ON memory stick (portable) mode.")
                                  : Localization::lang("You have chosen to turn OFF memory stick (portable) mode."));
    m_ui->configFilesLocatedLbl->setText(on ? Localization::lang("Configuration files will be stored in the same "
                                                                 "folder as the Orvanta executable and can be "
                                                                 "copied elsewhere.")
                                            : Localization::lang("In this (default) mode, configuration files will "
                                                                 "be stored in the standard location:"));
    for (const QString& folder : modeSwitch.newLocations()) {
        auto* row = new QHBoxLayout();
        auto* location = new QLineEdit(QDir::toNativeSeparators(folder), this);
        location->setObjectName(QStringLiteral("appDataLocalTxtField"));
        location->setReadOnly(true);
        auto* show = new QPushButton(Localization::lang("Show"), this);
        // The handler keeps its own copy of the folder, since the loop's reference is gone long
        // before the button is clicked.
        connect(
            show, &QPushButton::clicked, this, [folder] { QDesktopServices::openUrl(QUrl::fromLocalFile(folder)); });
        row->addWidget(location, 1);
        row->addWidget(show);
        m_ui->locations->addLayout(row);
    }

    QWidget* existing = m_ui->existingFilesContainer;
    widgets::icon::LabelIcon::set(m_ui->warningIcon, icon::OrvantaIcons::WARNING.toIcon(), 25);
    QVBoxLayout* column = m_ui->existingFiles;
    QLabel* count = m_ui->overwritesSelectedCountLbl;
    // The lambda reads m_selectedCount when it is called, not when it is created, so the tick
    // handlers and the first display below can share it.
    const auto showCount = [this, count] {
        count->setText(Localization::lang("Selected for overwrite:") + u' ' + QString::number(m_selectedCount));
    };
    bool anyRow = false;
    // The entries are taken by reference because the tick handlers keep that reference and write
    // through it. The list must therefore stay alive, with its entries in place, for as long as a
    // box can be toggled.
    for (logic::cluster::FileCopyOrReplace& file : modeSwitch.decisions()) {
        if (!file.overwriteDecisionRequired)
            continue;
        anyRow = true;
        auto* header = new QLabel(file.fileName, existing);
        QFont bold = header->font();
        bold.setBold(true);
        header->setFont(bold);
        column->addWidget(header);
        column->addWidget(new QLabel(file.fileDescription, existing));
        const QLocale locale;
        // All five values go into a single arg() call, which replaces the markers in one pass.
        // With chained calls, a file name containing something like "%1" could be taken for a
        // marker.
        auto* box
            = new QCheckBox(QStringLiteral("%1 (%2 bytes)\n%3\n%4 (%5 bytes)")
                                .arg(QDir::toNativeSeparators(file.origin), locale.toString(file.originSize),
                                    Localization::lang("will overwrite"), QDir::toNativeSeparators(file.destination),
                                    locale.toString(file.destinationSize)),
                existing);
        box->setObjectName(QStringLiteral("checkbox_") + file.fileName);
        // A box starts unticked and toggled fires only on a real change, so adding or taking 1
        // keeps the count equal to the ticked boxes: two ticks and one untick give 1.
        connect(box, &QCheckBox::toggled, this, [this, &file, showCount](bool checked) {
            file.overwriteAllowed = checked;
            m_selectedCount += checked ? 1 : -1;
            showCount();
        });
        column->addWidget(box);
    }
    // Shows the starting count of 0, as the handlers update the label only after a first toggle.
    showCount();
    existing->setVisible(anyRow);

    // Buttons are added after the parts built here so that they come last in the focus order.
    QDialogButtonBox* buttons = m_ui->buttons;
    QPushButton* proceed = buttons->addButton(Localization::lang("Continue"), QDialogButtonBox::AcceptRole);
    proceed->setObjectName(QStringLiteral("continueButton"));
    QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// The destructor is defined here because the unique_ptr needs the complete Ui::MemoryStickDialog
// type, which the header only declares.
MemoryStickDialogView::~MemoryStickDialogView() = default;

} // namespace orvanta::gui::preferencesdialog
