#pragma once

#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtCore/QStringList>

class QObject;
class QWidget;

namespace orvanta::gui::dev {

// One line of the inspector's facts or property list.
struct DevNodeRow
{
    QString name;
    QString value;
    bool editable = false;
};

// What the inspector's tool, its content and its change window share: the
// names of a widget, its selector path and ancestor column, which texts stay
// hidden, which widgets are the inspector's own, and where a window fits.
class DevInspectorUtil
{
public:
    DevInspectorUtil() = delete;

    // The selector path of a widget, the window first: one segment per
    // widget, "#objectName" (when set) and ".class" per style class, joined
    // by blanks; a widget with neither gives an empty segment.
    static QString generateClassSelectors(const QWidget* node);
    // The ancestor column: the window first, the widget itself last, each
    // line below the first indented by two blanks more, with "--> " and
    // " (classes: a, b)" when the widget has style classes.
    static QStringList ancestorLines(const QWidget* node);
    // The wanted geometry moved (and shrunk when needed) onto the available
    // area of the screen that holds its top-left corner, else the primary one.
    static QRect keptOnScreen(const QRect& wanted);
    static QString fullTypeName(const QObject* object);
    static QString shortTypeName(const QObject* object);
    // "<full type name>", with " (ID: <objectName>)" when it has one.
    static QString nodeName(const QWidget* widget);
    static bool isPasswordField(const QWidget* widget);
    // The text properties of a password field.
    static bool isSecretProperty(const QWidget* widget, const char* name);
    // The inspector's own widgets, which picks pass by.
    static void markInspectorWidget(QWidget* widget);
    static bool isInspectorWidget(const QWidget* widget);
};

} // namespace orvanta::gui::dev
