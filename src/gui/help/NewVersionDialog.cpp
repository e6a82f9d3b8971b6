/*
 * Tells the user about a newer version and lets them ignore it, download it or be reminded later.
 * Each button closes the dialog with its own result code, which answerOf turns into an Answer for
 * the caller. The release notes and the download page both open through openAddress, but only the
 * download button also ends the dialog.
 */
#include "gui/help/NewVersionDialog.h"

#include "common/buildinfo/BuildInfo.h"
#include "common/desktop/VeDesktop.h"
#include "common/localization/Localization.h"
#include "ui_NewVersionDialog.h"
#include "widgets/controls/Hyperlink.h"
#include "widgets/controls/InfoLabel.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace orvanta::gui::help {

using common::localization::Localization;

NewVersionDialog::NewVersionDialog(const common::buildinfo::Version& installedVersion,
    const common::buildinfo::Version& latestVersion, const HelpServices& services, QWidget* parent)
    : QDialog(parent)
    , m_services(services)
    , m_releaseNotesUrl(latestVersion.getChangelogUrl())
    , m_ui(std::make_unique<Ui::NewVersionDialog>())
{
    m_ui->setupUi(this);
    setWindowTitle(Localization::lang("New version available"));
    m_ui->releasedLabel->setText(Localization::lang("A new version of Orvanta has been released."));
    m_ui->installedVersionLabel->setText(
        Localization::lang("Installed version") + QStringLiteral(": ") + installedVersion.getFullVersion());
    m_ui->latestVersionLabel->setText(
        Localization::lang("Latest version") + QStringLiteral(": ") + latestVersion.getFullVersion());
    widgets::controls::Hyperlink::make(m_ui->whatsNewLink, Localization::lang("What's new?"), m_releaseNotesUrl);
    // The dialog stays open: the link only opens the release notes.
    connect(m_ui->whatsNewLink, &QLabel::linkActivated, this, [this] { openAddress(m_releaseNotesUrl); });

    QDialogButtonBox* buttons = m_ui->buttonBox;
    m_ignore = infoButton(Localization::lang("Ignore this update"),
        Localization::lang("You won't be notified about this version again; a different version will be offered."),
        QStringLiteral("ignoreUpdateButton"));
    m_download = infoButton(Localization::lang("Download update"),
        Localization::lang("This will take you to the download page; installing is simple and you won't lose any "
                           "existing config."),
        QStringLiteral("downloadUpdateButton"));
    m_remind = new QPushButton(Localization::lang("Remind me later"), this);
    m_remind->setObjectName(QStringLiteral("remindLaterButton"));
    // Ignore and remind share a role, so the role cannot tell them apart; the clicked handlers
    // below give each its own result code.
    buttons->addButton(m_ignore, QDialogButtonBox::RejectRole);
    buttons->addButton(m_download, QDialogButtonBox::ApplyRole);
    buttons->addButton(m_remind, QDialogButtonBox::RejectRole);
    m_ignore->setAutoDefault(false);
    m_remind->setAutoDefault(false);
    // Download is the default button, so Enter chooses it unless another button has been given the
    // focus and takes the key itself.
    m_download->setDefault(true);

    // Rejected is also the code QDialog gives when it is dismissed with Escape, so that counts as
    // ignoring the update too.
    connect(m_ignore, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    connect(m_remind, &QPushButton::clicked, this, [this] { done(kRemindCode); });
    // The address is read once, here, and the handler keeps its own copy; it is empty when the
    // build information or its download address is missing.
    const QString downloadUrl
        = services.getBuildInfo() ? services.getBuildInfo()->getDownloadUrl().value_or(QString()) : QString();
    connect(m_download, &QPushButton::clicked, this, [this, downloadUrl] {
        // The page is requested first and the dialog then closes with the download code, whatever
        // came of the request, because openAddress reports no result.
        openAddress(downloadUrl);
        done(kDownloadCode);
    });
}

// Download and remind have codes of their own; any other code, including Rejected, means Ignore. A
// new button with a new code needs a case here, or its answer will read as Ignore.
NewVersionDialog::Answer NewVersionDialog::answerOf(int resultCode)
{
    switch (resultCode) {
    case kDownloadCode:
        return Answer::Download;
    case kRemindCode:
        return Answer::RemindLater;
    default:
        return Answer::Ignore;
    }
}

NewVersionDialog::~NewVersionDialog() = default;

QLabel* NewVersionDialog::whatsNewLink() const
{
    return m_ui->whatsNewLink;
}

QString NewVersionDialog::installedText() const
{
    return m_ui->installedVersionLabel->text();
}

QString NewVersionDialog::latestText() const
{
    return m_ui->latestVersionLabel->text();
}

// The button itself has no text, so the accessible name carries it for assistive tools. A push
// button works out its size from its own text and icon and not from a layout inside it, so the
// minimum size is taken from the layout; without that the label could be cut off. The button
// belongs to the dialog, and the label to the button.
QPushButton* NewVersionDialog::infoButton(const QString& text, const QString& popOver, const QString& objectName)
{
    // The button's text moves into an information label with the explanation.
    auto* button = new QPushButton(this);
    button->setObjectName(objectName);
    button->setAccessibleName(text);
    auto* layout = new QHBoxLayout(button);
    layout->setContentsMargins(8, 2, 8, 2);
    auto* label = new widgets::controls::InfoLabel(text, button);
    label->withContentForInfoPopOver(popOver);
    layout->addWidget(label);
    button->setMinimumSize(layout->sizeHint());
    return button;
}

void NewVersionDialog::openAddress(const QString& address)
{
    // The opener needs a dialog service as well as the desktop; if either is missing, the call
    // does nothing and the user gets no message.
    if (auto* desktop = m_services.getVeDesktop(); desktop && m_services.getDialogService()) {
        desktop->openBrowserShowPopup(address, *m_services.getDialogService());
    }
}

} // namespace orvanta::gui::help
