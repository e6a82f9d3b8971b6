#include "gui/dev/DevInspectorUtil.h"

#include "widgets/util/NodeUtils.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QWidget>

namespace orvanta::gui::dev {

namespace {

constexpr const char* kInspectorPart = "DEV_MODE_INSPECTOR_PART";

} // namespace

QString DevInspectorUtil::generateClassSelectors(const QWidget* node)
{
    QStringList segments;
    for (const QWidget* w = node; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        QString segment;
        if (!w->objectName().isEmpty())
            segment = u'#' + w->objectName();
        for (const QString& styleClass : widgets::util::NodeUtils::styleClasses(w))
            segment += u'.' + styleClass;
        segments.prepend(segment);
    }
    return segments.join(u' ');
}

QStringList DevInspectorUtil::ancestorLines(const QWidget* node)
{
    QList<const QWidget*> chain;
    for (const QWidget* w = node; w; w = w->isWindow() ? nullptr : w->parentWidget())
        chain.prepend(w);
    QStringList lines;
    QString indent;
    for (const QWidget* w : chain) {
        if (lines.isEmpty()) {
            lines << nodeName(w);
        } else {
            const QStringList classes = widgets::util::NodeUtils::styleClasses(w);
            const QString suffix = classes.isEmpty()
                ? QString()
                : QStringLiteral(" (classes: ") + classes.join(QStringLiteral(", ")) + u')';
            lines << indent + QStringLiteral("--> ") + nodeName(w) + suffix;
        }
        indent += QStringLiteral("  ");
    }
    return lines;
}

QRect DevInspectorUtil::keptOnScreen(const QRect& wanted)
{
    QScreen* screen = QGuiApplication::screenAt(wanted.topLeft());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return wanted;
    const QRect area = screen->availableGeometry();
    QRect placed(wanted.topLeft(), wanted.size().boundedTo(area.size()));
    if (placed.right() > area.right())
        placed.moveRight(area.right());
    if (placed.bottom() > area.bottom())
        placed.moveBottom(area.bottom());
    if (placed.left() < area.left())
        placed.moveLeft(area.left());
    if (placed.top() < area.top())
        placed.moveTop(area.top());
    return placed;
}

QString DevInspectorUtil::fullTypeName(const QObject* object)
{
    return object ? QString::fromLatin1(object->metaObject()->className()) : QStringLiteral("null");
}

QString DevInspectorUtil::shortTypeName(const QObject* object)
{
    const QString full = fullTypeName(object);
    return full.mid(full.lastIndexOf(QStringLiteral("::")) + (full.contains(QStringLiteral("::")) ? 2 : 0));
}

bool DevInspectorUtil::isPasswordField(const QWidget* widget)
{
    const auto* edit = qobject_cast<const QLineEdit*>(widget);
    return edit && edit->echoMode() != QLineEdit::Normal;
}

bool DevInspectorUtil::isSecretProperty(const QWidget* widget, const char* name)
{
    const QByteArray property(name);
    if (isPasswordField(widget))
        return property == "text" || property == "displayText" || property == "selectedText";
    return false;
}

QString DevInspectorUtil::nodeName(const QWidget* widget)
{
    QString name = fullTypeName(widget);
    if (!widget->objectName().isEmpty())
        name += QStringLiteral(" (ID: ") + widget->objectName() + u')';
    return name;
}

void DevInspectorUtil::markInspectorWidget(QWidget* widget)
{
    widget->setProperty(kInspectorPart, true);
}

bool DevInspectorUtil::isInspectorWidget(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (w->property(kInspectorPart).toBool())
            return true;
    }
    return false;
}

} // namespace orvanta::gui::dev
