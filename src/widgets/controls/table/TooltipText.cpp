/*
 * Turns a raw text into tooltip markup by shortening it, escaping it and then replacing line
 * breaks with tags. The widest line, measured in the tooltip font, decides between unwrapped text
 * and a table of fixed width.
 */
#include "widgets/controls/table/TooltipText.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QToolTip>
#include <algorithm>

namespace orvanta::widgets::controls::table {

int TooltipText::maximumWidth()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().width() * 2 / 3 : 640;
}

QString TooltipText::cut(const QString& text)
{
    qsizetype end = std::min(text.size(), kMaximumCharacters);
    int lines = 1;
    for (qsizetype i = 0; i < end; ++i) {
        // The count starts at 1, so the 40th line break ends the text: 40 lines stay and that
        // break itself is dropped.
        if (text.at(i) == QLatin1Char('\n') && ++lines > kMaximumLines) {
            end = i;
            break;
        }
    }
    if (end == text.size())
        return text;
    // Never keep half of a surrogate pair.
    if (end > 0 && text.at(end - 1).isHighSurrogate())
        --end;
    return text.left(end) + QChar(0x2026);
}

QString TooltipText::plain(const QString& whole)
{
    const QString text = cut(whole);
    QString escaped = text.toHtmlEscaped();
    escaped.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return QStringLiteral("<p style=\"white-space:pre\">") + escaped + QStringLiteral("</p>");
}

QString TooltipText::wrapped(const QString& whole, int maxWidth)
{
    const QString text = cut(whole);
    const QFontMetrics metrics(QToolTip::font());
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    if (widest <= maxWidth) {
        // plain() cuts again without changing the result: 2,000 characters plus "…" lose only the
        // "…" and get it back.
        return plain(text);
    }
    QString escaped = text.toHtmlEscaped();
    escaped.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return QStringLiteral("<table width=\"%1\"><tr><td>").arg(maxWidth) + escaped
        + QStringLiteral("</td></tr></table>");
}

} // namespace orvanta::widgets::controls::table
