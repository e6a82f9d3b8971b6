#pragma once

#include <QtCore/QString>

namespace orvanta::widgets::controls::table {

// Tooltip texts as rich text that Qt shows literally: a text wider than the
// limit is wrapped at that width. A long text is cut first, so a record's
// megabyte value does not stall the window while Qt lays it out.
class TooltipText
{
public:
    static constexpr qsizetype kMaximumCharacters = 2000;
    static constexpr int kMaximumLines = 40;

    // Two thirds of the primary screen's width.
    static int maximumWidth();
    static QString wrapped(const QString& text, int maxWidth);
    static QString plain(const QString& text);
    // The text itself when it is short enough, else its start (at most the
    // characters and lines above) followed by "…".
    static QString cut(const QString& text);
};

} // namespace orvanta::widgets::controls::table
