#pragma once

#include "common/factory/ObjectFactory.h"

#include <chrono>
#include <functional>

namespace orvanta::logic::injector {

// The object factory of developer mode: it makes objects as the plain
// factory does, and every widget it makes gets the developer inspector a
// second later, on the GUI thread (when the widget still exists then). The
// inspector comes from the GUI layer; without one nothing is scheduled.
class DevObjectFactory : public common::factory::ObjectFactory
{
public:
    using Inspector = std::function<void(QObject* container)>;
    static constexpr std::chrono::milliseconds kInspectorDelay { 1000 };

    explicit DevObjectFactory(Inspector inspector);

    common::factory::CreatedObject createObject(std::type_index type, const common::factory::Arguments& args) override;

private:
    Inspector m_inspector;
};

} // namespace orvanta::logic::injector
