// Controls tied to a view model's properties by name: both directions, a
// value the model adjusts or refuses, enumerations in combo boxes, date and
// time fields, and the error mark.

#include "widgets/binding/PropertyBinder.h"
#include "widgets/controls/spinner/NumberSpinner.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTimeEdit>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>

using orvanta::widgets::binding::PropertyBinder;

namespace {

// The values are neither zero-based nor consecutive, so an enumerator's value can't pass for a row
// number: HIGH is 7 but sits in row 1 of the combo box.
enum class Level { LOW = 2, HIGH = 7 };

// A model that trims its name, refuses "forbidden" as a note, and gives an
// error while the name is empty.
class Model : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    Q_PROPERTY(QString note READ note WRITE setNote NOTIFY changed)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY changed)
    Q_PROPERTY(Level level READ level WRITE setLevel NOTIFY changed)
    Q_PROPERTY(int index READ index WRITE setIndex NOTIFY changed)
    Q_PROPERTY(QString choice READ choice WRITE setChoice NOTIFY changed)
    Q_PROPERTY(QString nameError READ nameError NOTIFY changed)
    Q_PROPERTY(QString fixed READ name CONSTANT)
    // A number, or invalid when blank.
    Q_PROPERTY(QVariant count READ count WRITE setCount NOTIFY changed)

public:
    QString name() const { return m_name; }
    // Trimming comes before the comparison in set, so "  start  " written over "start" changes
    // nothing and sends no signal.
    void setName(const QString& value) { set(m_name, value.trimmed()); }
    QString note() const { return m_note; }
    // A refused value returns without a signal, so a control that waited for changed() would go on
    // showing text the model doesn't hold.
    void setNote(const QString& value)
    {
        if (value == QStringLiteral("forbidden"))
            return;
        set(m_note, value);
    }
    bool enabled() const { return m_enabled; }
    void setEnabled(bool value) { set(m_enabled, value); }
    Level level() const { return m_level; }
    void setLevel(Level value) { set(m_level, value); }
    int index() const { return m_index; }
    void setIndex(int value) { set(m_index, value); }
    QString choice() const { return m_choice; }
    void setChoice(const QString& value) { set(m_choice, value); }
    QVariant count() const { return m_count; }
    void setCount(const QVariant& value) { set(m_count, value); }
    // The message is derived from the name, so the shared changed() signal covers it as well. An
    // empty string means no error.
    QString nameError() const { return m_name.isEmpty() ? QStringLiteral("Please give a name") : QString(); }

Q_SIGNALS:
    void changed();

private:
    // Equal values end here silently. That stops a two-way binding from circling: the control
    // writes, the model signals, and a second write of the same value goes no further. The field
    // is assigned before the signal, so listeners read the new value.
    template <typename T> void set(T& field, const T& value)
    {
        if (field == value)
            return;
        field = value;
        Q_EMIT changed();
    }

    // The starting values mostly differ from what a fresh control shows, so a binding that forgot
    // to copy them at once would be noticed.
    QString m_name = QStringLiteral("start");
    QString m_note;
    bool m_enabled = true;
    Level m_level = Level::HIGH;
    int m_index = 1;
    QString m_choice = QStringLiteral("b");
    QVariant m_count = 3;
};

// A date, a time and a moment, as a date and time field edit them.
class Moment : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QDate day MEMBER m_day NOTIFY changed)
    Q_PROPERTY(QTime hour MEMBER m_hour NOTIFY changed)
    Q_PROPERTY(QDateTime at MEMBER m_at NOTIFY changed)

Q_SIGNALS:
    // The properties use MEMBER, so Qt's generated write stores the value and emits this signal
    // when it differs. The members are private, and the tests go through property() and
    // setProperty().
    void changed();

private:
    QDate m_day { 2024, 3, 1 };
    QTime m_hour { 12, 30 };
    QDateTime m_at { QDate(2025, 1, 2), QTime(8, 15) };
};

// Creates a control owned by the form and adds it to the layout. The object name is what bindAll
// matches against the model's property names. The form must have its layout already, since
// layout() would be null otherwise.
template <typename T> T* named(QWidget* form, const char* name)
{
    auto* widget = new T(form);
    widget->setObjectName(QString::fromLatin1(name));
    form->layout()->addWidget(widget);
    return widget;
}

} // namespace

class TestPropertyBinder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void controlsFollowTheModelAndWriteBack()
    {
        // The model is declared before the form, so the form and its controls are destroyed first
        // and the model is still there while they go.
        Model model;
        QWidget form;
        new QVBoxLayout(&form);
        auto* name = named<QLineEdit>(&form, "name");
        auto* note = named<QPlainTextEdit>(&form, "note");
        auto* enabled = named<QCheckBox>(&form, "enabled");
        auto* index = named<QComboBox>(&form, "index");
        // The rows are added before binding, because the model's index 1 and text "b" can be shown
        // only if such rows exist.
        index->addItems({ QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z") });
        auto* choice = named<QComboBox>(&form, "choice");
        choice->addItems({ QStringLiteral("a"), QStringLiteral("b") });
        // Not bound: no such property, and a property that cannot be written.
        auto* other = named<QLineEdit>(&form, "other");
        auto* fixed = named<QLineEdit>(&form, "fixed");
        // Of the seven named controls, five are bound: name, note, enabled, index and choice. The
        // return value counts bindings, not controls.
        QCOMPARE(PropertyBinder::bindAll(&form, &model), 5);

        // The controls take the model's values at once.
        QCOMPARE(name->text(), QStringLiteral("start"));
        QVERIFY(enabled->isChecked());
        QCOMPARE(index->currentIndex(), 1);
        QCOMPARE(choice->currentText(), QStringLiteral("b"));
        QVERIFY(other->text().isEmpty());
        QVERIFY(fixed->text().isEmpty());

        // Edits reach the model; the model's changes reach the controls.
        note->setPlainText(QStringLiteral("n"));
        QCOMPARE(model.note(), QStringLiteral("n"));
        enabled->click();
        QVERIFY(!model.enabled());
        // The type of the property decides what a combo box exchanges: the int property gets the
        // row, while the QString property below gets the row's text.
        index->setCurrentIndex(2);
        QCOMPARE(model.index(), 2);
        choice->setCurrentIndex(0);
        QCOMPARE(model.choice(), QStringLiteral("a"));
        // From here on the direction is reversed: the model is changed in code and the controls
        // have to follow.
        model.setEnabled(true);
        QVERIFY(enabled->isChecked());
        model.setChoice(QStringLiteral("b"));
        QCOMPARE(choice->currentIndex(), 1);
        model.setName(QStringLiteral("other"));
        QCOMPARE(name->text(), QStringLiteral("other"));
    }

    void aValueTheModelAdjustsOrRefusesIsShownAgain()
    {
        Model model;
        QWidget form;
        new QVBoxLayout(&form);
        auto* name = named<QLineEdit>(&form, "name");
        auto* note = named<QLineEdit>(&form, "note");
        PropertyBinder::bindAll(&form, &model);
        // The text is trimmed on its way into the model, so the binding has to put the stored
        // "spaced" back into the field.
        name->setText(QStringLiteral("  spaced  "));
        QCOMPARE(model.name(), QStringLiteral("spaced"));
        QCOMPARE(name->text(), QStringLiteral("spaced"));
        note->setText(QStringLiteral("kept"));
        // The model keeps "kept" and stays silent, so the field can recover only if the binding
        // reads the property again after writing it. Setting "kept" first gives a value to return
        // to that isn't empty.
        note->setText(QStringLiteral("forbidden"));
        QCOMPARE(model.note(), QStringLiteral("kept"));
        QCOMPARE(note->text(), QStringLiteral("kept"));
    }

    // A combo box whose items carry the enumeration's values as data.
    void anEnumerationByItemData()
    {
        Model model;
        QComboBox combo;
        combo.addItem(QStringLiteral("low"), int(Level::LOW));
        combo.addItem(QStringLiteral("high"), int(Level::HIGH));
        // Binds a single control and names the property outright, so the combo box needs no object
        // name.
        PropertyBinder::bind(&combo, &model, "level");
        // The model holds HIGH, which is 7; the row whose data is 7 is row 1.
        QCOMPARE(combo.currentIndex(), 1);
        combo.setCurrentIndex(0);
        QCOMPARE(model.level(), Level::LOW);
        model.setLevel(Level::HIGH);
        QCOMPARE(combo.currentIndex(), 1);
    }

    // A number field: the number both ways, and blank as an invalid value.
    void aNumberFieldAndItsBlank()
    {
        Model model;
        orvanta::widgets::controls::spinner::IntegerSpinner spinner(0, 100, 0, 1, true);
        PropertyBinder::bind(&spinner, &model, "count");
        // The model starts with an int in a QVariant, and the spinner reports it as an optional
        // qint64, so the binding converts the number type.
        QCOMPARE(spinner.getValue(), std::optional<qint64>(3));
        spinner.setValue(42);
        QCOMPARE(model.count().toLongLong(), 42);
        // An empty optional must arrive as an invalid QVariant. A 0 would be a real number and
        // couldn't be told from a blank.
        spinner.setValue(std::nullopt);
        QVERIFY(!model.count().isValid());
        model.setCount(7);
        QCOMPARE(spinner.getValue(), std::optional<qint64>(7));
        // The same rule the other way: an invalid variant empties the field. The 7 set just before
        // ensures there is something to clear.
        model.setCount(QVariant());
        QCOMPARE(spinner.getValue(), std::optional<qint64>());
    }

    // A date field edits a date, a time field a time, a date-and-time field both.
    void dateAndTimeFields()
    {
        Moment model;
        QWidget form;
        new QVBoxLayout(&form);
        auto* day = named<QDateEdit>(&form, "day");
        auto* hour = named<QTimeEdit>(&form, "hour");
        auto* at = named<QDateTimeEdit>(&form, "at");
        // QDateEdit and QTimeEdit both derive from QDateTimeEdit, so the binding must tell the
        // three apart to exchange a date, a time or both.
        QCOMPARE(PropertyBinder::bindAll(&form, &model), 3);
        QCOMPARE(day->date(), QDate(2024, 3, 1));
        QCOMPARE(hour->time(), QTime(12, 30));
        QCOMPARE(at->dateTime(), QDateTime(QDate(2025, 1, 2), QTime(8, 15)));

        // 29 February exists in 2024, a leap year, so the field accepts it.
        day->setDate(QDate(2024, 2, 29));
        hour->setTime(QTime(23, 59));
        at->setDateTime(QDateTime(QDate(2030, 6, 7), QTime(1, 2)));
        QCOMPARE(model.property("day").toDate(), QDate(2024, 2, 29));
        QCOMPARE(model.property("hour").toTime(), QTime(23, 59));
        QCOMPARE(model.property("at").toDateTime(), QDateTime(QDate(2030, 6, 7), QTime(1, 2)));
        // Writes through the property system, which emits the changed() signal shared by the three
        // properties, so the other fields are told as well.
        model.setProperty("day", QDate(2000, 1, 1));
        QCOMPARE(day->date(), QDate(2000, 1, 1));
        // The time field kept its own value through the date's change.
        QCOMPARE(hour->time(), QTime(23, 59));
    }

    void theErrorMarkFollowsTheMessageAndTheEnabledState()
    {
        Model model;
        QLineEdit field;
        PropertyBinder::bindError(&field, &model, "nameError");
        // The name starts as "start", so there is no message and no mark at first.
        QVERIFY(!field.property("validationError").toBool());
        model.setName(QString());
        QVERIFY(field.property("validationError").toBool());
        QCOMPARE(field.toolTip(), QStringLiteral("Please give a name"));
        // No colour of its own: the style sheet paints the mark.
        QVERIFY(field.styleSheet().isEmpty());
        // Disabling the field takes mark and tool tip away although the name is still empty and
        // the message still there.
        field.setEnabled(false);
        QVERIFY(!field.property("validationError").toBool());
        QVERIFY(field.toolTip().isEmpty());
        // The model hasn't changed in between, so the mark can return only if the binding also
        // reacts to the field's enabled state.
        field.setEnabled(true);
        QVERIFY(field.property("validationError").toBool());
        model.setName(QStringLiteral("n"));
        QVERIFY(!field.property("validationError").toBool());
    }
};

// Widgets need a QApplication, which this main creates.
QTEST_MAIN(TestPropertyBinder)
#include "tst_PropertyBinder.moc"
