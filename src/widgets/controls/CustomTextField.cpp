#include "widgets/controls/CustomTextField.h"

#include <QtCore/QEvent>
#include <QtWidgets/QStyle>

namespace orvanta::widgets::controls {

namespace {
constexpr int kEdgeGap = 4;
// Room taken by the built-in clear button at the right edge.
constexpr int kClearButtonRoom = 22;
} // namespace

CustomTextField::CustomTextField(bool clearable, QWidget* parent)
    : QLineEdit(parent)
{
    setClearButtonEnabled(clearable);
}

void CustomTextField::setLeft(QWidget* widget)
{
    if (m_left && m_left != widget) {
        m_left->deleteLater();
    }
    m_left = widget;
    if (widget != nullptr) {
        widget->setParent(this);
        widget->show();
    }
    place();
}

void CustomTextField::setRight(QWidget* widget)
{
    if (m_right && m_right != widget) {
        m_right->deleteLater();
    }
    m_right = widget;
    if (widget != nullptr) {
        widget->setParent(this);
        widget->show();
    }
    place();
}

void CustomTextField::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    place();
    updatePlaceholderTip();
}

void CustomTextField::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        updatePlaceholderTip();
}

bool CustomTextField::isPlaceholderCut() const
{
    if (placeholderText().isEmpty())
        return false;
    // The size hint is room for 17 'x' and what the style, the margins and
    // the side buttons take around the text.
    const QFontMetrics metrics = fontMetrics();
    const int around = sizeHint().width() - 17 * metrics.horizontalAdvance(u'x');
    return metrics.horizontalAdvance(placeholderText()) > width() - around;
}

void CustomTextField::updatePlaceholderTip()
{
    const QString tip = toolTip();
    if (!tip.isEmpty() && tip != placeholderText())
        return;
    setToolTip(isPlaceholderCut() ? placeholderText() : QString());
}

void CustomTextField::place()
{
    QMargins margins;
    if (m_left) {
        const QSize size = m_left->sizeHint();
        m_left->setGeometry(kEdgeGap, (height() - size.height()) / 2, size.width(), size.height());
        margins.setLeft(size.width() + kEdgeGap);
    }
    if (m_right) {
        const QSize size = m_right->sizeHint();
        const int room = isClearButtonEnabled() ? kClearButtonRoom : 0;
        m_right->setGeometry(
            width() - kEdgeGap - room - size.width(), (height() - size.height()) / 2, size.width(), size.height());
        margins.setRight(size.width() + kEdgeGap);
    }
    setTextMargins(margins);
}

} // namespace orvanta::widgets::controls
