#pragma once

#include "common/binding/ObservableList.h"
#include "common/binding/ObservableValue.h"
#include "common/binding/Subscription.h"
#include "common/localization/Localization.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <functional>
#include <memory>

namespace orvanta::common::binding {

// Keeps an observable list and a property in step in both directions; the
// changes one side's consumer makes to the other do not come back.
template <typename E, typename P>
class BidirectionalListBinding : public std::enable_shared_from_this<BidirectionalListBinding<E, P>>
{
public:
    BidirectionalListBinding(ObservableList<E>& list, ObservableValue<P>& property,
        std::function<void(const P&)> propertyToList, std::function<void(ObservableList<E>&)> listToProperty)
        : m_list(list)
        , m_property(property)
        , m_propertyToList(std::move(propertyToList))
        , m_listToProperty(std::move(listToProperty))
    { }

    void onPropertyChanged(const P& value)
    {
        if (m_updating) {
            return;
        }
        Guard guard(m_updating);
        m_propertyToList(value);
    }

    void onListChanged()
    {
        if (m_updating) {
            return;
        }
        Guard guard(m_updating);
        m_listToProperty(m_list);
    }

    bool isUpdating() const { return m_updating; }

private:
    struct Guard
    {
        explicit Guard(bool& flag)
            : m_flag(flag)
        {
            m_flag = true;
        }
        ~Guard() { m_flag = false; }
        bool& m_flag;
    };

    ObservableList<E>& m_list;
    ObservableValue<P>& m_property;
    std::function<void(const P&)> m_propertyToList;
    std::function<void(ObservableList<E>&)> m_listToProperty;
    bool m_updating = false;
};

class BindingsHelper
{
public:
    // Brings the list in line with the property at once, then keeps both in
    // step. The binding lives as long as the returned subscription is not
    // unsubscribed (dropping the handle keeps it).
    template <typename E, typename P>
    static Subscription bindContentBidirectional(ObservableList<E>& list, ObservableValue<P>& property,
        std::function<void(const P&)> propertyToList, std::function<void(ObservableList<E>&)> listToProperty)
    {
        propertyToList(property.get());
        auto binding = std::make_shared<BidirectionalListBinding<E, P>>(
            list, property, std::move(propertyToList), std::move(listToProperty));
        Subscription onList = list.addListener([binding](const ListChange<E>&) { binding->onListChanged(); });
        Subscription onProperty = property.subscribe([binding](const P& value) { binding->onPropertyChanged(value); });
        return onList.and_(onProperty);
    }

    // Applies the condition's value at once and on every later change.
    // Qt has no pseudo classes: the action sets a dynamic property that style
    // sheets select with [name="true"] (widgets must be re-polished; the
    // widget form of this helper does that).
    static Subscription includePseudoClassWhen(ObservableValue<bool>& condition, std::function<void(bool)> apply)
    {
        apply(condition.get());
        return condition.subscribe(std::move(apply));
    }
    static Subscription includePseudoClassWhen(QObject* node, const char* pseudoClass, ObservableValue<bool>& condition)
    {
        QByteArray name(pseudoClass);
        return includePseudoClassWhen(condition, [node, name](bool on) { node->setProperty(name.constData(), on); });
    }

    // Hands every later value (not the current one) to the consumer.
    template <typename T>
    static Subscription subscribeFuture(ObservableValue<T>& observable, std::function<void(const T&)> consumer)
    {
        return observable.subscribe(std::move(consumer));
    }

    // "x of y", recomputed when either changes; "of" is looked up each time.
    // The result keeps the subscriptions to x and y alive.
    template <typename X, typename Y>
    static std::shared_ptr<ObservableValue<QString>> xofYStringBinding(ObservableValue<X>& x, ObservableValue<Y>& y)
    {
        struct Binding : ObservableValue<QString>
        {
            Subscription dependencies;
            ~Binding() { dependencies.unsubscribe(); }
        };
        auto binding = std::make_shared<Binding>();
        auto compute = [&x, &y]() -> QString {
            return localization::detail::toText(x.get()) + QLatin1Char(' ') + localization::Localization::lang("of")
                + QLatin1Char(' ') + localization::detail::toText(y.get());
        };
        binding->set(compute());
        std::weak_ptr<Binding> weak = binding;
        auto update = [weak, compute](const auto&) {
            if (auto b = weak.lock()) {
                b->set(compute());
            }
        };
        binding->dependencies = x.subscribe(update).and_(y.subscribe(update));
        return binding;
    }

    // A boolean that never changes.
    static std::shared_ptr<const ObservableValue<bool>> constantOf(bool value)
    {
        return std::make_shared<const ObservableValue<bool>>(value);
    }
};

} // namespace orvanta::common::binding
