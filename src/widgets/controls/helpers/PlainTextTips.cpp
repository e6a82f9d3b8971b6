#include "widgets/controls/helpers/PlainTextTips.h"

#include "widgets/controls/table/TooltipText.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QHelpEvent>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QToolTip>

namespace orvanta::widgets::controls::helpers {

using table::TooltipText;

namespace {

const char* const kInstalled = "orvantaPlainTextTips";

// The tooltip the model gives the cell or header section under the point of
// the view's viewport.
QString modelTip(const QAbstractItemView& view, const QPoint& at, QRect& area)
{
    if (const auto* header = qobject_cast<const QHeaderView*>(&view)) {
        const int section = header->logicalIndexAt(at);
        if (header->model() == nullptr || section < 0)
            return {};
        area = header->orientation() == Qt::Horizontal
            ? QRect(header->sectionViewportPosition(section), 0, header->sectionSize(section), header->height())
            : QRect(0, header->sectionViewportPosition(section), header->width(), header->sectionSize(section));
        return header->model()->headerData(section, header->orientation(), Qt::ToolTipRole).toString();
    }
    const QModelIndex index = view.indexAt(at);
    if (!index.isValid())
        return {};
    area = view.visualRect(index);
    return index.data(Qt::ToolTipRole).toString();
}

} // namespace

PlainTextTips::PlainTextTips(QObject* parent)
    : QObject(parent)
{ }

void PlainTextTips::install(QCoreApplication* application)
{
    if (application == nullptr || application->property(kInstalled).toBool())
        return;
    application->setProperty(kInstalled, true);
    application->installEventFilter(new PlainTextTips(application));
}

bool PlainTextTips::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ToolTip || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    const auto* help = static_cast<QHelpEvent*>(event);
    auto* view = qobject_cast<QAbstractItemView*>(widget->parentWidget());
    if (view != nullptr && view->viewport() == widget) {
        QRect area;
        const QString tip = modelTip(*view, help->pos(), area);
        if (tip.isEmpty())
            return false;
        QToolTip::showText(help->globalPos(), TooltipText::wrapped(tip, TooltipText::maximumWidth()), widget, area);
        return true;
    }
    if (widget->toolTip().isEmpty())
        return false;
    QToolTip::showText(
        help->globalPos(), TooltipText::plain(widget->toolTip()), widget, QRect(), widget->toolTipDuration());
    return true;
}

} // namespace orvanta::widgets::controls::helpers
