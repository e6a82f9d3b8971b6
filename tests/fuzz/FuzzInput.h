#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <cstddef>
#include <cstdint>

namespace orvanta::tests::fuzz {

inline QByteArray bytesOf(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// Splits the input at the first zero byte: a text before it, bytes after.
inline std::pair<QByteArray, QByteArray> splitAtZero(const QByteArray& input)
{
    const qsizetype zero = input.indexOf('\0');
    if (zero < 0)
        return { input, QByteArray() };
    return { input.left(zero), input.mid(zero + 1) };
}

} // namespace orvanta::tests::fuzz
