/*
 * Creates objects from a run-time type and a list of std::any arguments, using constructors
 * registered beforehand with addConstructor. createObject asks getConstructor, which looks in a
 * per-type cache keyed by the arguments and falls back to findConstructor, the linear search that
 * tests each candidate with isCompatible. All of them share one registry, whose maps are touched
 * only under its mutex, while candidate checks and object creation run with the mutex released.
 * CreatedObject carries the result together with the function that deletes it.
 */
#include "common/factory/ObjectFactory.h"

#include <QtCore/QHash>
#include <algorithm>
#include <atomic>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace orvanta::common::factory {

namespace {

// A signature's elements compare by type and value for the plain types,
// texts and objects (by identity); values of other types never match.
bool argumentEquals(const std::any& a, const std::any& b)
{
    if (a.has_value() != b.has_value()) {
        return false;
    }
    if (!a.has_value()) {
        return true;
    }
    // Types must match exactly: a qint32 5 and a qint64 5 are different arguments, as they would
    // be for isCompatible.
    if (a.type() != b.type()) {
        return false;
    }
#define ORVANTA_FACTORY_EQUAL(T)                                                                                       \
    if (a.type() == typeid(T)) {                                                                                       \
        return std::any_cast<const T&>(a) == std::any_cast<const T&>(b);                                               \
    }
    ORVANTA_FACTORY_EQUAL(bool)
    ORVANTA_FACTORY_EQUAL(qint8)
    ORVANTA_FACTORY_EQUAL(char16_t)
    ORVANTA_FACTORY_EQUAL(qint16)
    ORVANTA_FACTORY_EQUAL(qint32)
    ORVANTA_FACTORY_EQUAL(qint64)
    ORVANTA_FACTORY_EQUAL(float)
    ORVANTA_FACTORY_EQUAL(double)
    ORVANTA_FACTORY_EQUAL(QString)
    ORVANTA_FACTORY_EQUAL(std::shared_ptr<FactoryObject>)
#undef ORVANTA_FACTORY_EQUAL
    return false;
}

// Whether a value can be part of a cached signature: absent, or of a type
// that argumentEquals compares.
bool comparable(const std::any& value)
{
    // Comparing a value with itself fails for a type outside the list above, and also for a
    // floating-point NaN, which is unequal to itself; such arguments stay out of the cache.
    return !value.has_value() || argumentEquals(value, value);
}

// Cache key made of a whole argument list; order and length count, and two absent values at the
// same position are equal.
struct Signature
{
    Arguments args;
    bool operator==(const Signature& other) const
    {
        if (args.size() != other.args.size()) {
            return false;
        }
        for (qsizetype i = 0; i < args.size(); ++i) {
            if (!argumentEquals(args.at(i), other.args.at(i))) {
                return false;
            }
        }
        return true;
    }
};

struct SignatureHash
{
    std::size_t operator()(const Signature& signature) const
    {
        // Equal signatures have equal types at every position.
        std::size_t hash = std::size_t(signature.args.size());
        for (const std::any& value : signature.args) {
            // Only types enter the hash, so argument lists that differ just in their values
            // collide and are told apart by operator==. An absent value adds 0: two of them take
            // the hash from 2 to 62 and then to 1922.
            hash = hash * 31 + (value.has_value() ? value.type().hash_code() : 0);
        }
        return hash;
    }
};

// The mutex guards the three maps; searches is atomic because findConstructor raises it, and
// searchCount reads it, without the lock.
struct Registry
{
    std::mutex mutex;
    std::unordered_map<std::type_index, QList<ConstructorInfo>> constructors;
    std::unordered_map<std::type_index, QString> names;
    std::unordered_map<std::type_index, std::unordered_map<Signature, ConstructorInfo, SignatureHash>> cache;
    std::atomic<int> searches { 0 };
};

Registry& registry()
{
    // Made on first use and not deleted, so types can be registered during static initialization
    // and the registry outlives other static objects.
    static Registry* instance = new Registry();
    return *instance;
}

QString argumentText(const std::any& value)
{
    if (!value.has_value()) {
        return QStringLiteral("null");
    }
    if (value.type() == typeid(bool)) {
        return std::any_cast<bool>(value) ? QStringLiteral("true") : QStringLiteral("false");
    }
    if (value.type() == typeid(qint8)) {
        return QString::number(std::any_cast<qint8>(value));
    }
    if (value.type() == typeid(char16_t)) {
        return QString(QChar(std::any_cast<char16_t>(value)));
    }
    if (value.type() == typeid(qint16)) {
        return QString::number(std::any_cast<qint16>(value));
    }
    if (value.type() == typeid(qint32)) {
        return QString::number(std::any_cast<qint32>(value));
    }
    if (value.type() == typeid(qint64)) {
        return QString::number(std::any_cast<qint64>(value));
    }
    if (value.type() == typeid(float)) {
        return QString::number(std::any_cast<float>(value));
    }
    if (value.type() == typeid(double)) {
        return QString::number(std::any_cast<double>(value));
    }
    if (value.type() == typeid(QString)) {
        return std::any_cast<QString>(value);
    }
    if (value.type() == typeid(std::shared_ptr<FactoryObject>)) {
        const auto& object = std::any_cast<const std::shared_ptr<FactoryObject>&>(value);
        return object ? object->toString() : QStringLiteral("null");
    }
    // Other types have no known text form, so the type's implementation-defined name stands in for
    // the value.
    return QString::fromLatin1(value.type().name());
}

} // namespace

CreatedObject& CreatedObject::operator=(CreatedObject&& other) noexcept
{
    // Without this check, self-assignment would delete the object in reset() and lose it. The
    // exchanges below leave the other side empty, so ownership stays with one holder.
    if (this != &other) {
        reset();
        m_object = std::exchange(other.m_object, nullptr);
        m_qobject = std::exchange(other.m_qobject, nullptr);
        m_delete = std::exchange(other.m_delete, nullptr);
    }
    return *this;
}

// Hands ownership to the caller: with the deleter cleared, a later reset() deletes nothing.
void* CreatedObject::release()
{
    m_qobject = nullptr;
    m_delete = nullptr;
    return std::exchange(m_object, nullptr);
}

void CreatedObject::reset()
{
    // Deletes only when both object and deleter are present; clearing the fields afterwards makes
    // a repeated call harmless.
    if (m_object != nullptr && m_delete != nullptr) {
        m_delete(m_object);
    }
    m_object = nullptr;
    m_qobject = nullptr;
    m_delete = nullptr;
}

// Registering the same constructor again has no effect on the list: parameter lists count as the
// same when their names agree in number and order, and the first entry is kept. New entries go to
// the end, and as the search takes the first match, choices already cached still agree with it.
void ObjectFactory::addConstructor(std::type_index type, const QString& typeName, ConstructorInfo info)
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    QList<ConstructorInfo>& declared = r.constructors[type];
    const auto sameParameters = [&info](const ConstructorInfo& known) {
        if (known.parameters.size() != info.parameters.size()) {
            return false;
        }
        for (qsizetype i = 0; i < known.parameters.size(); ++i) {
            if (known.parameters.at(i).name != info.parameters.at(i).name) {
                return false;
            }
        }
        return true;
    };
    if (std::none_of(declared.cbegin(), declared.cend(), sameParameters)) {
        declared.append(std::move(info));
    }
    // The name is set even when the constructor was a duplicate, so the latest registration
    // decides it.
    r.names[type] = typeName;
}

QString ObjectFactory::typeNameOf(std::type_index type)
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    const auto it = r.names.find(type);
    return it == r.names.end() ? QString::fromLatin1(type.name()) : it->second;
}

// Builds the list shown in error messages; a qint32 5, an absent value and a true give "[5, null,
// true]".
QString ObjectFactory::argumentsText(const Arguments& args)
{
    QStringList parts;
    for (const std::any& value : args) {
        parts << argumentText(value);
    }
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

int ObjectFactory::searchCount()
{
    return registry().searches.load();
}

std::map<PrimitiveType, std::type_index> ObjectFactory::getPrimitiveToWrapperMap()
{
    return { { PrimitiveType::BOOLEAN, typeid(bool) }, { PrimitiveType::BYTE, typeid(qint8) },
        { PrimitiveType::CHAR, typeid(char16_t) }, { PrimitiveType::SHORT, typeid(qint16) },
        { PrimitiveType::INT, typeid(qint32) }, { PrimitiveType::LONG, typeid(qint64) },
        { PrimitiveType::FLOAT, typeid(float) }, { PrimitiveType::DOUBLE, typeid(double) } };
}

// Decides whether the arguments fit position by position, without any conversion: a qint32 does
// not fit a LONG parameter, which needs a qint64. An absent value fits every non-primitive
// parameter, without asking acceptsObject, and no primitive one. Two empty lists are compatible.
bool ObjectFactory::isCompatible(const QList<ParameterType>& parameters, const Arguments& args)
{
    if (parameters.size() != args.size()) {
        return false;
    }
    static const std::map<PrimitiveType, std::type_index> wrappers = getPrimitiveToWrapperMap();
    for (qsizetype i = 0; i < args.size(); ++i) {
        const ParameterType& parameter = parameters.at(i);
        const std::any& value = args.at(i);
        if (!value.has_value()) {
            if (parameter.primitive) {
                return false;
            }
            continue;
        }
        if (parameter.primitive) {
            if (std::type_index(value.type()) != wrappers.at(*parameter.primitive)) {
                return false;
            }
        } else if (!parameter.acceptsObject || !parameter.acceptsObject(value)) {
            return false;
        }
    }
    return true;
}

// Returns the first compatible constructor in registration order, even if a later one would fit
// more closely. The counter goes up on each search, successful or not, so it shows how often the
// cache did not answer.
std::optional<ConstructorInfo> ObjectFactory::findConstructor(std::type_index type, const Arguments& args)
{
    Registry& r = registry();
    r.searches.fetch_add(1);
    QList<ConstructorInfo> candidates;
    {
        // Copying the candidates lets acceptsObject run without the lock; a callback that came
        // back to the registry would otherwise deadlock on the non-recursive mutex.
        std::lock_guard lock(r.mutex);
        const auto it = r.constructors.find(type);
        if (it != r.constructors.end()) {
            candidates = it->second;
        }
    }
    for (const ConstructorInfo& candidate : candidates) {
        if (isCompatible(candidate.parameters, args)) {
            return candidate;
        }
    }
    return std::nullopt;
}

std::optional<ConstructorInfo> ObjectFactory::getConstructor(std::type_index type, const Arguments& args)
{
    Registry& r = registry();
    const Signature signature { args };
    {
        // The lock ends with this block because findConstructor takes the same mutex.
        std::lock_guard lock(r.mutex);
        auto& perType = r.cache[type];
        const auto it = perType.find(signature);
        if (it != perType.end()) {
            return it->second;
        }
    }
    std::optional<ConstructorInfo> found = findConstructor(type, args);
    // A signature holding values that compare with nothing would never be found again.
    if (found && std::all_of(args.cbegin(), args.cend(), comparable)) {
        // Two threads may miss at the same time and both search; emplace keeps the entry that came
        // first. Failed searches are not stored, so a constructor registered later can still be
        // found.
        std::lock_guard lock(r.mutex);
        r.cache[type].emplace(signature, *found);
    }
    return found;
}

CreatedObject ObjectFactory::createObject(std::type_index type, const Arguments& args)
{
    const std::optional<ConstructorInfo> constructor = getConstructor(type, args);
    if (!constructor) {
        // Thrown outside the try block below, so it reaches the caller without being wrapped in a
        // second ObjectFactoryException.
        throw ObjectFactoryException(QStringLiteral("Could not find constructor for %1 class from arguments: %2")
                                         .arg(typeNameOf(type), argumentsText(args)));
    }
    try {
        return constructor->create(args);
    } catch (...) {
        // Whatever the constructor threw, even a type not derived from std::exception, becomes the
        // cause, so ExceptionText can still walk to the original failure.
        const std::exception_ptr error = std::current_exception();
        throw ObjectFactoryException(
            QStringLiteral("Could not create %1 class from arguments: %2, error: %3")
                .arg(typeNameOf(type), argumentsText(args), exception::ExceptionText::textForm(error)),
            error);
    }
}

} // namespace orvanta::common::factory
