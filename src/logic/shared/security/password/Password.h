#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace orvanta::logic::shared::security::password {

// The cipher of the proxy password in the OS keyring: AES-128 in CBC mode
// with PKCS#5 padding; the key is the first 16 bytes of the SHA-256 digest
// of the key text, the initialisation vector is given (16 bytes).
class Password
{
public:
    // The initialisation vector used unless the preferences name another.
    static inline const QString kDefaultInitVector = QStringLiteral("PaleOwl96DrumSet");

    // phrase: the text to encrypt, or the Base64 text to decrypt.
    Password(const QString& phrase, const QString& key, const QString& initVector = kDefaultInitVector);

    // Base64 of the cipher text of the phrase. Throws std::runtime_error.
    QString encrypt() const;
    // The text whose encryption the phrase is. Throws std::runtime_error for
    // text that is not Base64 or does not decrypt with this key.
    QString decrypt() const;

    static QByteArray get128BitHash(const QByteArray& bytes);

private:
    QByteArray m_phrase;
    QByteArray m_key;
    QByteArray m_initVector;
};

} // namespace orvanta::logic::shared::security::password
