/*
 * Lets a set of optional callbacks decide what a table cell paints, which tooltip it shows and
 * what a click does. The base class first fills the paint option from the model, then the
 * callbacks override text and icon. Each path checks hasItem() first, so cells without an item
 * stay blank and ignore the callbacks. The tooltip functions at the end turn the callback's text
 * into escaped markup.
 */
#include "widgets/controls/table/ViewModelCellDelegate.h"

#include "common/util/VeStringUtils.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QHelpEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QToolTip>

namespace orvanta::widgets::controls::table {

ViewModelCellDelegate::ViewModelCellDelegate(Functions functions, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_functions(std::move(functions))
{ }

bool ViewModelCellDelegate::hasItem(const QModelIndex& index) const
{
    // Without a hasItem callback, any valid index counts as having an item.
    return index.isValid() && (!m_functions.hasItem || m_functions.hasItem(index));
}

void ViewModelCellDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (!hasItem(index)) {
        // The base class has already copied the model's text and icon, so both the values and
        // their feature flags must go.
        option->text.clear();
        option->icon = QIcon();
        option->features &= ~(QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration);
        return;
    }
    if (m_functions.text) {
        // A callback that returns no value blanks the cell; it does not bring back the model's own
        // text.
        option->text = m_functions.text(index).value_or(QString());
        if (option->text.isEmpty()) {
            option->features &= ~QStyleOptionViewItem::HasDisplay;
        } else {
            option->features |= QStyleOptionViewItem::HasDisplay;
        }
    }
    if (m_functions.graphic) {
        option->icon = m_functions.graphic(index);
        if (option->icon.isNull()) {
            option->features &= ~QStyleOptionViewItem::HasDecoration;
        } else {
            option->features |= QStyleOptionViewItem::HasDecoration;
            // An icon needs a size with some area to be visible, so a usable size from the view is
            // kept and only an unset or empty one is replaced.
            if (!option->decorationSize.isValid() || option->decorationSize.isEmpty()) {
                option->decorationSize = QSize(16, 16);
            }
        }
    }
}

QString ViewModelCellDelegate::tooltipFor(const QModelIndex& index) const
{
    if (!hasItem(index) || !m_functions.tooltip) {
        return {};
    }
    const QString text = m_functions.tooltip(index);
    if (common::util::VeStringUtils::isBlank(text)) {
        return {};
    }
    return m_functions.wrapTooltips ? TooltipText::wrapped(text, TooltipText::maximumWidth())
                                    : TooltipText::plain(text);
}

bool ViewModelCellDelegate::helpEvent(
    QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (event->type() == QEvent::ToolTip) {
        if (!hasItem(index)) {
            // Removes a tooltip left from another cell; returning true keeps the base class from
            // showing the model's own tooltip here.
            QToolTip::hideText();
            return true;
        }
        const QString tooltip = tooltipFor(index);
        if (!tooltip.isEmpty()) {
            QToolTip::showText(event->globalPos(), tooltip, view);
            return true;
        }
    }
    // An empty or blank callback tooltip also ends up here, so the model's tooltip role can still
    // show.
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

bool ViewModelCellDelegate::editorEvent(
    QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    // The type test must come first because the cast is valid only for mouse events. The button is
    // not tested, so a handler that wants only left clicks must check it.
    if (event->type() == QEvent::MouseButtonRelease && m_functions.click && hasItem(index)
        && option.rect.contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
        // The callback is asked at each release, so the handler matches the cell's current value;
        // it may return none.
        if (auto handler = m_functions.click(index)) {
            handler(static_cast<QMouseEvent*>(event));
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

int TooltipText::maximumWidth()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().width() * 2 / 3 : 640;
}

QString TooltipText::plain(const QString& text)
{
    // Escaping comes before the tags go in, or the added line breaks would show as literal text.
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
    // With a limit of 1280, a widest line of 900 pixels stays unwrapped, while one of 1500 gets
    // the table.
    if (widest <= maxWidth) {
        return plain(text);
    }
    QString escaped = text.toHtmlEscaped();
    escaped.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return QStringLiteral("<table width=\"%1\"><tr><td>").arg(maxWidth) + escaped
        + QStringLiteral("</td></tr></table>");
}

} // namespace orvanta::widgets::controls::table
