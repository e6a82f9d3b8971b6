/*
 * Finds PEM blocks with one regular expression built from the entry name, and returns their
 * decoded bodies in text order.
 */
#include "common/security/PemParser.h"

#include "common/exception/VeError.h"

namespace orvanta::common::security {

namespace {

QString boundary(const QString& word, const QString& name)
{
    return QStringLiteral("-+%1\\s*.*%2[^-]*-+\\s+").arg(word, name);
}

} // namespace

PemParser::PemParser(const QString& name)
    : m_name(name)
{
    const QString namePattern = QRegularExpression::escape(name).replace(QStringLiteral("\\ "), QStringLiteral("\\s+"));
    const QString header = QStringLiteral("(?:\\s*[^\\r\\n]*:[^\\r\\n]*[\\r\\n]+)*");
    m_pattern = QRegularExpression(boundary(QStringLiteral("BEGIN"), namePattern) + header
        + QStringLiteral("([a-zA-Z0-9/+=\\s]*)") + boundary(QStringLiteral("END"), namePattern));
}

QList<QByteArray> PemParser::pemEntries(const QString& pem) const
{
    QList<QByteArray> entries;
    // The END pattern demands whitespace after its dashes; the added newline supplies it when the
    // text stops right there.
    QRegularExpressionMatchIterator it = m_pattern.globalMatch(pem + QLatin1Char('\n'));
    while (it.hasNext()) {
        QString body = it.next().captured(1);
        body.remove(QRegularExpression(QStringLiteral("\\s")));
        entries.append(QByteArray::fromBase64(body.toLatin1()));
    }
    if (entries.isEmpty())
        throw exception::VeError(QStringLiteral("No matching %1 entries in PEM file").arg(m_name));
    return entries;
}

} // namespace orvanta::common::security
