#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace orvanta::preferences {

// The cipher of the proxy password in the OS keyring: AES-128 in CBC mode
// with PKCS#5 padding; the key is the first 16 bytes of the SHA-256 digest
// of the key text, the initialisation vector is fixed. The keyring is what
// protects the password; the cipher only keeps it out of plain sight.
class ProxyPasswordCipher
{
public:
    static inline const QString kInitVector = QStringLiteral("PaleOwl96DrumSet");

    // phrase: the text to encrypt, or the Base64 text to decrypt.
    ProxyPasswordCipher(const QString& phrase, const QString& key);

    // Reads a secret that an earlier build stored with another vector (16
    // bytes), so that it can be stored again with the fixed one. Throws as
    // decrypt() does, and std::invalid_argument for a vector of another size.
    static QString decryptWithVector(const QString& phrase, const QString& key, const QString& initVector);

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

} // namespace orvanta::preferences
