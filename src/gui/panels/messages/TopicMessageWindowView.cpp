#include "gui/panels/messages/TopicMessageWindowView.h"

#include "widgets/util/NodeUtils.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QVBoxLayout>

namespace orvanta::gui::panels::messages {

TopicMessageWindowView::TopicMessageWindowView(const std::optional<QString>& topic, pt::model::TopicMessageDTO message,
    QWidget* bar, QPlainTextEdit* codeArea, QWidget* parent)
    : BaseDialog(parent)
    , m_topicMessage(std::move(message))
    , m_codeArea(codeArea)
{
    setObjectName(QStringLiteral("topicMessageWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(QStringLiteral("Topic: ") + topic.value_or(QStringLiteral("null")));
    resize(800, 500);
    auto* layout = new QVBoxLayout(this);
    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("headerHbox"));
    widgets::util::NodeUtils::addStyleClass(header, QStringLiteral("message-top-bar"));
    widgets::util::NodeUtils::addStyleClass(header, QStringLiteral("info-section"));
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    bar->setParent(header);
    bar->setSizePolicy(QSizePolicy::Expanding, bar->sizePolicy().verticalPolicy());
    headerLayout->addWidget(bar);
    layout->addWidget(header);
    // The editor scrolls itself, both ways as needed.
    codeArea->setParent(this);
    codeArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    codeArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    layout->addWidget(codeArea, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    layout->addWidget(buttons);
}

} // namespace orvanta::gui::panels::messages
