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

QString TooltipText::plain(const QString& text)
{
    QString escaped = text.toHtmlEscaped();
    escaped.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return QStringLiteral("<p style=\"white-space:pre\">") + escaped + QStringLiteral("</p>");
}

QString TooltipText::wrapped(const QString& text, int maxWidth)
{
    const QFontMetrics metrics(QToolTip::font());
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    if (widest <= maxWidth) {
        return plain(text);
    }
    QString escaped = text.toHtmlEscaped();
    escaped.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return QStringLiteral("<table width=\"%1\"><tr><td>").arg(maxWidth) + escaped
        + QStringLiteral("</td></tr></table>");
}

} // namespace orvanta::widgets::controls::table
