#pragma once

#include <QtCore/QString>

namespace orvanta::common::security {

// Turns an input file into a new key store with a password of the user's
// choice. Failures (file, format, password, certificate) are thrown to the caller.
class ToTruststoreConverter
{
public:
    virtual ~ToTruststoreConverter() = default;

    // Builds the new store in memory; true when it is built.
    virtual bool convert(const QString& inputPath, const QString& password, const QString& inputPassword) = 0;
    // Writes the new store to the file (created or replaced) with the new password.
    virtual void save(const QString& file) = 0;
};

} // namespace orvanta::common::security
