#include "gui/dev/DevNodeInfoTool.h"
#include "gui/dev/NumberText.h"
#include "gui/dev/StyleSetter.h"

#include <QtCore/QRegularExpression>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGraphicsOpacityEffect>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>
#include <stdexcept>

using namespace orvanta::gui::dev;

namespace {

// A widget whose "flaky" property fails to read while told so.
class FlakyWidget : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(int flaky READ flaky)

public:
    using QLabel::QLabel;
    int flaky() const
    {
        if (failing)
            throw std::runtime_error("sensor offline");
        return 42;
    }
    bool failing = true;
};

// root (QWidget "root") > panel (QWidget "panel") > label "nameLabel", password, flaky, button
struct Tree
{
    Tree()
    {
        root.setObjectName(QStringLiteral("root"));
        auto* rootLayout = new QVBoxLayout(&root);
        panel = new QWidget(&root);
        panel->setObjectName(QStringLiteral("panel"));
        rootLayout->addWidget(panel);
        auto* layout = new QVBoxLayout(panel);
        label = new QLabel(QStringLiteral("Hello"), panel);
        label->setObjectName(QStringLiteral("nameLabel"));
        label->setStyleSheet(QStringLiteral("color: red"));
        password = new QLineEdit(panel);
        password->setObjectName(QStringLiteral("passwordField"));
        password->setEchoMode(QLineEdit::Password);
        password->setText(QStringLiteral("hunter2"));
        flaky = new FlakyWidget(QStringLiteral("flaky"), panel);
        button = new QPushButton(QStringLiteral("Press"), panel);
        for (QWidget* w : std::initializer_list<QWidget*> { label, password, flaky, button })
            layout->addWidget(w);
        root.resize(400, 300);
        root.show();
    }

    QWidget root;
    QWidget* panel;
    QLabel* label;
    QLineEdit* password;
    FlakyWidget* flaky;
    QPushButton* button;
};

void middleClick(QWidget* widget, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::mouseClick(widget, Qt::MiddleButton, modifiers, widget->rect().center());
}

std::optional<QString> valueOf(const QList<DevNodeInfoTool::Row>& rows, const QString& name)
{
    for (const auto& row : rows) {
        if (row.name == name)
            return row.value;
    }
    return std::nullopt;
}

QString allTexts(const DevNodeInfoTool& tool)
{
    QStringList texts;
    for (const auto& row : tool.factRows() + tool.propertyRows())
        texts << row.name + u'=' + row.value;
    return texts.join(u'\n');
}

} // namespace

class DevNodeInfoToolTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void numberText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0.0 << "0.0";
        QTest::newRow("whole") << 100.0 << "100.0";
        QTest::newRow("fraction") << 12.5 << "12.5";
        QTest::newRow("negative") << -1.0 << "-1.0";
        QTest::newRow("small") << 0.0001 << "1.0E-4";
        QTest::newRow("at 0.001") << 0.001 << "0.001";
        QTest::newRow("large") << 1e7 << "1.0E7";
        QTest::newRow("below large") << 9999999.0 << "9999999.0";
        QTest::newRow("shortest digits") << 0.1 << "0.1";
        QTest::newRow("many digits") << 1.0 / 3 << "0.3333333333333333";
        QTest::newRow("nan") << std::nan("") << "NaN";
        QTest::newRow("infinity") << HUGE_VAL << "Infinity";
        QTest::newRow("minus infinity") << -HUGE_VAL << "-Infinity";
    }
    void numberText()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(NumberText::numberText(value), text);
        // Every text reads back to the same value, and a number field takes it.
        const std::optional<double> back = NumberText::parse(text);
        QVERIFY(back);
        QVERIFY(std::isnan(value) ? std::isnan(*back) : *back == value);
        QVERIFY(NumberText::acceptsWhileTyping(text));
    }

    void pickShowAndWalkUp()
    {
        Tree tree;
        DevNodeInfoTool* tool = DevNodeInfoTool::attach(&tree.root, false);
        QCOMPARE(DevNodeInfoTool::attach(&tree.root, false), tool);
        QVERIFY(tool->popupWindow() == nullptr);

        // A plain click of another button does nothing.
        QTest::mouseClick(tree.label, Qt::LeftButton);
        QVERIFY(tool->popupWindow() == nullptr);

        middleClick(tree.label);
        QCOMPARE(tool->inspectedNode(), tree.label);
        QWidget* popup = tool->popupWindow();
        QVERIFY(popup && popup->isVisible());
        QCOMPARE(popup->windowTitle(), QStringLiteral("Root parent ID: root / QLabel (ID: nameLabel)"));
        QCOMPARE(valueOf(tool->factRows(), "Text:"), QStringLiteral("Hello"));
        QCOMPARE(valueOf(tool->factRows(), "Style:"), QStringLiteral("color: red"));
        QCOMPARE(valueOf(tool->propertyRows(), "text"), QStringLiteral("Hello"));
        QVERIFY(valueOf(tool->factRows(), "Parents:")->contains(QStringLiteral("QWidget (ID: panel)")));

        // Control walks up one level per click, from the last selection.
        middleClick(tree.button, Qt::ControlModifier);
        QCOMPARE(tool->inspectedNode(), tree.panel);
        middleClick(tree.button, Qt::ControlModifier);
        QCOMPARE(tool->inspectedNode(), &tree.root);
        middleClick(tree.button, Qt::ControlModifier);
        QCOMPARE(tool->inspectedNode(), &tree.root);
        // A plain middle click starts over; the window stays where it is.
        const QPoint placed = popup->pos();
        middleClick(tree.button);
        QCOMPARE(tool->inspectedNode(), tree.button);
        QCOMPARE(popup->pos(), placed);
        QCOMPARE(tool->popupWindow(), popup);

        // Control and Alt hide the widget, which leaves its layout.
        middleClick(tree.button, Qt::ControlModifier | Qt::AltModifier);
        QVERIFY(tree.button->isHidden());
    }

    void passwordFieldsNeverShow()
    {
        Tree tree;
        DevNodeInfoTool* tool = DevNodeInfoTool::attach(&tree.root, false);
        middleClick(tree.password);
        QCOMPARE(tool->inspectedNode(), tree.password);
        QVERIFY(!allTexts(*tool).contains(QStringLiteral("hunter2")));
        QCOMPARE(valueOf(tool->propertyRows(), "text"), QStringLiteral("******"));
        QCOMPARE(valueOf(tool->propertyRows(), "displayText"), QStringLiteral("******"));
        QVERIFY(tool->openChangeWindow(QStringLiteral("text")) == nullptr);
        // The middle click did not paste into the field either.
        QCOMPARE(tree.password->text(), QStringLiteral("hunter2"));
    }

    void filterMatchesShownTextsAndWidensAgain()
    {
        Tree tree;
        DevNodeInfoTool* tool = DevNodeInfoTool::attach(&tree.root, false);
        middleClick(tree.label);
        const int all = int(tool->propertyRows().size());
        QVERIFY(all > 20);
        tool->filterField()->setText(QStringLiteral("wordwr"));
        QCOMPARE(tool->propertyRows().size(), 1);
        QCOMPARE(tool->propertyRows().first().name, QStringLiteral("wordWrap"));
        // Values match as well as names.
        tool->filterField()->setText(QStringLiteral("hello"));
        QVERIFY(valueOf(tool->propertyRows(), "text"));
        // The type name and class matches nothing by itself.
        tool->filterField()->setText(QStringLiteral("qlabel"));
        QCOMPARE(tool->propertyRows().size(), 0);
        // Deleting characters widens the list again.
        tool->filterField()->setText(QStringLiteral("wordwr"));
        tool->filterField()->setText(QStringLiteral("wo"));
        QVERIFY(tool->propertyRows().size() > 1);
        tool->filterField()->clear();
        QCOMPARE(tool->propertyRows().size(), all);
        // A refresh keeps the filter in force.
        tool->filterField()->setText(QStringLiteral("wordwr"));
        tool->updatePopup();
        QCOMPARE(tool->propertyRows().size(), 1);
    }

    // Editors show a text that reads back to the value, and Set changes the live widget.
    void editorsRoundTrip()
    {
        Tree tree;
        DevNodeInfoTool* tool = DevNodeInfoTool::attach(&tree.root, false);
        middleClick(tree.label);
        tree.label->setWindowOpacity(0.5);

        QWidget* window = tool->openChangeWindow(QStringLiteral("minimumWidth"));
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("QLabel: minimumWidth"));
        auto* field = window->findChild<QLineEdit*>();
        QCOMPARE(field->text(), QString::number(tree.label->minimumWidth()));
        QCOMPARE(tool->applyChange(), std::nullopt);
        field->setText(QStringLiteral("123"));
        QCOMPARE(tool->applyChange(), std::nullopt);
        QCOMPARE(tree.label->minimumWidth(), 123);
        tool->updatePopup();
        QCOMPARE(valueOf(tool->propertyRows(), "minimumWidth"), QStringLiteral("123"));

        // Typing refuses what is not a number; a bad text fails and changes nothing.
        QTest::keyClicks(field, QStringLiteral("x"));
        QCOMPARE(field->text(), QStringLiteral("123"));
        field->setText(QStringLiteral("-"));
        QVERIFY(tool->applyChange().has_value());
        QCOMPARE(tree.label->minimumWidth(), 123);

        window = tool->openChangeWindow(QStringLiteral("text"));
        auto* text = window->findChild<QLineEdit*>();
        QCOMPARE(text->text(), QStringLiteral("Hello"));
        text->setText(QStringLiteral("Changed"));
        QCOMPARE(tool->applyChange(), std::nullopt);
        QCOMPARE(tree.label->text(), QStringLiteral("Changed"));

        // An object name that is not set shows empty and stays empty.
        tree.label->setObjectName(QString());
        tool->updatePopup();
        window = tool->openChangeWindow(QStringLiteral("objectName"));
        QCOMPARE(window->findChild<QLineEdit*>()->text(), QString());
        QCOMPARE(tool->applyChange(), std::nullopt);
        QCOMPARE(tree.label->objectName(), QString());

        window = tool->openChangeWindow(QStringLiteral("padding"));
        const QList<QLineEdit*> sides = window->findChildren<QLineEdit*>();
        QCOMPARE(sides.size(), 4);
        QCOMPARE(tool->applyChange(), std::nullopt);
        QCOMPARE(tree.label->contentsMargins(), QMargins());
        sides[0]->setText(QStringLiteral("4"));
        sides[3]->setText(QStringLiteral("7"));
        QCOMPARE(tool->applyChange(), std::nullopt);
        QCOMPARE(tree.label->contentsMargins(), QMargins(7, 4, 0, 0));

        window = tool->openChangeWindow(QStringLiteral("wordWrap"));
        auto* check = window->findChild<QCheckBox*>();
        QCOMPARE(check->isChecked(), tree.label->wordWrap());
        check->setChecked(!tree.label->wordWrap());
        QCOMPARE(tool->applyChange(), std::nullopt);
        QCOMPARE(tree.label->wordWrap(), check->isChecked());

        // One change window at a time.
        QCOMPARE(tool->popupWindow()->findChildren<QWidget*>(QStringLiteral("devChangeWindow")).size(), 1);
    }

    // A property that fails to read shows so in its row; the rest builds and refreshes.
    void failedReadShowsInItsRow()
    {
        Tree tree;
        DevNodeInfoTool* tool = DevNodeInfoTool::attach(&tree.root, false);
        middleClick(tree.flaky);
        QCOMPARE(valueOf(tool->propertyRows(), "flaky"), QStringLiteral("read failed: sensor offline"));
        QCOMPARE(valueOf(tool->propertyRows(), "text"), QStringLiteral("flaky"));
        const int before = tool->refreshes();
        QTRY_VERIFY_WITH_TIMEOUT(tool->refreshes() > before, 5000);
        tree.flaky->failing = false;
        QTRY_COMPARE_WITH_TIMEOUT(valueOf(tool->propertyRows(), "flaky"), QStringLiteral("42"), 5000);
    }

    void inspectingKeepsTheWidgetsEffect()
    {
        Tree tree;
        auto* effect = new QGraphicsOpacityEffect(tree.label);
        tree.label->setGraphicsEffect(effect);
        DevNodeInfoTool* tool = DevNodeInfoTool::attach(&tree.root, false);
        middleClick(tree.label);
        tool->updatePopup();
        QCOMPARE(tree.label->graphicsEffect(), effect);
        QTRY_VERIFY(tree.root.findChildren<QWidget*>(QStringLiteral("devGlowOverlay")).isEmpty());
        QCOMPARE(tree.label->graphicsEffect(), effect);
    }

    // Borders draw above the widgets and leave their style sheets alone; off removes them.
    void debugBorders()
    {
        Tree tree;
        const QString ownStyle = tree.label->styleSheet();
        tree.button->setStyleSheet(QStringLiteral("border: 2px solid blue"));
        StyleSetter::setRandomBorderColorRecursively(&tree.root);
        static const QRegularExpression border(
            QStringLiteral("^border-color: #[0-9A-F]{6};border-width: 0\\.[4-7][0-9]*;$"));
        for (QWidget* w : std::initializer_list<QWidget*> { &tree.root, tree.panel, tree.label, tree.password }) {
            QVERIFY(!StyleSetter::notDone(w));
            QVERIFY2(border.match(w->property(StyleSetter::kStyle).toString()).hasMatch(),
                qPrintable(w->property(StyleSetter::kStyle).toString()));
        }
        // A leaf takes its parent's border; a widget with its own border is only marked.
        QCOMPARE(tree.label->property(StyleSetter::kStyle), tree.password->property(StyleSetter::kStyle));
        QVERIFY(!StyleSetter::notDone(tree.button));
        QVERIFY(!tree.button->property(StyleSetter::kStyle).isValid());
        QCOMPARE(tree.label->styleSheet(), ownStyle);
        QCOMPARE(tree.button->styleSheet(), QStringLiteral("border: 2px solid blue"));
        // A second pass changes nothing.
        const QVariant first = tree.label->property(StyleSetter::kStyle);
        StyleSetter::setRandomBorderColorRecursively(&tree.root);
        QCOMPARE(tree.label->property(StyleSetter::kStyle), first);
        QVERIFY(tree.root.findChild<QWidget*>(QStringLiteral("devBorderOverlay")));

        StyleSetter::clear(&tree.root);
        QVERIFY(StyleSetter::notDone(tree.label));
        QVERIFY(!tree.root.findChild<QWidget*>(QStringLiteral("devBorderOverlay")));
        QCOMPARE(tree.label->styleSheet(), ownStyle);

        // The inspector's own switch.
        DevNodeInfoTool* tool = DevNodeInfoTool::attach(&tree.root, true);
        QTRY_VERIFY_WITH_TIMEOUT(!StyleSetter::notDone(tree.label), 5000);
        tool->setShowBorders(false);
        QVERIFY(StyleSetter::notDone(tree.label));
        QCOMPARE(tree.label->styleSheet(), ownStyle);
    }

    // Only one pop-up shows at a time; the root's end frees the inspector and its windows.
    void twoInspectorsAndTheirEnd()
    {
        auto first = std::make_unique<Tree>();
        auto second = std::make_unique<Tree>();
        DevNodeInfoTool* one = DevNodeInfoTool::attach(&first->root, false);
        QPointer<DevNodeInfoTool> two = DevNodeInfoTool::attach(&second->root, false);
        middleClick(first->label);
        middleClick(second->label);
        QVERIFY(!one->popupWindow()->isVisible());
        QVERIFY(two->popupWindow()->isVisible());
        QCOMPARE(DevNodeInfoTool::activePopupWindow(), two->popupWindow());
        two->openChangeWindow(QStringLiteral("minimumWidth"));
        QPointer<QWidget> popup = two->popupWindow();
        QPointer<QWidget> change = two->changeWindow();
        second.reset();
        QVERIFY(two.isNull());
        QVERIFY(popup.isNull());
        QVERIFY(change.isNull());
        QVERIFY(DevNodeInfoTool::activePopupWindow() == nullptr);
    }
};

QTEST_MAIN(DevNodeInfoToolTest)
#include "tst_DevNodeInfoTool.moc"
