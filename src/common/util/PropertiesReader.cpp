#include "common/util/PropertiesReader.h"

#include <QtCore/QStringList>

namespace orvanta::common::util {

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\f';
}

// Joins a logical line from physical lines: a line ending in an odd number of
// backslashes continues on the next one, whose leading blanks are dropped.
QStringList logicalLines(const QString& text)
{
    QStringList physical = text.split(QLatin1Char('\n'));
    QStringList result;
    QString current;
    bool continuing = false;
    for (QString line : physical) {
        if (line.endsWith(u'\r')) {
            line.chop(1);
        }
        if (continuing) {
            qsizetype start = 0;
            while (start < line.size() && isBlank(line.at(start))) {
                ++start;
            }
            line = line.mid(start);
        } else {
            qsizetype start = 0;
            while (start < line.size() && isBlank(line.at(start))) {
                ++start;
            }
            if (start == line.size() || line.at(start) == u'#' || line.at(start) == u'!') {
                continue;
            }
            line = line.mid(start);
        }
        qsizetype slashes = 0;
        for (qsizetype i = line.size() - 1; i >= 0 && line.at(i) == u'\\'; --i) {
            ++slashes;
        }
        if (slashes % 2 == 1) {
            line.chop(1);
            current += line;
            continuing = true;
            continue;
        }
        current += line;
        result.append(current);
        current.clear();
        continuing = false;
    }
    if (continuing && !current.isEmpty()) {
        result.append(current);
    }
    return result;
}

QString unescape(QStringView raw)
{
    QString out;
    out.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw.at(i);
        if (c != u'\\' || i + 1 >= raw.size()) {
            if (c != u'\\') {
                out.append(c);
            }
            continue;
        }
        const QChar next = raw.at(++i);
        switch (next.unicode()) {
        case u'n':
            out.append(u'\n');
            break;
        case u't':
            out.append(u'\t');
            break;
        case u'r':
            out.append(u'\r');
            break;
        case u'f':
            out.append(u'\f');
            break;
        case u'u': {
            bool ok = false;
            const ushort code = i + 4 < raw.size() ? raw.mid(i + 1, 4).toUShort(&ok, 16) : 0;
            if (ok) {
                out.append(QChar(code));
                i += 4;
            } else {
                out.append(u'u');
            }
            break;
        }
        default:
            out.append(next);
        }
    }
    return out;
}

} // namespace

QHash<QString, QString> PropertiesReader::parse(const QByteArray& utf8)
{
    return parse(QString::fromUtf8(utf8));
}

QHash<QString, QString> PropertiesReader::parse(const QString& text)
{
    QHash<QString, QString> result;
    for (const QString& line : logicalLines(text)) {
        // The key ends at the first unescaped '=', ':' or blank.
        qsizetype keyEnd = 0;
        while (keyEnd < line.size()) {
            const QChar c = line.at(keyEnd);
            if (c == u'\\') {
                keyEnd += 2;
                continue;
            }
            if (c == u'=' || c == u':' || isBlank(c)) {
                break;
            }
            ++keyEnd;
        }
        keyEnd = std::min(keyEnd, line.size());
        qsizetype valueStart = keyEnd;
        while (valueStart < line.size() && isBlank(line.at(valueStart))) {
            ++valueStart;
        }
        if (valueStart < line.size() && (line.at(valueStart) == u'=' || line.at(valueStart) == u':')) {
            ++valueStart;
        }
        while (valueStart < line.size() && isBlank(line.at(valueStart))) {
            ++valueStart;
        }
        result.insert(unescape(QStringView(line).left(keyEnd)), unescape(QStringView(line).mid(valueStart)));
    }
    return result;
}

} // namespace orvanta::common::util
