/*
 * Reads JSON one token per call as a small state machine: nextToken() looks at one character,
 * m_expect says what may stand there, and m_stack holds 'O' or 'A' for each container still open.
 * The read functions start at the first character of a token, move m_pos past it and throw
 * MalformedJson through fail() when the text does not fit. Once a value is complete, afterValue()
 * picks the next expectation from the stack. Colons and commas are checked but give no token of
 * their own.
 */
#include "widgets/controls/codearea/JsonTokenizer.h"

namespace orvanta::widgets::controls::codearea {

namespace {

bool isJsonSpace(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool isHex(char16_t c)
{
    return isDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// Characters that may not directly follow a number or a literal, so 12ab or truex is refused
// instead of being split into a token and leftovers.
bool isWordPart(char16_t c)
{
    return isDigit(c) || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_' || c == u'$'
        || (c > 0x7f && QChar(c).isLetterOrNumber());
}

} // namespace

// Keeps a reference to the text and a pointer to its characters, so the text must outlive the
// tokenizer and stay unchanged while it is read.
JsonTokenizer::JsonTokenizer(const QString& text)
    : m_text(text)
    , m_data(text.constData())
    , m_size(int(text.size()))
{ }

void JsonTokenizer::fail(const char* what, int at) const
{
    throw MalformedJson(what, at);
}

void JsonTokenizer::skipWhitespace()
{
    while (m_pos < m_size && isJsonSpace(m_data[m_pos].unicode())) {
        ++m_pos;
    }
}

std::optional<JsonTokenizer::Token> JsonTokenizer::nextToken()
{
    skipWhitespace();
    if (m_pos >= m_size) {
        // The end is accepted only between root values: blank text closes at once, while {"a":1
        // still has an 'O' on the stack and fails.
        if (!m_stack.isEmpty() || (m_expect != Expect::RootValue)) {
            fail("unexpected end of input", m_pos);
        }
        m_closed = true;
        return std::nullopt;
    }
    const char16_t c = m_data[m_pos].unicode();
    switch (m_expect) {
    case Expect::Colon:
        if (c != u':') {
            fail("expected ':'", m_pos);
        }
        ++m_pos;
        m_expect = Expect::Value;
        // Goes one level deep at most, because a value is expected now and neither a colon nor a
        // comma can be skipped again.
        return nextToken();
    case Expect::CommaOrEnd:
        if (c == u',') {
            ++m_pos;
            // After a comma the container may not end: Name and Value, unlike NameOrEndObject and
            // ValueOrEndArray, refuse {"a":1,} and [1,]. The stack is not empty here, since
            // afterValue() chooses CommaOrEnd only inside a container.
            m_expect = m_stack.back() == 'O' ? Expect::Name : Expect::Value;
            return nextToken();
        }
        if ((c == u'}' && m_stack.back() == 'O') || (c == u']' && m_stack.back() == 'A')) {
            break;
        }
        // Does not return, so control never slides into the next case.
        fail("expected ',' or the end of the container", m_pos);
    case Expect::NameOrEndObject:
        if (c == u'}') {
            break;
        }
        [[fallthrough]];
    case Expect::Name:
        if (c != u'"') {
            fail("expected a field name", m_pos);
        }
        {
            Token token = readString(Kind::FieldName);
            m_expect = Expect::Colon;
            return token;
        }
    case Expect::ValueOrEndArray:
        if (c == u']') {
            break;
        }
        [[fallthrough]];
    case Expect::Value:
    case Expect::RootValue:
        switch (c) {
        case u'{':
            m_stack.append('O');
            m_expect = Expect::NameOrEndObject;
            return Token { Kind::StartObject, m_pos++, 1 };
        case u'[':
            m_stack.append('A');
            m_expect = Expect::ValueOrEndArray;
            return Token { Kind::StartArray, m_pos++, 1 };
        case u'"':
            return afterValue(readString(Kind::String));
        case u't':
            return afterValue(readLiteral("true", Kind::True));
        case u'f':
            return afterValue(readLiteral("false", Kind::False));
        case u'n':
            return afterValue(readLiteral("null", Kind::Null));
        default:
            if (c == u'-' || isDigit(c)) {
                return afterValue(readNumber());
            }
            fail("unexpected character", m_pos);
        }
    }
    // The end of a container.
    const Kind kind = c == u'}' ? Kind::EndObject : Kind::EndArray;
    // The pop must come before afterValue(), which looks at the enclosing container: in [[]] the
    // first ] leaves one 'A', so a comma or an end is expected, and the second empties the stack.
    m_stack.chop(1);
    return afterValue(Token { kind, m_pos++, 1 });
}

JsonTokenizer::Token JsonTokenizer::afterValue(Token token)
{
    m_expect = m_stack.isEmpty() ? Expect::RootValue : Expect::CommaOrEnd;
    return token;
}

// Used after numbers and literals: at the root 1 2 passes and 1"a" fails, while {}{} and "a""b"
// need no gap. The end of the text is accepted, and inside a container nothing is checked here.
void JsonTokenizer::checkRootDelimiter(int at) const
{
    if (at < m_size && m_stack.isEmpty() && !isJsonSpace(m_data[at].unicode())) {
        fail("expected white space between root values", at);
    }
}

JsonTokenizer::Token JsonTokenizer::readString(Kind kind)
{
    const int start = m_pos++;
    while (m_pos < m_size) {
        const char16_t c = m_data[m_pos].unicode();
        if (c == u'"') {
            ++m_pos;
            return Token { kind, start, m_pos - start };
        }
        if (c < 0x20) {
            fail("control character in a string", m_pos);
        }
        if (c == u'\\') {
            // A backslash as the last character has nothing to escape, so it is reported as an
            // unterminated string.
            if (m_pos + 1 >= m_size) {
                break;
            }
            const char16_t e = m_data[m_pos + 1].unicode();
            if (e == u'u') {
                for (int i = 2; i < 6; ++i) {
                    if (m_pos + i >= m_size || !isHex(m_data[m_pos + i].unicode())) {
                        fail("bad unicode escape", m_pos);
                    }
                }
                m_pos += 6;
                continue;
            }
            if (e != u'"' && e != u'\\' && e != u'/' && e != u'b' && e != u'f' && e != u'n' && e != u'r' && e != u't') {
                fail("bad escape", m_pos);
            }
            // Both characters are passed together, so an escaped quote does not end the string.
            m_pos += 2;
            continue;
        }
        ++m_pos;
    }
    fail("unterminated string", start);
}

// Takes sign, whole part, fraction and exponent from left to right. For -0.5e+3 it returns a Float
// of length 7; 1e5 is a Float too, and 01 fails at its second digit.
JsonTokenizer::Token JsonTokenizer::readNumber()
{
    const int start = m_pos;
    bool isFloat = false;
    if (m_data[m_pos] == u'-') {
        ++m_pos;
    }
    if (m_pos >= m_size || !isDigit(m_data[m_pos].unicode())) {
        fail("expected a digit", m_pos);
    }
    if (m_data[m_pos] == u'0') {
        ++m_pos;
        if (m_pos < m_size && isDigit(m_data[m_pos].unicode())) {
            fail("leading zeros", m_pos);
        }
    } else {
        while (m_pos < m_size && isDigit(m_data[m_pos].unicode())) {
            ++m_pos;
        }
    }
    if (m_pos < m_size && m_data[m_pos] == u'.') {
        isFloat = true;
        ++m_pos;
        if (m_pos >= m_size || !isDigit(m_data[m_pos].unicode())) {
            fail("expected a digit after the decimal point", m_pos);
        }
        while (m_pos < m_size && isDigit(m_data[m_pos].unicode())) {
            ++m_pos;
        }
    }
    if (m_pos < m_size && (m_data[m_pos] == u'e' || m_data[m_pos] == u'E')) {
        isFloat = true;
        ++m_pos;
        if (m_pos < m_size && (m_data[m_pos] == u'+' || m_data[m_pos] == u'-')) {
            ++m_pos;
        }
        if (m_pos >= m_size || !isDigit(m_data[m_pos].unicode())) {
            fail("expected a digit in the exponent", m_pos);
        }
        while (m_pos < m_size && isDigit(m_data[m_pos].unicode())) {
            ++m_pos;
        }
    }
    if (m_pos < m_size && isWordPart(m_data[m_pos].unicode())) {
        fail("unexpected character after a number", m_pos);
    }
    checkRootDelimiter(m_pos);
    return Token { isFloat ? Kind::Float : Kind::Integer, start, m_pos - start };
}

JsonTokenizer::Token JsonTokenizer::readLiteral(const char* word, Kind kind)
{
    const int start = m_pos;
    const int length = int(qstrlen(word));
    for (int i = 0; i < length; ++i) {
        if (m_pos + i >= m_size || m_data[m_pos + i] != QLatin1Char(word[i])) {
            fail("unrecognised token", start);
        }
    }
    m_pos += length;
    // Matching letters are not enough: nullable begins with null but must fail.
    if (m_pos < m_size && isWordPart(m_data[m_pos].unicode())) {
        fail("unrecognised token", start);
    }
    checkRootDelimiter(m_pos);
    return Token { kind, start, length };
}

} // namespace orvanta::widgets::controls::codearea
