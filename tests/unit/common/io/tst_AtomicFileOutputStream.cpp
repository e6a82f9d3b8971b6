/*
 * Tests the saving of a file through a sibling ".tmp" file that takes the target's place only on
 * close, with the old content optionally kept as ".bak". The tests work on real files and read
 * contents and permission bits back from disk, mostly inside a temporary directory that goes away
 * with the test. They cover the plain save first, then what must hold when something goes wrong: a
 * leftover or linked ".tmp", a second writer, a stream dropped before close, a failed write. The
 * lock test ties the stream to FileLock, which a caller can also hold itself and lend to a save. A
 * last test checks how exception texts and causes are put together.
 */
#include "common/exception/IOException.h"
#include "common/exception/VeError.h"
#include "common/exception/VeFxException.h"
#include "common/io/AtomicFileOutputStream.h"
#include "common/io/AtomicFileWriter.h"
#include "common/io/FileLock.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtTest/QTest>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace orvanta::common::io;
using orvanta::common::exception::ExceptionText;
using orvanta::common::exception::IOException;
using orvanta::common::exception::VeError;
using orvanta::common::exception::VeFxException;

namespace {

// A file that can't be opened yields a marker text, so a missing file never compares equal to an
// empty one and the failure output shows which it was.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The mode is set by chmod after the write because the mode given at creation would be cut by the
// umask; this way 0664 is exactly 0664. A failed QVERIFY returns from this helper only, so the
// calling test continues, already marked as failed.
void writeRaw(const QString& path, const QByteArray& content, mode_t mode = 0644)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
    file.close();
    ::chmod(QFile::encodeName(path).constData(), mode);
}

// The mask drops the file type bits that stat reports along with the permissions: a regular file's
// 0100600 becomes 0600. Links are followed, so the mode is that of the file a link leads to.
mode_t modeOf(const QString& path)
{
    struct stat st
    {
    };
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}

} // namespace

// QTest runs the private slots as tests. A slot ending in _data isn't a test itself: it fills the
// rows for the slot of the same name without the suffix, which then runs once per row.
class AtomicFileOutputStreamTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void replacesTargetAndKeepsBackup()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath("clusters.yml");
        writeRaw(target, "old content", 0600);
        AtomicFileOutputStream out(target, true);
        QCOMPARE(out.temporaryFile(), target + ".tmp");
        // Three overloads are used in a row to show that they append to the same content in call
        // order.
        out.write("new");
        out.write(' ');
        out.write(QByteArray("content"));
        out.close();
        QCOMPARE(readAll(target), QByteArray("new content"));
        QCOMPARE(readAll(target + ".bak"), QByteArray("old content"));
        QVERIFY(!QFileInfo::exists(target + ".tmp"));
        // The 0600 of the old file must reach both the new target and the backup; a file created
        // with default permissions would usually be readable by others.
        QCOMPARE(modeOf(target), mode_t(0600));
        QCOMPARE(modeOf(target + ".bak"), mode_t(0600));
    }

    // With the backup flag off, an earlier ".bak" is deleted rather than left behind, where it
    // would pass for the content just replaced.
    void withoutBackupRemovesEarlierBackup()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath("f");
        writeRaw(target, "old");
        writeRaw(target + ".bak", "older");
        AtomicFileWriter::writeFile(target, "new", false);
        QCOMPARE(readAll(target), QByteArray("new"));
        QVERIFY(!QFileInfo::exists(target + ".bak"));
    }

    void filesGetTheModeTheirAccessAndTheUmaskAllow_data()
    {
        QTest::addColumn<int>("umask");
        QTest::addColumn<bool>("ownerOnly");
        // The mode of the target before the save; -1: none.
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        // The mode expected on the ".bak" file; -1 means that no backup may exist, as there was no
        // old target to keep.
        QTest::addColumn<int>("backup");
        // A new shared file starts from 0666 and loses the umask bits: 0666 without 002 is 0664,
        // without 022 it is 0644, without 077 it is 0600.
        QTest::newRow("shared, new, umask 002") << 002 << false << -1 << 0664 << -1;
        QTest::newRow("shared, new, umask 022") << 022 << false << -1 << 0644 << -1;
        QTest::newRow("shared, new, umask 077") << 077 << false << -1 << 0600 << -1;
        // An existing target's mode wins over the umask: 077 would have cut 0640 down to 0600.
        QTest::newRow("shared, existing keeps its mode") << 077 << false << 0640 << 0640 << 0640;
        QTest::newRow("owner-only, new, umask 002") << 002 << true << -1 << 0600 << -1;
        QTest::newRow("owner-only, existing 0600") << 002 << true << 0600 << 0600 << 0600;
        // Owner-only access overrides the existing mode, for the backup too, since that holds the
        // same kind of content.
        QTest::newRow("owner-only, existing 0664 is narrowed") << 002 << true << 0664 << 0600 << 0600;
        QTest::newRow("owner-only, existing 0644 is narrowed") << 022 << true << 0644 << 0600 << 0600;
    }

    void filesGetTheModeTheirAccessAndTheUmaskAllow()
    {
        QFETCH(int, umask);
        QFETCH(bool, ownerOnly);
        QFETCH(int, before);
        QFETCH(int, after);
        QFETCH(int, backup);
        QTemporaryDir dir;
        const QString target = dir.filePath("clusters.yml");
        if (before >= 0) {
            writeRaw(target, "old", mode_t(before));
            // A backup left wider by an earlier save is narrowed as well.
            writeRaw(target + ".bak", "older", 0664);
        }
        // The umask belongs to the whole process, so it is changed just for the save and put back
        // before the checks, which may return early. The leading colons are needed because the
        // fetched variable hides the function's name.
        const mode_t saved = ::umask(mode_t(umask));
        AtomicFileWriter::writeFile(
            target, QStringLiteral("ä"), true, ownerOnly ? FileAccess::OwnerOnly : FileAccess::Shared);
        ::umask(saved);
        // The one character of the text becomes two bytes, which shows that the default encoding
        // is UTF-8.
        QCOMPARE(readAll(target), QByteArray("\xc3\xa4"));
        QCOMPARE(int(modeOf(target)), after);
        if (backup < 0) {
            QVERIFY(!QFileInfo::exists(target + ".bak"));
        } else {
            QCOMPARE(readAll(target + ".bak"), QByteArray("old"));
            QCOMPARE(int(modeOf(target + ".bak")), backup);
        }
    }

    // The leftover is longer than the new content on purpose: if it were overwritten without being
    // emptied, the end of the old text would follow "short".
    void leftoverTemporaryFileIsEmptiedAndReused()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath("f");
        writeRaw(target + ".tmp", "garbage from an interrupted save that is long");
        AtomicFileWriter::writeFile(target, "short", false);
        QCOMPARE(readAll(target), QByteArray("short"));
        QVERIFY(!QFileInfo::exists(target + ".tmp"));
    }

    // The refusal comes from the constructor, while the first stream is still open. The first
    // writer must be unharmed by it, which the save at the end proves.
    void secondWriterOfTheSameTargetIsRefused()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath("f");
        AtomicFileOutputStream first(target, false);
        first.write("first");
        try {
            AtomicFileOutputStream second(target, false);
            QFAIL("second writer was not refused");
        } catch (const IOException& e) {
            QVERIFY(e.message().startsWith("Could not obtain write access to " + target + ".tmp"));
            QVERIFY(e.cause());
        }
        first.close();
        QCOMPARE(readAll(target), QByteArray("first"));
    }

    void leftoverTemporaryNameIsNeverWrittenThrough_data()
    {
        QTest::addColumn<bool>("symbolic");
        QTest::newRow("hard link to the target") << false;
        QTest::newRow("symbolic link to the target") << true;
    }

    void leftoverTemporaryNameIsNeverWrittenThrough()
    {
        // A ".tmp" name that leads to the live file (as when another writer
        // renamed it into place) must not be truncated or written.
        QFETCH(bool, symbolic);
        QTemporaryDir dir;
        const QString target = dir.filePath("clusters.yml");
        writeRaw(target, "live content");
        const QByteArray tmp = QFile::encodeName(target + ".tmp");
        const QByteArray live = QFile::encodeName(target);
        // Both calls return 0 on success, so a link that couldn't be made fails the test here
        // instead of letting it pass without the case it is about.
        QCOMPARE(
            symbolic ? ::symlink(live.constData(), tmp.constData()) : ::link(live.constData(), tmp.constData()), 0);
        {
            AtomicFileOutputStream out(target, false);
            out.write("new content, never closed");
            // Read while the stream is still open, this catches an open that truncates the live
            // file through the link.
            QCOMPARE(readAll(target), QByteArray("live content"));
        }
        // The stream has been destroyed without close, so neither its content nor its cleanup of
        // the ".tmp" name may have touched the target.
        QCOMPARE(readAll(target), QByteArray("live content"));
        AtomicFileWriter::writeFile(target, "saved", false);
        QCOMPARE(readAll(target), QByteArray("saved"));
        // Renaming a ".tmp" that is still a symbolic link onto the target would leave the target
        // as a link to its own name.
        QVERIFY(!QFileInfo(target).isSymLink());
    }

    void lockIsHeldAcrossTheRemovalOfItsFile()
    {
        // The holder removes the lock file on unlock; a writer that was
        // waiting on the removed file must not share the lock with a new one.
        QTemporaryDir dir;
        const QString target = dir.filePath("f");
        auto holder = std::make_unique<FileLock>(target);
        QCOMPARE(holder->lock(), FileLock::State::Locked);
        // The waiter opened the lock file the holder has, and was refused.
        FileLock waiter(target);
        QCOMPARE(waiter.lock(), FileLock::State::Busy);
        FileLock::State waited = FileLock::State::Busy;
        // The result is written by the thread and read only after wait() has returned, so the two
        // accesses can't overlap.
        QThread* thread = QThread::create([&] { waited = waiter.lock(std::chrono::seconds(60)); });
        thread->start();
        // Destroying the holder releases the lock. Whether the thread is already waiting by then
        // isn't fixed; in either order it must end up with the lock.
        holder.reset();
        // This limit is shorter than the 60 seconds given to the lock, so a waiter that misses the
        // release fails the test here.
        QVERIFY(thread->wait(30000));
        delete thread;
        QCOMPARE(waited, FileLock::State::Locked);
        // A new lock object opens the lock file by its name. Had the waiter locked the removed
        // file, this one would find a fresh, free file and both would hold the lock.
        FileLock late(target);
        QCOMPARE(late.lock(), FileLock::State::Busy);
        // The stream of a target whose lock is held elsewhere is refused.
        QVERIFY_THROWS_EXCEPTION(IOException, AtomicFileOutputStream(target, false));
        // The save gets the lock the test already holds; without the last argument it would be
        // refused like the stream above.
        AtomicFileWriter::writeFile(
            target, "with the lent lock", false, FileAccess::Shared, QStringConverter::Utf8, &waiter);
        QCOMPARE(readAll(target), QByteArray("with the lent lock"));
        waiter.unlock();
        QVERIFY(!QFileInfo::exists(FileLock::lockFileOf(target)));
    }

    // Leaving the scope without close means giving up the save: the target stays, the ".tmp" goes,
    // and no backup appears although one was asked for.
    void unclosedStreamDiscardsContent()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath("f");
        writeRaw(target, "keep");
        {
            AtomicFileOutputStream out(target, true);
            out.write("lost");
        }
        QCOMPARE(readAll(target), QByteArray("keep"));
        QVERIFY(!QFileInfo::exists(target + ".tmp"));
        QVERIFY(!QFileInfo::exists(target + ".bak"));
    }

    void unwritableFolderFailsAtOpening()
    {
        QVERIFY_THROWS_EXCEPTION(IOException, AtomicFileOutputStream("/nonexistent-folder/f", false));
    }

    void failedWriteLeavesTargetAlone()
    {
        // A file size limit makes the write fail with EFBIG.
        QTemporaryDir dir;
        const QString target = dir.filePath("f");
        writeRaw(target, "original");
        AtomicFileOutputStream out(target, true);
        // Exceeding the size limit also raises SIGXFSZ, whose default action ends the process.
        // Ignoring it lets the write return an error instead.
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit previous {};
        ::getrlimit(RLIMIT_FSIZE, &previous);
        rlimit limited = previous;
        // Only the soft limit is lowered, so the process may raise it again afterwards. The 100000
        // bytes written below go far past these 1000.
        limited.rlim_cur = 1000;
        ::setrlimit(RLIMIT_FSIZE, &limited);
        bool failed = false;
        try {
            out.write(QByteArray(100000, 'x'));
        } catch (const IOException&) {
            failed = true;
        }
        ::setrlimit(RLIMIT_FSIZE, &previous);
        // Limit and handler are restored before the first check, because a failing check returns
        // from the test and would leave them set for the slots that follow.
        std::signal(SIGXFSZ, previousHandler);
        QVERIFY(failed);
        // Closing after a failed write must neither throw nor publish the incomplete content; it
        // has to end like an abandoned save.
        out.close();
        QCOMPARE(readAll(target), QByteArray("original"));
        QVERIFY(!QFileInfo::exists(target + ".bak"));
        QVERIFY(!QFileInfo::exists(target + ".tmp"));
    }

    void exceptionsCarryMessagesAndCauses()
    {
        const VeFxException plain("message");
        QCOMPARE(plain.getLocalizedMessage(), QStringLiteral("message"));
        const VeFxException localized("message", "for the user", nullptr);
        QCOMPARE(localized.getLocalizedMessage(), QStringLiteral("for the user"));
        const auto cause = std::make_exception_ptr(std::runtime_error("root"));
        // Built from a cause alone, the error takes its message from it, as the type name without
        // namespace and then the text.
        const VeError error(cause);
        QCOMPARE(error.message(), QStringLiteral("runtime_error: root"));
        const auto outer
            = std::make_exception_ptr(VeFxException("outer", std::make_exception_ptr(VeError("mid", cause))));
        // The chain is listed from the outside in, one line per cause. The middle error shows its
        // own message, not the one derived from its cause.
        QCOMPARE(ExceptionText::details(outer),
            QStringLiteral("VeFxException: outer\nCaused by: VeError: mid\nCaused by: runtime_error: root"));
    }
};

// Runs the slots without a GUI application, so no display is needed. The moc include after it is
// required because a class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(AtomicFileOutputStreamTest)
#include "tst_AtomicFileOutputStream.moc"
