#include "gui/panels/messages/TopicMessageWindowView.h"

#include "ui_TopicMessageWindow.h"
#include "widgets/util/NodeUtils.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QPlainTextEdit>

namespace orvanta::gui::panels::messages {

TopicMessageWindowView::TopicMessageWindowView(const std::optional<QString>& topic, pt::model::TopicMessageDTO message,
    QWidget* bar, QPlainTextEdit* codeArea, QWidget* parent)
    : BaseDialog(parent)
    , m_ui(std::make_unique<Ui::TopicMessageWindow>())
    , m_topicMessage(std::move(message))
    , m_codeArea(codeArea)
{
    m_ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(QStringLiteral("Topic: ") + topic.value_or(QStringLiteral("null")));
    QWidget* header = m_ui->headerHbox;
    widgets::util::NodeUtils::addStyleClass(header, QStringLiteral("message-top-bar"));
    widgets::util::NodeUtils::addStyleClass(header, QStringLiteral("info-section"));
    bar->setParent(header);
    bar->setSizePolicy(QSizePolicy::Expanding, bar->sizePolicy().verticalPolicy());
    m_ui->headerLayout->addWidget(bar);
    // The editor scrolls itself, both ways as needed; it goes between the header and the buttons.
    codeArea->setParent(this);
    codeArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    codeArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_ui->content->insertWidget(1, codeArea, 1);
    // Buttons are added after the parts built here so that they come last in the focus order.
    m_ui->buttons->addButton(QDialogButtonBox::Close);
    connect(m_ui->buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
}

TopicMessageWindowView::~TopicMessageWindowView() = default;

} // namespace orvanta::gui::panels::messages
