#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace orvanta::common::file {

// A kind of file offered in file choosers.
class FileType
{
public:
    virtual ~FileType() = default;
    virtual QString getName() const = 0;
    // Extensions without dot, in order.
    virtual QStringList getExtensions() const = 0;
    // "*." before each extension ("xml" gives "*.xml").
    QStringList getExtensionsWithAsteriskAndDot() const
    {
        QStringList result;
        for (const QString& extension : getExtensions()) {
            result << QStringLiteral("*.") + extension;
        }
        return result;
    }
};

// The program's file types.
class StandardFileType : public FileType
{
public:
    static const StandardFileType CRYPTO_KEY;
    static const StandardFileType ANY_FILE;
    static const StandardFileType JKS_KEYSTORE;
    static const StandardFileType XML;
    static const StandardFileType CER;

    QString getName() const override { return m_name; }
    QStringList getExtensions() const override { return m_extensions; }

private:
    StandardFileType(QString name, QStringList extensions)
        : m_name(std::move(name))
        , m_extensions(std::move(extensions))
    { }
    QString m_name;
    QStringList m_extensions;
};

} // namespace orvanta::common::file
