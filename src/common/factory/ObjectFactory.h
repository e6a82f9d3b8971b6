#pragma once

#include "common/exception/CausedException.h"

#include <QtCore/QList>
#include <QtCore/QObject>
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

// A new object of a registered type, owned until it is released; qobject()
// is the same object seen as a QObject, or null for other types.
class CreatedObject
{
public:
    CreatedObject() = default;
    template <typename T> static CreatedObject of(T* object)
    {
        CreatedObject created;
        created.m_object = object;
        created.m_delete = [](void* p) { delete static_cast<T*>(p); };
        if constexpr (std::is_base_of_v<QObject, T>) {
            created.m_qobject = object;
        }
        return created;
    }
    CreatedObject(CreatedObject&& other) noexcept { *this = std::move(other); }
    CreatedObject& operator=(CreatedObject&& other) noexcept;
    CreatedObject(const CreatedObject&) = delete;
    CreatedObject& operator=(const CreatedObject&) = delete;
    ~CreatedObject() { reset(); }

    void* get() const { return m_object; }
    QObject* qobject() const { return m_qobject; }
    // Hands the object to the caller, who deletes it or gives it a Qt parent.
    void* release();

private:
    void reset();

    void* m_object = nullptr;
    QObject* m_qobject = nullptr;
    void (*m_delete)(void*) = nullptr;
};

struct ConstructorInfo
{
    QList<ParameterType> parameters;
    std::function<CreatedObject(const Arguments&)> create;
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
//
// An object parameter is a std::shared_ptr<T> (a FactoryObject of type T, or
// exactly a std::shared_ptr<T>), a pointer T* (exactly a T*; absent is null)
// or a value type taken by copy (exactly that type). A widget comes back
// owned by the caller, who gives it a parent or a place in a layout.
class ObjectFactory
{
public:
    virtual ~ObjectFactory() = default;

    // Registers a constructor T(P...) of T, in the order the type declares
    // them; registering the same parameter list again changes nothing.
    template <typename T, typename... P> static void registerConstructor(const QString& typeName);

    // Overridable: a subclass may add work around the base operation.
    virtual CreatedObject createObject(std::type_index type, const Arguments& args);

    template <typename T> std::unique_ptr<T> create(const Arguments& args)
    {
        return std::unique_ptr<T>(static_cast<T*>(createObject(typeid(T), args).release()));
    }

    // Registers T's constructor for exactly the types of the values given
    // (once) and makes a T from them through createObject.
    template <typename T, typename... A> std::unique_ptr<T> make(A... args)
    {
        registerConstructor<T, A...>(nameOf<T>());
        return create<T>(Arguments { std::any(std::move(args))... });
    }

    // The class name of a QObject type, else the compiler's name of the type.
    template <typename T> static QString nameOf()
    {
        if constexpr (std::is_base_of_v<QObject, T>) {
            return QString::fromLatin1(T::staticMetaObject.className());
        } else {
            return QString::fromLatin1(typeid(T).name());
        }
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
        if (value.type() == typeid(std::shared_ptr<E>)) {
            return std::any_cast<std::shared_ptr<E>>(value);
        }
        return std::dynamic_pointer_cast<E>(std::any_cast<std::shared_ptr<FactoryObject>>(value));
    } else if constexpr (std::is_pointer_v<P>) {
        return value.has_value() ? std::any_cast<P>(value) : nullptr;
    } else {
        return std::any_cast<P>(value);
    }
}

template <typename T, typename... P, std::size_t... I>
CreatedObject construct(const Arguments& args, std::index_sequence<I...>)
{
    return CreatedObject::of(new T(convert<P>(args.at(qsizetype(I)))...));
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
    static_assert((std::is_same_v<P, std::decay_t<P>> && ...), "parameters are registered as plain value types");
    ConstructorInfo info;
    info.parameters = { ParameterType::of<P>()... };
    info.create
        = [](const Arguments& args) { return detail::construct<T, P...>(args, std::index_sequence_for<P...> {}); };
    addConstructor(typeid(T), typeName, std::move(info));
}

} // namespace orvanta::common::factory
