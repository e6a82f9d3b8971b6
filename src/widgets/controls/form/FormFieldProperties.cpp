/*
 * Hands dynamic properties of a widget tree to setters found by name through Qt's meta-object
 * system. apply() walks the widgets and filters the property names, and applyOne() looks up,
 * converts and calls; what could not be applied is logged and returned.
 */
#include "widgets/controls/form/FormFieldProperties.h"

#include "common/logging/Logger.h"

#include <QtCore/QMetaMethod>
#include <QtWidgets/QWidget>

namespace orvanta::widgets::controls::form {

namespace {

bool isSetting(const QByteArray& name)
{
    // Qt keeps its own dynamic properties under names that begin "_q_"; the
    // style sheets select on "styleClass" as it is.
    return !name.isEmpty() && !name.startsWith("_q_") && name != "styleClass";
}

} // namespace

// Only the first letter changes: fieldPrefWidth becomes setFieldPrefWidth.
QByteArray FormFieldProperties::setterName(const QByteArray& setting)
{
    if (setting.isEmpty()) {
        return {};
    }
    return QByteArrayLiteral("set") + setting.left(1).toUpper() + setting.mid(1);
}

// Goes through the public one-argument slots and invokable methods, inherited ones included, and
// calls the first whose parameter type the value has or converts to.
bool FormFieldProperties::applyOne(QObject* object, const QByteArray& name, const QVariant& value)
{
    const QByteArray setter = setterName(name);
    const QMetaObject* meta = object->metaObject();
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.name() != setter || method.parameterCount() != 1 || method.access() != QMetaMethod::Public
            || (method.methodType() != QMetaMethod::Slot && method.methodType() != QMetaMethod::Method)) {
            continue;
        }
        // A fresh copy for each overload, because convert() changes the variant in place even when
        // it fails.
        QVariant argument = value;
        const QMetaType type = method.parameterMetaType(0);
        if (argument.metaType() != type && !argument.convert(type)) {
            continue;
        }
        return method.invoke(object, Qt::DirectConnection,
            QGenericArgument(method.parameterTypes().at(0).constData(), argument.constData()));
    }
    return false;
}

QStringList FormFieldProperties::apply(QWidget* root)
{
    QStringList missing;
    if (!root) {
        return missing;
    }
    // The root comes first, and the list is complete before any setter runs, so widgets that a
    // setter creates are not visited.
    QList<QWidget*> widgets { root };
    widgets += root->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        for (const QByteArray& name : widget->dynamicPropertyNames()) {
            if (!isSetting(name)) {
                continue;
            }
            if (!applyOne(widget, name, widget->property(name.constData()))) {
                const QString where = widget->objectName() + QLatin1Char('.') + QString::fromLatin1(name);
                log()->warn("No setter {} for the view-file setting {}", QString::fromLatin1(setterName(name)), where);
                missing.append(where);
            }
        }
    }
    return missing;
}

} // namespace orvanta::widgets::controls::form
