/*
 * Keeps an ordered path list. Adding or replacing a path checks the index, builds the changed list
 * aside, checks its stored length, then moves it in and emits changed(). Because the checks come
 * first, a refused change leaves the list and its listeners untouched.
 */
#include "preferences/FileHistory.h"

#include "preferences/OrvantaPreferences.h"

#include <QtCore/QFileInfo>

namespace orvanta::preferences {

FileHistory::FileHistory(QObject* parent)
    : QObject(parent)
{ }

std::unique_ptr<FileHistory> FileHistory::of(const QStringList& paths)
{
    auto history = std::make_unique<FileHistory>();
    history->m_paths = paths;
    return history;
}

QStringList FileHistory::absolutePaths(const QStringList& paths)
{
    QStringList result;
    result.reserve(paths.size());
    // Each entry keeps its place, an empty one as empty text. In the working directory /work,
    // "a.json" becomes "/work/a.json".
    for (const QString& path : paths)
        result.append(path.isEmpty() ? path : QFileInfo(path).absoluteFilePath());
    return result;
}

void FileHistory::checkStorable(const QStringList& paths) const
{
    // Measured on the absolute paths, since that is the form stored: a short relative path counts
    // with its full length.
    const qsizetype length = OrvantaPreferences::convertListToString(absolutePaths(paths)).size();
    if (length > OrvantaPreferences::kMaxValueLength)
        throw std::invalid_argument(
            QStringLiteral("The list of recent files would be %1 characters long; at most %2 can be stored")
                .arg(length)
                .arg(OrvantaPreferences::kMaxValueLength)
                .toStdString());
}

void FileHistory::add(qsizetype index, const QString& path)
{
    // Index size() is allowed here and appends: a list of two accepts 0 to 2, whereas set() and
    // removeAt() accept 0 and 1.
    if (index < 0 || index > m_paths.size())
        throw std::out_of_range("Index out of range");
    QStringList next = m_paths;
    next.insert(index, path);
    checkStorable(next);
    m_paths = std::move(next);
    Q_EMIT changed();
}

QString FileHistory::set(qsizetype index, const QString& path)
{
    if (index < 0 || index >= m_paths.size())
        throw std::out_of_range("Index out of range");
    QStringList next = m_paths;
    const QString old = next.at(index);
    next[index] = path;
    checkStorable(next);
    m_paths = std::move(next);
    Q_EMIT changed();
    return old;
}

QString FileHistory::removeAt(qsizetype index)
{
    if (index < 0 || index >= m_paths.size())
        throw std::out_of_range("Index out of range");
    const QString old = m_paths.takeAt(index);
    Q_EMIT changed();
    return old;
}

void FileHistory::setAll(const QStringList& paths)
{
    checkStorable(paths);
    m_paths = paths;
    Q_EMIT changed();
}

} // namespace orvanta::preferences
