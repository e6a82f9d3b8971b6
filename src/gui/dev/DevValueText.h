#pragma once

#include <QtCore/QMetaProperty>
#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtCore/QVariant>

class QColor;
class QWidget;

namespace orvanta::gui::dev {

// The texts the inspector's pop-up shows for values of a widget.
class DevValueText
{
public:
    // "<width> x <height>".
    static QString sizeText(const QSize& size);
    // "#RRGGBBAA".
    static QString colourText(const QColor& colour);
    // A property value as read: enumeration keys (flags joined by "|"),
    // "true"/"false", numbers as NumberText writes them, sizes, points,
    // rectangles, colours, fonts and lists in words; "(none)" for no value
    // and "<type>" for a value without a text.
    static QString valueText(const QVariant& value, const QMetaProperty& property);
    // The widget's states among disabled, focused, hover, checked and hidden, joined by ", ".
    static QString states(const QWidget* widget);
};

} // namespace orvanta::gui::dev
