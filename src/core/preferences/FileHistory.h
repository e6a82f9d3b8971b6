#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace orvanta::preferences {

// The list of recently used files: paths in exactly the order and number
// its users put them in (no de-duplication, no reordering). Each change
// emits changed(); the GUI preferences then store the whole list.
//
// The store keeps the list as one text of at most 8192 characters: a change
// that would make the stored text longer is refused with
// std::invalid_argument, and the list stays as it was.
class FileHistory : public QObject
{
    Q_OBJECT

public:
    explicit FileHistory(QObject* parent = nullptr);

    // A history holding a copy of the paths, in the same order.
    static std::unique_ptr<FileHistory> of(const QStringList& paths);

    QString get(qsizetype index) const { return m_paths.at(index); }
    qsizetype size() const { return m_paths.size(); }
    bool isEmpty() const { return m_paths.isEmpty(); }
    QStringList paths() const { return m_paths; }

    void add(qsizetype index, const QString& path);
    void append(const QString& path) { add(m_paths.size(), path); }
    // Replaces the path at the index and returns the old one.
    QString set(qsizetype index, const QString& path);
    // Removes the path at the index and returns it.
    QString removeAt(qsizetype index);
    void setAll(const QStringList& paths);
    void clear() { setAll({}); }

    // The stored form: every path made absolute (against the process's
    // working directory), in list order.
    static QStringList absolutePaths(const QStringList& paths);

Q_SIGNALS:
    void changed();

private:
    void checkStorable(const QStringList& paths) const;

    QStringList m_paths;
};

} // namespace orvanta::preferences
