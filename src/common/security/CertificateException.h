#pragma once

#include "common/exception/CausedException.h"

namespace orvanta::common::security {

// A certificate chain that a trust manager rejects, or a certificate that
// cannot be parsed.
class CertificateException : public exception::CausedException
{
public:
    using CausedException::CausedException;
    QString typeName() const override { return QStringLiteral("CertificateException"); }
};

} // namespace orvanta::common::security
