/*
 * Tests the controls that pair a field with an icon whose popover explains it, and the card built
 * on top of them. A field starts with its icon hidden; giving it content shows the icon unless an
 * observed switch holds it back, and hovering the icon opens the popover. Most checks work on
 * widgets that were never shown, because they ask only about state, style classes or layout. Tests
 * that need real geometry, mouse input or popups first show a window and wait until it is exposed.
 * Hints is a switch that the fields observe through its Qt property.
 */
#include "widgets/controls/CustomTextField.h"
#include "widgets/controls/InfoButton.h"
#include "widgets/controls/InfoCheckBoxField.h"
#include "widgets/controls/InfoComboBox.h"
#include "widgets/controls/InfoCustomTextField.h"
#include "widgets/controls/InfoIntegerSpinner.h"
#include "widgets/controls/InfoLabel.h"
#include "widgets/controls/InfoTextArea.h"
#include "widgets/controls/InfoTextField.h"
#include "widgets/controls/helpers/ElidedLabel.h"
#include "widgets/controls/helpers/VeCardHelper.h"
#include "widgets/util/NodeUtils.h"

#include <QtGui/QClipboard>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <memory>

using namespace orvanta::widgets::controls;
using orvanta::common::binding::ObservableValue;
using orvanta::widgets::util::NodeUtils;

namespace {

// The tests hand this object to ObservedValue together with the property name as a string, so the
// name in Q_PROPERTY and the strings in the tests must stay equal; the compiler does not check
// them.
class Hints : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool showAdvancedHints READ showAdvancedHints WRITE setShowAdvancedHints NOTIFY showAdvancedHintsChanged)

public:
    bool showAdvancedHints() const { return m_on; }
    void setShowAdvancedHints(bool on)
    {
        // Signals real changes only. A test that wants a signal from a switch that is already on
        // therefore has to turn it off and on again.
        if (on != m_on) {
            m_on = on;
            Q_EMIT showAdvancedHintsChanged(on);
        }
    }

Q_SIGNALS:
    void showAdvancedHintsChanged(bool on);

private:
    bool m_on = false;
};

// isVisibleTo asks whether the icon would be visible if the field were shown, so it gives the
// right answer for fields that have never been on screen. Plain isVisible would be false for all
// of those.
bool iconShown(const InfoFieldBase& field)
{
    return field.getIconLbl()->isVisibleTo(&field);
}

} // namespace

class InfoFieldsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void iconFollowsContentAndTheHintsSwitch()
    {
        InfoLabel label(QStringLiteral("Partitions"));
        QVERIFY(!iconShown(label));
        label.withContentForInfoPopOver(QStringLiteral("How many partitions"));
        QVERIFY(iconShown(label));
        QCOMPARE(label.getTextContentForInfoPopOver(), QStringLiteral("How many partitions"));
        // An empty text hides the icon and keeps the earlier content.
        label.withContentForInfoPopOver(QString());
        QVERIFY(!iconShown(label));
        QCOMPARE(label.getTextContentForInfoPopOver(), QStringLiteral("How many partitions"));

        Hints hints;
        InfoTextField field;
        field.addShowInfoBoolean(helpers::ObservedValue(&hints, "showAdvancedHints"));
        field.withContentForInfoPopOver(QStringLiteral("help"));
        // The content is set, but the switch is still off, and both are needed for the icon.
        // Turning the switch on shows it without setting the content again; null content then
        // hides it although the switch stays on.
        QVERIFY(!iconShown(field));
        hints.setShowAdvancedHints(true);
        QVERIFY(iconShown(field));
        field.setContentForInfoPopOver(nullptr);
        QVERIFY(!iconShown(field));

        ObservableValue<bool> second(false);
        InfoLabel replaced(QStringLiteral("x"));
        replaced.withContentForInfoPopOver(QStringLiteral("help"));
        replaced.addShowInfoBoolean(helpers::ObservedValue(&hints, "showAdvancedHints"));
        replaced.addShowInfoBoolean(helpers::ObservedValue(second));
        // The first switch is still on from above, so a hidden icon shows that the second switch,
        // which is off, has taken its place rather than being combined with it.
        QVERIFY(!iconShown(replaced));
        // Off and on again makes the replaced switch send two signals. The icon must react to
        // neither, which shows that the old connection is gone and not merely outvoted.
        hints.setShowAdvancedHints(false);
        hints.setShowAdvancedHints(true);
        QVERIFY(!iconShown(replaced));
        second.set(true);
        QVERIFY(iconShown(replaced));
    }

    void iconVariantClasses()
    {
        InfoLabel label(QStringLiteral("x"));
        label.setContentForInfoPopOver(new QLabel(QStringLiteral("a")));
        // The whole list is compared, in order, so a leftover class fails too: after the warning
        // content is set, "info" must be gone and not just joined by "warning".
        QCOMPARE(NodeUtils::styleClasses(label.getIconLbl()),
            (QStringList { QStringLiteral("icon"), QStringLiteral("info") }));
        label.setContentForWarningPopOver(new QLabel(QStringLiteral("b")));
        QCOMPARE(NodeUtils::styleClasses(label.getIconLbl()),
            (QStringList { QStringLiteral("icon"), QStringLiteral("warning") }));
        QVERIFY(NodeUtils::styleClasses(label.getPopupNode()).contains(QStringLiteral("default-popup-text")));
        // Content given as text gets a label made by the field, with its own style class and a
        // width limit of 300, while the ready-made widget above was given the default popup class.
        label.withContentForInfoPopOver(QStringLiteral("c"));
        QVERIFY(NodeUtils::styleClasses(label.getPopupNode()).contains(QStringLiteral("info-popup-label")));
        QCOMPARE(label.getPopupNode()->maximumWidth(), 300);
    }

    void hoverOpensThePopOverAndANewOneClosesTheOld()
    {
        QWidget window;
        // The layout hands the widgets added to it to the window as children, so the fields made
        // with new are deleted with the window.
        auto* layout = new QVBoxLayout(&window);
        auto* field = new InfoLabel(QStringLiteral("Retention"));
        layout->addWidget(field);
        field->withContentForInfoPopOver(QStringLiteral("first"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The event is sent straight to the icon, so the test does not depend on where the real
        // mouse pointer is.
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), field->getIconLbl()->mapToGlobal(QPointF(2, 2)));
        QApplication::sendEvent(field->getIconLbl(), &enter);
        // Replacing the content may delete this popover. A QPointer turns null in that case, which
        // is why the check after the replacement accepts either a null pointer or a popover that
        // is no longer showing.
        QPointer<PopOver> first = field->getPopover();
        QVERIFY(first->isShowing());
        // The arrow's tip belongs 10 pixels right of the icon at half its height: a 16 by 16 icon
        // gives (26, 8) in its own coordinates. The popover's top edge lies kArrowIndent above
        // that point.
        const QPoint tip = field->getIconLbl()->mapToGlobal(
            QPoint(field->getIconLbl()->width() + 10, field->getIconLbl()->height() / 2));
        QCOMPARE(first->pos(), QPoint(tip.x(), tip.y() - PopOver::kArrowIndent));

        field->withContentForInfoPopOver(QStringLiteral("second"));
        QVERIFY(!first || !first->isShowing());
        QVERIFY(field->getPopover() != first);
        QVERIFY(!field->getPopover()->isShowing());

        QApplication::sendEvent(field->getIconLbl(), &enter);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(field->getIconLbl(), &leave);
        // Retries while events are processed, so the popover may close some time after the leave
        // event.
        QTRY_VERIFY(!field->getPopover()->isShowing());
    }

    void iconClicks()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* check = new InfoCheckBoxField(QStringLiteral("Compact"));
        auto* combo = new InfoComboBox;
        combo->getComboBox()->addItems({ QStringLiteral("BACKWARD"), QStringLiteral("FORWARD") });
        layout->addWidget(check);
        layout->addWidget(combo);
        check->withContentForInfoPopOver(QStringLiteral("help"));
        combo->withContentForInfoPopOver(QStringLiteral("help"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Only the left button passes from the icon to the check box; the right click must leave
        // it unselected.
        QTest::mouseClick(check->getIconLbl(), Qt::RightButton);
        QVERIFY(!check->isSelected());
        QTest::mouseClick(check->getIconLbl(), Qt::LeftButton);
        QVERIFY(check->isSelected());

        QTest::mouseClick(combo->getIconLbl(), Qt::LeftButton);
        QTRY_VERIFY(combo->getComboBox()->view()->isVisible());
        // A second click on the icon must not close the list again, so the icon opens the list but
        // does not toggle it.
        QTest::mouseClick(combo->getIconLbl(), Qt::LeftButton);
        QVERIFY(combo->getComboBox()->view()->isVisible());
        combo->getComboBox()->hidePopup();
    }

    void layoutOfTheMembers()
    {
        InfoButton button(QStringLiteral("Check"));
        button.withContentForInfoPopOver(QStringLiteral("help"));
        // The button carries the icon inside itself, so the layout holds one item. A text field
        // has its icon beside it: two items, with the field first.
        QCOMPARE(button.layout()->count(), 1);
        QCOMPARE(button.getIconLbl()->parentWidget(), button.getButton());
        QCOMPARE(button.getText(), QStringLiteral("Check"));
        int clicks = 0;
        button.setOnAction([&clicks] { ++clicks; });
        button.getButton()->click();
        QCOMPARE(clicks, 1);

        InfoTextField text;
        QCOMPARE(text.layout()->count(), 2);
        QCOMPARE(text.layout()->itemAt(0)->widget(), text.getField());
        QVERIFY(NodeUtils::styleClasses(&text).contains(QStringLiteral("info-textfield")));

        InfoLongSpinner spinner(0, 1000, 0, 1, true);
        QCOMPARE(spinner.getSpinner()->getValue(), std::optional<qint64>(0));
        spinner.setPromptText(QStringLiteral("Blank for default"));
        QCOMPARE(spinner.getPromptText(), QStringLiteral("Blank for default"));
        InfoIntegerSpinner nullable(1, 10, 2, true);
        QVERIFY(nullable.getSpinner()->getValueFactory()->isNullable());

        InfoCustomTextField custom(true);
        auto* unit = new QLabel(QStringLiteral("ms"));
        custom.setRight(unit);
        QCOMPARE(custom.getRight(), unit);
        QVERIFY(custom.getCustomTextField()->isClearButtonEnabled());

        // A form file makes a field from its parent alone: the parent is not taken for the clear flag.
        QWidget form;
        // A pointer converts to bool without a cast, so a constructor taking only the flag could
        // accept this call and give a field with no parent and the clear button on. The two checks
        // below rule out both effects.
        QWidget* parent = &form;
        const auto inForm = std::make_unique<CustomTextField>(parent);
        QCOMPARE(inForm->parentWidget(), parent);
        QVERIFY(!inForm->isClearButtonEnabled());
    }

    // The prompt widens a box too narrow for it, but never lowers a minimum
    // width the form gave the box, before or after the prompt came.
    void promptKeepsTheFormsMinimumWidth()
    {
        InfoComboBox narrow;
        narrow.setPromptText(QStringLiteral("Blank for default settings of the client"));
        const int promptWidth = narrow.getComboBox()->minimumWidth();
        // Strictly greater, because the box needs room for more than the bare text.
        QVERIFY(promptWidth > narrow.getComboBox()->fontMetrics().horizontalAdvance(narrow.getPromptText()));

        InfoComboBox before;
        // One box gets its minimum before the prompt and the other after it; both orders must end
        // at 220.
        before.getComboBox()->setMinimumWidth(220);
        before.getComboBox()->setPlaceholderText(QStringLiteral("Auto"));
        InfoComboBox after;
        after.setPromptText(QStringLiteral("Auto"));
        after.getComboBox()->setMinimumWidth(220);
        for (InfoComboBox* box : { &before, &after }) {
            box->show();
            QVERIFY(QTest::qWaitForWindowExposed(box));
            QFont font = box->getComboBox()->font();
            // A larger font changes the room the prompt needs. Measuring it again must not
            // overwrite the 220 set by the form.
            font.setPointSize(font.pointSize() + 2);
            box->getComboBox()->setFont(font);
            QCOMPARE(box->getComboBox()->minimumWidth(), 220);
        }
        // With a prompt width of 250 this sets 290. The shorter prompt that follows needs less,
        // yet 290 has to stay.
        narrow.getComboBox()->setMinimumWidth(promptWidth + 40);
        narrow.setPromptText(QStringLiteral("Blank"));
        QCOMPARE(narrow.getComboBox()->minimumWidth(), promptWidth + 40);
    }

    void textLimiterCutsAtCodePoints()
    {
        InfoTextField field;
        field.addTextLimiter(8);
        field.getTextField()->insert(QStringLiteral("abcdefghijk"));
        QCOMPARE(field.getText(), QStringLiteral("abcdefgh"));
        InfoTextField emoji;
        emoji.addTextLimiter(4);
        // The emoji takes two UTF-16 units, so the text has five. Cutting at four would leave half
        // a surrogate pair, so the whole emoji is dropped and three units remain.
        emoji.getTextField()->insert(QString::fromUtf8("abc\xF0\x9F\x98\x80"));
        QCOMPARE(emoji.getText(), QStringLiteral("abc"));
        InfoTextArea area;
        area.addTextLimiter(5);
        area.getTextArea()->insertPlainText(QStringLiteral("line 1\nline 2"));
        // The limit counts the blank as well: four letters and one blank make five.
        QCOMPARE(area.getText(), QStringLiteral("line "));
    }

    void cardShowsTheValueWithEllipsisAndTooltip()
    {
        helpers::Card card;
        ObservableValue<QString> value(QStringLiteral("3"));
        ObservableValue<bool> hints(true);
        helpers::VeCardHelper::_setup(&card, QStringLiteral("Brokers"), QStringLiteral("title-4"),
            QStringLiteral("Brokers of the cluster"), helpers::ObservedValue(hints), helpers::ObservedValue(value),
            QStringLiteral("leftmost-card"));
        auto* header = qobject_cast<InfoLabel*>(card.getHeader());
        QVERIFY(header != nullptr);
        QVERIFY(NodeUtils::styleClasses(header).contains(QStringLiteral("title-4")));
        QVERIFY(iconShown(*header));
        QVERIFY(NodeUtils::styleClasses(&card).contains(QStringLiteral("leftmost-card")));
        auto* body = qobject_cast<helpers::ElidedLabel*>(card.getBody());
        QCOMPARE(body->text(), QStringLiteral("3"));
        card.resize(120, 80);
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        value.set(QStringLiteral("a very long value that does not fit into the card at all"));
        // The label keeps the full value as its text and tooltip; only displayedText is shortened,
        // ending in the ellipsis character U+2026.
        QCOMPARE(body->toolTip(), value.get());
        QVERIFY(body->displayedText().endsWith(QChar(0x2026)));
        // An empty value must also clear the tooltip, or the long text from before would still
        // appear on hover.
        value.set(QString());
        QCOMPARE(body->text(), QString());
        QCOMPARE(body->toolTip(), QString());

        helpers::Card plain;
        ObservableValue<QString> none;
        helpers::VeCardHelper::_setup(&plain, QStringLiteral("Topics"), QStringLiteral("title-4"), std::nullopt,
            helpers::ObservedValue(hints), helpers::ObservedValue(none), std::nullopt);
        // The hints switch is on here, so it is the absent help text that hides the icon. The
        // absent style class leaves the card with just its own.
        QVERIFY(!iconShown(*qobject_cast<InfoLabel*>(plain.getHeader())));
        QCOMPARE(NodeUtils::styleClasses(&plain), QStringList { QStringLiteral("card") });
    }
};

QTEST_MAIN(InfoFieldsTest)
#include "tst_InfoFields.moc"
