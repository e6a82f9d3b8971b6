/*
 * Keeps a widget's style classes as a string list in its dynamic property "styleClass", which
 * style sheets can select on. Adding and removing read the list, change a copy and write it back
 * only if it differs.
 */
#include "widgets/util/NodeUtils.h"

#include "widgets/util/StandardIconProvider.h"

#include <QtWidgets/QStyle>

namespace orvanta::widgets::util {

QToolButton* NodeUtils::getRefreshButton(const QString& tooltip, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setIcon(StandardIconProvider::icon(QStringLiteral("REFRESH")));
    button->setAutoRaise(true);
    button->setObjectName(QStringLiteral("refreshButton"));
    button->setToolTip(tooltip);
    addStyleClass(button, QStringLiteral("icon-button"));
    return button;
}

namespace {

void setStyleClasses(QWidget* widget, const QStringList& classes)
{
    widget->setProperty("styleClass", classes);
    // A widget not yet polished takes its classes into account when it is.
    if (widget->testAttribute(Qt::WA_WState_Polished)) {
        // Qt does not match style sheet rules again when a property changes, so a polished widget
        // is taken through both steps, in this order.
        widget->style()->unpolish(widget);
        widget->style()->polish(widget);
    }
}

} // namespace

void NodeUtils::addStyleClass(QWidget* widget, const QString& styleClass)
{
    QStringList classes = styleClasses(widget);
    // A class already present is not added twice and costs no new polish.
    if (!classes.contains(styleClass)) {
        classes << styleClass;
        setStyleClasses(widget, classes);
    }
}

void NodeUtils::removeStyleClasses(QWidget* widget, const QStringList& names)
{
    QStringList classes = styleClasses(widget);
    qsizetype removed = 0;
    for (const QString& name : names) {
        removed += classes.removeAll(name);
    }
    if (removed > 0) {
        setStyleClasses(widget, classes);
    }
}

QStringList NodeUtils::styleClasses(const QWidget* widget)
{
    // An unset property gives an invalid QVariant, which converts to an empty list.
    return widget->property("styleClass").toStringList();
}

} // namespace orvanta::widgets::util
