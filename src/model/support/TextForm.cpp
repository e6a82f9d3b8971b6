/*
 * Builds the text forms of single values and of whole objects. The two writers gather name and
 * text pairs in call order, one on a single line and one with a line per field. Their result()
 * adds the closing mark to a copy, so calling it does not end or change the writer.
 */
#include "model/support/TextForm.h"

#include "common/exception/CausedException.h"

#include <QtCore/QLocale>
#include <cmath>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

namespace orvanta::model::support {

QString doubleText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    const double magnitude = std::fabs(value);
    // Plain notation covers 0.001 up to but not including 10000000. The shortest form of 5 is "5",
    // so ".0" is added to show it as a floating-point value.
    if (magnitude >= 1e-3 && magnitude < 1e7) {
        QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
        if (!text.contains(QLatin1Char('.')))
            text += QStringLiteral(".0");
        return text;
    }
    if (value == 0.0)
        return std::signbit(value) ? QStringLiteral("-0.0") : QStringLiteral("0.0");
    return QString::number(value, 'E', QLocale::FloatingPointShortest)
        .replace(QStringLiteral("E+"), QStringLiteral("E"));
}

QString typeName(const std::type_info& type)
{
    int status = 0;
    // The demangler allocates its result with malloc, hence free below, which accepts the null
    // pointer left by a failure; the raw type name is then used.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    QString name = status == 0 && demangled ? QString::fromUtf8(demangled) : QString::fromUtf8(type.name());
    std::free(demangled);
    return name;
}

QString exceptionText(const std::exception_ptr& error)
{
    if (!error)
        return QStringLiteral("null");
    return common::exception::ExceptionText::textForm(error);
}

QString identityText(const char* typeName, const void* object)
{
    return QLatin1String(typeName) + QLatin1Char('@')
        + QString::number(static_cast<qulonglong>(reinterpret_cast<quintptr>(object)), 16);
}

QString indentNested(const QString& text)
{
    QString out = text;
    // Only lines after the first move, since the first follows its label. Each enclosing writer
    // indents again, so depth adds up by four spaces per level.
    out.replace(QLatin1Char('\n'), QStringLiteral("\n    "));
    return out;
}

QString variantText(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QStringLiteral("null");
    switch (value.typeId()) {
    case QMetaType::QVariantMap:
        return toText(value.toMap());
    case QMetaType::QVariantHash:
        return toText(value.toHash());
    case QMetaType::QVariantList:
        return toText(value.toList());
    case QMetaType::QStringList:
        return toText(value.toStringList());
    case QMetaType::Bool:
        return toText(value.toBool());
    case QMetaType::Double:
    // A float is widened first, so 0.1f prints as 0.10000000149011612.
    case QMetaType::Float:
        return doubleText(value.toDouble());
    default:
        return value.toString();
    }
}

ValueTextWriter::ValueTextWriter(const QString& typeName, QChar open, QChar close)
    : m_text(typeName + open)
    , m_close(close)
{ }

ValueTextWriter& ValueTextWriter::appendRaw(const char* name, const QString& text)
{
    // The separator goes before every entry but the first, so no trailing comma has to be removed.
    if (!m_first)
        m_text += QStringLiteral(", ");
    m_first = false;
    m_text += QLatin1String(name);
    m_text += QLatin1Char('=');
    m_text += text;
    return *this;
}

QString ValueTextWriter::result() const
{
    return m_text + m_close;
}

DtoTextWriter::DtoTextWriter(const QString& typeName)
    : m_text(QStringLiteral("class ") + typeName + QStringLiteral(" {"))
{ }

DtoTextWriter& DtoTextWriter::appendRaw(const char* name, const QString& text)
{
    m_text += QStringLiteral("\n    ");
    m_text += QLatin1String(name);
    m_text += QStringLiteral(": ");
    m_text += indentNested(text);
    return *this;
}

QString DtoTextWriter::result() const
{
    return m_text + QStringLiteral("\n}");
}

} // namespace orvanta::model::support
