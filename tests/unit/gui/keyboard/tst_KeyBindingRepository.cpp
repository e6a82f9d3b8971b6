/*
 * Checks how shortcut texts such as "ctrl+W" become key combinations, and how a repository maps
 * key presses to the program's bindings. A repository is built from two parallel lists, stored
 * names and texts, plus a flag for macOS; without usable lists it holds the defaults. Names are
 * resolved through the table of bindings, texts through the parser, and a key press is then
 * compared with the resulting combinations in declaration order. The platform is passed in as a
 * flag, so the macOS rules are tested on any system.
 */
#include "gui/keyboard/KeyBindingRepository.h"
#include "unit/common/support/LogCapture.h"

#include <QtGui/QKeyEvent>
#include <QtTest/QTest>

using namespace orvanta::gui::keyboard;

// Lets the modifiers travel in a test data column, which stores its values by meta type.
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

namespace {

QKeyEvent press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return QKeyEvent(QEvent::KeyPress, key, modifiers);
}

} // namespace

class tst_KeyBindingRepository : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parsesAndMatchesExactly_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("macOs");
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<bool>("matches");

        // The column type must match the streamed type exactly. Qt::ControlModifier alone is the
        // single-flag enum, not Qt::KeyboardModifiers, and would make the test data abort.
        const auto ctrl = Qt::KeyboardModifiers(Qt::ControlModifier);
        const auto ctrlShift = Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier);
        QTest::newRow("ctrl+W") << "ctrl+W" << false << int(Qt::Key_W) << ctrl << true;
        QTest::newRow("extra modifier does not match") << "ctrl+W" << false << int(Qt::Key_W) << ctrlShift << false;
        QTest::newRow("missing modifier does not match") << "ctrl+shift+L" << false << int(Qt::Key_L) << ctrl << false;
        QTest::newRow("all modifiers") << "ctrl+shift+L" << false << int(Qt::Key_L) << ctrlShift << true;
        QTest::newRow("tokens ignore case") << "CTRL+enter" << false << int(Qt::Key_Return) << ctrl << true;
        // Qt reports the keypad key as Key_Enter with KeypadModifier, and the main key as
        // Key_Return. "ENTER" stands for both, and the keypad flag is left out of the otherwise
        // exact modifier comparison.
        QTest::newRow("ENTER matches the keypad Enter")
            << "ctrl+ENTER" << false << int(Qt::Key_Enter)
            << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::KeypadModifier) << true;
        QTest::newRow("Esc") << "Esc" << false << int(Qt::Key_Escape) << Qt::KeyboardModifiers() << true;
        QTest::newRow("F1") << "F1" << false << int(Qt::Key_F1) << Qt::KeyboardModifiers() << true;
        QTest::newRow("alt+digit") << "alt+0" << false << int(Qt::Key_0) << Qt::KeyboardModifiers(Qt::AltModifier)
                                   << true;
        // Even with the right modifiers, a key Qt could not identify must not trigger a binding.
        QTest::newRow("undefined key never matches") << "ctrl+W" << false << int(Qt::Key_unknown) << ctrl << false;
        // On macOS Qt names the Command key Control; "meta" is the Command key.
        QTest::newRow("mac meta is Command") << "meta+W" << true << int(Qt::Key_W) << ctrl << true;
        QTest::newRow("mac ctrl is the Control key")
            << "Ctrl+K" << true << int(Qt::Key_K) << Qt::KeyboardModifiers(Qt::MetaModifier) << true;
        QTest::newRow("meta elsewhere is Super")
            << "meta+W" << false << int(Qt::Key_W) << Qt::KeyboardModifiers(Qt::MetaModifier) << true;
    }

    void parsesAndMatchesExactly()
    {
        QFETCH(QString, text);
        QFETCH(bool, macOs);
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(bool, matches);
        const std::optional<KeyCombination> combination = KeyCombination::parse(text, macOs);
        // Stops here if the text was not parsed, as the optional is dereferenced next.
        QVERIFY(combination);
        QCOMPARE(combination->match(key, modifiers), matches);
    }

    void rejectsTextsThatAreNoCombination()
    {
        // In turn: nothing, only blanks, a modifier without a key, an unknown modifier, an unknown
        // key, and a function key beyond those Qt has.
        for (const char* text : { "", "  ", "ctrl+", "hyper+W", "ctrl+NoSuchKey", "F99" }) {
            QVERIFY2(!KeyCombination::parse(QString::fromLatin1(text), false), text);
        }
    }

    void theBindingsTable()
    {
        const QList<KeyBinding> all = KeyBindings::values();
        // Adding or removing a binding changes this count, and with it the sizes and the name
        // lists expected in defaultsWhenNothingIsStored().
        QCOMPARE(all.size(), 30);
        // Declaration order matters: it decides which binding wins when two share a combination.
        QCOMPARE(all.first(), KeyBinding::EDITOR_DELETE);
        QCOMPARE(all.last(), KeyBinding::HEALTH);
        // The stored name differs from the label, with two blanks.
        QCOMPARE(KeyBindings::getConstant(KeyBinding::EDITOR_END), QStringLiteral("Move caret to  of line"));
        QCOMPARE(KeyBindings::getLocalization(KeyBinding::EDITOR_END), QStringLiteral("Move caret to end of line"));
        QCOMPARE(KeyBindingRepository::getKeyBinding(QStringLiteral("Move caret to  of line")), KeyBinding::EDITOR_END);
        // Stored names are matched with case, so "close tab" does not find "Close Tab".
        QVERIFY(!KeyBindingRepository::getKeyBinding(QStringLiteral("close tab")));
        QCOMPARE(KeyBindings::getCategory(KeyBinding::QUIT_ORVANTA), KeyBindingCategory::FILE);
        QCOMPARE(KeyBindings::getDefaultKeyBinding(KeyBinding::DEFAULT_DIALOG_ACTION), QStringLiteral("ctrl+ENTER"));
        QCOMPARE(KeyBindingCategories::getName(KeyBindingCategory::EDITOR), QStringLiteral("Text editor"));
        QCOMPARE(KeyBindingCategories::values().size(), 6);
    }

    void defaultsWhenNothingIsStored()
    {
        const KeyBindingRepository repository(QStringList(), QStringList(), false);
        QCOMPARE(repository.size(), 30);
        const auto closeTab = repository.getKeyCombination(KeyBinding::CLOSE_CLUSTER_TAB);
        QVERIFY(closeTab);
        QCOMPARE(closeTab->toKeySequence(), QKeySequence(Qt::ControlModifier | Qt::Key_W));

        // Ordered by label, code unit by code unit: upper case first.
        const QStringList names = repository.getBindNames();
        QCOMPARE(names.mid(0, 5), (QStringList { "Capitalize word", "Close Tab", "Close dialog", "Copy", "Delete" }));
        // The last five of 30. The list holds stored names but is sorted by label, and the two can
        // differ. That is why "Characters until previous word" stands here among the R entries and
        // not near the top.
        QCOMPARE(names.mid(25),
            (QStringList { "Remove characters until next word", "Remove all characters caret to end of line",
                "Characters until previous word", "Toggle groups interface", "Undo" }));
        // getBindings() runs parallel to getBindNames(), so the index of a name is also the index
        // of its text.
        QCOMPARE(repository.getBindings().at(names.indexOf("Close Tab")), QStringLiteral("ctrl+W"));

        // The editor bindings have no default: they never match.
        QVERIFY(!repository.getKeyCombination(KeyBinding::EDITOR_KILL_LINE));
        QCOMPARE(repository.mapToKeyBinding(Qt::Key_C, Qt::ControlModifier), KeyBinding::COPY);
    }

    void storedListsOfUnequalLengthGiveTheDefaults()
    {
        // Two names and one text cannot be paired reliably, so both lists are dropped as a whole.
        // Even "Close Tab", which has a text at its own index, keeps ctrl+W.
        const KeyBindingRepository repository({ "Close Tab", "Quit Orvanta" }, { "ctrl+shift+W" }, false);
        QCOMPARE(repository.size(), 30);
        QCOMPARE(repository.get(QStringLiteral("Close Tab")), QStringLiteral("ctrl+W"));
    }

    void storedBindingsReplaceOnlyTheirOwn()
    {
        // Of the three names only "Quit Orvanta" is a stored name. The other two pairs are
        // skipped, which leaves one entry.
        KeyBindingRepository repository({ "Quit Orvanta", "CLOSE_CLUSTER_TAB", "Move caret to end of line" },
            { "ctrl+shift+Q", "alt+W", "alt+E" }, false);
        // The enumerator's name and the label are not stored names.
        QCOMPARE(repository.size(), 1);
        QCOMPARE(repository.getBindNames(), QStringList { "Quit Orvanta" });
        QCOMPARE(
            repository.mapToKeyBinding(Qt::Key_Q, Qt::ControlModifier | Qt::ShiftModifier), KeyBinding::QUIT_ORVANTA);
        // A stored text replaces the default, so plain ctrl+Q no longer quits.
        QVERIFY(!repository.mapToKeyBinding(Qt::Key_Q, Qt::ControlModifier));
        // The others fall back to their defaults.
        QCOMPARE(repository.get(QStringLiteral("Close Tab")), QStringLiteral("ctrl+W"));
        QVERIFY(repository.getKeyCombination(KeyBinding::CLOSE_CLUSTER_TAB));
        // Unlike the lookup by name, get() with the enumerator reads just the entries held and has
        // no fallback, so Undo yields no value here.
        QVERIFY(!repository.get(KeyBinding::UNDO));

        // Without an argument only the entries already held go back to their defaults. The size
        // stays 1 and the missing bindings are not added.
        repository.resetToDefault();
        QCOMPARE(repository.size(), 1);
        QCOMPARE(repository.get(KeyBinding::QUIT_ORVANTA), QStringLiteral("ctrl+Q"));

        // With a name, the default is entered even if the binding was not held before, so get()
        // now finds Undo.
        repository.resetToDefault(QStringLiteral("Undo"));
        QCOMPARE(repository.get(KeyBinding::UNDO), QStringLiteral("ctrl+Z"));
        // An unknown name gives this text, not an empty string, which would mean a binding without
        // a combination.
        QCOMPARE(repository.get(QStringLiteral("No such binding")), QStringLiteral("Not associated"));
    }

    void firstDeclaredWinsAConflict()
    {
        KeyBindingRepository repository(false);
        // put() accepts a combination that is already in use, so ctrl+W now belongs to two
        // bindings.
        repository.put(KeyBinding::EDITOR_DELETE, QStringLiteral("ctrl+W"));
        QKeyEvent event = press(Qt::Key_W, Qt::ControlModifier);
        QCOMPARE(repository.mapToKeyBinding(event), KeyBinding::EDITOR_DELETE);
        // This asks about one binding alone, so Close Tab still matches although mapToKeyBinding()
        // prefers the binding declared earlier.
        QVERIFY(repository.checkKeyCombinationEquality(KeyBinding::CLOSE_CLUSTER_TAB, event));
    }

    void macOsReadsCtrlAsCommand()
    {
        KeyBindingRepository repository(true);
        // Default ctrl+W becomes Command+W (Qt's Control modifier on macOS).
        QCOMPARE(repository.mapToKeyBinding(Qt::Key_W, Qt::ControlModifier), KeyBinding::CLOSE_CLUSTER_TAB);
        // The reading of "ctrl" as Command applies to texts set later as well, not just to
        // defaults.
        repository.put(KeyBinding::EDITOR_KILL_LINE, QStringLiteral("ctrl+alt+K"));
        QCOMPARE(
            repository.mapToKeyBinding(Qt::Key_K, Qt::ControlModifier | Qt::AltModifier), KeyBinding::EDITOR_KILL_LINE);
        // Only the lower-case "ctrl" is read so; "Ctrl" stays the Control key.
        repository.put(KeyBinding::EDITOR_KILL_WORD, QStringLiteral("Ctrl+J"));
        // On macOS Qt reports the Control key as MetaModifier, so that is what "Ctrl+J" must
        // match.
        QCOMPARE(repository.mapToKeyBinding(Qt::Key_J, Qt::MetaModifier), KeyBinding::EDITOR_KILL_WORD);
        QVERIFY(!repository.mapToKeyBinding(Qt::Key_J, Qt::ControlModifier));
    }

    void aBadStoredTextFallsBackToTheDefault()
    {
        // Must exist before the repository, so that a warning logged during construction is
        // captured.
        orvanta::tests::LogCapture logs;
        // The two bad-looking texts are handled differently: "ctrl+Nonsense" cannot be parsed, so
        // it is logged and replaced by ctrl+Q, while the empty one is kept as it is.
        const KeyBindingRepository repository({ "Quit Orvanta", "Close Tab" }, { "ctrl+Nonsense", "" }, false);
        QCOMPARE(repository.get(KeyBinding::QUIT_ORVANTA), QStringLiteral("ctrl+Q"));
        QCOMPARE(logs.count("warning Key binding 'Quit Orvanta'"), 1);
        // An empty text is no error: the binding has no combination.
        QCOMPARE(repository.get(KeyBinding::CLOSE_CLUSTER_TAB), QString());
        QVERIFY(!repository.getKeyCombination(KeyBinding::CLOSE_CLUSTER_TAB));
    }

    void equalityFollowsTheMap()
    {
        KeyBindingRepository a(false);
        KeyBindingRepository b(false);
        QVERIFY(a == b);
        QCOMPARE(a.hashCode(), b.hashCode());
        b.put(KeyBinding::UNDO, QStringLiteral("alt+Z"));
        // Only equal repositories are compared by hash code, since unequal ones may share one.
        QVERIFY(!(a == b));
    }
};

// A core application is enough: key events and key sequences are plain values here, and no window
// is opened.
QTEST_GUILESS_MAIN(tst_KeyBindingRepository)
#include "tst_KeyBindingRepository.moc"
