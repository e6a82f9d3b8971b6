#pragma once

#include "common/exception/CausedException.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <type_traits>
#include <typeindex>

namespace orvanta::common::factory {

// Base of the class types whose objects are passed to constructors by the
// factory: an argument of such a type is a std::shared_ptr<FactoryObject>
// and fits a parameter std::shared_ptr<T> when the object is a T.
class FactoryObject
{
public:
    virtual ~FactoryObject() = default;
    virtual QString toString() const { return QStringLiteral("object"); }
};

// An argument value: an empty std::any is absent; otherwise the value knows its type.
using Arguments = QList<std::any>;

enum class PrimitiveType { BOOLEAN, BYTE, CHAR, SHORT, INT, LONG, FLOAT, DOUBLE };

// One parameter of a registered constructor.
struct ParameterType
{
    std::optional<PrimitiveType> primitive;
    QString name;
    // For object types: whether a present value fits (subtypes included).
    std::function<bool(const std::any&)> acceptsObject;

    template <typename P> static ParameterType of();
};

struct ConstructorInfo
{
    QList<ParameterType> parameters;
    std::function<std::shared_ptr<void>(const Arguments&)> create;
};

// The error of createObject.
class ObjectFactoryException : public exception::CausedException
{
public:
    using CausedException::CausedException;
    QString typeName() const override { return QStringLiteral("ObjectFactoryException"); }
};

// Creates objects of registered types from argument values by finding the
// first declared constructor whose parameters accept the values (exact
// plain types, no widening; an absent value fits any object parameter).
// Found constructors are cached by the argument values.
class ObjectFactory
{
public:
    virtual ~ObjectFactory() = default;

    // Registers a constructor T(P...) of T, in the order the type declares them.
    template <typename T, typename... P> static void registerConstructor(const QString& typeName);

    // Overridable: a subclass may add work around the base operation.
    virtual std::shared_ptr<void> createObject(std::type_index type, const Arguments& args);

    template <typename T> std::shared_ptr<T> create(const Arguments& args)
    {
        return std::static_pointer_cast<T>(createObject(typeid(T), args));
    }

    static std::optional<ConstructorInfo> getConstructor(std::type_index type, const Arguments& args);
    static std::optional<ConstructorInfo> findConstructor(std::type_index type, const Arguments& args);
    static bool isCompatible(const QList<ParameterType>& parameters, const Arguments& args);
    // The value type each plain parameter type takes.
    static std::map<PrimitiveType, std::type_index> getPrimitiveToWrapperMap();
    // The text form of an argument list: "[a, 1]".
    static QString argumentsText(const Arguments& args);
    // How often findConstructor searched (cache misses).
    static int searchCount();

private:
    static void addConstructor(std::type_index type, const QString& typeName, ConstructorInfo info);
    static QString typeNameOf(std::type_index type);
};

namespace detail {

template <typename P> constexpr std::optional<PrimitiveType> primitiveOf()
{
    if constexpr (std::is_same_v<P, bool>) {
        return PrimitiveType::BOOLEAN;
    } else if constexpr (std::is_same_v<P, qint8>) {
        return PrimitiveType::BYTE;
    } else if constexpr (std::is_same_v<P, char16_t>) {
        return PrimitiveType::CHAR;
    } else if constexpr (std::is_same_v<P, qint16>) {
        return PrimitiveType::SHORT;
    } else if constexpr (std::is_same_v<P, qint32>) {
        return PrimitiveType::INT;
    } else if constexpr (std::is_same_v<P, qint64>) {
        return PrimitiveType::LONG;
    } else if constexpr (std::is_same_v<P, float>) {
        return PrimitiveType::FLOAT;
    } else if constexpr (std::is_same_v<P, double>) {
        return PrimitiveType::DOUBLE;
    } else {
        return std::nullopt;
    }
}

template <typename> struct IsSharedPtr : std::false_type
{
};
template <typename T> struct IsSharedPtr<std::shared_ptr<T>> : std::true_type
{
    using element = T;
};

template <typename P> P convert(const std::any& value)
{
    if constexpr (IsSharedPtr<P>::value) {
        if (!value.has_value()) {
            return nullptr;
        }
        using E = typename IsSharedPtr<P>::element;
        return std::dynamic_pointer_cast<E>(std::any_cast<std::shared_ptr<FactoryObject>>(value));
    } else {
        return std::any_cast<P>(value);
    }
}

template <typename T, typename... P, std::size_t... I>
std::shared_ptr<void> construct(const Arguments& args, std::index_sequence<I...>)
{
    return std::make_shared<T>(convert<P>(args.at(qsizetype(I)))...);
}

} // namespace detail

template <typename P> ParameterType ParameterType::of()
{
    ParameterType type;
    type.primitive = detail::primitiveOf<P>();
    type.name = QString::fromLatin1(typeid(P).name());
    if (!type.primitive) {
        type.acceptsObject = [](const std::any& value) {
            if constexpr (detail::IsSharedPtr<P>::value) {
                using E = typename detail::IsSharedPtr<P>::element;
                if (value.type() == typeid(std::shared_ptr<E>)) {
                    return true;
                }
                if (value.type() != typeid(std::shared_ptr<FactoryObject>)) {
                    return false;
                }
                const auto& object = std::any_cast<const std::shared_ptr<FactoryObject>&>(value);
                return object == nullptr || dynamic_cast<E*>(object.get()) != nullptr;
            } else {
                return value.type() == typeid(P);
            }
        };
    }
    return type;
}

template <typename T, typename... P> void ObjectFactory::registerConstructor(const QString& typeName)
{
    ConstructorInfo info;
    info.parameters = { ParameterType::of<P>()... };
    info.create
        = [](const Arguments& args) { return detail::construct<T, P...>(args, std::index_sequence_for<P...> {}); };
    addConstructor(typeid(T), typeName, std::move(info));
}

} // namespace orvanta::common::factory
