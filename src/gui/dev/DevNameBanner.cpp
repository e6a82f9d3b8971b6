#include "gui/dev/DevNameBanner.h"

#include <QtCore/QParallelAnimationGroup>
#include <QtCore/QPropertyAnimation>
#include <QtCore/QVariantAnimation>
#include <QtGui/QPainter>
#include <QtWidgets/QGraphicsOpacityEffect>

namespace orvanta::gui::dev {

DevNameBanner::DevNameBanner(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("devNameBanner"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont large = font();
    large.setPointSizeF(34);
    setFont(large);
}

void DevNameBanner::setText(const QString& text)
{
    m_text = text;
    resize(sizeHint());
    update();
}

void DevNameBanner::setScale(double scale)
{
    m_scale = scale;
    update();
}

QSize DevNameBanner::sizeHint() const
{
    return fontMetrics().size(Qt::TextSingleLine, m_text) + QSize(2 * kPadding, 2 * kPadding);
}

QAbstractAnimation* DevNameBanner::animation() const
{
    return qobject_cast<QAbstractAnimation*>(m_animation.data());
}

void DevNameBanner::fly(const QString& text)
{
    setText(text);
    setScale(1.0);
    const QWidget* area = parentWidget();
    const QPoint centre((area->width() - width()) / 2, (area->height() - height()) / 2);
    move(centre);
    show();
    raise();
    delete m_animation.data();
    auto* fade = new QGraphicsOpacityEffect(this);
    setGraphicsEffect(fade);
    auto* group = new QParallelAnimationGroup(this);
    m_animation = group;
    auto* opacity = new QPropertyAnimation(fade, "opacity", group);
    opacity->setDuration(1500);
    opacity->setStartValue(1.0);
    opacity->setEndValue(0.0);
    auto* motion = new QPropertyAnimation(this, "pos", group);
    motion->setDuration(1500);
    motion->setStartValue(centre);
    motion->setEndValue(QPoint(0, 0));
    // Shrinks to a tenth about its centre while it moves and fades.
    auto* shrink = new QVariantAnimation(group);
    shrink->setDuration(1500);
    shrink->setStartValue(1.0);
    shrink->setEndValue(0.1);
    connect(
        shrink, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) { setScale(value.toDouble()); });
    group->addAnimation(motion);
    group->addAnimation(opacity);
    group->addAnimation(shrink);
    connect(group, &QAbstractAnimation::finished, this, &QWidget::hide);
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

void DevNameBanner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPointF centre = QRectF(rect()).center();
    painter.translate(centre);
    painter.scale(m_scale, m_scale);
    painter.translate(-centre);
    painter.fillRect(rect(), Qt::black);
    painter.setPen(QColor(0xD2, 0x69, 0x1E));
    painter.drawText(rect().adjusted(kPadding, kPadding, -kPadding, -kPadding), Qt::AlignCenter, m_text);
}

} // namespace orvanta::gui::dev
