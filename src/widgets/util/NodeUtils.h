#pragma once

#include <QtWidgets/QToolButton>
#include <QtWidgets/QWidget>

namespace orvanta::widgets::util {

class NodeUtils
{
public:
    // A new icon button of the refresh icon, object name "refreshButton",
    // style class "icon-button", with the tooltip.
    static QToolButton* getRefreshButton(const QString& tooltip, QWidget* parent = nullptr);

    // The nearest proper ancestor of the widget that is a T; never the widget itself.
    template <typename T> static T* getTypeInParentHierarchy(const QWidget* widget)
    {
        for (QWidget* parent = widget ? widget->parentWidget() : nullptr; parent; parent = parent->parentWidget()) {
            if (T* typed = qobject_cast<T*>(parent)) {
                return typed;
            }
        }
        return nullptr;
    }

    // Adds a style class (the QStringList property "styleClass", selected in
    // style sheets with [styleClass~="name"]).
    static void addStyleClass(QWidget* widget, const QString& styleClass);
    static void removeStyleClasses(QWidget* widget, const QStringList& styleClasses);
    static QStringList styleClasses(const QWidget* widget);
};

} // namespace orvanta::widgets::util
