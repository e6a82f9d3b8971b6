/*
 * Turns XML text into style runs in one pass from "<" to "<". Each one is tried as a tag first,
 * then as a comment, and otherwise left as plain text. Runs carry lengths and no offsets, so
 * lastEnd marks how far the text is covered and each match first adds an unstyled run for the gap
 * before it. Three finders, for angle brackets, comment ends and quotes, remember their last
 * answer across the whole scan. highlighter() wraps the scan for the editor.
 */
#include "widgets/controls/codearea/XMLCodeArea.h"

namespace orvanta::widgets::controls::codearea {

// computeHighlighting() follows these patterns by hand and does not read them, so a change to a
// pattern needs the same change in the scanner.
const QString XMLCodeArea::XML_TAG_PATTERN
    = QStringLiteral(R"((?<ELEMENT>(</?\h*)(\w+)([^<>]*)(\h*/?>))|(?<COMMENT><!--(.|\v)+?-->))");
const QString XMLCodeArea::XML_ATTRIBUTE_PATTERN = QStringLiteral(R"((\w+\h*)(=)(\h*"[^"]+"))");

namespace {

bool isWord(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
}

// The characters that \h matches in the patterns. Line breaks are not among them, so a name and
// its "=" on different lines do not form an attribute.
bool isHorizontalSpace(char16_t c)
{
    return c == u' ' || c == u'\t' || c == 0x00A0 || c == 0x1680 || c == 0x180E || (c >= 0x2000 && c <= 0x200A)
        || c == 0x202F || c == 0x205F || c == 0x3000;
}

// The next position at or after a given one that holds a searched text. The
// positions asked for never decrease, so an answer is reused until passed and
// every part of the text is searched at most once.
class ForwardFinder
{
public:
    // The text is held by reference and must outlive the finder. The width is how many characters
    // the test reads, which keeps it from reading past the end.
    ForwardFinder(const QString& text, std::function<bool(const QChar*, qsizetype)> matchesAt, qsizetype width)
        : m_text(text)
        , m_matchesAt(std::move(matchesAt))
        , m_width(width)
    { }

    // Returns the remembered answer while it still holds. After a search from 2 that found 9,
    // asking for 5 gives 9 again, and asking for 10 searches anew. A search that found nothing
    // holds for every later position, which keeps text with many unclosed "<" from being read to
    // its end each time.
    qsizetype from(qsizetype position)
    {
        if (m_found == kNone && position >= m_searchedFrom && m_searchedFrom >= 0) {
            return kNone;
        }
        if (m_found >= position && m_searchedFrom >= 0 && position >= m_searchedFrom) {
            return m_found;
        }
        m_searchedFrom = position;
        m_found = kNone;
        const QChar* data = m_text.constData();
        for (qsizetype i = position; i + m_width <= m_text.size(); ++i) {
            if (m_matchesAt(data, i)) {
                m_found = i;
                break;
            }
        }
        return m_found;
    }

private:
    static constexpr qsizetype kNone = -1;
    const QString& m_text;
    std::function<bool(const QChar*, qsizetype)> m_matchesAt;
    qsizetype m_width;
    // Negative until the first search, so that a missing answer is not mistaken for a search that
    // found nothing.
    qsizetype m_searchedFrom = -1;
    qsizetype m_found = kNone;
};

// Runs of length 0 are kept: a tag at the very start of the text is preceded by an empty unstyled
// run.
void addRun(StyleSpans& spans, const QString& styleClass, qsizetype length)
{
    spans.append({ styleClass, int(length) });
}

} // namespace

XMLCodeArea::XMLCodeArea(const QString& text, bool editable, QWidget* parent)
    : BaseCodeArea(text, editable, parent)
{ }

XMLCodeArea::XMLCodeArea(const QString& text, bool editable, const TextPreparer& prepare, QWidget* parent)
    : BaseCodeArea(text, editable, prepare, parent)
{ }

std::optional<StyleSpans> XMLCodeArea::computeHighlighting(const QString& text)
{
    static const QString none;
    static const QString comment = QStringLiteral("comment");
    static const QString tagmark = QStringLiteral("tagmark");
    static const QString anytag = QStringLiteral("anytag");
    static const QString attribute = QStringLiteral("attribute");
    static const QString avalue = QStringLiteral("avalue");

    const QChar* data = text.constData();
    const qsizetype size = text.size();
    ForwardFinder angle(
        text, [](const QChar* d, qsizetype i) { return d[i] == u'<' || d[i] == u'>'; }, 1);
    ForwardFinder commentEnd(
        text, [](const QChar* d, qsizetype i) { return d[i] == u'-' && d[i + 1] == u'-' && d[i + 2] == u'>'; }, 3);
    ForwardFinder quote(
        text, [](const QChar* d, qsizetype i) { return d[i] == u'"'; }, 1);

    StyleSpans spans;
    qsizetype lastEnd = 0;
    qsizetype p = 0;
    while ((p = text.indexOf(QLatin1Char('<'), p)) >= 0) {
        // ELEMENT: "<", an optional "/", horizontal space, a name, then
        // everything up to the next "<" or ">", which must be a ">".
        qsizetype i = p + 1;
        if (i < size && data[i] == u'/') {
            ++i;
        }
        while (i < size && isHorizontalSpace(data[i].unicode())) {
            ++i;
        }
        const qsizetype nameStart = i;
        while (i < size && isWord(data[i].unicode())) {
            ++i;
        }
        if (i > nameStart) {
            const qsizetype close = angle.from(i);
            // In <a <b> the next bracket after the first name is another "<", so the first "<" is
            // passed over and the scan finds the second one.
            if (close >= 0 && data[close] == u'>') {
                addRun(spans, none, p - lastEnd);
                addRun(spans, tagmark, nameStart - p);
                addRun(spans, anytag, i - nameStart);
                // Attributes: a name, horizontal space, "=", horizontal space and
                // a double-quoted value of at least one character.
                qsizetype attributeEnd = i;
                // For <a b="1"> the name ends at 2 and close is 8. The attribute gives an unstyled
                // 1, "b" 1, "=" 1 and the quoted value 3; with "<", "a" and ">" that makes all 9
                // characters.
                qsizetype j = i;
                while (j < close) {
                    if (!isWord(data[j].unicode())) {
                        ++j;
                        continue;
                    }
                    qsizetype w = j;
                    while (w < close && isWord(data[w].unicode())) {
                        ++w;
                    }
                    qsizetype k = w;
                    while (k < close && isHorizontalSpace(data[k].unicode())) {
                        ++k;
                    }
                    if (k < close && data[k] == u'=') {
                        qsizetype m = k + 1;
                        while (m < close && isHorizontalSpace(data[m].unicode())) {
                            ++m;
                        }
                        if (m < close && data[m] == u'"') {
                            const qsizetype q = quote.from(m + 1);
                            // The first test refuses an empty value such as b="". The second
                            // refuses a closing quote beyond the tag's end, which happens when the
                            // value itself contains ">".
                            if (q > m + 1 && q < close) {
                                addRun(spans, none, j - attributeEnd);
                                // Includes the space between the name and "=", just as the value
                                // run includes the space after "=".
                                addRun(spans, attribute, k - j);
                                addRun(spans, tagmark, 1);
                                addRun(spans, avalue, q + 1 - (k + 1));
                                attributeEnd = j = q + 1;
                                continue;
                            }
                        }
                    }
                    // Every start inside this name fails the same way.
                    j = w;
                }
                // What follows the last attribute, such as the "/" of <a/>, stays unstyled; only
                // the ">" is marked.
                if (close > attributeEnd) {
                    addRun(spans, none, close - attributeEnd);
                }
                addRun(spans, tagmark, 1);
                lastEnd = p = close + 1;
                continue;
            }
        }
        // COMMENT: "<!--", at least one character, then the first "-->".
        if (p + 4 <= size && data[p + 1] == u'!' && data[p + 2] == u'-' && data[p + 3] == u'-') {
            // Starting at p + 5 leaves room for one character of content: <!--a--> ends at 5 and
            // gives a run of 8, while the "-->" at 4 in <!----> does not count.
            const qsizetype end = commentEnd.from(p + 5);
            if (end >= 0) {
                addRun(spans, none, p - lastEnd);
                addRun(spans, comment, end + 3 - p);
                lastEnd = p = end + 3;
                continue;
            }
        }
        ++p;
    }
    // Added even when its length is 0, so the lengths add up to the size of the text and empty
    // text still gives one run.
    addRun(spans, none, size - lastEnd);
    return spans;
}

HighlightFunction XMLCodeArea::highlighter() const
{
    // Captures nothing, so the function does not depend on the editor while it runs on a worker
    // thread. The cancel flag is not read; a scan once begun runs to its end.
    return [](const QString& text, const std::atomic<bool>&) { return computeHighlighting(text); };
}

} // namespace orvanta::widgets::controls::codearea
