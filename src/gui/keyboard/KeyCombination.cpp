/*
 * Turns texts such as "ctrl+W" into a key code with modifiers and compares the result with key
 * presses. parse splits the text at "+", reads every token but the last as a modifier and hands
 * the last to parseKey; one bad token rejects the whole text. match first brings the event into
 * the same form, folding the keypad and Backtab variants, and then compares exactly. Modifiers are
 * held in Qt's own naming, so the macOS swap stays inside parse.
 */
#include "gui/keyboard/KeyCombination.h"

#include <QtCore/QHash>
#include <QtCore/QStringList>
#include <QtGui/QKeyEvent>

namespace orvanta::gui::keyboard {

namespace {

const QHash<QString, int>& namedKeys()
{
    // Entries are lower case without spaces, the form to which parseKey reduces a token before it
    // looks here.
    static const QHash<QString, int> keys {
        { QStringLiteral("esc"), Qt::Key_Escape },
        { QStringLiteral("escape"), Qt::Key_Escape },
        { QStringLiteral("enter"), Qt::Key_Return },
        { QStringLiteral("return"), Qt::Key_Return },
        { QStringLiteral("tab"), Qt::Key_Tab },
        { QStringLiteral("space"), Qt::Key_Space },
        { QStringLiteral("backspace"), Qt::Key_Backspace },
        { QStringLiteral("delete"), Qt::Key_Delete },
        { QStringLiteral("del"), Qt::Key_Delete },
        { QStringLiteral("insert"), Qt::Key_Insert },
        { QStringLiteral("home"), Qt::Key_Home },
        { QStringLiteral("end"), Qt::Key_End },
        { QStringLiteral("pageup"), Qt::Key_PageUp },
        { QStringLiteral("pagedown"), Qt::Key_PageDown },
        { QStringLiteral("up"), Qt::Key_Up },
        { QStringLiteral("down"), Qt::Key_Down },
        { QStringLiteral("left"), Qt::Key_Left },
        { QStringLiteral("right"), Qt::Key_Right },
        { QStringLiteral("comma"), Qt::Key_Comma },
        { QStringLiteral("period"), Qt::Key_Period },
        { QStringLiteral("minus"), Qt::Key_Minus },
        { QStringLiteral("plus"), Qt::Key_Plus },
        { QStringLiteral("equals"), Qt::Key_Equal },
        { QStringLiteral("slash"), Qt::Key_Slash },
        { QStringLiteral("backslash"), Qt::Key_Backslash },
        { QStringLiteral("semicolon"), Qt::Key_Semicolon },
        { QStringLiteral("quote"), Qt::Key_Apostrophe },
        { QStringLiteral("openbracket"), Qt::Key_BracketLeft },
        { QStringLiteral("closebracket"), Qt::Key_BracketRight },
    };
    return keys;
}

std::optional<int> parseKey(const QString& token)
{
    QString lower = token.toLower();
    // Lets "Page Down" find the entry "pagedown".
    lower.remove(QLatin1Char(' '));
    if (lower.isEmpty()) {
        return std::nullopt;
    }
    if (lower.size() == 1) {
        const QChar c = lower.at(0);
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) {
            // For "c" the offset is 2, which gives Qt::Key_C; Qt numbers the letters
            // consecutively, and likewise the digits below.
            return Qt::Key_A + (c.unicode() - 'a');
        }
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            return Qt::Key_0 + (c.unicode() - '0');
        }
    }
    // A lone "f" was already taken as a letter. "f12" gives Key_F1 + 11, while "f0" and "f25" fall
    // through and end without a key. The isDigit test keeps out a sign, which toInt would accept.
    if (lower.size() >= 2 && lower.at(0) == QLatin1Char('f')) {
        bool ok = false;
        const int number = lower.mid(1).toInt(&ok);
        if (ok && number >= 1 && number <= 24 && lower.at(1).isDigit()) {
            return Qt::Key_F1 + (number - 1);
        }
    }
    if (const auto it = namedKeys().constFind(lower); it != namedKeys().constEnd()) {
        return it.value();
    }
    // One printable key the named table lacks ("[", ";").
    if (token.size() == 1 && token.at(0).isPrint() && !token.at(0).isSpace()) {
        // PortableText makes the reading independent of the user's language.
        const QKeySequence sequence = QKeySequence::fromString(token, QKeySequence::PortableText);
        if (sequence.count() == 1) {
            return sequence[0].key();
        }
    }
    return std::nullopt;
}

int normalisedKey(int key)
{
    // Qt reports the keypad's key as Key_Enter and the main one as Key_Return; both count as
    // Return.
    return key == Qt::Key_Enter ? int(Qt::Key_Return) : key;
}

} // namespace

std::optional<KeyCombination> KeyCombination::parse(const QString& text, bool macOs)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    QStringList tokens = trimmed.split(QLatin1Char('+'));
    // "ctrl++" names the plus key.
    if (trimmed.endsWith(QStringLiteral("++"))) {
        // "ctrl++" splits into "ctrl" and two empty tokens; dropping one and filling the other
        // leaves "ctrl" and "+".
        tokens.removeLast();
        tokens.last() = QStringLiteral("+");
    }
    Qt::KeyboardModifiers modifiers;
    // Stops before the last token, so a text of one token, such as "F1", has no modifiers.
    for (qsizetype i = 0; i + 1 < tokens.size(); ++i) {
        const QString token = tokens.at(i).trimmed().toLower();
        if (token == QLatin1String("ctrl") || token == QLatin1String("control")) {
            // Qt names the Command key Control on macOS and the Control key Meta.
            modifiers |= macOs ? Qt::MetaModifier : Qt::ControlModifier;
        } else if (token == QLatin1String("meta") || token == QLatin1String("cmd")) {
            modifiers |= macOs ? Qt::ControlModifier : Qt::MetaModifier;
        } else if (token == QLatin1String("shortcut")) {
            // Needs no swap, as Qt's ControlModifier already stands for Command on macOS.
            modifiers |= Qt::ControlModifier;
        } else if (token == QLatin1String("shift")) {
            modifiers |= Qt::ShiftModifier;
        } else if (token == QLatin1String("alt") || token == QLatin1String("option")) {
            modifiers |= Qt::AltModifier;
        } else {
            return std::nullopt;
        }
    }
    // A text such as "ctrl+" leaves an empty last token, for which parseKey finds no key.
    const std::optional<int> key = parseKey(tokens.last().trimmed());
    if (!key) {
        return std::nullopt;
    }
    return KeyCombination(*key, modifiers);
}

bool KeyCombination::match(int key, Qt::KeyboardModifiers modifiers) const
{
    if (key == 0 || key == Qt::Key_unknown) {
        return false;
    }
    // Qt marks keypad keys with KeypadModifier; unmasked, it would make the exact comparison below
    // refuse the keypad's 5 for "alt+5".
    Qt::KeyboardModifiers held = modifiers & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    int pressed = key;
    // Qt reports shift+Tab as its own key.
    if (pressed == Qt::Key_Backtab) {
        pressed = Qt::Key_Tab;
        held |= Qt::ShiftModifier;
    }
    // The modifiers must be equal, not merely included: ctrl+shift+W does not match "ctrl+W".
    return normalisedKey(pressed) == normalisedKey(m_key) && held == m_modifiers;
}

bool KeyCombination::match(const QKeyEvent& event) const
{
    return match(event.key(), event.modifiers());
}

QKeySequence KeyCombination::toKeySequence() const
{
    return QKeySequence(QKeyCombination(m_modifiers, Qt::Key(m_key)));
}

} // namespace orvanta::gui::keyboard
