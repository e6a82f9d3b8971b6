/*
 * Fills the generated about layout with the model's texts and turns clicks into calls on that
 * model. Links and buttons are connected through signals, while the heading and the logo are plain
 * labels whose mouse events arrive through eventFilter. The model does the copying and the opening
 * of pages, and it passes on the request for the properties viewer, so this class holds little
 * state beyond the heading's "pressed" property.
 */
#include "gui/help/AboutDialogView.h"

#include "common/localization/Localization.h"
#include "gui/help/AboutDialogViewModel.h"
#include "gui/icon/IconTheme.h"
#include "ui_AboutDialog.h"
#include "widgets/controls/Hyperlink.h"
#include "widgets/util/NodeUtils.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>

namespace orvanta::gui::help {

using common::localization::Localization;
using widgets::util::NodeUtils;

namespace {

// The box for the logo in device-independent pixels; the screen's pixel ratio is applied where the
// image is chosen.
const QSize kLogoFit(200, 150);

} // namespace

AboutDialogView::AboutDialogView(AboutDialogViewModel* model, QWidget* parent)
    : QDialog(parent)
    , m_model(model)
    , m_ui(std::make_unique<Ui::AboutDialog>())
{
    m_ui->setupUi(this);
    // As a child of the dialog the model is deleted with it, so the caller must not delete it.
    m_model->setParent(this);
    setWindowTitle(Localization::lang("About Orvanta"));
    setWindowModality(Qt::ApplicationModal);

    NodeUtils::addStyleClass(m_ui->aboutTop, QStringLiteral("about-top"));
    QLabel* heading = m_ui->aboutHeading;
    NodeUtils::addStyleClass(heading, QStringLiteral("about-heading"));
    heading->setText(m_model->getHeading());
    heading->setToolTip(Localization::lang("Copy To Clipboard"));
    heading->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so presses on the heading are picked up in eventFilter.
    heading->installEventFilter(this);

    widgets::controls::Hyperlink::make(m_ui->whatsNewLink, Localization::lang("What's new in this version?"));
    NodeUtils::addStyleClass(m_ui->whatsNewLink, QStringLiteral("top-padding"));
    // The link's own address is not used: the handler asks the model for the page when the link is
    // activated.
    connect(
        m_ui->whatsNewLink, &QLabel::linkActivated, this, [this] { m_model->openWebsite(m_model->getChangelogUrl()); });
    widgets::controls::Hyperlink::make(m_ui->donationwareLink, Localization::lang("Donationware"));
    connect(
        m_ui->donationwareLink, &QLabel::linkActivated, this, [this] { m_model->openWebsite(m_model->donateUrl()); });

    QLabel* logo = m_ui->aboutLogo;
    NodeUtils::addStyleClass(logo, QStringLiteral("logo"));
    // The image of the set that is sharp at the logo's size on this screen.
    const qreal ratio = devicePixelRatioF();
    // At a pixel ratio of 2 the image is requested for a height of 150 * 2 = 300 pixels, while the
    // box stays 200 by 150.
    logo->setPixmap(icon::IconTheme::withReflection(icon::IconTheme::getLogoFor(qRound(kLogoFit.height() * ratio)),
        kLogoFit, kReflectionFraction, kReflectionTopOpacity, ratio));
    logo->setCursor(Qt::PointingHandCursor);
    logo->setToolTip(m_model->baseUrl());
    logo->installEventFilter(this);

    m_ui->donateHeading->setText(Localization::lang("Donate"));
    NodeUtils::addStyleClass(m_ui->donateHeading, QStringLiteral("sub-heading"));
    NodeUtils::addStyleClass(m_ui->donateSection, QStringLiteral("donate-section"));
    m_ui->donateQuestion->setText(Localization::lang("Find Orvanta useful? Keep it alive."));
    NodeUtils::addStyleClass(m_ui->donateQuestion, QStringLiteral("space-after"));
    widgets::controls::Hyperlink::make(m_ui->donateLink, Localization::lang("Make a donation"));
    connect(m_ui->donateLink, &QLabel::linkActivated, this, [this] { m_model->openWebsite(m_model->donateUrl()); });

    m_ui->textAreaVersions->setPlainText(m_model->getVersionInfo());
    NodeUtils::addStyleClass(m_ui->textAreaVersions, QStringLiteral("info-sections"));

    QDialogButtonBox* buttons = m_ui->buttonBox;
    // A button with ResetRole makes the box emit neither accepted nor rejected, so a click on it
    // leaves the dialog open.
    m_copy = buttons->addButton(Localization::lang("Copy To Clipboard"), QDialogButtonBox::ResetRole);
    m_copy->setObjectName(QStringLiteral("copyVersionButton"));
    m_properties = buttons->addButton(Localization::lang("Properties"), QDialogButtonBox::ResetRole);
    m_properties->setObjectName(QStringLiteral("showPropertiesButton"));
    QPushButton* close = buttons->addButton(QDialogButtonBox::Close);
    close->setText(Localization::lang("Close"));
    for (QPushButton* button : { m_copy, m_properties }) {
        // Push buttons inside a QDialog are auto-default unless told otherwise, and Enter could
        // then trigger copying or the properties viewer.
        button->setAutoDefault(false);
    }
    // Neither button closes the dialog.
    connect(m_copy, &QPushButton::clicked, this, [this] { m_model->copyVersionToClipboard(); });
    connect(m_properties, &QPushButton::clicked, this, [this] { m_model->showProperties(); });
    // The standard Close button has the reject role, so it arrives here. Calling reject hides the
    // dialog without deleting it, which lets AboutAction show the same one again.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    resize(600, 400);
    // The size hint is raised to at least 600 by 400 in each direction: a hint of 640 by 380 gives
    // a fixed size of 640 by 400.
    setFixedSize(sizeHint().expandedTo(QSize(600, 400)));
}

// Defined here because the unique_ptr needs the complete Ui::AboutDialog, which the header only
// declares.
AboutDialogView::~AboutDialogView() = default;

QLabel* AboutDialogView::headingLabel() const
{
    return m_ui->aboutHeading;
}

QLabel* AboutDialogView::whatsNewLink() const
{
    return m_ui->whatsNewLink;
}

QLabel* AboutDialogView::donationwareLink() const
{
    return m_ui->donationwareLink;
}

QLabel* AboutDialogView::donateLink() const
{
    return m_ui->donateLink;
}

QLabel* AboutDialogView::logo() const
{
    return m_ui->aboutLogo;
}

QPlainTextEdit* AboutDialogView::versionsText() const
{
    return m_ui->textAreaVersions;
}

// Qt does not re-evaluate style sheet rules when a dynamic property changes, so the heading is
// unpolished and polished again to take the new look. A property never set reads as false, so a
// first call with false returns early.
void AboutDialogView::setHeadingPressed(bool pressed)
{
    QLabel* heading = m_ui->aboutHeading;
    if (heading->property("pressed").toBool() == pressed)
        return;
    heading->setProperty("pressed", pressed);
    heading->style()->unpolish(heading);
    heading->style()->polish(heading);
    heading->update();
}

bool AboutDialogView::eventFilter(QObject* watched, QEvent* event)
{
    // The type test must come before the cast, since only mouse events may be read as QMouseEvent.
    const bool left = (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    if (watched == m_ui->aboutHeading) {
        if (left && event->type() == QEvent::MouseButtonPress) {
            setHeadingPressed(true);
            return true;
        }
        if (left && event->type() == QEvent::MouseButtonRelease) {
            setHeadingPressed(false);
            // The label that took the press also receives the release, even when the pointer has
            // left it. Dragging off the heading before letting go therefore cancels the copy.
            if (m_ui->aboutHeading->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint()))
                m_model->copyVersionToClipboard();
            return true;
        }
        // A heading hidden while held may get no release, and it would look pressed when the
        // dialog is shown again. The event is not consumed here, so normal handling goes on.
        if (event->type() == QEvent::Hide)
            setHeadingPressed(false);
    }
    if (watched == m_ui->aboutLogo && left && event->type() == QEvent::MouseButtonRelease) {
        m_model->openWebsite(m_model->baseUrl());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace orvanta::gui::help
