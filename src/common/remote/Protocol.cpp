/*
 * Turns message kinds and arguments into bytes on a local socket and back. The constructor sends
 * this side's header; sendMessage() encodes a whole message and blocks until it is written, and
 * receiveMessage() reads the peer's header once and then one record after another through
 * readExactly(). Both directions share the constants below, so a change to how one side writes
 * needs the same change in how the other reads. An instance must not send or receive after
 * close(), which gives up the socket.
 */
#include "common/remote/Protocol.h"

#include "common/exception/IOException.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QUrl>
#include <QtNetwork/QLocalSocket>

namespace orvanta::common::remote {

using exception::IOException;

namespace {

constexpr char Magic[] = { 'O', 'R', 'V', 'R', 1 };
// Enforced on reading only: a new kind's name must fit in 64 UTF-8 bytes, or the receiver refuses
// what encode() wrote.
constexpr qsizetype MaxNameLength = 64;
constexpr quint32 MaxTextLength = 64 * 1024;
constexpr quint32 MaxArrayLength = 1024;

void putU32(QByteArray& out, quint32 value)
{
    out.append(char(value >> 24)).append(char(value >> 16)).append(char(value >> 8)).append(char(value));
}

// Expects at least four bytes. Bytes 0, 1, 0, 0 give 65536, just the largest text length allowed.
// The unsigned view keeps bytes from 128 up from turning negative.
quint32 getU32(const QByteArray& bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
}

void putText(QByteArray& out, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // Counts encoded bytes, not characters: in a command-line argument "ä" becomes "%C3%A4", six
    // bytes, so at most 10922 of them fit.
    if (quint32(utf8.size()) > MaxTextLength)
        throw IOException(QStringLiteral("Text too long for the remote channel"));
    putU32(out, quint32(utf8.size()));
    out.append(utf8);
}

[[noreturn]] void undeserializable(const QString& why)
{
    throw IOException(QStringLiteral("Could not deserialize message"), std::make_exception_ptr(IOException(why)));
}

// The URL form of the command-line arguments (UTF-8, blanks as "+").
QString urlEncode(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text, "*")).replace(QStringLiteral("%20"), QStringLiteral("+"));
}

QString urlDecode(QString text)
{
    // Blanks come back before the percent decoding. "a+b c" travels as "a%2Bb+c"; in the other
    // order the decoded "+" would become a blank too.
    return QUrl::fromPercentEncoding(text.replace(QLatin1Char('+'), QLatin1Char(' ')).toUtf8());
}

} // namespace

QByteArray Protocol::streamHeader()
{
    return QByteArray(Magic, sizeof Magic);
}

Protocol::Protocol(std::unique_ptr<QLocalSocket> socket)
    : m_socket(std::move(socket))
{
    // Sent before anything is read, so two sides that each wait for the other's header do not
    // block each other.
    m_socket->write(streamHeader());
    m_socket->flush();
}

Protocol::~Protocol()
{
    close();
}

QByteArray Protocol::encode(RemoteMessage kind, const Argument& argument)
{
    QByteArray out;
    const QByteArray name = remoteMessageName(kind).toUtf8();
    out.append('K').append(char(name.size() >> 8)).append(char(name.size())).append(name);
    if (!argument.isValid() || argument.isNull()) {
        out.append('N');
    } else if (argument.typeId() == QMetaType::QStringList) {
        const QStringList items = argument.toStringList();
        if (quint32(items.size()) > MaxArrayLength)
            throw IOException(QStringLiteral("Too many texts for the remote channel"));
        out.append('A');
        putU32(out, quint32(items.size()));
        for (const QString& item : items)
            putText(out, kind == RemoteMessage::SEND_COMMAND_LINE_ARGUMENTS ? urlEncode(item) : item);
    } else {
        out.append('S');
        // Other types travel as text: the number 5 arrives as the QString "5".
        putText(out, argument.toString());
    }
    out.append('\0');
    return out;
}

void Protocol::sendMessage(RemoteMessage kind, const Argument& argument)
{
    // Encoding comes first, so an argument beyond the limits throws before any byte of the message
    // is written.
    const QByteArray bytes = encode(kind, argument);
    if (m_socket->write(bytes) != bytes.size())
        throw IOException(m_socket->errorString());
    m_socket->flush();
    // One wait may write only part of the buffer, hence the loop.
    while (m_socket->bytesToWrite() > 0) {
        if (!m_socket->waitForBytesWritten(ReadTimeoutMs))
            throw IOException(m_socket->errorString());
    }
}

QByteArray Protocol::readExactly(qsizetype length, bool endAllowed)
{
    QByteArray out;
    while (out.size() < length) {
        if (m_socket->bytesAvailable() == 0 && !m_socket->waitForReadyRead(ReadTimeoutMs)) {
            if (endAllowed && out.isEmpty())
                return {};
            if (m_socket->error() == QLocalSocket::SocketTimeoutError)
                throw IOException(QStringLiteral("Read timed out"));
            undeserializable(QStringLiteral("the stream ended"));
        }
        out.append(m_socket->read(length - out.size()));
    }
    return out;
}

int Protocol::readEndByte()
{
    const QByteArray end = readExactly(1, true);
    // -1 stands for a missing byte; byte 255 gives it too, being read as signed, and both fail the
    // later test for 0.
    return end.isEmpty() ? -1 : int(static_cast<signed char>(end[0]));
}

std::pair<RemoteMessage, Protocol::Argument> Protocol::receiveMessage()
{
    if (!m_headerRead) {
        if (readExactly(sizeof Magic) != streamHeader())
            undeserializable(QStringLiteral("not a stream of this channel"));
        m_headerRead = true;
    }
    if (readExactly(1) != "K")
        undeserializable(QStringLiteral("the message does not start with its kind"));
    const QByteArray nameLength = readExactly(2);
    const int length = (static_cast<unsigned char>(nameLength[0]) << 8) | static_cast<unsigned char>(nameLength[1]);
    if (length > MaxNameLength)
        undeserializable(QStringLiteral("kind name too long"));
    const std::optional<RemoteMessage> kind = remoteMessageFromName(QString::fromUtf8(readExactly(length)));
    if (!kind)
        undeserializable(QStringLiteral("unknown message kind"));

    auto readText = [&] {
        const quint32 size = getU32(readExactly(4));
        // Checked before the read, so the peer's number cannot make this side wait for or store
        // more than the limit.
        if (size > MaxTextLength)
            undeserializable(QStringLiteral("text too long"));
        return QString::fromUtf8(readExactly(qsizetype(size)));
    };
    Argument argument;
    const QByteArray tag = readExactly(1);
    if (tag == "S") {
        argument = readText();
    } else if (tag == "A") {
        const quint32 count = getU32(readExactly(4));
        if (count > MaxArrayLength)
            undeserializable(QStringLiteral("too many texts"));
        QStringList items;
        for (quint32 i = 0; i < count; ++i)
            items.append(readText());
        argument = items;
    } else if (tag != "N") {
        undeserializable(QStringLiteral("unknown argument record"));
    }
    const int end = readEndByte();
    // Mirrors encode(): only lists of this kind are URL-encoded, so a "+" in other texts stays as
    // it is.
    if (*kind == RemoteMessage::SEND_COMMAND_LINE_ARGUMENTS && argument.typeId() == QMetaType::QStringList) {
        QStringList decoded;
        for (const QString& item : argument.toStringList())
            decoded.append(urlDecode(item));
        argument = decoded;
    }
    if (end != 0)
        throw IOException(QStringLiteral("Message didn't end on correct end of message identifier. Got %1").arg(end));
    return { *kind, argument };
}

void Protocol::close()
{
    // Makes a second call harmless, such as the destructor's after an explicit close().
    if (!m_socket)
        return;
    m_socket->flush();
    m_socket->disconnectFromServer();
    // Closing gets up to 100 ms to finish; after that the connection is dropped.
    if (m_socket->state() != QLocalSocket::UnconnectedState && !m_socket->waitForDisconnected(100))
        m_socket->abort();
    m_socket.reset();
}

} // namespace orvanta::common::remote
