#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtTest/QTest>
#include <openssl/crypto.h>

namespace orvanta::tests {

// A test process ends with exit(), whose OpenSSL clean-up runs while a pool
// thread may still use OpenSSL (an end-to-end test's update check reading the
// system's certificates) or still be ending: QThreadPool::waitForDone()
// returns before its threads have run their thread-exit handlers, so a thread
// that used TLS then leaks its random generators, or frees them under the
// clean-up. The application ends with _Exit; without the clean-up there is no
// race. The integration tests and the end-to-end harness include this header.
inline const bool kOpenSslKeptAtExit = OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr) == 1;

// The addresses, credentials and file paths that the test kit writes to the
// file named by ORVANTA_KIT_ENV: KEY=VALUE lines, '#' comments, no quoting.
// A key written again later (a kit service appending) replaces the earlier value.
class KitEnvironment
{
public:
    static const KitEnvironment& instance()
    {
        static const KitEnvironment environment(qEnvironmentVariable("ORVANTA_KIT_ENV"));
        return environment;
    }

    explicit KitEnvironment(const QString& path)
        : m_path(path)
    {
        if (m_path.isEmpty()) {
            m_error = QStringLiteral("ORVANTA_KIT_ENV is not set; run the integration tests through "
                                     "CTest so that the kafka_broker fixture starts the test kit");
            return;
        }
        QFile file(m_path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            m_error = QStringLiteral("cannot read the test kit environment %1: %2 (did kit_start pass?)")
                          .arg(m_path, file.errorString());
            return;
        }
        m_values = parse(file.readAll());
    }

    static QMap<QString, QString> parse(const QByteArray& text)
    {
        QMap<QString, QString> values;
        for (const QByteArray& raw : text.split('\n')) {
            const QByteArray line = raw.trimmed();
            if (line.isEmpty() || line.startsWith('#'))
                continue;
            const qsizetype equals = line.indexOf('=');
            if (equals <= 0)
                continue;
            values.insert(QString::fromUtf8(line.left(equals).trimmed()), QString::fromUtf8(line.mid(equals + 1)));
        }
        return values;
    }

    const QString& path() const { return m_path; }
    // Why the file could not be read; empty when it was.
    const QString& loadError() const { return m_error; }
    const QMap<QString, QString>& values() const { return m_values; }
    bool contains(const QString& key) const { return m_values.contains(key); }
    QString value(const QString& key, const QString& fallback = {}) const { return m_values.value(key, fallback); }

    // The value of KEY; when the file or the key is missing, fails the current
    // test with the reason and returns an empty string. Use KIT_VALUE to also
    // leave the test function.
    QString require(const QString& key, const char* file = __builtin_FILE(), int line = __builtin_LINE()) const
    {
        if (!m_error.isEmpty()) {
            QTest::qFail(qPrintable(m_error), file, line);
            return {};
        }
        const auto found = m_values.constFind(key);
        if (found == m_values.constEnd()) {
            QTest::qFail(
                qPrintable(QStringLiteral("the test kit environment %1 has no key %2").arg(m_path, key)), file, line);
            return {};
        }
        return *found;
    }

private:
    QString m_path;
    QString m_error;
    QMap<QString, QString> m_values;
};

} // namespace orvanta::tests

// Declares `const QString name` holding the kit's value of KEY, or fails the
// current test and returns from it when the key is missing.
#define KIT_VALUE(name, key)                                                                                           \
    const QString name = ::orvanta::tests::KitEnvironment::instance().require(key);                                    \
    if (QTest::currentTestFailed())                                                                                    \
    return
