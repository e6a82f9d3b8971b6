#pragma once

#include "common/exception/IOException.h"

namespace orvanta::common::http {

// A text that is no valid http or https address.
class MalformedURLException : public orvanta::common::exception::IOException
{
public:
    using IOException::IOException;
    QString typeName() const override { return QStringLiteral("MalformedURLException"); }
};

} // namespace orvanta::common::http
