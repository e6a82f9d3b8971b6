#pragma once

#include <QtCore/QString>

namespace orvanta::logic::cluster {

// The JAAS texts offered as examples in the cluster's security settings, one
// per SASL mechanism; each line ends with a line break, the last option with
// a semicolon.
class JaasTemplates
{
public:
    static QString plain();
    static QString scram();
    static QString gssapi();
    static QString oauthBearer();
};

} // namespace orvanta::logic::cluster
