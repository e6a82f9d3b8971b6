#pragma once

#include "common/binding/ObservableList.h"
#include "common/binding/ObservableValue.h"

#include <memory>

namespace orvanta::common::binding {

// A property whose value is an observable list: holders either change the
// list it holds or point it at another list (a shared list of the state
// store, say). Starts with a fresh empty list; never holds none.
template <typename T> class ObservableListProperty
{
public:
    using List = ObservableList<T>;

    ObservableListProperty()
        : m_list(std::make_shared<List>())
    { }

    std::shared_ptr<List> get() const { return m_list.get(); }
    List& list() const { return *m_list.get(); }
    void set(std::shared_ptr<List> list) { m_list.set(list ? std::move(list) : std::make_shared<List>()); }
    // Called with the new list whenever the property is pointed at another one.
    Subscription subscribe(std::function<void(const std::shared_ptr<List>&)> consumer)
    {
        return m_list.subscribe(std::move(consumer));
    }

private:
    ObservableValue<std::shared_ptr<List>> m_list;
};

} // namespace orvanta::common::binding
