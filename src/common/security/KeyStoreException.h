#pragma once

#include "common/exception/CausedException.h"

#include <QtCore/QString>

namespace orvanta::common::security {

// A key store that cannot be read, written or used: bad format, wrong
// password, damaged content, unknown entry.
class KeyStoreException : public exception::CausedException
{
public:
    enum class Kind {
        Format, // not a store of a known format, or damaged
        Password, // integrity check failed: wrong password or tampered file
        UnrecoverableKey, // a private key that the given password does not open
        Io, // file cannot be read or written
        Entry, // unknown alias, wrong entry kind, bad certificate or key
    };

    KeyStoreException(Kind kind, const QString& message);

    Kind kind() const { return m_kind; }
    QString typeName() const override { return QStringLiteral("KeyStoreException"); }

private:
    Kind m_kind;
};

} // namespace orvanta::common::security
