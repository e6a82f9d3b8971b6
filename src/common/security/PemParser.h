#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QRegularExpression>
#include <QtCore/QString>

namespace orvanta::common::security {

// Reads the PEM entries of one name ("CERTIFICATE", "PRIVATE KEY"). Begin
// lines with a further word before the name ("ENCRYPTED PRIVATE KEY") match
// too; header lines are skipped. Throws VeError
// "No matching <name> entries in PEM file" when there is none.
class PemParser
{
public:
    explicit PemParser(const QString& name);

    QList<QByteArray> pemEntries(const QString& pem) const;
    const QString& name() const { return m_name; }

private:
    QString m_name;
    QRegularExpression m_pattern;
};

} // namespace orvanta::common::security
