#include "common/security/KeyStoreException.h"

namespace orvanta::common::security {

KeyStoreException::KeyStoreException(Kind kind, const QString& message)
    : std::runtime_error(message.toStdString())
    , m_kind(kind)
{
}

} // namespace orvanta::common::security
