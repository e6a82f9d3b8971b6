#include "gui/dev/ColorPicker.h"

#include "widgets/util/NodeUtils.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>

namespace orvanta::gui::dev {

ColorPicker::ColorPicker(QWidget* parent)
    : QWidget(parent)
    , m_swatch(new QToolButton(this))
    , m_text(new QLineEdit(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(5);
    m_swatch->setObjectName(QStringLiteral("devColorPickerSwatch"));
    widgets::util::NodeUtils::addStyleClass(m_swatch, QStringLiteral("color-picker"));
    m_swatch->setIconSize(QSize(20, 20));
    m_swatch->setToolTip(QStringLiteral("Choose a colour"));
    m_text->setObjectName(QStringLiteral("devColorPickerText"));
    m_text->setMinimumWidth(110);
    layout->addWidget(m_swatch);
    layout->addWidget(m_text, 1);
    connect(m_text, &QLineEdit::textChanged, this, &ColorPicker::showSwatch);
    connect(m_swatch, &QToolButton::clicked, this, &ColorPicker::choose);
    setColor(Qt::white);
}

std::optional<QColor> ColorPicker::color() const
{
    return parse(m_text->text());
}

void ColorPicker::setColor(const QColor& color)
{
    m_text->setText(colourText(color));
}

QString ColorPicker::colourText(const QColor& color)
{
    return QStringLiteral("0x%1%2%3%4")
        .arg(color.red(), 2, 16, QLatin1Char('0'))
        .arg(color.green(), 2, 16, QLatin1Char('0'))
        .arg(color.blue(), 2, 16, QLatin1Char('0'))
        .arg(color.alpha(), 2, 16, QLatin1Char('0'));
}

std::optional<QColor> ColorPicker::parse(const QString& text)
{
    const QString trimmed = text.trimmed();
    static const QRegularExpression rgba(QStringLiteral("^0[xX]([0-9a-fA-F]{8})$"));
    if (const QRegularExpressionMatch match = rgba.match(trimmed); match.hasMatch()) {
        const uint value = match.captured(1).toUInt(nullptr, 16);
        return QColor(int(value >> 24), int((value >> 16) & 0xff), int((value >> 8) & 0xff), int(value & 0xff));
    }
    const QColor color = QColor::fromString(trimmed);
    if (trimmed.isEmpty() || !color.isValid())
        return std::nullopt;
    return color;
}

void ColorPicker::showSwatch()
{
    QPixmap swatch(m_swatch->iconSize());
    swatch.fill(Qt::transparent);
    if (const std::optional<QColor> shown = color()) {
        QPainter painter(&swatch);
        painter.fillRect(swatch.rect(), *shown);
        painter.setPen(QColor(0x80, 0x80, 0x80));
        painter.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    }
    m_swatch->setIcon(QIcon(swatch));
}

void ColorPicker::choose()
{
    const QColor chosen = QColorDialog::getColor(
        color().value_or(QColor(Qt::white)), this, QStringLiteral("Colour"), QColorDialog::ShowAlphaChannel);
    if (chosen.isValid())
        setColor(chosen);
}

} // namespace orvanta::gui::dev
