#include "widgets/controls/helpers/ControlHelper.h"

#include <QtCore/QPointer>
#include <QtWidgets/QPushButton>

namespace orvanta::widgets::controls::helpers {

NumberTextFormatter* ControlHelper::getNumberTextFormatter(qint64 min, qint64 max, QObject* parent)
{
    return new NumberTextFormatter(min, max, parent);
}

void ControlHelper::bindManagedVisible(QWidget* widget, const ObservedValue& shown)
{
    QPointer<QWidget> guarded(widget);
    shown.watch(widget, [guarded](const QVariant& on) {
        if (guarded) {
            guarded->setVisible(on.toBool());
        }
    });
}

void ControlHelper::manageVisible(bool show, std::initializer_list<QWidget*> widgets)
{
    for (QWidget* widget : widgets) {
        Q_ASSERT(widget != nullptr);
        widget->setVisible(show);
    }
}

void ControlHelper::setAction(
    QDialogButtonBox* box, QDialogButtonBox::StandardButton buttonType, std::function<void()> action)
{
    QPushButton* button = box->button(buttonType);
    Q_ASSERT_X(button != nullptr, "ControlHelper::setAction", "the box has no such button");
    QObject::disconnect(button, &QAbstractButton::clicked, box, nullptr);
    QObject::connect(button, &QAbstractButton::clicked, box, [action = std::move(action)] { action(); });
}

} // namespace orvanta::widgets::controls::helpers
