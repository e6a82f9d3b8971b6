#pragma once

#include <QtCore/QString>

namespace orvanta::widgets::controls::table {

// Tooltip texts as rich text that Qt shows literally: a text wider than the
// limit is wrapped at that width.
class TooltipText
{
public:
    // Two thirds of the primary screen's width.
    static int maximumWidth();
    static QString wrapped(const QString& text, int maxWidth);
    static QString plain(const QString& text);
};

} // namespace orvanta::widgets::controls::table
