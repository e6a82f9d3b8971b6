#include "ui_FormFixture.h"
#include "ui_InfoFieldsForm.h"
#include "unit/common/support/LogCapture.h"
#include "unit/widgets/form/FakeInfoField.h"
#include "widgets/controls/InfoButton.h"
#include "widgets/controls/InfoCheckBoxField.h"
#include "widgets/controls/InfoCustomTextField.h"
#include "widgets/controls/InfoIntegerSpinner.h"
#include "widgets/controls/InfoLabel.h"
#include "widgets/controls/InfoTextField.h"
#include "widgets/controls/form/FormFieldProperties.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <optional>

using orvanta::widgets::controls::form::FormFieldProperties;
using orvanta::widgets::controls::spinner::NumberSpinner;

namespace {

QLineEdit* editorOf(NumberSpinner* spinner)
{
    return spinner->findChild<QLineEdit*>();
}

// What a user meets in a spinner: value, range, step, whether an empty text
// is no value, and which typed texts the editor takes.
struct SpinnerBehaviour
{
    std::optional<qint64> value;
    qint64 min;
    qint64 max;
    std::optional<qint64> afterStepUp;
    std::optional<qint64> afterClear;
    bool takesMinus;
    bool operator==(const SpinnerBehaviour&) const = default;
};

SpinnerBehaviour behaviourOf(NumberSpinner* spinner)
{
    SpinnerBehaviour b;
    b.value = spinner->getValue();
    b.min = spinner->getValueFactory()->getMin();
    b.max = spinner->getValueFactory()->getMax();
    QString minus = QStringLiteral("-5");
    int position = 2;
    b.takesMinus = spinner->validate(minus, position) != QValidator::Invalid;
    spinner->stepBy(1);
    b.afterStepUp = spinner->getValue();
    editorOf(spinner)->clear();
    spinner->commitValue();
    b.afterClear = spinner->getValue();
    return b;
}

} // namespace

class FormFieldPropertiesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void setterNames()
    {
        QCOMPARE(
            FormFieldProperties::setterName("textContentForInfoPopOver"), QByteArray("setTextContentForInfoPopOver"));
        QCOMPARE(FormFieldProperties::setterName("min"), QByteArray("setMin"));
        QCOMPARE(FormFieldProperties::setterName(""), QByteArray());
    }

    // Settings of a .ui file reach the field's setters, converted to their types.
    void viewFileSettingsReachTheField()
    {
        QWidget form;
        Ui::FormFixture ui;
        ui.setupUi(&form);
        orvanta::tests::LogCapture log;
        const QStringList missing = FormFieldProperties::apply(&form);

        QCOMPARE(ui.topicName->field()->placeholderText(), QStringLiteral("Topic name"));
        QCOMPARE(ui.topicName->helpText(), QStringLiteral("The name of the new topic"));
        QCOMPARE(ui.topicName->fieldPrefWidth(), 250.0);
        QCOMPARE(ui.topicName->minimum(), qint64(-1));
        QVERIFY(ui.topicName->nullable());
        // A setting without a setter is reported, not silently dropped.
        QCOMPARE(missing, QStringList({ "misspelt.promtText" }));
        QCOMPARE(log.count("No setter setPromtText"), 1);
    }

    // The real fields placed by a .ui file (parent-only constructor, then the
    // setters uic calls in file order) behave as made with the constructor.
    void viewFileFieldsMatchTheirConstructors()
    {
        using namespace orvanta::widgets::controls;
        QWidget form;
        Ui::InfoFieldsForm ui;
        ui.setupUi(&form);

        // The file sets the initial value before the range: outside it, the
        // value starts at min as with the constructor.
        InfoIntegerSpinner partitions(1, 10000, 20000, 5, true);
        QCOMPARE(ui.partitions->getSpinner()->getValue(), std::optional<qint64>(1));
        QCOMPARE(editorOf(ui.partitions->getSpinner())->placeholderText(), QStringLiteral("Blank for default"));
        QCOMPARE(ui.partitions->getTextContentForInfoPopOver(), QStringLiteral("The number of partitions"));
        QVERIFY(ui.partitions->isContentPresent());
        QCOMPARE(ui.partitions->getAmountToStepBy(), 5);
        QVERIFY(ui.partitions->isNullable());
        QVERIFY(behaviourOf(ui.partitions->getSpinner()) == behaviourOf(partitions.getSpinner()));

        InfoLongSpinner retention(-1, 2000000000, 604800000, 43200000, false);
        QCOMPARE(ui.retention->getSpinner()->getValue(), std::optional<qint64>(604800000));
        QVERIFY(behaviourOf(ui.retention->getSpinner()) == behaviourOf(retention.getSpinner()));
        // Not nullable: an empty text keeps the value.
        QVERIFY(ui.retention->getSpinner()->getValue().has_value());

        QCOMPARE(ui.button->getText(), QStringLiteral("Export"));
        QCOMPARE(ui.button->getTextContentForInfoPopOver(), QStringLiteral("Writes the list to a file"));
        QCOMPARE(ui.check->getCheckBox()->text(), QStringLiteral("Use proxy"));
        QVERIFY(ui.check->getCheckBox()->isChecked());
        QCOMPARE(ui.label->getLabel()->text(), QStringLiteral("Bootstrap servers"));
        QCOMPARE(ui.custom->getTextField()->placeholderText(), QStringLiteral("Filter"));
        QCOMPARE(ui.text->getTextField()->minimumWidth(), 250);
        QCOMPARE(ui.text->getFieldPrefWidth(), 250);
    }

    // A spinner made with its parent only takes the whole range of its width.
    void defaultSpinnersTakeTheirWholeRange()
    {
        orvanta::widgets::controls::InfoIntegerSpinner ints;
        QCOMPARE(ints.getSpinner()->getValue(), std::optional<qint64>(0));
        QCOMPARE(ints.getMin(), std::numeric_limits<int>::min());
        QCOMPARE(ints.getMax(), std::numeric_limits<int>::max());
        QVERIFY(!ints.isNullable());
        // Bounds beyond 32 bits are held to them.
        ints.getSpinner()->setMax(std::numeric_limits<qint64>::max());
        QCOMPARE(ints.getMax(), std::numeric_limits<int>::max());
        orvanta::widgets::controls::InfoLongSpinner longs;
        QCOMPARE(longs.getMax(), std::numeric_limits<qint64>::max());
        QCOMPARE(longs.getMin(), std::numeric_limits<qint64>::min());
    }

    void valuesThatDoNotConvertAreRefused()
    {
        FakeInfoField field;
        QVERIFY(!FormFieldProperties::applyOne(&field, "fieldPrefWidth", QVariant(QStringLiteral("wide"))));
        QCOMPARE(field.fieldPrefWidth(), -1.0);
        QVERIFY(FormFieldProperties::applyOne(&field, "fieldPrefWidth", QVariant(QStringLiteral("80"))));
        QCOMPARE(field.fieldPrefWidth(), 80.0);
    }
};

QTEST_MAIN(FormFieldPropertiesTest)
#include "tst_FormFieldProperties.moc"
