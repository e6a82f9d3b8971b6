/*
 * Turns JSON text into style runs for the editor. computeHighlighting first collects the tokens
 * that have a style class as matches, then converts these into consecutive runs, with unstyled
 * runs filling the gaps between them. highlighter() hands this function to the base class, whose
 * worker runs it with a cancel flag.
 */
#include "widgets/controls/codearea/JSONCodeArea.h"

namespace orvanta::widgets::controls::codearea {

QString JSONCodeArea::Match::toString() const
{
    return QStringLiteral("Match{kind='") + kind + QStringLiteral("', start=") + QString::number(start)
        + QStringLiteral(", end=") + QString::number(end) + QLatin1Char('}');
}

JSONCodeArea::JSONCodeArea(const QString& text, bool editable, QWidget* parent)
    : BaseCodeArea(text, editable, parent)
{ }

JSONCodeArea::JSONCodeArea(const QString& text, bool editable, const TextPreparer& prepare, QWidget* parent)
    : BaseCodeArea(text, editable, prepare, parent)
{ }

QString JSONCodeArea::jsonTokenToClassName(std::optional<JsonTokenizer::Kind> token)
{
    if (!token) {
        return {};
    }
    switch (*token) {
    case JsonTokenizer::Kind::FieldName:
        return QStringLiteral("json-property");
    case JsonTokenizer::Kind::String:
        // Neither default colour set has an entry for this class, so strings show in the editor's
        // text colour unless setColors supplies one.
        return QStringLiteral("json-string");
    case JsonTokenizer::Kind::Integer:
    case JsonTokenizer::Kind::Float:
        return QStringLiteral("json-number");
    default:
        return {};
    }
}

std::optional<StyleSpans> JSONCodeArea::computeHighlighting(const QString& text, const std::atomic<bool>* cancelled)
{
    const QString property = jsonTokenToClassName(JsonTokenizer::Kind::FieldName);
    const QString string = jsonTokenToClassName(JsonTokenizer::Kind::String);
    const QString number = jsonTokenToClassName(JsonTokenizer::Kind::Integer);
    QList<Match> matches;
    JsonTokenizer tokenizer(text);
    try {
        int count = 0;
        while (!tokenizer.isClosed()) {
            const std::optional<JsonTokenizer::Token> token = tokenizer.nextToken();
            if (!token) {
                break;
            }
            // The flag is read at every 4096th token to keep the loop cheap. The nullopt tells a
            // cancelled run from one without matches, which still returns a run.
            if ((++count & 4095) == 0 && cancelled != nullptr && cancelled->load(std::memory_order_relaxed)) {
                return std::nullopt;
            }
            const QString* kind = nullptr;
            switch (token->kind) {
            case JsonTokenizer::Kind::FieldName:
                kind = &property;
                break;
            case JsonTokenizer::Kind::String:
                kind = &string;
                break;
            case JsonTokenizer::Kind::Integer:
            case JsonTokenizer::Kind::Float:
                kind = &number;
                break;
            default:
                break;
            }
            if (kind != nullptr) {
                matches.append({ *kind, token->start, token->start + token->length });
            }
        }
    } catch (const JsonTokenizer::MalformedJson&) {
        // The tokens before the fault keep their styles.
    }
    StyleSpans spans;
    // A match adds at most two runs, the gap before it and itself; the extra one is for the
    // fallback below.
    spans.reserve(matches.size() * 2 + 1);
    int lastEnd = 0;
    for (const Match& match : std::as_const(matches)) {
        // Runs carry lengths, not offsets, so gaps need runs too: matches 1-4 and 6-7 give lengths
        // 1, 3, 2, 1, the first and third unstyled.
        if (match.start > lastEnd) {
            spans.append({ QString(), match.start - lastEnd });
        }
        spans.append({ match.kind, match.end - match.start });
        lastEnd = match.end;
    }
    // Without a match, one unstyled run spans the whole text, so applying the result overwrites
    // earlier styles.
    if (lastEnd == 0) {
        spans.append({ QString(), int(text.size()) });
    }
    return spans;
}

HighlightFunction JSONCodeArea::highlighter() const
{
    // The lambda captures nothing, so the job does not reach into the editor from the worker
    // thread.
    return
        [](const QString& text, const std::atomic<bool>& cancelled) { return computeHighlighting(text, &cancelled); };
}

} // namespace orvanta::widgets::controls::codearea
