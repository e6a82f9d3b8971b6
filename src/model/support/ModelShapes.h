/*
 * Generates the repeated part of the model classes from one field list per class. A shape macro is
 * expanded inside a class body and calls the list several times, each time with another per-field
 * macro, so members, accessors, equality, hash and text stay in step when an entry is added or
 * removed. Members are declared in list order and start value-initialized. Where a builder exists,
 * values collect in the builder's own copies of the fields and build() transfers them to a new
 * object. The shapes that hold private members end with public:, so whatever the class writes
 * after them is public.
 */
#pragma once

#include "model/support/TextForm.h"

#include <utility>

// Field lists are X-macros: each entry is F(name, Name, type...) with the type
// last, so that types with commas need no alias. For example
//   #define MY_FIELDS(F) F(id, Id, std::optional<qint32>) F(host, Host, std::optional<QString>)
// The shape macros below turn one such list into members, accessors, equality,
// hash and the text form of the shape.

#define ORVANTA_FIELD_MEMBER(name, Name, ...) __VA_ARGS__ m_##name {};
// The entry F(host, Host, std::optional<QString>) becomes getHost(), which returns a const
// reference to m_host without copying. That reference shows later changes to the field and lives
// only as long as the object, so keep a copy when the getter is called on a temporary. The word
// const is pasted in front of the type's text: a raw pointer type Foo* would read const Foo*&,
// which cannot bind to the member, so such a field needs an alias for the pointer type.
#define ORVANTA_FIELD_GETTER(name, Name, ...)                                                                          \
    const __VA_ARGS__& get##Name() const                                                                               \
    {                                                                                                                  \
        return m_##name;                                                                                               \
    }
// The parameter is taken by value and then moved into the member: a caller passing a named object
// pays for one copy, one passing a temporary only for moves. Because the copy is finished before
// the member is touched, passing the object's own field through its getter works, and a copy that
// throws leaves the old value in place. The setter checks nothing and notifies nobody. Equality
// and hash are computed from the members on each call, so a hash taken before a set may no longer
// match the object.
#define ORVANTA_FIELD_SETTER(name, Name, ...)                                                                          \
    void set##Name(__VA_ARGS__ value)                                                                                  \
    {                                                                                                                  \
        m_##name = std::move(value);                                                                                   \
    }
// The accessor carries the bare field name, so F(host, Host, std::optional<QString>) gives host(),
// and the capitalized second argument goes unused. Only the m_ prefix keeps the method and its
// member apart, and a field cannot share its name with a parameterless method that the shape also
// generates, such as toString or hashValue. The returned reference has the same lifetime limit as
// that of the getter. ORVANTA_RECORD pairs this with no setter, so a component changes only when
// the whole object is assigned or the class's own code changes it.
#define ORVANTA_FIELD_ACCESSOR(name, Name, ...)                                                                        \
    const __VA_ARGS__& name() const                                                                                    \
    {                                                                                                                  \
        return m_##name;                                                                                               \
    }
// The leading && lets the entries follow the word true: fields id and host give return true &&
// a.m_id == b.m_id && a.m_host == b.m_host, and an empty list still compiles and yields true.
// Comparison stops at the first difference in list order. The names a and b must match the
// parameters of the surrounding operator, which is a friend and has no object of its own. Fields
// compare by their own ==, so a double holding NaN makes an object unequal even to its copy.
#define ORVANTA_FIELD_EQ(name, Name, ...) &&a.m_##name == b.m_##name
// Each entry adds one call to a chain that starts at a temporary HashBuilder and ends with
// result(), so id and host give .add(m_id).add(m_host). The members are named without an object,
// which works only inside a member function such as hashValue(). Hash and equality have to cover
// the same fields: if a field were hashed but not compared, two equal objects could get different
// hashes and a lookup in a QHash would miss. Passing the same list to both keeps that rule.
#define ORVANTA_FIELD_HASH(name, Name, ...) .add(m_##name)
// The label is the field's identifier turned into a string, so host gives .field("host", m_host),
// and renaming a field also changes the text form. The same entry serves both writers, because the
// chain does not depend on the brackets or the layout, which the writer at its head decides. The
// macro writes whatever field it is given. A shape that must keep a field out of its text has to
// pass another macro for it, as ORVANTA_JSON_RECORD does with ORVANTA_RECORD_IGNORE for its
// secrets.
#define ORVANTA_FIELD_TEXT(name, Name, ...) .field(#name, m_##name)
// Runs inside build(), where built is the new object and the unqualified member belongs to the
// builder. The builder is nested in the value type, which gives it access to the private members
// and to a private default constructor. Fields are copied and not moved because build() is const:
// one builder can build, have a field changed and build again, and the first result keeps its
// values. A field that was never set arrives as its default, for example an empty optional, and
// build() does not report it. Field types must be copy-assignable.
#define ORVANTA_FIELD_COPY_TO(name, Name, ...) built.m_##name = m_##name;
// Returning the builder by reference allows chains such as builder().id(7).host(name).build(), and
// auto& spares the macro from needing the builder's class name. Calls may come in any order, and
// for a repeated field the last one wins. When the chain starts at builder(), the reference points
// to a temporary that ends with the statement: auto b = X::builder().id(7) keeps a copy, while
// auto& b would dangle.
#define ORVANTA_BUILDER_SETTER(name, Name, ...)                                                                        \
    auto& name(__VA_ARGS__ value)                                                                                      \
    {                                                                                                                  \
        m_##name = std::move(value);                                                                                   \
        return *this;                                                                                                  \
    }

// Equality and hash come as one unit so that both are fed from the same list. The operator and
// qHash are friends defined in the class, so they reach private members and are found through
// their argument type, which is how QHash and QSet find them. The seed is mixed in by exclusive
// or: a hash of 12 with seed 5 gives 9, and seed 0 returns hashValue() unchanged. In these
// multi-line macros a note must use the block comment form, because the backslash joins the lines
// first and a line comment would swallow the rest of the macro.
#define ORVANTA_SHAPE_EQUALITY(Type, FIELDS)                                                                           \
    friend bool operator==(const Type& a, const Type& b)                                                               \
    {                                                                                                                  \
        return true FIELDS(ORVANTA_FIELD_EQ);                                                                          \
    }                                                                                                                  \
    size_t hashValue() const                                                                                           \
    {                                                                                                                  \
        return ::orvanta::model::support::HashBuilder() FIELDS(ORVANTA_FIELD_HASH).result();                           \
    }                                                                                                                  \
    friend size_t qHash(const Type& value, size_t seed = 0)                                                            \
    {                                                                                                                  \
        return value.hashValue() ^ seed;                                                                               \
    }

// Accessors only: a transfer object without equality or text form of its own
// (its text form names the type and the object's address).
#define ORVANTA_PLAIN_DTO(Type, FIELDS)                                                                                \
public:                                                                                                                \
    FIELDS(ORVANTA_FIELD_GETTER)                                                                                       \
    FIELDS(ORVANTA_FIELD_SETTER)                                                                                       \
    QString toString() const                                                                                           \
    {                                                                                                                  \
        return ::orvanta::model::support::identityText(#Type, this);                                                   \
    }                                                                                                                  \
                                                                                                                       \
private:                                                                                                               \
    FIELDS(ORVANTA_FIELD_MEMBER)                                                                                       \
public:

// A transfer object: getters and setters, value equality, "class X {" text form.
#define ORVANTA_DTO(Type, FIELDS)                                                                                      \
public:                                                                                                                \
    FIELDS(ORVANTA_FIELD_GETTER)                                                                                       \
    FIELDS(ORVANTA_FIELD_SETTER)                                                                                       \
    ORVANTA_SHAPE_EQUALITY(Type, FIELDS)                                                                               \
    QString toString() const                                                                                           \
    {                                                                                                                  \
        return ::orvanta::model::support::DtoTextWriter(QStringLiteral(#Type)) FIELDS(ORVANTA_FIELD_TEXT).result();    \
    }                                                                                                                  \
                                                                                                                       \
private:                                                                                                               \
    FIELDS(ORVANTA_FIELD_MEMBER)                                                                                       \
public:

// A value type made by its constructor: getters, equality, "X(a=1)" text form.
// The class writes its constructors itself.
#define ORVANTA_VALUE(Type, DisplayName, FIELDS)                                                                       \
public:                                                                                                                \
    FIELDS(ORVANTA_FIELD_GETTER)                                                                                       \
    ORVANTA_SHAPE_EQUALITY(Type, FIELDS)                                                                               \
    QString toString() const                                                                                           \
    {                                                                                                                  \
        return ::orvanta::model::support::ValueTextWriter(                                                             \
            QStringLiteral(DisplayName), QLatin1Char('('), QLatin1Char(')')) FIELDS(ORVANTA_FIELD_TEXT)                \
            .result();                                                                                                 \
    }                                                                                                                  \
                                                                                                                       \
private:                                                                                                               \
    FIELDS(ORVANTA_FIELD_MEMBER)                                                                                       \
public:

// The builder of a value type, named Type##Builder, with one setter per field
// named like the field, build() and a text form "Display.TypeBuilder(a=1)".
#define ORVANTA_BUILDER_CLASS(Type, DisplayName, FIELDS)                                                               \
    class Type##Builder                                                                                                \
    {                                                                                                                  \
    public:                                                                                                            \
        FIELDS(ORVANTA_BUILDER_SETTER)                                                                                 \
        Type build() const                                                                                             \
        {                                                                                                              \
            Type built;                                                                                                \
            FIELDS(ORVANTA_FIELD_COPY_TO)                                                                              \
            return built;                                                                                              \
        }                                                                                                              \
        QString toString() const                                                                                       \
        {                                                                                                              \
            return ::orvanta::model::support::ValueTextWriter(QStringLiteral(DisplayName "." #Type "Builder"),         \
                QLatin1Char('('), QLatin1Char(')')) FIELDS(ORVANTA_FIELD_TEXT)                                         \
                .result();                                                                                             \
        }                                                                                                              \
                                                                                                                       \
    private:                                                                                                           \
        FIELDS(ORVANTA_FIELD_MEMBER)                                                                                   \
    };                                                                                                                 \
    static Type##Builder builder()                                                                                     \
    {                                                                                                                  \
        return Type##Builder();                                                                                        \
    }

// A value type made by a builder: everything of ORVANTA_VALUE plus the builder.
#define ORVANTA_BUILT_VALUE(Type, DisplayName, FIELDS)                                                                 \
public:                                                                                                                \
    ORVANTA_BUILDER_CLASS(Type, DisplayName, FIELDS)                                                                   \
    ORVANTA_VALUE(Type, DisplayName, FIELDS)

// A value type made by a builder whose class writes its own toString() (for
// example to keep a secret out of it).
#define ORVANTA_BUILT_VALUE_OWN_TEXT(Type, DisplayName, FIELDS)                                                        \
public:                                                                                                                \
    ORVANTA_BUILDER_CLASS(Type, DisplayName, FIELDS)                                                                   \
    FIELDS(ORVANTA_FIELD_GETTER)                                                                                       \
    ORVANTA_SHAPE_EQUALITY(Type, FIELDS)                                                                               \
    QString toString() const;                                                                                          \
                                                                                                                       \
private:                                                                                                               \
    FIELDS(ORVANTA_FIELD_MEMBER)                                                                                       \
public:

// An object made by a builder without equality or text form of its own; only
// its builder has a text form.
#define ORVANTA_BUILT_PLAIN(Type, DisplayName, FIELDS)                                                                 \
public:                                                                                                                \
    ORVANTA_BUILDER_CLASS(Type, DisplayName, FIELDS)                                                                   \
    FIELDS(ORVANTA_FIELD_GETTER)                                                                                       \
    Type(const Type&) = default;                                                                                       \
    Type& operator=(const Type&) = default;                                                                            \
    Type(Type&&) = default;                                                                                            \
    Type& operator=(Type&&) = default;                                                                                 \
                                                                                                                       \
private:                                                                                                               \
    Type() = default;                                                                                                  \
    FIELDS(ORVANTA_FIELD_MEMBER)                                                                                       \
public:

// A record: accessors named like the components, equality, "X[a=1]" text form.
// The class writes its constructor taking every component in order.
#define ORVANTA_RECORD(Type, DisplayName, FIELDS)                                                                      \
public:                                                                                                                \
    FIELDS(ORVANTA_FIELD_ACCESSOR)                                                                                     \
    ORVANTA_SHAPE_EQUALITY(Type, FIELDS)                                                                               \
    QString toString() const                                                                                           \
    {                                                                                                                  \
        return ::orvanta::model::support::ValueTextWriter(                                                             \
            QStringLiteral(DisplayName), QLatin1Char('['), QLatin1Char(']')) FIELDS(ORVANTA_FIELD_TEXT)                \
            .result();                                                                                                 \
    }                                                                                                                  \
                                                                                                                       \
private:                                                                                                               \
    FIELDS(ORVANTA_FIELD_MEMBER)                                                                                       \
public:
