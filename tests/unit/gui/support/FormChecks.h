#pragma once

// Checks of a dialog's form for widget tests: the texts its labels were
// given, the order Tab visits its controls, and which buttons act as the
// default. Header only.

#include <QtCore/QStringList>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QWidget>
#include <initializer_list>
#include <utility>

namespace orvanta::gui::test {

// The text of each named label; "<no label NAME>" for a name not found.
inline QStringList labelTexts(const QWidget& root, std::initializer_list<const char*> names)
{
    QStringList texts;
    for (const char* name : names) {
        const auto* label = root.findChild<QLabel*>(QLatin1String(name));
        texts << (label ? label->text() : QStringLiteral("<no label %1>").arg(QLatin1String(name)));
    }
    return texts;
}

// The widgets Tab stops at, in the order it visits them.
inline QWidgetList tabStops(QWidget& window)
{
    QWidgetList order;
    for (QWidget* next = window.nextInFocusChain(); next != &window; next = next->nextInFocusChain()) {
        if (next->focusPolicy() & Qt::TabFocus)
            order << next;
    }
    return order;
}

// Empty when every widget is a tab stop and they come in the given order;
// else what went wrong.
inline QString tabOrderFault(QWidget& window, const QList<std::pair<const char*, QWidget*>>& expected)
{
    const QWidgetList order = tabStops(window);
    qsizetype last = -1;
    for (const auto& [what, widget] : expected) {
        if (widget == nullptr)
            return QStringLiteral("%1 not found").arg(QLatin1String(what));
        const qsizetype index = order.indexOf(widget);
        if (index < 0)
            return QStringLiteral("%1 is no tab stop").arg(QLatin1String(what));
        if (index <= last)
            return QStringLiteral("%1 comes too early").arg(QLatin1String(what));
        last = index;
    }
    return QString();
}

// The object names (or texts) of the push buttons that act as a default:
// marked default or taking the default when focused.
inline QStringList defaultButtons(const QWidget& window)
{
    QStringList names;
    for (const QPushButton* button : window.findChildren<QPushButton*>()) {
        if (button->isDefault() || button->autoDefault())
            names << (button->objectName().isEmpty() ? button->text() : button->objectName());
    }
    names.sort();
    return names;
}

} // namespace orvanta::gui::test
