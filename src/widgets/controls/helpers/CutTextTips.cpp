#include "widgets/controls/helpers/CutTextTips.h"

#include "widgets/controls/table/TooltipText.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QHelpEvent>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionHeader>
#include <QtWidgets/QStyleOptionViewItem>
#include <QtWidgets/QToolTip>

namespace orvanta::widgets::controls::helpers {

namespace {

const char* const kInstalled = "orvantaCutTextTips";

// A tip of blanks only counts as none.
bool hasOwnTip(const QVariant& tip)
{
    return !tip.toString().trimmed().isEmpty();
}

} // namespace

CutTextTips::CutTextTips(QObject* parent)
    : QObject(parent)
{ }

void CutTextTips::install(QCoreApplication* application)
{
    if (application == nullptr || application->property(kInstalled).toBool())
        return;
    application->setProperty(kInstalled, true);
    application->installEventFilter(new CutTextTips(application));
}

QString CutTextTips::cutCellText(const QAbstractItemView& view, const QPoint& at)
{
    const QModelIndex index = view.indexAt(at);
    if (!index.isValid() || hasOwnTip(index.data(Qt::ToolTipRole)))
        return {};
    const QString text = index.data(Qt::DisplayRole).toString();
    const QRect shown = view.visualRect(index).intersected(view.viewport()->rect());
    if (text.isEmpty() || shown.isEmpty())
        return {};
    QStyleOptionViewItem option;
    option.initFrom(view.viewport());
    option.font = view.font();
    option.features |= QStyleOptionViewItem::HasDisplay;
    if (!index.data(Qt::DecorationRole).isNull()) {
        option.features |= QStyleOptionViewItem::HasDecoration;
        option.decorationSize = view.iconSize().isValid() ? view.iconSize() : QSize(16, 16);
    }
    QAbstractItemDelegate* delegate = view.itemDelegateForIndex(index);
    if (delegate == nullptr)
        return {};
    return delegate->sizeHint(option, index).width() > shown.width() ? text : QString();
}

QString CutTextTips::cutSectionText(const QHeaderView& header, const QPoint& at)
{
    const QAbstractItemModel* model = header.model();
    const int section = header.logicalIndexAt(at);
    if (model == nullptr || section < 0 || hasOwnTip(model->headerData(section, header.orientation(), Qt::ToolTipRole)))
        return {};
    const QString text = model->headerData(section, header.orientation(), Qt::DisplayRole).toString();
    if (text.isEmpty())
        return {};
    QStyleOptionHeader option;
    option.initFrom(&header);
    option.section = section;
    option.text = text;
    option.orientation = header.orientation();
    option.fontMetrics = header.fontMetrics();
    const QSize textSize = option.fontMetrics.size(0, text);
    QSize needed = header.style()->sizeFromContents(QStyle::CT_HeaderSection, &option, textSize, &header);
    if (header.isSortIndicatorShown())
        needed.rwidth() += header.style()->pixelMetric(QStyle::PM_HeaderMarkSize, &option, &header)
            + header.style()->pixelMetric(QStyle::PM_HeaderMargin, &option, &header);
    const int available = header.orientation() == Qt::Horizontal ? header.sectionSize(section) : header.width();
    return needed.width() > available ? text : QString();
}

bool CutTextTips::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ToolTip || !watched->isWidgetType())
        return false;
    auto* viewport = static_cast<QWidget*>(watched);
    auto* view = qobject_cast<QAbstractItemView*>(viewport->parentWidget());
    if (view == nullptr || view->viewport() != viewport)
        return false;
    const auto* help = static_cast<QHelpEvent*>(event);
    QString text;
    QRect area;
    if (auto* header = qobject_cast<QHeaderView*>(view)) {
        text = cutSectionText(*header, help->pos());
        const int section = header->logicalIndexAt(help->pos());
        area = header->orientation() == Qt::Horizontal
            ? QRect(header->sectionViewportPosition(section), 0, header->sectionSize(section), header->height())
            : QRect(0, header->sectionViewportPosition(section), header->width(), header->sectionSize(section));
    } else {
        const QModelIndex index = view->indexAt(help->pos());
        const QVariant own = index.data(Qt::ToolTipRole);
        text = hasOwnTip(own) ? own.toString() : cutCellText(*view, help->pos());
        area = view->visualRect(index);
        if (text.isEmpty() && index.isValid() && !own.toString().isEmpty()) {
            // Blanks only: no tooltip at all.
            QToolTip::hideText();
            return true;
        }
    }
    if (text.isEmpty())
        return false;
    QToolTip::showText(
        help->globalPos(), table::TooltipText::wrapped(text, table::TooltipText::maximumWidth()), viewport, area);
    return true;
}

} // namespace orvanta::widgets::controls::helpers
