#include "widgets/controls/Hyperlink.h"

#include "widgets/util/NodeUtils.h"

#include <QtCore/QEvent>
#include <QtWidgets/QLabel>

namespace orvanta::widgets::controls {

namespace {

Hyperlink* keeperOf(const QLabel* label)
{
    return label ? label->findChild<Hyperlink*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

} // namespace

Hyperlink::Hyperlink(QLabel* label)
    : QObject(label)
    , m_label(label)
{
    label->setTextFormat(Qt::RichText);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    label->setAttribute(Qt::WA_Hover);
    util::NodeUtils::addStyleClass(label, QStringLiteral("hyperlink"));
    label->installEventFilter(this);
}

void Hyperlink::make(QLabel* label, const QString& text, const QString& address)
{
    if (label == nullptr) {
        return;
    }
    Hyperlink* keeper = keeperOf(label);
    if (keeper == nullptr) {
        keeper = new Hyperlink(label);
    }
    keeper->m_text = text;
    keeper->m_address = address;
    keeper->m_hovered = label->underMouse();
    keeper->render();
}

void Hyperlink::make(QLabel* label)
{
    if (label != nullptr) {
        make(label, label->text());
    }
}

bool Hyperlink::isUnderlined(const QLabel* label)
{
    const Hyperlink* keeper = keeperOf(label);
    return keeper != nullptr && keeper->m_hovered;
}

void Hyperlink::render()
{
    m_label->setText(QStringLiteral("<a href=\"%1\" style=\"text-decoration: %3\">%2</a>")
                         .arg(m_address.toHtmlEscaped(), m_text.toHtmlEscaped(),
                             m_hovered ? QStringLiteral("underline") : QStringLiteral("none")));
}

bool Hyperlink::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_label && (event->type() == QEvent::Enter || event->type() == QEvent::Leave)) {
        const bool hovered = event->type() == QEvent::Enter;
        if (hovered != m_hovered) {
            m_hovered = hovered;
            render();
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace orvanta::widgets::controls
