#pragma once

#include "common/binding/BindingsHelper.h"

#include <QtCore/QItemSelectionModel>
#include <QtCore/QPointer>
#include <QtWidgets/QStyle>
#include <QtWidgets/QWidget>

namespace orvanta::widgets::binding {

// The binding helpers over Qt's own observables: a view's selection and a
// property with a change signal.
class WidgetBindings
{
public:
    // Keeps the selected items of a view and a property of the owner in step
    // both ways: the selection follows the property at once, then each side
    // follows the other, and what one consumer changes does not come back.
    // The binding lasts as long as both the selection model and the owner.
    template <typename Owner, typename V>
    static void bindContentBidirectional(QItemSelectionModel* selection, Owner* owner, V (Owner::*getter)() const,
        void (Owner::*changed)(const V&), std::function<void(const V&)> propertyToList,
        std::function<void(QItemSelectionModel&)> listToProperty)
    {
        propertyToList((owner->*getter)());
        auto binding = std::make_shared<common::binding::BidirectionalListBinding<QItemSelectionModel, V>>(
            *selection, std::move(propertyToList), std::move(listToProperty));
        QObject::connect(
            selection, &QItemSelectionModel::selectionChanged, owner, [binding] { binding->onListChanged(); });
        QObject::connect(owner, changed, selection, [binding](const V& value) { binding->onPropertyChanged(value); });
    }

    // The widget form of a pseudo class: a dynamic property that style sheets
    // select with [name="true"], re-polished on every change.
    static common::binding::Subscription includePseudoClassWhen(
        QWidget* widget, const char* pseudoClass, common::binding::ObservableValue<bool>& condition)
    {
        QPointer<QWidget> guarded(widget);
        const QByteArray name(pseudoClass);
        return common::binding::BindingsHelper::includePseudoClassWhen(condition, [guarded, name](bool on) {
            if (!guarded || guarded->property(name.constData()) == QVariant(on))
                return;
            guarded->setProperty(name.constData(), on);
            guarded->style()->unpolish(guarded);
            guarded->style()->polish(guarded);
            guarded->update();
        });
    }
};

} // namespace orvanta::widgets::binding
