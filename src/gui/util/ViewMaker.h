#pragma once

#include "common/factory/ObjectFactory.h"

#include <utility>

namespace orvanta::gui::util {

// Makes a child view or dialog of type T from the arguments through the core
// services' object factory (a plain one when there is none), so that in
// developer mode each view gets the inspector. The caller owns the result
// and gives it a parent, a place in a layout or the dialog service.
template <typename T, typename... A> T* makeView(common::factory::ObjectFactory* factory, A... args)
{
    common::factory::ObjectFactory plain;
    return (factory != nullptr ? *factory : plain).template make<T>(std::move(args)...).release();
}

} // namespace orvanta::gui::util
