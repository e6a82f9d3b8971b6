/*
 * Builds a confirmation dialog that shows the direction of a mode switch, its target folders and
 * one row for each file that needs an overwrite decision. Direction, folders and files are read
 * from the switch object once, in the constructor. Each check box writes its choice straight into
 * the entry it was built from, so the choices live in the switch object and not in the dialog.
 * Cancelling does not take them back; the dialog's result is what says whether to go on.
 */
#include "gui/preferencesdialog/MemoryStickDialogView.h"

#include "common/desktop/VeDesktop.h"
#include "common/exception/CausedException.h"
#include "common/localization/Localization.h"
#include "common/logging/Logger.h"
#include "logic/cluster/PortableModeSwitch.h"
#include "preferences/OrvantaPreferences.h"
#include "ui_MemoryStickDialog.h"
#include "widgets/util/NodeUtils.h"

#include <QtCore/QDir>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace orvanta::gui::preferencesdialog {

using common::localization::Localization;

namespace {

// One file that needs a decision; a click anywhere on it flips its box.
class FileRow : public QWidget
{
public:
    FileRow(QCheckBox* box, QWidget* parent)
        : QWidget(parent)
        , m_box(box)
    {
        widgets::util::NodeUtils::addStyleClass(this, QStringLiteral("file-row"));
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // The box takes its own clicks; those on the rest of the row arrive here.
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // Qt sends the release to the widget that took the press even if the pointer has left it.
        // The rectangle test therefore lets the user call off a click by dragging out of the row
        // before letting go.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
            m_box->toggle();
            event->accept();
            return;
        }
        QWidget::mouseReleaseEvent(event);
    }
    // Accepting the press makes this row receive the matching release. The default handler ignores
    // the press, which would then go to the parent together with the release.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }

private:
    // Not owned through this pointer. The box starts as a child of the container and becomes a
    // child of the row when its layout is added there, so Qt deletes it with the row.
    QCheckBox* m_box;
};

QString pathLine(const QString& path, qint64 size)
{
    // Both values go into one arg call, so a path that happens to contain "%2" is not replaced
    // again. The size is grouped by the default locale: 1234567 reads "1,234,567" in US English.
    return QStringLiteral("%1 (%2 bytes)").arg(QDir::toNativeSeparators(path), QLocale().toString(size));
}

} // namespace

MemoryStickDialogView::MemoryStickDialogView(
    logic::cluster::PortableModeSwitch& modeSwitch, const PreferencesServices& services, QWidget* parent)
    : util::BaseDialog(parent)
    , m_ui(std::make_unique<Ui::MemoryStickDialog>())
    , m_switch(modeSwitch)
    , m_services(services)
{
    m_ui->setupUi(this);
    const bool on = modeSwitch.toPortable();
    QLabel* heading = m_ui->titleLbl;
    QFont font = heading->font();
    font.setBold(true);
    // Relative to the size set by the form: a heading of 10 points becomes 13 points.
    font.setPointSizeF(font.pointSizeF() * 1.3);
    heading->setFont(font);
    m_ui->decisionLbl->setText(on ? Localization::lang("You have chosen to turn ON memory stick (portable) mode.")
                                  : Localization::lang("You have chosen to turn OFF memory stick (portable) mode."));
    m_ui->configFilesLocatedLbl->setText(on ? Localization::lang("Configuration files will be stored in the same "
                                                                 "folder as the Orvanta executable and can be "
                                                                 "copied elsewhere.")
                                            : Localization::lang("In this (default) mode, configuration files will "
                                                                 "be stored in the standard location:"));
    // With several folders the object names below repeat, so a lookup by name has to collect all
    // matches to reach each line.
    for (const QString& folder : modeSwitch.newLocations()) {
        auto* row = new QHBoxLayout();
        auto* location = new QLineEdit(QDir::toNativeSeparators(folder), this);
        location->setObjectName(QStringLiteral("appDataLocalTxtField"));
        location->setReadOnly(true);
        auto* show = new QPushButton(Localization::lang("Show"), this);
        show->setObjectName(QStringLiteral("showButton"));
        // The folder is captured by value because the loop variable no longer exists when the
        // button is clicked.
        connect(show, &QPushButton::clicked, this, [this, folder] { openConfigFileFolder(folder); });
        row->addWidget(location, 1);
        row->addWidget(show);
        m_ui->locations->addLayout(row);
    }

    QWidget* existing = m_ui->existingFilesContainer;
    QVBoxLayout* column = m_ui->existingFiles;
    QLabel* count = m_ui->overwritesSelectedCountLbl;
    const auto showCount = [this, count] {
        count->setText(Localization::lang("Selected for overwrite:") + u' ' + QString::number(m_selectedCount));
    };
    bool anyRow = false;
    // The entries are taken by reference and the click handlers keep those references. The switch
    // object must outlive the dialog, and its decision list must not be rebuilt or resized while
    // the dialog is open.
    for (logic::cluster::FileCopyOrReplace& file : modeSwitch.decisions()) {
        // Entries that need no decision get no row, and this dialog leaves their overwriteAllowed
        // as it is.
        if (!file.overwriteDecisionRequired)
            continue;
        anyRow = true;
        // A new check box is unchecked, which agrees with a selected count that starts at 0.
        auto* box = new QCheckBox(existing);
        box->setObjectName(QStringLiteral("checkbox_") + file.fileName);
        auto* row = new FileRow(box, existing);
        row->setObjectName(QStringLiteral("fileRow_") + file.fileName);
        auto* rowLayout = new QVBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        auto* header = new QLabel(file.fileName, row);
        QFont bold = header->font();
        bold.setBold(true);
        header->setFont(bold);
        widgets::util::NodeUtils::addStyleClass(header, QStringLiteral("accent"));
        rowLayout->addWidget(header);
        rowLayout->addWidget(new QLabel(file.fileDescription, row));
        auto* choice = new QHBoxLayout();
        choice->setSpacing(10);
        choice->addSpacing(20);
        choice->addWidget(box);
        choice->addSpacing(20);
        auto* paths = new QVBoxLayout();
        paths->setSpacing(2);
        auto* origin = new QLabel(pathLine(file.origin, file.originSize), row);
        origin->setWordWrap(true);
        auto* willReplace = new QLabel(Localization::lang("will overwrite"), row);
        willReplace->setAlignment(Qt::AlignCenter);
        QFont operation = willReplace->font();
        operation.setBold(true);
        operation.setPointSizeF(operation.pointSizeF() * 1.1);
        willReplace->setFont(operation);
        auto* destination = new QLabel(pathLine(file.destination, file.destinationSize), row);
        destination->setWordWrap(true);
        paths->addWidget(origin);
        paths->addWidget(willReplace);
        paths->addWidget(destination);
        choice->addLayout(paths, 1);
        rowLayout->addLayout(choice);
        // Capturing file by reference refers to the list entry itself, not to the loop's name for
        // it. toggled fires only when the state really changes, so the count stays exact: checking
        // two boxes and unchecking one gives 1 + 1 - 1 = 1.
        connect(box, &QCheckBox::toggled, this, [this, &file, showCount](bool checked) {
            file.overwriteAllowed = checked;
            m_selectedCount += checked ? 1 : -1;
            showCount();
        });
        column->addWidget(row);
    }
    // Shows the starting count of 0; from here on the handlers refresh it.
    showCount();
    // Without any row the list area would be empty, so it is hidden and only the direction and the
    // folders need confirming.
    existing->setVisible(anyRow);

    // Buttons are added after the parts built here so that they come last in the focus order.
    QDialogButtonBox* buttons = m_ui->buttons;
    QPushButton* proceed = buttons->addButton(Localization::lang("Continue"), QDialogButtonBox::AcceptRole);
    proceed->setObjectName(QStringLiteral("continueButton"));
    QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    // The button roles decide which signal fires: Continue has the accept role and leads to
    // accept, Cancel leads to reject.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Placed here because the header only forward declares Ui::MemoryStickDialog.
MemoryStickDialogView::~MemoryStickDialogView() = default;

void MemoryStickDialogView::openConfigFileFolder(const QString& folder)
{
    auto* desktop = m_services.getVeDesktop();
    auto* preferences = m_services.getPreferencesService();
    auto* dialogs = m_services.getDialogService();
    // The call below needs all three services. If one is null, the button does nothing and no log
    // entry is written.
    if (!desktop || !preferences || !dialogs)
        return;
    // Showing a folder is only a side step of the decision, so a failure must not end the dialog.
    // The method also runs from a clicked signal, and Qt does not support exceptions that leave a
    // slot.
    try {
        desktop->openFolderAndSelectFile(
            QDir(folder).absolutePath(), preferences->getExternalApplicationsPreferences(), *dialogs);
    } catch (const std::exception&) {
        log()->warn("Could not open folder: {}", common::exception::ExceptionText::message(std::current_exception()));
    }
}

} // namespace orvanta::gui::preferencesdialog
