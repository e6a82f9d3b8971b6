#include "unit/widgets/form/FakeInfoField.h"
#include "ui_FormFixture.h"
#include "unit/common/support/LogCapture.h"
#include "widgets/controls/form/FormFieldProperties.h"

#include <QtTest/QTest>

using orvanta::widgets::controls::form::FormFieldProperties;

class FormFieldPropertiesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void setterNames()
    {
        QCOMPARE(FormFieldProperties::setterName("textContentForInfoPopOver"), QByteArray("setTextContentForInfoPopOver"));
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
