#include "gui/preferences/MemoryStickDialogView.h"

#include "common/localization/Localization.h"
#include "gui/icon/OrvantaIcons.h"
#include "logic/cluster/PortableModeSwitch.h"
#include "widgets/icon/LabelIcon.h"

#include <QtCore/QDir>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace orvanta::gui::preferencesdialog {

using common::localization::Localization;

MemoryStickDialogView::MemoryStickDialogView(logic::cluster::PortableModeSwitch& modeSwitch, QWidget* parent)
    : util::BaseDialog(parent)
    , m_switch(modeSwitch)
{
    setObjectName(QStringLiteral("memoryStickDialog"));
    const QString title = Localization::lang("Memory Stick (portable) Mode");
    setWindowTitle(title);
    setMinimumWidth(750);
    const bool on = modeSwitch.toPortable();
    auto* root = new QVBoxLayout(this);
    auto* heading = new QLabel(title, this);
    heading->setObjectName(QStringLiteral("titleLbl"));
    QFont font = heading->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.3);
    heading->setFont(font);
    root->addWidget(heading);
    auto* decision = new QLabel(on ? Localization::lang("You have chosen to turn ON memory stick (portable) mode.")
                                   : Localization::lang("You have chosen to turn OFF memory stick (portable) mode."),
        this);
    decision->setObjectName(QStringLiteral("decisionLbl"));
    root->addWidget(decision);
    auto* explanation = new QLabel(on ? Localization::lang("Configuration files will be stored in the same folder as "
                                                           "the Orvanta executable and can be copied elsewhere.")
                                      : Localization::lang("In this (default) mode, configuration files will be stored "
                                                           "in the standard location:"),
        this);
    explanation->setObjectName(QStringLiteral("configFilesLocatedLbl"));
    explanation->setWordWrap(true);
    root->addWidget(explanation);
    for (const QString& folder : modeSwitch.newLocations()) {
        auto* row = new QHBoxLayout();
        auto* location = new QLineEdit(QDir::toNativeSeparators(folder), this);
        location->setObjectName(QStringLiteral("appDataLocalTxtField"));
        location->setReadOnly(true);
        auto* show = new QPushButton(Localization::lang("Show"), this);
        connect(
            show, &QPushButton::clicked, this, [folder] { QDesktopServices::openUrl(QUrl::fromLocalFile(folder)); });
        row->addWidget(location, 1);
        row->addWidget(show);
        root->addLayout(row);
    }

    auto* existing = new QWidget(this);
    existing->setObjectName(QStringLiteral("existingFilesContainer"));
    auto* existingLayout = new QVBoxLayout(existing);
    auto* line = new QFrame(existing);
    line->setFrameShape(QFrame::HLine);
    existingLayout->addWidget(line);
    auto* warning = new QLabel(existing);
    widgets::icon::LabelIcon::set(warning, icon::OrvantaIcons::WARNING.toIcon(), 25);
    auto* warningRow = new QHBoxLayout();
    warningRow->addWidget(warning, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout();
    auto* detected = new QLabel(Localization::lang("Pre-existing duplicate (non-identical) configuration file(s) have "
                                                   "been detected in the new configuration location."),
        existing);
    detected->setWordWrap(true);
    column->addWidget(detected);
    column->addWidget(new QLabel(
        Localization::lang("Would you like to overwrite these? The resulting configuration will apply immediately."),
        existing));
    auto* count = new QLabel(existing);
    count->setObjectName(QStringLiteral("overwritesSelectedCountLbl"));
    const auto showCount = [this, count] {
        count->setText(Localization::lang("Selected for overwrite:") + u' ' + QString::number(m_selectedCount));
    };
    bool anyRow = false;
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
        auto* box
            = new QCheckBox(QStringLiteral("%1 (%2 bytes)\n%3\n%4 (%5 bytes)")
                                .arg(QDir::toNativeSeparators(file.origin), locale.toString(file.originSize),
                                    Localization::lang("will overwrite"), QDir::toNativeSeparators(file.destination),
                                    locale.toString(file.destinationSize)),
                existing);
        box->setObjectName(QStringLiteral("checkbox_") + file.fileName);
        connect(box, &QCheckBox::toggled, this, [this, &file, showCount](bool checked) {
            file.overwriteAllowed = checked;
            m_selectedCount += checked ? 1 : -1;
            showCount();
        });
        column->addWidget(box);
    }
    warningRow->addLayout(column, 1);
    existingLayout->addLayout(warningRow);
    existingLayout->addWidget(count, 0, Qt::AlignRight);
    showCount();
    existing->setVisible(anyRow);
    root->addWidget(existing);
    root->addStretch();

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* proceed = buttons->addButton(Localization::lang("Continue"), QDialogButtonBox::AcceptRole);
    proceed->setObjectName(QStringLiteral("continueButton"));
    QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    root->addWidget(buttons);
}

} // namespace orvanta::gui::preferencesdialog
