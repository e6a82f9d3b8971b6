/*
 * Turns property values and widget states into short display texts and keeps no state of its own.
 * valueText() settles its cases in order: no value, enumeration, known types, then whatever
 * converts to a string. It hands sizes, colours and floating-point numbers to helpers, while
 * states() asks the widget directly and needs a non-null one.
 */
#include "gui/dev/DevValueText.h"

#include "gui/dev/NumberText.h"

#include <QtCore/QMetaEnum>
#include <QtCore/QRect>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QWidget>

namespace orvanta::gui::dev {

QString DevValueText::sizeText(const QSize& size)
{
    return QStringLiteral("%1 x %2").arg(size.width()).arg(size.height());
}

QString DevValueText::colourText(const QColor& colour)
{
    // Each channel is padded to two hex digits and alpha comes last: red 255, green 128, blue 0,
    // alpha 255 gives "#FF8000FF".
    return QStringLiteral("#%1%2%3%4")
        .arg(colour.red(), 2, 16, QLatin1Char('0'))
        .arg(colour.green(), 2, 16, QLatin1Char('0'))
        .arg(colour.blue(), 2, 16, QLatin1Char('0'))
        .arg(colour.alpha(), 2, 16, QLatin1Char('0'))
        .toUpper();
}

QString DevValueText::valueText(const QVariant& value, const QMetaProperty& property)
{
    if (!value.isValid())
        return QStringLiteral("(none)");
    if (property.isValid() && property.isEnumType()) {
        const QMetaEnum meta = property.enumerator();
        // valueToKey() returns null for a number that has no key, which makes an empty array here;
        // the number itself is then shown.
        const QByteArray keys
            = property.isFlagType() ? meta.valueToKeys(value.toInt()) : QByteArray(meta.valueToKey(value.toInt()));
        return keys.isEmpty() ? QString::number(value.toInt()) : QString::fromLatin1(keys);
    }
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::Double:
    case QMetaType::Float:
        return NumberText::numberText(value.toDouble());
    case QMetaType::QSize:
        return sizeText(value.toSize());
    case QMetaType::QPoint:
        return QStringLiteral("%1, %2").arg(value.toPoint().x()).arg(value.toPoint().y());
    case QMetaType::QRect: {
        const QRect rect = value.toRect();
        return QStringLiteral("%1, %2, %3 x %4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
    }
    case QMetaType::QColor:
        return colourText(value.value<QColor>());
    case QMetaType::QFont:
        return value.value<QFont>().toString();
    case QMetaType::QStringList:
        return value.toStringList().join(QStringLiteral(", "));
    default:
        break;
    }
    // Integers and plain strings have no case of their own above and get their text here.
    if (value.canConvert<QString>())
        return value.toString();
    return QStringLiteral("<") + QString::fromLatin1(value.typeName()) + u'>';
}

QString DevValueText::states(const QWidget* widget)
{
    QStringList names;
    if (!widget->isEnabled())
        names << QStringLiteral("disabled");
    if (widget->hasFocus())
        names << QStringLiteral("focused");
    if (widget->underMouse())
        names << QStringLiteral("hover");
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget); button && button->isChecked())
        names << QStringLiteral("checked");
    // isHidden() tells whether the widget itself is hidden; one that is invisible because of its
    // parent is not listed.
    if (widget->isHidden())
        names << QStringLiteral("hidden");
    return names.join(QStringLiteral(", "));
}

} // namespace orvanta::gui::dev
