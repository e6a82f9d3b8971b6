#pragma once

#include "common/binding/ObservableValue.h"
#include "common/binding/Subscription.h"

#include <QtCore/QList>
#include <QtCore/QMetaObject>
#include <QtCore/QObject>
#include <functional>
#include <memory>

namespace orvanta::gui::util {

// A live boolean: an observable value that follows what it was made from.
// It keeps its sources' subscriptions (and, where asked, the sources
// themselves) and drops the subscriptions when it is destroyed. Made and
// followed on the GUI thread.
class BooleanBinding : public common::binding::ObservableValue<bool>
{
public:
    using Pointer = std::shared_ptr<BooleanBinding>;

    explicit BooleanBinding(bool initial = false)
        : common::binding::ObservableValue<bool>(initial)
    { }
    ~BooleanBinding() { m_dependencies.unsubscribe(); }

    void addDependency(const common::binding::Subscription& subscription)
    {
        m_dependencies = m_dependencies.and_(subscription);
    }
    void keepAlive(std::shared_ptr<const void> source) { m_keepAlive.append(std::move(source)); }

    // A value that never changes.
    static Pointer constant(bool value) { return std::make_shared<BooleanBinding>(value); }

    // Follows a value through a mapping.
    template <typename T>
    static Pointer map(common::binding::ObservableValue<T>& source, std::function<bool(const T&)> mapping)
    {
        auto binding = std::make_shared<BooleanBinding>(mapping(source.get()));
        std::weak_ptr<BooleanBinding> weak = binding;
        binding->addDependency(source.subscribe([weak, mapping](const T& value) {
            if (auto b = weak.lock()) {
                b->set(mapping(value));
            }
        }));
        return binding;
    }

    // Follows a Qt signal that carries the new boolean; the current value is read with getter.
    template <typename Sender, typename Signal> static Pointer fromSignal(Sender* sender, Signal signal, bool current)
    {
        auto binding = std::make_shared<BooleanBinding>(current);
        std::weak_ptr<BooleanBinding> weak = binding;
        const QMetaObject::Connection connection = QObject::connect(sender, signal, [weak](bool value) {
            if (auto b = weak.lock()) {
                b->set(value);
            }
        });
        binding->addDependency(common::binding::Subscription([connection] { QObject::disconnect(connection); }));
        return binding;
    }

    static Pointer negate(const Pointer& source)
    {
        auto binding = map<bool>(*source, [](const bool& value) { return !value; });
        binding->keepAlive(source);
        return binding;
    }

    static Pointer both(const Pointer& a, const Pointer& b)
    {
        auto binding = std::make_shared<BooleanBinding>(a->get() && b->get());
        std::weak_ptr<BooleanBinding> weak = binding;
        std::weak_ptr<BooleanBinding> weakA = a;
        std::weak_ptr<BooleanBinding> weakB = b;
        auto update = [weak, weakA, weakB](const bool&) {
            auto self = weak.lock();
            auto first = weakA.lock();
            auto second = weakB.lock();
            if (self && first && second) {
                self->set(first->get() && second->get());
            }
        };
        binding->addDependency(a->subscribe(update));
        binding->addDependency(b->subscribe(update));
        binding->keepAlive(a);
        binding->keepAlive(b);
        return binding;
    }

private:
    common::binding::Subscription m_dependencies;
    QList<std::shared_ptr<const void>> m_keepAlive;
};

} // namespace orvanta::gui::util
