/*
 * Tests number spinners on two levels. The first tests drive the value factories directly: how
 * they bound, step and convert an optional 64-bit value, where an empty optional stands for no
 * value. The later ones send keys to shown spinner widgets and check what is committed on Return,
 * on a step key and on loss of focus. Committing is the point where typed text becomes the value,
 * so the editor's text and getValue() may differ until then.
 */
#include "widgets/controls/spinner/NumberSpinner.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>
#include <climits>

using namespace orvanta::widgets::controls::spinner;
using Value = std::optional<qint64>;

namespace {

QLineEdit* editorOf(NumberSpinner& spinner)
{
    return spinner.findChild<QLineEdit*>();
}

// Replaces the whole text and commits it. Delete comes first so that an empty text, for which
// keyClicks sends nothing, still leaves the editor empty. Return goes to the spinner, not to its
// editor.
void typeAndCommit(NumberSpinner& spinner, const QString& text)
{
    QLineEdit* editor = editorOf(spinner);
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClicks(editor, text);
    QTest::keyClick(&spinner, Qt::Key_Return);
}

} // namespace

class SpinnersTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initialValueOutsideTheRangeStartsAtMin()
    {
        QCOMPARE(IntegerSpinnerValueFactory(1, 10000, 0).getValue(), Value(1));
        // An initial value above the range also starts at the minimum: 20000 gives 1, not 10000.
        // This differs from setValue, which picks the nearer bound.
        QCOMPARE(IntegerSpinnerValueFactory(1, 10000, 20000).getValue(), Value(1));
        QCOMPARE(LongSpinnerValueFactory(1, 10000, 42).getValue(), Value(42));
    }

    void steppingStopsAtTheEnds()
    {
        // The value starts at the largest 64-bit number, so a plain addition of the step would
        // overflow; the result must stay at the maximum.
        LongSpinnerValueFactory big(1, LLONG_MAX, LLONG_MAX, 43200000);
        big.increment(1);
        QCOMPARE(big.getValue(), Value(LLONG_MAX));
        big.setValue(1);
        big.decrement(1);
        QCOMPARE(big.getValue(), Value(1));
        big.increment(3);
        // Three steps of 43200000 from 1 give 129600001.
        QCOMPARE(big.getValue(), Value(1 + 3 * 43200000LL));
        // With INT_MAX as the step, two steps up or five steps down go far beyond 32 bits, so the
        // sum has to be bounded before it is narrowed.
        IntegerSpinnerValueFactory small(INT_MIN, INT_MAX, INT_MAX - 1, INT_MAX);
        small.increment(2);
        QCOMPARE(small.getValue(), Value(INT_MAX));
        small.decrement(5);
        QCOMPARE(small.getValue(), Value(INT_MIN));
    }

    void valueSetOutOfRangeGoesToTheNearerBound()
    {
        LongSpinnerValueFactory factory(5, 50, 10);
        factory.setValue(1000);
        QCOMPARE(factory.getValue(), Value(50));
        factory.setValue(-3);
        QCOMPARE(factory.getValue(), Value(5));
        factory.setValue(std::nullopt);
        // No value is not forced into the range.
        QCOMPARE(factory.getValue(), Value());
    }

    void rangeChanges()
    {
        LongSpinnerValueFactory factory(1, 100, 10);
        factory.setMin(20);
        // Raising the minimum above the value 10 pulls the value up to 20.
        QCOMPARE(factory.getValue(), Value(20));
        factory.setMin(500);
        // A minimum above the maximum is cut to the maximum: 500 becomes 100, which leaves 100 as
        // the only possible value.
        QCOMPARE(factory.getMin(), 100);
        QCOMPARE(factory.getValue(), Value(100));
        factory.setMin(1);
        factory.setValue(50);
        factory.setMax(30);
        QCOMPARE(factory.getValue(), Value(30));
        factory.setMax(-5);
        // The same holds the other way: a maximum of -5 is raised to the minimum, 1.
        QCOMPARE(factory.getMax(), 1);
        QCOMPARE(factory.getValue(), Value(1));
        // Without a value the bounds stay as set.
        factory.setValue(std::nullopt);
        factory.setMin(40);
        factory.setMax(2);
        // The bounds now cross, 40 above 2, and neither is adjusted because there is no value.
        QCOMPARE(factory.getMin(), 40);
        QCOMPARE(factory.getMax(), 2);
        QCOMPARE(factory.getValue(), Value());
    }

    void nullableStepFromNoValueStartsAtOneInTheRange()
    {
        // A step from no value gives 1 moved into the range, whatever the direction: 5 for 5 to
        // 100, and -3 for -10 to -3.
        NullableLongSpinnerValueFactory factory(5, 100, 7);
        factory.setValue(std::nullopt);
        factory.decrement(1);
        QCOMPARE(factory.getValue(), Value(5));
        NullableIntegerSpinnerValueFactory below(-10, -3, -5);
        below.setValue(std::nullopt);
        below.increment(1);
        QCOMPARE(below.getValue(), Value(-3));
    }

    // Each row names the factory kind, the text, whether parsing must throw, and the value
    // otherwise. The two kinds differ on purpose: the plain one accepts blanks around digits but
    // not a lone minus, the nullable one the reverse.
    void converters_data()
    {
        QTest::addColumn<bool>("nullable");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<Value>("value");
        QTest::newRow("empty") << false << "" << false << Value();
        QTest::newRow("blanks around digits") << false << " 12 " << false << Value(12);
        QTest::newRow("lone minus") << false << "-" << true << Value();
        QTest::newRow("nullable empty") << true << "" << false << Value();
        QTest::newRow("nullable lone minus") << true << " - " << false << Value();
        QTest::newRow("nullable number") << true << "-1" << false << Value(-1);
        QTest::newRow("nullable blanks around digits") << true << " 12" << true << Value();
        QTest::newRow("letters") << true << "1a" << true << Value();
        // This is INT_MAX + 1, so an integer factory must refuse it rather than wrap around.
        QTest::newRow("beyond 32 bits") << true << "2147483648" << true << Value();
    }

    void converters()
    {
        QFETCH(bool, nullable);
        QFETCH(QString, text);
        QFETCH(bool, fails);
        QFETCH(Value, value);
        std::unique_ptr<SpinnerValueFactory> factory;
        if (nullable) {
            factory = std::make_unique<NullableIntegerSpinnerValueFactory>(-5, 100, 1);
        } else {
            factory = std::make_unique<IntegerSpinnerValueFactory>(-5, 100, 1);
        }
        if (fails) {
            QVERIFY_THROWS_EXCEPTION(std::invalid_argument, factory->fromString(text));
        } else {
            QCOMPARE(factory->fromString(text), value);
        }
        QCOMPARE(factory->toString(std::nullopt), QString());
        // -42 lies below the minimum of -5 yet is written as it is: turning a value into text does
        // not apply the range.
        QCOMPARE(factory->toString(-42), QStringLiteral("-42"));
    }

    void nullableSpinnerCommitsEmptyAndStepsFromIt()
    {
        IntegerSpinner spinner(1, 10000, 2, 1, true);
        spinner.show();
        QCOMPARE(spinner.getValue(), Value(2));
        typeAndCommit(spinner, QString());
        QCOMPARE(spinner.getValue(), Value());
        QCOMPARE(editorOf(spinner)->text(), QString());
        QTest::keyClick(&spinner, Qt::Key_Up);
        // Stepping up from empty gives 1, and so does stepping down below; neither continues from
        // the earlier 2.
        QCOMPARE(spinner.getValue(), Value(1));
        typeAndCommit(spinner, QString());
        QTest::keyClick(&spinner, Qt::Key_Down);
        QCOMPARE(spinner.getValue(), Value(1));
    }

    void typedTextIsFilteredAndCommitted()
    {
        LongSpinner spinner(-1, LLONG_MAX, 5, 134217728, true);
        spinner.show();
        typeAndCommit(spinner, QStringLiteral("-"));
        // A lone minus can be typed on the way to a negative number; committed as it stands, it
        // means no value.
        QCOMPARE(spinner.getValue(), Value());
        typeAndCommit(spinner, QStringLiteral("-1"));
        QCOMPARE(spinner.getValue(), Value(-1));
        editorOf(spinner)->selectAll();
        QTest::keyClicks(editorOf(spinner), QStringLiteral("-2"));
        // The minus is accepted, but the 2 is refused while typing because -2 is below the minimum
        // of -1.
        QCOMPARE(editorOf(spinner)->text(), QStringLiteral("-"));

        IntegerSpinner bounded(1, 10000, 2);
        bounded.show();
        QLineEdit* editor = editorOf(bounded);
        editor->selectAll();
        editor->insert(QStringLiteral("0012"));
        // Leading zeros are left alone while editing; the commit parses 12 and rewrites the text.
        QCOMPARE(editor->text(), QStringLiteral("0012"));
        QTest::keyClick(&bounded, Qt::Key_Return);
        QCOMPARE(bounded.getValue(), Value(12));
        QCOMPARE(editor->text(), QStringLiteral("12"));
        // A first digit below the minimum may be typed; committing moves it into the range.
        IntegerSpinner hundreds(100, 500, 200);
        hundreds.show();
        typeAndCommit(hundreds, QStringLiteral("5"));
        QCOMPARE(hundreds.getValue(), Value(100));
    }

    void spinnerThatMayNotBeEmptyRefusesEmpty()
    {
        IntegerSpinner partitions(1, 10000, 3);
        partitions.show();
        typeAndCommit(partitions, QString());
        // The empty text is dropped, and both the value and the editor return to 3.
        QCOMPARE(partitions.getValue(), Value(3));
        QCOMPARE(editorOf(partitions)->text(), QStringLiteral("3"));
    }

    void focusLossAndStepsCommitFirst()
    {
        QWidget form;
        auto* layout = new QVBoxLayout(&form);
        auto* spinner = new IntegerSpinner(0, 100, 10);
        auto* other = new QLineEdit;
        layout->addWidget(spinner);
        layout->addWidget(other);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Focus changes need an active window, or the spinner would not notice that it lost the
        // focus.
        QApplication::setActiveWindow(&form);
        spinner->setFocus();
        QLineEdit* editor = editorOf(*spinner);
        editor->selectAll();
        QTest::keyClicks(editor, "42");
        other->setFocus();
        QTRY_COMPARE(spinner->getValue(), Value(42));
        spinner->setFocus();
        editor->selectAll();
        QTest::keyClicks(editor, "7");
        QTest::keyClick(spinner, Qt::Key_Up);
        // The step must commit the typed 7 first and then add 1; starting from the old value would
        // give 43.
        QCOMPARE(spinner->getValue(), Value(8));
    }
};

QTEST_MAIN(SpinnersTest)
#include "tst_Spinners.moc"
