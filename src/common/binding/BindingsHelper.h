#pragma once

#include "common/binding/ObservableList.h"
#include "common/binding/ObservableValue.h"
#include "common/binding/Subscription.h"
#include "common/localization/Localization.h"

#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <functional>
#include <memory>

namespace orvanta::common::binding {

// Keeps a list and a property in step in both directions. While one of the
// two consumers runs, the change events that its own writes cause on the
// other side are ignored, so nothing comes back. L is the list type, V the
// property's value type.
template <typename L, typename V> class BidirectionalListBinding
{
public:
    BidirectionalListBinding(
        L& list, std::function<void(const V&)> propertyToList, std::function<void(L&)> listToProperty)
        : m_list(list)
        , m_propertyToList(std::move(propertyToList))
        , m_listToProperty(std::move(listToProperty))
    { }

    void onPropertyChanged(const V& value)
    {
        if (m_updating)
            return;
        Updating updating(m_updating);
        m_propertyToList(value);
    }

    void onListChanged()
    {
        if (m_updating)
            return;
        Updating updating(m_updating);
        m_listToProperty(m_list);
    }

    bool isUpdating() const { return m_updating; }

private:
    // Clears the flag also when the consumer throws.
    struct Updating
    {
        explicit Updating(bool& flag)
            : m_flag(flag)
        {
            m_flag = true;
        }
        ~Updating() { m_flag = false; }
        bool& m_flag;
    };

    L& m_list;
    std::function<void(const V&)> m_propertyToList;
    std::function<void(L&)> m_listToProperty;
    bool m_updating = false;
};

// Small operations over observable values, properties and lists.
class BindingsHelper
{
public:
    // Brings the list in line with the property at once, then keeps both in
    // step for as long as they live; there is no undoing it.
    template <typename E, typename P>
    static void bindContentBidirectional(ObservableList<E>& list, ObservableValue<P>& property,
        std::function<void(const P&)> propertyToList, std::function<void(ObservableList<E>&)> listToProperty)
    {
        propertyToList(property.get());
        auto binding = std::make_shared<BidirectionalListBinding<ObservableList<E>, P>>(
            list, std::move(propertyToList), std::move(listToProperty));
        list.addListener([binding](const ListChange<E>&) { binding->onListChanged(); });
        property.subscribe([binding](const P& value) { binding->onPropertyChanged(value); });
    }

    // Switches a style pseudo class of the node with the condition: now, and
    // on every later value until the subscription is dropped, which leaves
    // the class as it last was. Qt has no pseudo classes: the class is a
    // dynamic property that style sheets select with [name="true"].
    static Subscription includePseudoClassWhen(QObject* node, const char* pseudoClass, ObservableValue<bool>& condition)
    {
        QPointer<QObject> guarded(node);
        const QByteArray name(pseudoClass);
        return includePseudoClassWhen(condition, [guarded, name](bool on) {
            if (guarded)
                guarded->setProperty(name.constData(), on);
        });
    }
    // The same with the switching left to the caller (a widget re-polishes).
    static Subscription includePseudoClassWhen(ObservableValue<bool>& condition, std::function<void(bool)> apply)
    {
        apply(condition.get());
        return condition.subscribe(std::move(apply));
    }

    // Hands every later value, not the current one, to the consumer.
    template <typename T>
    static Subscription subscribeFuture(ObservableValue<T>& observable, std::function<void(const T&)> consumer)
    {
        return observable.subscribe(std::move(consumer));
    }

    // "x of y" with the word looked up each time: 3 and 10 give "3 of 10".
    template <typename X, typename Y> static QString xofYText(const X& x, const Y& y)
    {
        return localization::detail::toText(x) + QLatin1Char(' ') + localization::Localization::lang("of")
            + QLatin1Char(' ') + localization::detail::toText(y);
    }

    // The text of xofYText, recomputed whenever x or y changes. The result
    // keeps its subscriptions to both and drops them when it goes.
    template <typename X, typename Y>
    static std::shared_ptr<ObservableValue<QString>> xofYStringBinding(ObservableValue<X>& x, ObservableValue<Y>& y)
    {
        struct Binding : ObservableValue<QString>
        {
            Subscription dependencies;
            ~Binding() { dependencies.unsubscribe(); }
        };
        auto binding = std::make_shared<Binding>();
        auto compute = [&x, &y] { return xofYText(x.get(), y.get()); };
        binding->set(compute());
        std::weak_ptr<Binding> weak = binding;
        auto update = [weak, compute](const auto&) {
            if (auto b = weak.lock())
                b->set(compute());
        };
        binding->dependencies = x.subscribe(update).and_(y.subscribe(update));
        return binding;
    }

    // A boolean that never changes and depends on nothing.
    static std::shared_ptr<const ObservableValue<bool>> constantOf(bool value)
    {
        return std::make_shared<const ObservableValue<bool>>(value);
    }
};

} // namespace orvanta::common::binding
