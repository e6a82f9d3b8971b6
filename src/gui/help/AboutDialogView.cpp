#include "gui/help/AboutDialogView.h"

#include "common/localization/Localization.h"
#include "gui/help/AboutDialogViewModel.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPixmap>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace orvanta::gui::help {

using common::localization::Localization;

namespace {

QLabel* link(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(QStringLiteral("<a href=\"#\">%1</a>").arg(text.toHtmlEscaped()), parent);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    return label;
}

} // namespace

AboutDialogView::AboutDialogView(AboutDialogViewModel* model, QWidget* parent)
    : QDialog(parent)
    , m_model(model)
{
    m_model->setParent(this);
    setObjectName(QStringLiteral("aboutDialog"));
    setWindowTitle(Localization::lang("About Orvanta"));
    setWindowModality(Qt::ApplicationModal);

    auto* content = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* topText = new QVBoxLayout;
    topText->setSpacing(1);
    topText->setContentsMargins(5, 0, 5, 15);
    m_heading = new QLabel(m_model->getHeading(), this);
    m_heading->setObjectName(QStringLiteral("aboutHeading"));
    m_heading->setProperty("styleClass", QStringLiteral("about-heading"));
    m_heading->setAlignment(Qt::AlignCenter);
    m_heading->setWordWrap(true);
    m_heading->setToolTip(Localization::lang("Copy To Clipboard"));
    m_heading->setCursor(Qt::PointingHandCursor);
    QFont headingFont = m_heading->font();
    headingFont.setPointSizeF(headingFont.pointSizeF() * 2.2);
    m_heading->setFont(headingFont);
    m_heading->installEventFilter(this);
    topText->addWidget(m_heading);
    m_whatsNew = link(Localization::lang("What's new in this version?"), this);
    m_whatsNew->setObjectName(QStringLiteral("whatsNewLink"));
    m_whatsNew->setContentsMargins(0, 5, 0, 0);
    connect(m_whatsNew, &QLabel::linkActivated, this, [this] { m_model->openWebsite(m_model->getChangelogUrl()); });
    topText->addWidget(m_whatsNew);
    topText->addStretch(1);
    top->addLayout(topText, 1);

    m_logo = new QLabel(this);
    m_logo->setObjectName(QStringLiteral("aboutLogo"));
    m_logo->setPixmap(QPixmap(QStringLiteral(":/images/external/icon_128x128.png")));
    m_logo->setCursor(Qt::PointingHandCursor);
    m_logo->setToolTip(m_model->baseUrl());
    m_logo->installEventFilter(this);
    top->addWidget(m_logo, 0, Qt::AlignTop | Qt::AlignRight);
    content->addLayout(top);

    auto* donateHeading = new QLabel(Localization::lang("Donate"), this);
    QFont subFont = donateHeading->font();
    subFont.setPointSizeF(subFont.pointSizeF() * 1.4);
    donateHeading->setFont(subFont);
    donateHeading->setContentsMargins(5, 5, 5, 5);
    content->addWidget(donateHeading);
    auto* donateRow = new QHBoxLayout;
    donateRow->setContentsMargins(5, 5, 5, 10);
    auto* useful = new QLabel(Localization::lang("Find Orvanta useful? Keep it alive."), this);
    donateRow->addWidget(useful);
    m_donate = link(Localization::lang("Make a donation"), this);
    m_donate->setObjectName(QStringLiteral("donateLink"));
    connect(m_donate, &QLabel::linkActivated, this, [this] { m_model->openWebsite(m_model->donateUrl()); });
    donateRow->addWidget(m_donate);
    donateRow->addWidget(new QLabel(QStringLiteral("."), this));
    donateRow->addStretch(1);
    content->addLayout(donateRow);

    m_versions = new QPlainTextEdit(m_model->getVersionInfo(), this);
    m_versions->setObjectName(QStringLiteral("textAreaVersions"));
    m_versions->setReadOnly(true);
    m_versions->setMinimumSize(200, 100);
    content->addWidget(m_versions, 1);

    auto* buttons = new QDialogButtonBox(this);
    m_copy = buttons->addButton(Localization::lang("Copy To Clipboard"), QDialogButtonBox::ResetRole);
    m_copy->setObjectName(QStringLiteral("copyVersionButton"));
    m_properties = buttons->addButton(Localization::lang("Properties"), QDialogButtonBox::ResetRole);
    m_properties->setObjectName(QStringLiteral("showPropertiesButton"));
    QPushButton* close = buttons->addButton(QDialogButtonBox::Close);
    close->setText(Localization::lang("Close"));
    for (QPushButton* button : { m_copy, m_properties }) {
        button->setAutoDefault(false);
    }
    // Neither button closes the dialog.
    connect(m_copy, &QPushButton::clicked, this, [this] { m_model->copyVersionToClipboard(); });
    connect(m_properties, &QPushButton::clicked, this, [this] { m_model->showProperties(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    content->addWidget(buttons);

    resize(600, 400);
    setFixedSize(sizeHint().expandedTo(QSize(600, 400)));
}

bool AboutDialogView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == m_heading) {
            m_model->copyVersionToClipboard();
            return true;
        }
        if (watched == m_logo) {
            m_model->openWebsite(m_model->baseUrl());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace orvanta::gui::help
