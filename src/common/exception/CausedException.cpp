/*
 * Turns an exception_ptr into text and walks its chain of causes. message, textForm and causeOf
 * each rethrow the pointer, the standard way to learn the type of what it holds, and catch from
 * specific to general. details and userMessage build on them: details lists the chain from the
 * outside in, while userMessage goes to the innermost cause and rearranges its message.
 */
#include "common/exception/CausedException.h"

#include <QtCore/QRegularExpression>
#include <cxxabi.h>
#include <typeinfo>

namespace orvanta::common::exception {

CausedException::CausedException(const QString& message, std::exception_ptr cause)
    : std::runtime_error(message.toStdString())
    , m_message(message)
    , m_cause(std::move(cause))
{ }

namespace {

QString demangledName(const std::type_info& type)
{
    // __cxa_demangle allocates its result with malloc, hence the free below; on failure the raw
    // name is used. For "std::runtime_error" the last "::" is at 3, so mid(5) gives
    // "runtime_error".
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    QString result = status == 0 && name ? QString::fromUtf8(name) : QString::fromUtf8(type.name());
    std::free(name);
    const qsizetype colons = result.lastIndexOf(QStringLiteral("::"));
    return colons >= 0 ? result.mid(colons + 2) : result;
}

} // namespace

QString ExceptionText::message(const std::exception_ptr& error)
{
    if (!error) {
        return {};
    }
    try {
        std::rethrow_exception(error);
    } catch (const CausedException& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown exception");
    }
}

QString ExceptionText::textForm(const std::exception_ptr& error)
{
    if (!error) {
        return QStringLiteral("null");
    }
    try {
        std::rethrow_exception(error);
    } catch (const CausedException& e) {
        return e.message().isEmpty() ? e.typeName() : e.typeName() + QStringLiteral(": ") + e.message();
    } catch (const std::exception& e) {
        const QString what = QString::fromUtf8(e.what());
        const QString type = demangledName(typeid(e));
        return what.isEmpty() ? type : type + QStringLiteral(": ") + what;
    } catch (...) {
        return QStringLiteral("Unknown exception");
    }
}

// A CausedException answers with its own cause, null when it has none; the nested_exception branch
// covers what std::throw_with_nested throws. A null result ends the walk in both callers.
std::exception_ptr ExceptionText::causeOf(const std::exception_ptr& error)
{
    if (!error) {
        return nullptr;
    }
    try {
        std::rethrow_exception(error);
    } catch (const CausedException& e) {
        return e.cause();
    } catch (const std::nested_exception& e) {
        return e.nested_ptr();
    } catch (...) {
        return nullptr;
    }
}

QString ExceptionText::userMessage(const std::exception_ptr& error)
{
    std::exception_ptr innermost = error;
    // Stops after 32 steps, so a chain that loops back cannot hang the caller.
    for (int depth = 0; depth < 32; ++depth) {
        std::exception_ptr cause = causeOf(innermost);
        if (!cause) {
            break;
        }
        innermost = cause;
    }
    const QString text = message(innermost).trimmed();
    // "Context: SomeException: own message": the own message follows the last type name.
    static const QRegularExpression typeName(
        QStringLiteral("(?:^|(?<=[\\s:]))[A-Z][A-Za-z0-9_]*(?:Exception|Error): "));
    qsizetype ownStart = 0;
    qsizetype lastStart = 0;
    // The last match wins. In "Error connecting: IOException: Timed out" the type name matches
    // from 18 to 31, so own is "Timed out" and the context, once its colon is chopped, is "Error
    // connecting"; the result puts own first. Without a match both offsets stay 0 and the text
    // comes back whole.
    auto matches = typeName.globalMatch(text);
    while (matches.hasNext()) {
        const auto match = matches.next();
        lastStart = match.capturedStart();
        ownStart = match.capturedEnd();
    }
    const QString own = text.mid(ownStart).trimmed();
    QString context = text.left(lastStart);
    context.remove(typeName);
    context = context.trimmed();
    while (context.endsWith(u':')) {
        context.chop(1);
    }
    if (own.isEmpty()) {
        return text;
    }
    return context.isEmpty() ? own : own + QStringLiteral("\n\n") + context;
}

QString ExceptionText::details(const std::exception_ptr& error)
{
    QString text = textForm(error);
    std::exception_ptr cause = causeOf(error);
    for (int depth = 0; cause && depth < 32; ++depth) {
        text += QStringLiteral("\nCaused by: ") + textForm(cause);
        cause = causeOf(cause);
    }
    return text;
}

} // namespace orvanta::common::exception
