/*
 * Turns theme sheets with variables, em lengths and colour functions into a plain Qt style sheet
 * and a palette. parse() blanks comments and splits a sheet into root variables and rules;
 * compose() merges the variables of the sheets given, lets an Evaluator replace them in each value
 * and writes the rules out in order. Malformed text throws with a line number, while a value that
 * needs an undefined or circular variable is left out. Between steps colours travel as the text
 * colorText() writes, so that form and its reader must stay in step.
 */
#include "gui/theme/CssPreprocessor.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <cmath>

namespace orvanta::gui::theme {

namespace {

// A value as compose() writes it: rgba() then carries its alpha from 0 to 255.
std::optional<QColor> parseWrittenColor(const QString& text)
{
    // Only whole numbers match: "rgba(0, 0, 0, 128)" is read here, while "rgba(0, 0, 0, 0.5)" goes
    // on to parseColor(), where alpha runs from 0 to 1.
    static const QRegularExpression written(
        QStringLiteral("^rgba\\(\\s*(\\d+)\\s*,\\s*(\\d+)\\s*,\\s*(\\d+)\\s*,\\s*(\\d+)\\s*\\)$"));
    const QRegularExpressionMatch match = written.match(text.trimmed());
    if (!match.hasMatch())
        return CssPreprocessor::parseColor(text);
    const auto channel = [&](int group) { return std::clamp(match.captured(group).toInt(), 0, 255); };
    return QColor(channel(1), channel(2), channel(3), channel(4));
}

// Being noreturn lets a function such as matchingParen() end in this call without returning a
// value.
[[noreturn]] void fail(int line, const QString& message)
{
    throw CssParseException(QStringLiteral("line %1: %2").arg(line).arg(message).toStdString());
}

int lineAt(const QString& text, qsizetype position)
{
    // Lines count from 1, and a line feed at the position itself is not included. Each call scans
    // from the start of the text.
    return int(text.left(position).count(QLatin1Char('\n'))) + 1;
}

// Comments become spaces so that line numbers stay right.
QString stripComments(const QString& text)
{
    // The copy keeps its length, so a position in it is also valid in the source text.
    QString out = text;
    qsizetype at = 0;
    QChar quote;
    while (at < out.size()) {
        const QChar c = out.at(at);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            ++at;
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
            ++at;
            continue;
        }
        if (c == QLatin1Char('/') && at + 1 < out.size() && out.at(at + 1) == QLatin1Char('*')) {
            const qsizetype end = out.indexOf(QLatin1String("*/"), at + 2);
            if (end < 0)
                fail(lineAt(text, at), QStringLiteral("unterminated comment"));
            for (qsizetype i = at; i < end + 2; ++i) {
                if (out.at(i) != QLatin1Char('\n'))
                    out[i] = QLatin1Char(' ');
            }
            at = end + 2;
            continue;
        }
        ++at;
    }
    if (!quote.isNull())
        fail(lineAt(text, text.size()), QStringLiteral("unterminated string"));
    return out;
}

// Splits a rule's body at the semicolons outside strings and parentheses. bodyStart is the body's
// offset in text and serves the line numbers.
QList<CssDeclaration> parseDeclarations(const QString& text, const QString& body, qsizetype bodyStart)
{
    QList<CssDeclaration> declarations;
    qsizetype start = 0;
    int depth = 0;
    QChar quote;
    // Lines counted on from the body's start, not from the text's for each declaration.
    int line = lineAt(text, bodyStart);
    qsizetype lineCountedTo = 0;
    // Runs one step past the end with a made-up ';', so the last declaration is stored even if the
    // sheet omits its semicolon.
    for (qsizetype i = 0; i <= body.size(); ++i) {
        const QChar c = i < body.size() ? body.at(i) : QLatin1Char(';');
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\''))
            quote = c;
        else if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            --depth;
        if (depth < 0)
            fail(lineAt(text, bodyStart + i), QStringLiteral("unbalanced parenthesis"));
        // A ';' within parentheses belongs to the value, so "url(a;b)" stays in one piece.
        if (c != QLatin1Char(';') || depth > 0)
            continue;
        const QString part = body.mid(start, i - start);
        qsizetype leading = 0;
        while (leading < part.size() && part.at(leading).isSpace())
            ++leading;
        line += int(QStringView(body).mid(lineCountedTo, start + leading - lineCountedTo).count(QLatin1Char('\n')));
        lineCountedTo = start + leading;
        start = i + 1;
        if (part.trimmed().isEmpty())
            continue;
        // The first colon divides name and value; later ones stay in the value, as in "image:
        // url(:/a.png)".
        const qsizetype colon = part.indexOf(QLatin1Char(':'));
        if (colon < 0)
            fail(line, QStringLiteral("declaration without ':': %1").arg(part.trimmed()));
        const QString name = part.left(colon).trimmed();
        const QString value = part.mid(colon + 1).trimmed();
        // One leading '-' is accepted, since variables begin with it; "--name" and names with
        // underscores are rejected.
        static const QRegularExpression validName(QStringLiteral("^-?[A-Za-z][A-Za-z0-9-]*$"));
        if (!validName.match(name).hasMatch())
            fail(line, QStringLiteral("bad property name '%1'").arg(name));
        if (value.isEmpty())
            fail(line, QStringLiteral("property '%1' has no value").arg(name));
        declarations.append({ name, value, line });
    }
    // With a parenthesis still open, the added ';' did not end the last declaration; failing here
    // keeps it from being lost silently.
    if (depth != 0)
        fail(lineAt(text, bodyStart + body.size()), QStringLiteral("unbalanced parenthesis"));
    return declarations;
}

// Evaluates values against the merged variables, with memo and cycle check.
class Evaluator
{
public:
    // The variables are held by reference, so the hash must outlive the evaluator.
    Evaluator(const QHash<QString, CssDeclaration>& variables, double fontPoints, double pixelsPerPoint)
        : m_variables(variables)
        , m_fontPoints(fontPoints)
        , m_pixelsPerPoint(pixelsPerPoint)
    { }

    // Font sizes take em as points; every other length as whole pixels,
    // since Qt reads "pt" as pixels there.
    void setFontSizeContext(bool fontSize) { m_fontSizeContext = fontSize; }

    // None when the value names an undefined variable.
    std::optional<QString> resolveVariable(const QString& name)
    {
        // A stored text is reused as it is, with em already converted in the context of the first
        // resolution. compose() resolves the variables before it turns to any rule.
        if (const auto it = m_resolved.constFind(name); it != m_resolved.constEnd())
            return *it;
        const auto definition = m_variables.constFind(name);
        // A name still being resolved has been reached through its own definition. With "-a: -b"
        // and "-b: -a", -b asks for -a again and gets none, so both fail instead of recursing
        // without end.
        if (definition == m_variables.constEnd() || m_active.contains(name))
            return std::nullopt;
        m_active.insert(name);
        std::optional<QString> value = evaluate(definition->value, definition->line);
        m_active.remove(name);
        // Only successes are stored; a name that failed is evaluated again at its next use.
        if (value)
            m_resolved.insert(name, *value);
        return value;
    }

    // Copies the value from left to right and replaces colours, em lengths, functions and
    // variables on the way. Function arguments come back through here, so calls can nest. None
    // means that a variable could not be resolved; malformed input throws.
    std::optional<QString> evaluate(const QString& value, int line)
    {
        QString out;
        qsizetype at = 0;
        while (at < value.size()) {
            const QChar c = value.at(at);
            if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                // Strings are copied whole with their quotes, so a '#' or a variable name inside
                // them is left alone.
                const qsizetype end = value.indexOf(c, at + 1);
                const qsizetype stop = end < 0 ? value.size() : end + 1;
                out += value.mid(at, stop - at);
                at = stop;
                continue;
            }
            if (c == QLatin1Char('#')) {
                qsizetype end = at + 1;
                // Takes the whole run of hex digits and rewrites it: "#abc" becomes "#aabbcc" and
                // "#00000080" becomes "rgba(0, 0, 0, 128)". A run of five digits, for one, is
                // rejected by colour().
                while (end < value.size() && isHexDigit(value.at(end)))
                    ++end;
                out += CssPreprocessor::colorText(colour(value.mid(at, end - at), line));
                at = end;
                continue;
            }
            // A minus sign is not part of the number: in "-1em" it is copied first and "1em" is
            // converted by itself.
            const bool startsNumber
                = (c.isDigit() || (c == QLatin1Char('.') && at + 1 < value.size() && value.at(at + 1).isDigit()))
                && !(at > 0 && (value.at(at - 1).isLetter() || value.at(at - 1) == QLatin1Char('_')));
            if (startsNumber) {
                qsizetype end = at;
                while (end < value.size() && (value.at(end).isDigit() || value.at(end) == QLatin1Char('.')))
                    ++end;
                const QString number = value.mid(at, end - at);
                // The unit has to end after "em", so "2emx" is not converted.
                const bool em = value.mid(end, 2) == QLatin1String("em")
                    && (end + 2 >= value.size() || !value.at(end + 2).isLetterOrNumber());
                if (em) {
                    // With 9 points per em and 4/3 pixels per point, 1.5em is 13.5 points:
                    // "13.5pt" for a font size, "18px" elsewhere.
                    const double points = number.toDouble() * m_fontPoints;
                    if (m_fontSizeContext)
                        out += QString::number(points, 'g', 6) + QStringLiteral("pt");
                    else
                        out += QString::number(std::lround(points * m_pixelsPerPoint)) + QStringLiteral("px");
                    at = end + 2;
                } else {
                    out += number;
                    at = end;
                }
                continue;
            }
            const bool startsWord = c.isLetter() || c == QLatin1Char('_')
                || (c == QLatin1Char('-') && at + 1 < value.size() && value.at(at + 1).isLetter());
            // Keeps a unit from being taken for a word: in "12px" the number is copied first, then
            // 'p' and 'x' pass through one at a time.
            const bool afterWord = at > 0
                && (value.at(at - 1).isLetterOrNumber() || value.at(at - 1) == QLatin1Char('-')
                    || value.at(at - 1) == QLatin1Char('#') || value.at(at - 1) == QLatin1Char('.'));
            if (!startsWord || afterWord) {
                out += c;
                ++at;
                continue;
            }
            qsizetype end = at + 1;
            while (end < value.size()
                && (value.at(end).isLetterOrNumber() || value.at(end) == QLatin1Char('-')
                    || value.at(end) == QLatin1Char('_')))
                ++end;
            const QString word = value.mid(at, end - at);
            // Other functions, such as qlineargradient, are not consumed here: their name is
            // copied as a word and the loop goes on into their arguments, so colours and variables
            // there are still replaced.
            if (end < value.size() && value.at(end) == QLatin1Char('(')
                && (word == QLatin1String("derive") || word == QLatin1String("ladder")
                    || word == QLatin1String("fade"))) {
                const qsizetype close = matchingParen(value, end, line);
                const std::optional<QString> result = callFunction(word, value.mid(end + 1, close - end - 1), line);
                if (!result)
                    return std::nullopt;
                out += *result;
                at = close + 1;
                continue;
            }
            if (end < value.size() && value.at(end) == QLatin1Char('(')
                && (word == QLatin1String("rgb") || word == QLatin1String("rgba"))) {
                const qsizetype close = matchingParen(value, end, line);
                // The channels are evaluated first, so they may come from variables. The result is
                // then normalised: "rgb(255, 0, 0)" becomes "#ff0000".
                const std::optional<QString> inner = evaluate(value.mid(end + 1, close - end - 1), line);
                if (!inner)
                    return std::nullopt;
                out += CssPreprocessor::colorText(colour(word + QLatin1Char('(') + *inner + QLatin1Char(')'), line));
                at = close + 1;
                continue;
            }
            // Any word left with a leading '-' is taken for a variable; if it is unknown, the
            // whole value is given up and not just this word.
            if (word.startsWith(QLatin1Char('-'))) {
                const std::optional<QString> resolved = resolveVariable(word);
                if (!resolved)
                    return std::nullopt;
                out += *resolved;
            } else {
                out += word;
            }
            at = end;
        }
        return out;
    }

private:
    static bool isHexDigit(QChar c)
    {
        return c.isDigit() || (c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f'));
    }

    // open must be the index of a '('. Nested pairs are counted, so in "derive(fade(red, 50%),
    // 10%)" the outer call ends at the last parenthesis.
    static qsizetype matchingParen(const QString& value, qsizetype open, int line)
    {
        int depth = 0;
        for (qsizetype i = open; i < value.size(); ++i) {
            if (value.at(i) == QLatin1Char('('))
                ++depth;
            else if (value.at(i) == QLatin1Char(')') && --depth == 0)
                return i;
        }
        fail(line, QStringLiteral("unbalanced parenthesis in '%1'").arg(value));
    }

    // Splits only at commas outside parentheses: "rgb(1, 2, 3), 20%" gives two parts. Empty text
    // gives one empty part, so an argument count is at least 1.
    static QStringList splitArguments(const QString& arguments)
    {
        QStringList parts;
        int depth = 0;
        qsizetype start = 0;
        for (qsizetype i = 0; i < arguments.size(); ++i) {
            const QChar c = arguments.at(i);
            if (c == QLatin1Char('('))
                ++depth;
            else if (c == QLatin1Char(')'))
                --depth;
            else if (c == QLatin1Char(',') && depth == 0) {
                parts.append(arguments.mid(start, i - start).trimmed());
                start = i + 1;
            }
        }
        parts.append(arguments.mid(start).trimmed());
        return parts;
    }

    // "20%" gives 0.2 and "-15%" gives -0.15. The sign and the range are not checked here;
    // limiting them is left to the code that uses the value.
    static double percentage(const QString& text, int line)
    {
        QString number = text.trimmed();
        if (!number.endsWith(QLatin1Char('%')))
            fail(line, QStringLiteral("expected a percentage, got '%1'").arg(text));
        number.chop(1);
        bool ok = false;
        const double value = number.toDouble(&ok);
        if (!ok)
            fail(line, QStringLiteral("expected a percentage, got '%1'").arg(text));
        return value / 100.0;
    }

    static QColor colour(const QString& text, int line)
    {
        // Evaluated colours carry alpha from 0 to 255. parseColor() alone would cap the 128 in
        // "rgba(0, 0, 0, 128)" at 1.0 and make the colour opaque.
        const std::optional<QColor> color = parseWrittenColor(text);
        if (!color)
            fail(line, QStringLiteral("'%1' is no colour").arg(text));
        return *color;
    }

    // The arguments arrive unevaluated and are split first, so that text from a variable cannot
    // change their number.
    std::optional<QString> callFunction(const QString& function, const QString& arguments, int line)
    {
        const QStringList args = splitArguments(arguments);
        if (function == QLatin1String("derive")) {
            if (args.size() != 2)
                fail(line, QStringLiteral("derive takes a colour and a percentage"));
            const std::optional<QString> base = evaluate(args.at(0), line);
            if (!base)
                return std::nullopt;
            // The percentage is read as written and not evaluated, so it cannot come from a
            // variable.
            return CssPreprocessor::colorText(
                CssPreprocessor::derive(colour(*base, line), percentage(args.at(1), line)));
        }
        if (function == QLatin1String("fade")) {
            if (args.size() != 2)
                fail(line, QStringLiteral("fade takes a colour and a percentage"));
            const std::optional<QString> base = evaluate(args.at(0), line);
            if (!base)
                return std::nullopt;
            QColor faded = colour(*base, line);
            // Scales the alpha already there: a colour at 50% faded by 50% ends at 25%. The clamp
            // means that fading can never make a colour more opaque.
            faded.setAlphaF(float(faded.alphaF() * std::clamp(percentage(args.at(1), line), 0.0, 1.0)));
            return CssPreprocessor::colorText(faded);
        }
        // evaluate() passes on only three function names, so ladder is what remains here.
        if (args.size() < 2)
            fail(line, QStringLiteral("ladder takes a colour and at least one stop"));
        const std::optional<QString> base = evaluate(args.at(0), line);
        if (!base)
            return std::nullopt;
        QList<std::pair<QColor, double>> stops;
        for (qsizetype i = 1; i < args.size(); ++i) {
            // A stop is evaluated as a whole, so a variable may supply its colour, its percentage
            // or both.
            const std::optional<QString> stop = evaluate(args.at(i), line);
            if (!stop)
                return std::nullopt;
            // Splits at the last space because the colour may contain spaces itself, as in
            // "rgba(0, 0, 0, 128) 40%".
            const qsizetype space = stop->trimmed().lastIndexOf(QLatin1Char(' '));
            if (space < 0)
                fail(line, QStringLiteral("a ladder stop needs a colour and a percentage: '%1'").arg(*stop));
            const QString trimmed = stop->trimmed();
            stops.append({ colour(trimmed.left(space).trimmed(), line), percentage(trimmed.mid(space + 1), line) });
        }
        return CssPreprocessor::colorText(CssPreprocessor::ladder(colour(*base, line), stops));
    }

    const QHash<QString, CssDeclaration>& m_variables;
    // The size of one em in points.
    double m_fontPoints;
    double m_pixelsPerPoint;
    bool m_fontSizeContext = false;
    QHash<QString, QString> m_resolved;
    QSet<QString> m_active;
};

} // namespace

ParsedSheet CssPreprocessor::parse(const QString& source)
{
    const QString text = stripComments(source);
    ParsedSheet sheet;
    qsizetype at = 0;
    while (true) {
        // Each turn takes one rule; at stands just behind the '}' of the one before, so everything
        // up to the next '{' is the selector.
        const qsizetype open = text.indexOf(QLatin1Char('{'), at);
        const qsizetype strayClose = text.indexOf(QLatin1Char('}'), at);
        if (strayClose >= 0 && (open < 0 || strayClose < open))
            fail(lineAt(text, strayClose), QStringLiteral("'}' without '{'"));
        if (open < 0) {
            // Only white space may follow the last rule; a statement without a block, such as a
            // closing "@import", is an error.
            if (!text.mid(at).trimmed().isEmpty())
                fail(lineAt(text, at + (text.mid(at).size() - text.mid(at).trimmed().size())),
                    QStringLiteral("text after the last rule"));
            break;
        }
        const qsizetype close = text.indexOf(QLatin1Char('}'), open + 1);
        const qsizetype nested = text.indexOf(QLatin1Char('{'), open + 1);
        if (close < 0)
            fail(lineAt(text, open), QStringLiteral("'{' without '}'"));
        // Blocks cannot nest. A forgotten '}' also ends up here, reported at the '{' of the rule
        // that follows.
        if (nested >= 0 && nested < close)
            fail(lineAt(text, nested), QStringLiteral("nested '{'"));
        // Puts a selector spread over several lines on one, with single spaces, so that the
        // comparison with the root names holds.
        const QString selector = text.mid(at, open - at).simplified();
        if (selector.isEmpty())
            fail(lineAt(text, open), QStringLiteral("rule without selector"));
        const QList<CssDeclaration> declarations
            = parseDeclarations(text, text.mid(open + 1, close - open - 1), open + 1);
        // Only a selector that is exactly one of these names defines variables. A sheet may have
        // several such blocks; their entries are appended in order.
        if (selector == QLatin1String(":root") || selector == QLatin1String(".root")) {
            for (const CssDeclaration& declaration : declarations) {
                if (!declaration.name.startsWith(QLatin1Char('-')))
                    fail(declaration.line,
                        QStringLiteral("'%1' in the root block is no variable; names begin with '-'")
                            .arg(declaration.name));
                sheet.variables.append(declaration);
            }
        } else {
            sheet.rules.append({ selector, declarations });
        }
        at = close + 1;
    }
    return sheet;
}

CssPreprocessor::Result CssPreprocessor::compose(
    const QList<ParsedSheet>& sheets, double fontPoints, double pixelsPerPoint)
{
    QHash<QString, CssDeclaration> variables;
    QStringList order;
    for (const ParsedSheet& sheet : sheets) {
        for (const CssDeclaration& variable : sheet.variables) {
            // The order of first appearance is kept apart because a QHash iterates in no fixed
            // order; it decides which faulty variable is reported first.
            if (!variables.contains(variable.name))
                order.append(variable.name);
            // The last definition wins for the rules of all sheets: if a later sheet sets
            // "-accent" to red, rules in the earlier ones turn red too.
            variables.insert(variable.name, variable);
        }
    }
    Evaluator evaluator(variables, fontPoints, pixelsPerPoint);
    Result result;
    for (const QString& name : std::as_const(order)) {
        const std::optional<QString> value = evaluator.resolveVariable(name);
        if (!value)
            continue;
        result.values.insert(name, *value);
        // A variable enters the palette only if its whole text is a colour, which includes names
        // such as "red"; the others appear in values alone.
        if (const std::optional<QColor> color = parseWrittenColor(*value))
            result.palette.insert(name, *color);
    }
    QString out;
    for (const ParsedSheet& sheet : sheets) {
        for (const CssRule& rule : sheet.rules) {
            QString body;
            for (const CssDeclaration& declaration : rule.declarations) {
                // Only the exact name "font-size" switches to points; an em in the shorthand
                // "font" becomes pixels.
                evaluator.setFontSizeContext(declaration.name == QLatin1String("font-size"));
                const std::optional<QString> value = evaluator.evaluate(declaration.value, declaration.line);
                evaluator.setFontSizeContext(false);
                if (value)
                    body += QStringLiteral("    %1: %2;\n").arg(declaration.name, *value);
            }
            // A rule is written even if its body came out empty. The order of sheets and rules is
            // kept, since among equally specific rules Qt lets the later one win.
            out += rule.selector + QStringLiteral(" {\n") + body + QStringLiteral("}\n");
        }
    }
    result.styleSheet = out;
    return result;
}

std::optional<QColor> CssPreprocessor::parseColor(const QString& input)
{
    const QString text = input.trimmed();
    if (text.startsWith(QLatin1Char('#'))) {
        QString digits = text.mid(1);
        static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]+$"));
        if (!hex.match(digits).hasMatch())
            return std::nullopt;
        // Short forms double each digit: "#f80" becomes "#ff8800", and a fourth digit gives the
        // alpha.
        if (digits.size() == 3 || digits.size() == 4) {
            QString expanded;
            for (const QChar c : std::as_const(digits))
                expanded += QString(2, c);
            digits = expanded;
        }
        if (digits.size() != 6 && digits.size() != 8)
            return std::nullopt;
        // Alpha is the last pair, as in CSS. Qt reads eight digits with alpha first, so the
        // channels are picked out by hand.
        const auto channel = [&](int index) { return digits.mid(index * 2, 2).toInt(nullptr, 16); };
        return QColor(channel(0), channel(1), channel(2), digits.size() == 8 ? channel(3) : 255);
    }
    static const QRegularExpression functional(
        QStringLiteral("^rgba?\\(\\s*([0-9.]+)\\s*,\\s*([0-9.]+)\\s*,\\s*([0-9.]+)\\s*(?:,\\s*([0-9.]+)\\s*)?\\)$"));
    const QRegularExpressionMatch match = functional.match(text);
    if (match.hasMatch()) {
        // Fractions are rounded and large values capped: "127.6" gives 128 and "300" gives 255.
        const auto channel
            = [&](int group) { return std::clamp(int(std::lround(match.captured(group).toDouble())), 0, 255); };
        const double alpha = match.captured(4).isEmpty() ? 1.0 : std::clamp(match.captured(4).toDouble(), 0.0, 1.0);
        const bool rgba = text.startsWith(QLatin1String("rgba"));
        // The two sides are equal in just the wrong cases: rgba without a fourth value, or rgb
        // with one.
        if (rgba == match.captured(4).isEmpty())
            return std::nullopt;
        QColor color(channel(1), channel(2), channel(3));
        color.setAlphaF(float(alpha));
        return color;
    }
    // Only plain letters go on to Qt's colour names, so "10px" or "a b" returns none at once.
    static const QRegularExpression name(QStringLiteral("^[A-Za-z]+$"));
    if (!name.match(text).hasMatch())
        return std::nullopt;
    if (text.compare(QLatin1String("transparent"), Qt::CaseInsensitive) == 0)
        return QColor(0, 0, 0, 0);
    QColor named = QColor::fromString(text);
    if (!named.isValid())
        return std::nullopt;
    return named;
}

QColor CssPreprocessor::derive(const QColor& color, double fraction)
{
    fraction = std::clamp(fraction, -1.0, 1.0);
    float hue = 0;
    float saturation = 0;
    float value = 0;
    float alpha = 0;
    color.toHsv().getHsvF(&hue, &saturation, &value, &alpha);
    // Lightening moves the saturation towards 0 and the value towards 1; darkening only scales the
    // value. From saturation 0.8 and value 0.6, 50% gives 0.4 and 0.8, while -50% gives value 0.3.
    // At 100% the result is white, at -100% black.
    if (fraction > 0) {
        saturation *= float(1.0 - fraction);
        value += float((1.0 - value) * fraction);
    } else {
        value *= float(1.0 + fraction);
    }
    // Qt reports the hue of a grey as -1. Using 0 instead changes nothing visible, since the
    // saturation of a grey is 0.
    QColor derived
        = QColor::fromHsvF(hue < 0 ? 0 : hue, std::clamp(saturation, 0.0f, 1.0f), std::clamp(value, 0.0f, 1.0f), alpha);
    return derived.toRgb();
}

double CssPreprocessor::brightness(const QColor& color)
{
    // The weights add up to 1, so the result lies between 0 and 1 and can be compared with stop
    // percentages. Alpha plays no part.
    return 0.3 * color.redF() + 0.59 * color.greenF() + 0.11 * color.blueF();
}

QColor CssPreprocessor::ladder(const QColor& color, const QList<std::pair<QColor, double>>& stops)
{
    const double b = brightness(color);
    // The stops must not be empty and should rise in position; callFunction() makes sure that
    // there is at least one. A colour at or below the first stop takes that stop's colour unmixed.
    if (b <= stops.first().second)
        return stops.first().first;
    for (qsizetype i = 1; i < stops.size(); ++i) {
        const auto& [upper, upperAt] = stops.at(i);
        if (b > upperAt)
            continue;
        const auto& [lower, lowerAt] = stops.at(i - 1);
        // b is above the lower stop and not above the upper one. With stops at 0.4 and 0.6, a
        // brightness of 0.45 gives t = 0.25: three quarters lower colour, one quarter upper. Alpha
        // is mixed the same way.
        const double t = upperAt > lowerAt ? (b - lowerAt) / (upperAt - lowerAt) : 1.0;
        const auto mix = [t](float a, float c) { return float(a + (c - a) * t); };
        return QColor::fromRgbF(mix(lower.redF(), upper.redF()), mix(lower.greenF(), upper.greenF()),
            mix(lower.blueF(), upper.blueF()), mix(lower.alphaF(), upper.alphaF()));
    }
    // Brighter than the last stop: its colour is used as it is.
    return stops.last().first;
}

QString CssPreprocessor::colorText(const QColor& color)
{
    // Opaque colours get the short "#rrggbb" form. The others carry alpha as a whole number from 0
    // to 255, which parseWrittenColor() expects when the text is read again.
    if (color.alpha() == 255)
        return color.name(QColor::HexRgb);
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alpha());
}

} // namespace orvanta::gui::theme
