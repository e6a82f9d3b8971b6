#pragma once

// Certificates and keys made at test time with the openssl command: a CA,
// a server certificate for localhost signed by it, a client certificate,
// and a self-signed server certificate that no store trusts. Header-only.

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace orvanta::tests {

class CertificateFixtures
{
public:
    explicit CertificateFixtures(const QString& directory)
        : m_dir(directory)
    { }

    QString path(const QString& name) const { return QDir(m_dir).filePath(name); }

    // Runs openssl; returns its output, empty on success of silent commands.
    bool openssl(const QStringList& arguments, QString* output = nullptr) const
    {
        QProcess process;
        process.setWorkingDirectory(m_dir);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QStringLiteral("openssl"), arguments);
        const bool ok
            = process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
        if (output)
            *output = QString::fromLocal8Bit(process.readAll());
        return ok;
    }

    void write(const QString& name, const QByteArray& content) const
    {
        QFile file(path(name));
        if (file.open(QIODevice::WriteOnly))
            file.write(content);
    }

    QByteArray read(const QString& name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // ca.pem/ca.key, server.pem/server.key (+ server-chain.pem), client.pem/client.key (EC),
    // other-ca.pem, selfsigned.pem/selfsigned.key.
    bool makeAll() const
    {
        write("ext.cnf", "subjectAltName=DNS:localhost,IP:127.0.0.1\n");
        const bool ok = openssl({ "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "ca.key", "-out",
                            "ca.pem", "-subj", "/CN=Test CA/O=Orvanta Tests", "-days", "3" })
            && openssl({ "req", "-newkey", "rsa:2048", "-nodes", "-keyout", "server.key", "-out", "server.csr", "-subj",
                "/CN=localhost" })
            && openssl({ "x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial",
                "-out", "server.pem", "-days", "3", "-extfile", "ext.cnf" })
            && openssl({ "ecparam", "-name", "prime256v1", "-genkey", "-noout", "-out", "client-ec.key" })
            && openssl({ "pkcs8", "-topk8", "-nocrypt", "-in", "client-ec.key", "-out", "client.key" })
            && openssl({ "req", "-new", "-key", "client.key", "-out", "client.csr", "-subj", "/CN=client" })
            && openssl({ "x509", "-req", "-in", "client.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial",
                "-out", "client.pem", "-days", "3" })
            && openssl({ "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "other-ca.key", "-out",
                "other-ca.pem", "-subj", "/CN=Other CA", "-days", "3" })
            && openssl({ "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "selfsigned.key", "-out",
                "selfsigned.pem", "-subj", "/CN=localhost", "-days", "3", "-addext",
                "subjectAltName=DNS:localhost,IP:127.0.0.1" });
        if (ok)
            write("server-chain.pem", read("server.pem") + read("ca.pem"));
        return ok;
    }

private:
    QString m_dir;
};

} // namespace orvanta::tests
