/*
 * Checks the helpers around file dialogs and plain file access. The dialog part turns file types
 * into filter descriptions and has a builder collect them with a start directory and a default
 * extension. The file part copies, probes and reads real files in temporary directories that are
 * removed when each test ends. Some results are visible just in the log, so those tests clear the
 * shared capture right before the call they examine.
 */
#include "common/file/FileDialogConfiguration.h"
#include "common/logging/Logger.h"
#include "common/util/VeFileUtil.h"
#include "unit/common/support/LogCapture.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

using namespace orvanta::common::file;
using orvanta::common::util::VeFileUtil;

namespace {
// A failed QVERIFY leaves this helper but not the calling test; the file is closed when the local
// object goes.
void write(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}
// A file that cannot be opened reads as empty, so an empty result alone does not prove that it
// exists.
QByteArray read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class FileUtilitiesTest : public QObject
{
    Q_OBJECT

private:
    orvanta::tests::LogCapture m_log;

private Q_SLOTS:
    void filterDescriptions()
    {
        const ExtensionFilter crypto = FileFilterConverter::toExtensionFilter(StandardFileType::CRYPTO_KEY);
        QCOMPARE(crypto.description, QStringLiteral("Crypto key file (*.jks, *.pem, *.p12, *.pks, *.cer, *.crt)"));
        QCOMPARE(crypto.extensions.first(), QStringLiteral("*.jks"));
        QCOMPARE(FileFilterConverter::toExtensionFilter(StandardFileType::ANY_FILE).description,
            QStringLiteral("Any file (*.*)"));
        // The ready-made filter has the bare description, while the one converted from the file
        // type above includes its pattern in brackets.
        QCOMPARE(FileFilterConverter::ANY_FILE().description, QStringLiteral("Any file"));
        QCOMPARE(FileFilterConverter::ANY_FILE().extensions, QStringList { "*.*" });
        // A description given by the caller replaces the type's own, and toNameFilter() adds the
        // patterns to it.
        QCOMPARE(FileFilterConverter::toExtensionFilter("Mine", StandardFileType::XML).toNameFilter(),
            QStringLiteral("Mine (*.xml)"));
    }

    void builderKeepsOrderAndDefaults()
    {
        const FileDialogConfiguration configuration
            = FileDialogConfiguration::Builder()
                  .addExtensionFilter({ &StandardFileType::XML, &StandardFileType::CER })
                  .addExtensionFilter(FileFilterConverter::ANY_FILE())
                  .withDefaultExtension(StandardFileType::XML)
                  .withInitialFileName("jksstore")
                  .build();
        // The first call adds two filters and the second one more; the certificate filter at index
        // 1 shows that the order of adding is kept.
        QCOMPARE(configuration.getExtensionFilters().size(), qsizetype(3));
        QCOMPARE(configuration.getExtensionFilters().at(1).description, QStringLiteral("SSL Certificate file (*.cer)"));
        QCOMPARE(configuration.getDefaultExtension()->description, QStringLiteral("XML file (*.xml)"));
        QCOMPARE(configuration.getInitialFileName(), std::optional<QString>("jksstore"));
        // Settings that were not given stay empty and are not filled with a default.
        QVERIFY(!configuration.getInitialDirectory());
        QVERIFY(!configuration.getSelectedExtensionFilter());
    }

    void initialDirectoryFallsBackToParentOrNothing()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("existing.xml");
        write(file, "x");
        // Sends a path through the builder and returns the directory that the configuration made
        // of it.
        const auto initial = [](const std::optional<QString>& path) {
            return FileDialogConfiguration::Builder().withInitialDirectory(path).build().getInitialDirectory();
        };
        QCOMPARE(initial(dir.path()), std::optional(QDir(dir.path()).absolutePath()));
        QCOMPARE(initial(file), std::optional(QDir(dir.path()).absolutePath()));
        // The file itself may be missing as long as its directory exists, for instance when a
        // remembered file was deleted.
        QCOMPARE(initial(dir.filePath("deleted.xml")), std::optional(QDir(dir.path()).absolutePath()));
        // Here the parent is missing as well. The search stops there and does not climb to the
        // temporary directory above it.
        QCOMPARE(initial(dir.filePath("gone/f.xml")), std::nullopt);
        QCOMPARE(initial(std::nullopt), std::nullopt);
    }

    void copyFile()
    {
        QTemporaryDir dir;
        const QString source = dir.filePath("s");
        const QString destination = dir.filePath("d");
        write(source, "new");
        // Longer than the new content on purpose: overwriting without truncating would leave "new"
        // followed by the old tail.
        write(destination, "much longer old content");
        // With false an existing destination is kept and the call reports failure.
        QVERIFY(!VeFileUtil::copyFile(source, destination, false));
        QVERIFY(VeFileUtil::copyFile(source, destination, true));
        QCOMPARE(read(destination), QByteArray("new"));
        m_log.clear();
        QVERIFY(!VeFileUtil::copyFile(dir.filePath("missing"), destination, true));
        QVERIFY(m_log.text().find("doesn't exist.") != std::string::npos);
        // The missing folder is not created for the copy.
        QVERIFY(!VeFileUtil::copyFile(source, dir.filePath("no/folder"), true));
    }

    void existsAndWritable()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("f");
        write(file, "x");
        // The last argument is the answer for an empty path, as the next line shows with true.
        QVERIFY(!VeFileUtil::exists("", false, false));
        QVERIFY(VeFileUtil::exists("", false, true));
        // The second argument decides whether a directory counts as existing.
        QVERIFY(!VeFileUtil::exists(dir.path(), false, false));
        QVERIFY(VeFileUtil::exists(dir.path(), true, false));
        QVERIFY(VeFileUtil::exists(file, false, false));
        QVERIFY(!VeFileUtil::exists(dir.filePath("missing"), false, false));
        m_log.clear();
        // A file that does not exist yet is judged by its directory, which the log line checked
        // below names.
        QVERIFY(VeFileUtil::isPathWriteable(dir.filePath("not yet there")));
        QVERIFY(m_log.text().find("Directory " + QDir(dir.path()).absolutePath().toStdString() + " is writable")
            != std::string::npos);
        QVERIFY(VeFileUtil::isPathWriteable(file));
        QVERIFY(!VeFileUtil::isPathWriteable("/proc/definitely/not/here"));
        // The extension is appended and does not replace ".yml".
        QCOMPARE(VeFileUtil::addExtension("/a/clusters.yml", ".tmp"), QStringLiteral("/a/clusters.yml.tmp"));
    }

    void fileAsString()
    {
        QTemporaryDir dir;
        // These two bytes are the UTF-8 form of "ä"; reading them as Latin-1 would give two
        // characters.
        write(dir.filePath("u"), "\xc3\xa4\n");
        QCOMPARE(VeFileUtil::getFileAsString(dir.filePath("u")), QStringLiteral("ä\n"));
        // A missing file throws, so it cannot be mistaken for an empty one.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, VeFileUtil::getFileAsString(dir.filePath("missing")));
    }
};

QTEST_GUILESS_MAIN(FileUtilitiesTest)
#include "tst_FileUtilities.moc"
