/*
 * Hands the message to the base exception and keeps the kind for kind().
 */
#include "common/security/KeyStoreException.h"

namespace orvanta::common::security {

KeyStoreException::KeyStoreException(Kind kind, const QString& message)
    : orvanta::common::exception::CausedException(message)
    , m_kind(kind)
{ }

} // namespace orvanta::common::security
