#pragma once

#include <QtCore/QString>
#include <stdexcept>

namespace orvanta::widgets::controls::codearea {

// A streaming tokenizer of strict JSON over UTF-16 text. Several root values in
// a row are read one after the other (numbers and literals at the root need
// white space after them). Offsets and lengths count UTF-16 code units as
// written, quotes and escapes included.
class JsonTokenizer
{
public:
    enum class Kind {
        StartObject,
        EndObject,
        StartArray,
        EndArray,
        FieldName,
        String,
        Integer,
        Float,
        True,
        False,
        Null
    };

    struct Token
    {
        Kind kind;
        int start;
        int length;
    };

    class MalformedJson : public std::runtime_error
    {
    public:
        MalformedJson(const std::string& what, int offset)
            : std::runtime_error(what)
            , m_offset(offset)
        { }
        int offset() const { return m_offset; }

    private:
        int m_offset;
    };

    explicit JsonTokenizer(const QString& text);

    // False once the whole text has been read.
    bool isClosed() const { return m_closed; }
    // The next token; throws MalformedJson for text that is no JSON.
    // Only valid while not closed; at the end it closes and returns nothing.
    std::optional<Token> nextToken();

private:
    enum class Expect { RootValue, Value, ValueOrEndArray, NameOrEndObject, Name, Colon, CommaOrEnd };

    [[noreturn]] void fail(const char* what, int at) const;
    void skipWhitespace();
    Token readString(Kind kind);
    Token readNumber();
    Token readLiteral(const char* word, Kind kind);
    Token afterValue(Token token);
    void checkRootDelimiter(int at) const;

    const QString& m_text;
    const QChar* m_data;
    int m_size;
    int m_pos = 0;
    bool m_closed = false;
    Expect m_expect = Expect::RootValue;
    QByteArray m_stack;
};

} // namespace orvanta::widgets::controls::codearea
