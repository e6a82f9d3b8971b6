#include "widgets/controls/TitledPaneButton.h"

#include <QtWidgets/QStyleOptionToolButton>
#include <QtWidgets/QStylePainter>

namespace orvanta::widgets::controls {

TitledPaneButton::TitledPaneButton(QWidget* parent)
    : QToolButton(parent)
{
    setCheckable(true);
    setChecked(true);
    setAutoRaise(true);
    // The size hint makes room for the title and the arrow.
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setArrowType(Qt::DownArrow);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(
        this, &QToolButton::toggled, this, [this](bool open) { setArrowType(open ? Qt::DownArrow : Qt::RightArrow); });
}

void TitledPaneButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    const Qt::ArrowType arrow = option.arrowType;
    const QString title = option.text;

    // The button's panel as the style draws it, without its label.
    QStyleOptionToolButton panel = option;
    panel.features &= ~QStyleOptionToolButton::Arrow;
    panel.arrowType = Qt::NoArrow;
    panel.text.clear();
    panel.icon = QIcon();
    painter.drawComplexControl(QStyle::CC_ToolButton, panel);

    const QRect content
        = style()->subControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButton, this).adjusted(4, 0, -4, 0);
    const int side = qMin(content.height(), option.iconSize.height());

    // The title at the left: a text-only label exactly as wide as its text.
    QStyleOptionToolButton label = panel;
    label.text = title;
    label.toolButtonStyle = Qt::ToolButtonTextOnly;
    const int textWidth = option.fontMetrics.horizontalAdvance(title) + 2;
    label.rect = QRect(content.left(), content.top(), qMin(textWidth, content.width() - side - 4), content.height());
    painter.drawControl(QStyle::CE_ToolButtonLabel, label);

    // The arrow at the right end.
    QStyleOption mark = option;
    mark.rect = QRect(content.right() - side + 1, content.top() + (content.height() - side) / 2, side, side);
    painter.drawPrimitive(
        arrow == Qt::RightArrow ? QStyle::PE_IndicatorArrowRight : QStyle::PE_IndicatorArrowDown, mark);
}

} // namespace orvanta::widgets::controls
