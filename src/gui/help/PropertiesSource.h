#pragma once

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>

namespace orvanta::gui::help {

// What the properties viewer lists, with secrets masked: a value whose name
// marks a secret (PASSWORD, SECRET, TOKEN, KEY, CREDENTIAL in any case) shows
// as "******", and the password of "scheme://user:password@host" addresses
// inside any value as well.
class PropertiesSource
{
public:
    using Entries = QList<QPair<QString, QString>>;

    static const QString kMask;

    // The launch properties and the facts of the running process (operating
    // system, architecture, user, folders, toolkit, executable), masked.
    static Entries systemProperties();
    // The process environment at the moment of the call, masked.
    static Entries environmentVariables();

    static bool isSecretName(const QString& name);
    // The value as shown and copied.
    static QString maskedValue(const QString& name, const QString& value);
    static Entries masked(const Entries& entries);
};

} // namespace orvanta::gui::help
