// The shell's notifications and alerts, laid out on one page.

#include "GalleryRegistry.h"
#include "gui/util/FXDialog.h"
#include "widgets/controls/Notifications.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <chrono>

namespace {

using orvanta::gui::util::FXDialog;
using orvanta::widgets::controls::NotificationPopup;
using orvanta::widgets::controls::Notifications;

// Puts two alert dialogs side by side as parts of a page and stacks three notifications on the
// same page, so one grab shows them all. The dialogs are never executed; they are embedded as
// ordinary child widgets.
QWidget* makeShellDialogs()
{
    auto* page = new QWidget;
    page->resize(900, 420);
    auto* layout = new QHBoxLayout(page);

    // Alerts shown in place, as the dialog service builds them.
    auto* confirmation = new FXDialog(FXDialog::AlertType::CONFIRMATION, QStringLiteral("Delete local"), false);
    confirmation->setText(QStringLiteral("Are you sure you want to delete this config?"));
    // As a plain widget the dialog is laid out and painted inside the page instead of opening a
    // window of its own.
    confirmation->setWindowFlags(Qt::Widget);
    layout->addWidget(confirmation, 0, Qt::AlignTop);
    auto* error = new FXDialog(FXDialog::AlertType::ERROR, QStringLiteral("Error connecting"), false);
    error->setText(QStringLiteral("Could not connect to the cluster"));
    error->setInformativeText(QStringLiteral("Timed out waiting for a node assignment."));
    error->setWindowFlags(Qt::Widget);
    layout->addWidget(error, 0, Qt::AlignTop);

    // A pile of notifications at the bottom-right corner.
    auto* notifications = new Notifications(page);
    // An hour is far longer than a page lives, so no notification runs out before the picture is
    // taken.
    notifications->setDisplayTime(std::chrono::hours(1));
    for (const char* text : { "Saved cluster config", "Topic created", "Connected" }) {
        notifications->show(new NotificationPopup(QString(), QString::fromUtf8(text), page), nullptr);
    }
    return page;
}

} // namespace

ORVANTA_GALLERY_PAGE("shell-dialogs", "Shell alerts and notifications", makeShellDialogs);
