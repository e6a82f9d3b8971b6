/*
 * Drives the widget inspector as a user would and checks what it reports and what it changes. The
 * interactive tests build a small widget tree, attach an inspector to its root and pick a widget
 * by middle click; the inspector then offers its findings as fact rows and property rows. An edit
 * runs from openChangeWindow through the editor's field to applyChange, which returns nothing on
 * success and an error text on refusal. Rows are read again after updatePopup or a timed refresh,
 * so a change to the live widget needs one of these before it shows. Separate tests cover number
 * texts, border outlines, window placement and clean-up.
 */
#include "gui/dev/ColorPicker.h"
#include "gui/dev/DevNodeInfoTool.h"
#include "gui/dev/NumberText.h"
#include "gui/dev/StyleSetter.h"

#include <QtCore/QAbstractAnimation>
#include <QtCore/QProperty>
#include <QtCore/QRegularExpression>
#include <QtGui/QClipboard>
#include <QtGui/QScreen>
#include <QtGui/QTextDocument>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QGraphicsOpacityEffect>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QToolTip>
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
    // Reached through the meta-object when the inspector reads the property, so the exception
    // arises in the middle of building the rows.
    int flaky() const
    {
        if (failing)
            throw std::runtime_error("sensor offline");
        return 42;
    }
    // Starts out true so that the first pick already meets the failure; the test clears it later
    // to see the row recover.
    bool failing = true;
};

// root (QWidget "root") > panel (QWidget "panel") > label "nameLabel", password, flaky, button
struct Tree
{
    // Builds the tree and shows it at once, because the tests click on its widgets and read their
    // geometry. The names, the text and the red style set here are the values that many
    // expectations below repeat literally.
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
        // Password mode is what the inspector must recognise; the text itself is set as a normal
        // value and stays readable through text().
        password->setEchoMode(QLineEdit::Password);
        password->setText(QStringLiteral("hunter2"));
        flaky = new FlakyWidget(QStringLiteral("flaky"), panel);
        button = new QPushButton(QStringLiteral("Press"), panel);
        for (QWidget* w : std::initializer_list<QWidget*> { label, password, flaky, button })
            layout->addWidget(w);
        root.resize(400, 300);
        root.show();
    }

    // The root is held by value and owns the others through Qt's parent links, so the end of a
    // Tree deletes the whole widget tree. The pointers below must not be used, or deleted by hand,
    // after that.
    QWidget root;
    QWidget* panel;
    QLabel* label;
    QLineEdit* password;
    FlakyWidget* flaky;
    QPushButton* button;
};

// Sends press and release to the widget itself, at its centre. The modifiers choose the action:
// none picks, Control walks up to the parent, Control with Alt hides.
void middleClick(QWidget* widget, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::mouseClick(widget, Qt::MiddleButton, modifiers, widget->rect().center());
}

// Returns the value of the first row with that name. An empty optional means that there is no such
// row, which differs from a row whose value is an empty string; several tests depend on the
// difference.
std::optional<QString> valueOf(const QList<DevNodeInfoTool::Row>& rows, const QString& name)
{
    for (const auto& row : rows) {
        if (row.name == name)
            return row.value;
    }
    return std::nullopt;
}

// The classes live in a dynamic property holding a string list, the same one that the style sheet
// selector in colourAndClassEditors matches. Setting it here does not re-polish the widget, so a
// sheet's class rule need not take effect from this call alone.
void setClasses(QWidget* widget, const QStringList& classes)
{
    widget->setProperty("styleClass", classes);
}

QStringList classesOf(const QWidget* widget)
{
    return widget->property("styleClass").toStringList();
}

// Edges count as inside, and the taskbar or dock area counts as outside, since availableGeometry
// leaves it out. The primary screen alone is considered.
bool insideScreen(const QRect& rect)
{
    return QGuiApplication::primaryScreen()->availableGeometry().contains(rect);
}

// Joins the names and values of both row lists, so that one search can show that a text appears in
// neither.
QString allTexts(const DevNodeInfoTool& tool)
{
    QStringList texts;
    for (const auto& row : tool.factRows() + tool.propertyRows())
        texts << row.name + u'=' + row.value;
    return texts.join(u'\n');
}

// The text of the open tooltip as the user reads it.
QString shownTip()
{
    if (!QToolTip::isVisible())
        return {};
    // The tooltip may hold markup, so its text is rendered through a document; escaped characters
    // come back as the reader sees them.
    QTextDocument shown;
    shown.setHtml(QToolTip::text());
    return shown.toPlainText().trimmed();
}

} // namespace

// Private slots run as separate test functions, and a slot ending in _data supplies the rows for
// its namesake, which runs once per row.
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
        // The rows pin both ends of the plain notation: 0.001 and 9999999.0 are still written out,
        // while 0.0001 becomes 1.0E-4 and 1e7 becomes 1.0E7. A whole value keeps one decimal, as
        // in 100.0.
        QTest::newRow("small") << 0.0001 << "1.0E-4";
        QTest::newRow("at 0.001") << 0.001 << "0.001";
        QTest::newRow("large") << 1e7 << "1.0E7";
        QTest::newRow("below large") << 9999999.0 << "9999999.0";
        QTest::newRow("shortest digits") << 0.1 << "0.1";
        // Sixteen digits are enough here for the text to read back to exactly the same double,
        // which the round trip in the test confirms.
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
        // NaN is unequal to itself, so the plain comparison would fail for that row and isnan has
        // to decide it.
        QVERIFY(std::isnan(value) ? std::isnan(*back) : *back == value);
        QVERIFY(NumberText::acceptsWhileTyping(text));
    }

    void pickShowAndWalkUp()
    {
        Tree tree;
        DevNodeInfoTool* tool = DevNodeInfoTool::attach(&tree.root, false);
        // Attaching to the same root again returns the existing inspector, so a root does not end
        // up with two of them reacting to one click.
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
        QCOMPARE(valueOf(tool->factRows(), "Parent(s):"),
            QStringLiteral("QWidget (ID: root)\n  --> QWidget (ID: panel)\n    --> QLabel (ID: nameLabel)"));

        // Control walks up one level per click, from the last selection.
        middleClick(tree.button, Qt::ControlModifier);
        QCOMPARE(tool->inspectedNode(), tree.panel);
        // Label and button share the panel as parent, so the first step would give the panel from
        // either start. The second click lands on the same button and reaches the root, which
        // shows that the walk goes on from the selection and not from the widget clicked. A third
        // click stays at the root, as there is nothing above it to inspect.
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
        // The mask has six stars while the password has seven characters, so the row does not give
        // away the length. displayText is masked as well, though Qt already returns mask
        // characters there.
        QCOMPARE(valueOf(tool->propertyRows(), "text"), QStringLiteral("******"));
        QCOMPARE(valueOf(tool->propertyRows(), "displayText"), QStringLiteral("******"));
        // No editor opens for the text of a password field, as it would have to show the present
        // value; null is the refusal.
        QVERIFY(tool->openChangeWindow(QStringLiteral("text")) == nullptr);
        // The middle click did not paste into the field either.
        QCOMPARE(tree.password->text(), QStringLiteral("hunter2"));
    }

    void filterMatchesShownTextsAndWidensAgain()
    {
        Tree tree;
        DevNodeInfoTool* tool = DevNodeInfoTool::attach(&tree.root, false);
        middleClick(tree.label);
        // The unfiltered count is kept as the baseline, because the number of properties depends
        // on the Qt version; the later check on clear() compares with it instead of a fixed
        // number.
        const int all = int(tool->propertyRows().size());
        QVERIFY(all > 20);
        tool->filterField()->setText(QStringLiteral("wordwr"));
        // The match ignores case and accepts a part of the name: "wordwr" finds wordWrap and
        // nothing else on a label.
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
        // Applying an untouched editor must succeed, which shows that the text offered is one the
        // editor itself can read.
        QCOMPARE(tool->applyChange(), std::nullopt);
        field->setText(QStringLiteral("123"));
        QCOMPARE(tool->applyChange(), std::nullopt);
        QCOMPARE(tree.label->minimumWidth(), 123);
        // The rows are a snapshot, so the new width appears in them after a refresh.
        tool->updatePopup();
        QCOMPARE(valueOf(tool->propertyRows(), "minimumWidth"), QStringLiteral("123"));

        // Typing refuses what is not a number; a bad text fails and changes nothing.
        QTest::keyClicks(field, QStringLiteral("x"));
        QCOMPARE(field->text(), QStringLiteral("123"));
        // setText bypasses the keystroke check above. A lone minus sign is a fair start of a
        // number but not a number, so applyChange has to report it and leave the width at 123.
        field->setText(QStringLiteral("-"));
        QVERIFY(tool->applyChange().has_value());
        QCOMPARE(tree.label->minimumWidth(), 123);

        // Opening another property replaces the editor, so the field is looked up anew and the
        // earlier pointer is not used again.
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

        // The property named padding edits the contents margins. Its four fields run from the top
        // to the left side, whereas QMargins takes left, top, right, bottom: 4 in the first field
        // and 7 in the last give QMargins(7, 4, 0, 0).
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
        // The new state is the opposite of the current one, so the check proves a change whatever
        // the default is.
        check->setChecked(!tree.label->wordWrap());
        QCOMPARE(tool->applyChange(), std::nullopt);
        QCOMPARE(tree.label->wordWrap(), check->isChecked());

        // One change window at a time.
        QCOMPARE(tool->popupWindow()->findChildren<QWidget*>(QStringLiteral("devChangeWindow")).size(), 1);
    }

    // The selector path and the ancestor column as the style sheets select widgets.
    void selectorsAndAncestorLines()
    {
        Tree tree;
        setClasses(tree.panel, { QStringLiteral("box") });
        setClasses(tree.label, { QStringLiteral("title"), QStringLiteral("big") });
        // Each level from the window down gives one segment, the object name after "#" and then
        // every class after a dot, in the order of the list. Segments are joined by one blank.
        QCOMPARE(DevNodeInfoTool::generateClassSelectors(tree.label),
            QStringLiteral("#root #panel.box #nameLabel.title.big"));
        // The indent grows by two blanks per level: none for the window, two before the panel's
        // arrow and four before the label's.
        QCOMPARE(DevInspectorUtil::ancestorLines(tree.label),
            (QStringList { "QWidget (ID: root)", "  --> QWidget (ID: panel) (classes: box)",
                "    --> QLabel (ID: nameLabel) (classes: title, big)" }));
        // The window alone: one line, neither arrow nor classes.
        setClasses(&tree.root, { QStringLiteral("root") });
        QCOMPARE(DevInspectorUtil::ancestorLines(&tree.root), QStringList { "QWidget (ID: root)" });
        QCOMPARE(DevNodeInfoTool::generateClassSelectors(&tree.root), QStringLiteral("#root.root"));
        // A widget with neither name nor class leaves an empty segment.
        tree.panel->setObjectName(QString());
        setClasses(tree.panel, {});
        // The panel's segment is now empty but still joined on both sides, which leaves two blanks
        // in a row between root and label.
        QCOMPARE(
            DevNodeInfoTool::generateClassSelectors(tree.label), QStringLiteral("#root.root  #nameLabel.title.big"));
        QCOMPARE(DevInspectorUtil::ancestorLines(tree.label).value(1), QStringLiteral("  --> QWidget"));
        tree.root.setObjectName(QString());
        setClasses(&tree.root, {});
        // Root and panel are both without name and class, so two empty segments joined by one
        // blank remain.
        QCOMPARE(DevNodeInfoTool::generateClassSelectors(tree.panel), QStringLiteral(" "));
        // A dialog is a window of its own: its path starts there.
        QDialog dialog(&tree.root);
        auto* inDialog = new QLabel(&dialog);
        inDialog->setObjectName(QStringLiteral("inner"));
        // The single blank comes from the nameless dialog's empty segment. Had the path gone on to
        // the root, which has also lost its name and classes, there would be two blanks.
        QCOMPARE(DevNodeInfoTool::generateClassSelectors(inDialog), QStringLiteral(" #inner"));
    }

    // A node's link: a secondary click copies its full type name and says so,
    // a primary click inspects that node and copies nothing.
    void linksCopyTheTypeOrInspectTheNode()
    {
        Tree tree;
        DevNodeInfoTool* tool = DevNodeInfoTool::attach(&tree.root, false);
        // The panel is picked so that the label appears as a link in the pop-up, apart from the
        // node being inspected.
        middleClick(tree.panel);
        QCOMPARE(tool->inspectedNode(), tree.panel);
        QLabel* link = nullptr;
        for (QLabel* candidate : tool->popupWindow()->findChildren<QLabel*>(QStringLiteral("devNodeLink"))) {
            if (candidate->text() == QStringLiteral("QLabel (ID: nameLabel)"))
                link = candidate;
        }
        QVERIFY(link);
        // A known text goes into the clipboard first, so that both a copy and the absence of a
        // copy can be told from what was there before.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        QTest::mouseClick(link, Qt::RightButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("QLabel"));
        // The confirmation stays after the release, shown literally.
        QTRY_COMPARE(shownTip(), QStringLiteral("Copied: QLabel"));
        QCOMPARE(tool->inspectedNode(), tree.panel);

        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        QTest::mouseClick(link, Qt::LeftButton);
        // The wait allows for a selection that changes after the click has returned.
        QTRY_COMPARE(tool->inspectedNode(), tree.label);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    }

    // The grid's further rows: identity, description, selectors, window and time.
    void gridRows()
    {
        Tree tree;
        tree.root.setWindowTitle(QStringLiteral("Inspected"));
        setClasses(tree.label, { QStringLiteral("title") });
        QPalette palette = tree.label->palette();
        // The colours are set for the roles the label really uses, as the inspector reads the same
        // roles. The texts put the alpha last: an opaque 12 34 56 reads 0x123456ff, and ab cd ef
        // with alpha 80 reads 0xabcdef80.
        palette.setColor(tree.label->foregroundRole(), QColor(0x12, 0x34, 0x56));
        palette.setColor(tree.label->backgroundRole(), QColor(0xab, 0xcd, 0xef, 0x80));
        tree.label->setPalette(palette);
        DevNodeInfoTool* tool = DevNodeInfoTool::attach(&tree.root, false);
        middleClick(tree.label);
        const QList<DevNodeInfoTool::Row> rows = tool->factRows();
        const std::optional<QString> hash = valueOf(rows, "hashCode():");
        QVERIFY(hash && !hash->isEmpty());
        QVERIFY(hash->toUInt() > 0);
        QVERIFY(valueOf(rows, "toString():")->startsWith(QStringLiteral("QLabel(")));
        QVERIFY(valueOf(rows, "toString():")->contains(QStringLiteral("nameLabel")));
        QCOMPARE(valueOf(rows, "Generated CSS:"), QStringLiteral("#root #panel #nameLabel.title"));
        QCOMPARE(valueOf(rows, "Classes:"), QStringLiteral("title"));
        QCOMPARE(valueOf(rows, "Fill:"), QStringLiteral("0x123456ff"));
        QCOMPARE(valueOf(rows, "Background:"), QStringLiteral("0xabcdef80"));
        QCOMPARE(valueOf(rows, "Stage title:"), QStringLiteral("Inspected"));
        // The expected text is built from the window's present size, as the window system may not
        // grant exactly the size asked for.
        QCOMPARE(valueOf(rows, "Stage Width / height:"),
            NumberText::numberText(tree.root.width()) + QStringLiteral(" / ")
                + NumberText::numberText(tree.root.height()));
        QCOMPARE(valueOf(rows, "Stage showing:"), QStringLiteral("true"));
        static const QRegularExpression stamp(QStringLiteral("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}$"));
        QVERIFY(stamp.match(*valueOf(rows, "Updated at:")).hasMatch());
        // A colour sample beside each of the two colours.
        QList<QLabel*> samples = tool->popupWindow()->findChildren<QLabel*>(QStringLiteral("devColorSample"));
        QCOMPARE(samples.size(), 2);
        // The first sample belongs to the fill and the second to the background, in the order of
        // the rows.
        QCOMPARE(samples[0]->pixmap().toImage().pixel(7, 7), QColor(0x12, 0x34, 0x56).rgba());
        // A pixmap with transparency may store colours multiplied by their alpha; the conversion
        // undoes that, so the pixel can be compared with the plain colour.
        QCOMPARE(samples[1]->pixmap().toImage().convertToFormat(QImage::Format_ARGB32).pixel(7, 7),
            QColor(0xab, 0xcd, 0xef, 0x80).rgba());
        QCOMPARE(samples[0]->toolTip(), QStringLiteral("0x123456ff"));

        // The number stays with the widget and tells two widgets apart.
        tool->updatePopup();
        QCOMPARE(valueOf(tool->factRows(), "hashCode():"), hash);
        middleClick(tree.button);
        QVERIFY(valueOf(tool->factRows(), "hashCode():") != hash);

        // A pop-up window has no title row, but its size and state.
        QWidget popup(nullptr, Qt::Popup);
        popup.setWindowTitle(QStringLiteral("never shown"));
        auto* inside = new QLabel(QStringLiteral("in a pop-up"), &popup);
        popup.resize(120, 80);
        DevNodeInfoTool* second = DevNodeInfoTool::attach(&popup, false);
        popup.show();
        second->updateTarget(inside);
        // The empty optional says that the row is missing altogether, not that the title is blank.
        QVERIFY(!valueOf(second->factRows(), "Stage title:"));
        QCOMPARE(valueOf(second->factRows(), "Stage Width / height:"), QStringLiteral("120.0 / 80.0"));
        QCOMPARE(valueOf(second->factRows(), "Stage showing:"), QStringLiteral("true"));
    }

    // Colour, background and style-class editors: the value round-trips, a bad one is refused.
    void colourAndClassEditors()
    {
        Tree tree;
        DevNodeInfoTool* tool = DevNodeInfoTool::attach(&tree.root, false);
        middleClick(tree.label);
        // The starting colour is remembered, since both the unchanged Set and the refused one must
        // leave exactly this.
        const QColor before = tree.label->palette().color(tree.label->foregroundRole());

        QWidget* window = tool->openChangeWindow(QStringLiteral("fill"));
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("QLabel: fill"));
        auto* picker = window->findChild<ColorPicker*>();
        QCOMPARE(picker->textField()->text(), ColorPicker::colourText(before));
        QCOMPARE(classesOf(picker->swatchButton()), QStringList { "color-picker" });
        QCOMPARE(tool->applyChange(), std::nullopt);
        QCOMPARE(tree.label->palette().color(tree.label->foregroundRole()), before);
        picker->textField()->setText(QStringLiteral("not a colour"));
        const std::optional<QString> refused = tool->applyChange();
        QVERIFY(refused && refused->startsWith(QStringLiteral("Not a colour: \"not a colour\"")));
        // The refusal returned to the caller is also what the editor shows in its status line, and
        // the two texts must stay the same.
        QCOMPARE(window->findChild<QLabel*>(QStringLiteral("devChangeStatus"))->text(), *refused);
        QCOMPARE(tree.label->palette().color(tree.label->foregroundRole()), before);
        // Setting the colour by code has to update the text field too, because the field is what
        // the test and the user see before Set.
        picker->setColor(QColor(0xff, 0x00, 0x00, 0x80));
        QCOMPARE(picker->textField()->text(), QStringLiteral("0xff000080"));
        QCOMPARE(tool->applyChange(), std::nullopt);
        QCOMPARE(tree.label->palette().color(tree.label->foregroundRole()), QColor(0xff, 0x00, 0x00, 0x80));
        tool->updatePopup();
        QCOMPARE(valueOf(tool->factRows(), "Fill:"), QStringLiteral("0xff000080"));

        // One background colour, which the widget then paints.
        window = tool->openChangeWindow(QStringLiteral("background"));
        QCOMPARE(window->windowTitle(), QStringLiteral("QLabel: background"));
        picker = window->findChild<ColorPicker*>();
        picker->textField()->setText(QStringLiteral("#00ff00"));
        QCOMPARE(tool->applyChange(), std::nullopt);
        QCOMPARE(tree.label->palette().color(tree.label->backgroundRole()), QColor(Qt::green));
        // The palette alone does not prove painting, so a pixel near the corner, away from the
        // text, is read from a rendered image.
        QCOMPARE(tree.label->grab().toImage().pixelColor(1, 1), QColor(Qt::green));
        // Two hex digits do not make a colour, so the green set before stays.
        picker->textField()->setText(QStringLiteral("0x12"));
        QVERIFY(tool->applyChange().has_value());
        QCOMPARE(tree.label->palette().color(tree.label->backgroundRole()), QColor(Qt::green));

        // The classes as text; Set re-polishes, so the sheet's class rule applies at once.
        tree.label->setStyleSheet(QString());
        tree.root.setStyleSheet(QStringLiteral("[styleClass~=\"c\"] { color: #123456; }"));
        setClasses(tree.label, { QStringLiteral("x"), QStringLiteral("y") });
        window = tool->openChangeWindow(QStringLiteral("styleClass"));
        QCOMPARE(window->windowTitle(), QStringLiteral("QLabel: classes"));
        auto* text = window->findChild<QLineEdit*>();
        QCOMPARE(text->text(), QStringLiteral("x, y"));
        // Blanks around a class are trimmed and empty parts are dropped, so "a, b,,c," gives the
        // three classes a, b and c.
        text->setText(QStringLiteral("a, b,,c,"));
        QCOMPARE(tool->applyChange(), std::nullopt);
        QCOMPARE(classesOf(tree.label), (QStringList { "a", "b", "c" }));
        QCOMPARE(tree.label->palette().color(QPalette::WindowText), QColor(0x12, 0x34, 0x56));
        text->setText(QStringLiteral("a, two words"));
        const std::optional<QString> badClass = tool->applyChange();
        // One bad entry refuses the whole text: the good "a" beside it is not applied either, and
        // the earlier three classes remain.
        QCOMPARE(badClass, QStringLiteral("Not a style class: \"two words\" (separate classes with commas)"));
        QCOMPARE(classesOf(tree.label), (QStringList { "a", "b", "c" }));
        // An empty field is a valid value that removes every class; the rule for "c" then no
        // longer matches and its colour disappears.
        text->clear();
        QCOMPARE(tool->applyChange(), std::nullopt);
        QVERIFY(classesOf(tree.label).isEmpty());
        QVERIFY(tree.label->palette().color(QPalette::WindowText) != QColor(0x12, 0x34, 0x56));
    }

    // On a widget a style sheet colours, the colour set is the one painted,
    // and the row then reports that colour.
    void colourEditorsPaintThroughAStyleSheet()
    {
        Tree tree;
        // Block characters in a large font fill broad areas with the pure text colour, whereas
        // thin letters would consist largely of blended edge pixels that match no exact colour.
        tree.label->setText(QStringLiteral("\u2588\u2588\u2588\u2588"));
        QFont big = tree.label->font();
        big.setPointSize(28);
        tree.label->setFont(big);
        tree.label->setStyleSheet(QStringLiteral("color: #ff0000; background-color: #0000ff;"));
        QVERIFY(QTest::qWaitForWindowExposed(&tree.root));
        DevNodeInfoTool* tool = DevNodeInfoTool::attach(&tree.root, false);
        middleClick(tree.label);
        // How much of the label shows the colour.
        const auto share = [&tree](const QColor& colour) {
            const QImage image = tree.label->grab().toImage();
            int hits = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    hits += image.pixelColor(x, y).rgb() == colour.rgb() ? 1 : 0;
            return double(hits) / double(image.width() * image.height());
        };
        // Makes sure first that the sheet's red is painted and measurable; otherwise its absence
        // later would prove nothing.
        QVERIFY(share(QColor(0xff, 0, 0)) > 0.01);

        QWidget* window = tool->openChangeWindow(QStringLiteral("fill"));
        window->findChild<ColorPicker*>()->setColor(QColor(0x00, 0xc0, 0x00));
        QCOMPARE(tool->applyChange(), std::nullopt);
        QTRY_VERIFY(share(QColor(0x00, 0xc0, 0x00)) > 0.01);
        QCOMPARE(share(QColor(0xff, 0, 0)), 0.0);

        window = tool->openChangeWindow(QStringLiteral("background"));
        window->findChild<ColorPicker*>()->setColor(QColor(0xff, 0xff, 0x00));
        QCOMPARE(tool->applyChange(), std::nullopt);
        // The bar is higher than for the text, since the background fills what the four blocks
        // leave free.
        QTRY_VERIFY(share(QColor(0xff, 0xff, 0x00)) > 0.3);
        QCOMPARE(share(QColor(0, 0, 0xff)), 0.0);
        // The text keeps the colour set before.
        QVERIFY(share(QColor(0x00, 0xc0, 0x00)) > 0.01);
        tool->updatePopup();
        QCOMPARE(valueOf(tool->factRows(), "Fill:"), ColorPicker::colourText(QColor(0x00, 0xc0, 0x00)));
        QCOMPARE(valueOf(tool->factRows(), "Background:"), ColorPicker::colourText(QColor(0xff, 0xff, 0x00)));
    }

    // Every "+" lies within the visible width of the pop-up, also beside a
    // long value without blanks, and a refresh keeps the place scrolled to.
    void editButtonsStayInViewOverRefreshes_data()
    {
        QTest::addColumn<bool>("longParents");
        QTest::newRow("long values") << false;
        QTest::newRow("long parent and child lines") << true;
    }
    void editButtonsStayInViewOverRefreshes()
    {
        QFETCH(bool, longParents);
        Tree tree;
        // A text without blanks offers no place to wrap and would push the button beside it out of
        // view if the row grew with it. The filler in the next line sits in a style sheet comment,
        // so it lengthens the style row without altering the look.
        tree.label->setToolTip(QString(400, u'x'));
        tree.label->setStyleSheet(QStringLiteral("color: red; /* ") + QString(300, u'y') + QStringLiteral(" */"));
        if (longParents) {
            // Each ancestor line names the widget and its classes.
            tree.panel->setObjectName(QStringLiteral("aPanelWithAVeryLongObjectNameThatGoesOnAndOnAndOn"));
            setClasses(tree.panel,
                { QStringLiteral("first-long-style-class-name"), QStringLiteral("second-long-style-class-name"),
                    QStringLiteral("third-long-style-class-name"), QStringLiteral("fourth-long-style-class-name") });
            setClasses(&tree.root, { QString(120, u'r') });
            // The label owns the new child, which is fetched back through findChild to get its
            // long name.
            new QWidget(tree.label);
            tree.label->findChild<QWidget*>()->setObjectName(QString(150, u'c'));
        }
        DevNodeInfoTool* tool = DevNodeInfoTool::attach(&tree.root, false);
        middleClick(tree.label);
        QWidget* popup = tool->popupWindow();
        QVERIFY(popup && popup->isVisible());
        auto* scroll = popup->findChild<QScrollArea*>();
        QVERIFY(scroll);
        // Measures each button in viewport coordinates, so a button pushed sideways out of view is
        // caught even though it still exists. With no button at all the answer is false, so the
        // wait below cannot succeed on an empty pop-up.
        const auto plusesInView = [scroll] {
            const QList<QToolButton*> pluses = scroll->widget()->findChildren<QToolButton*>();
            if (pluses.isEmpty())
                return false;
            for (QToolButton* plus : pluses) {
                const QRect at(plus->mapTo(scroll->viewport(), QPoint(0, 0)), plus->size());
                if (at.left() < 0 || at.right() > scroll->viewport()->width())
                    return false;
            }
            return true;
        };
        QTRY_VERIFY(plusesInView());
        // The content must be able to scroll beyond 100, or setting the bar to 100 would be cut to
        // a smaller value.
        QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 100);
        scroll->verticalScrollBar()->setValue(100);
        tool->updatePopup();
        // Pending layout work runs here, so that the position is read after it and not before.
        QCoreApplication::processEvents();
        QCOMPARE(scroll->verticalScrollBar()->value(), 100);
        QVERIFY(plusesInView());
    }

    // Set is the default and keeps the window open; Close only hides it.
    void changeWindowButtons()
    {
        Tree tree;
        DevNodeInfoTool* tool = DevNodeInfoTool::attach(&tree.root, false);
        middleClick(tree.label);
        QWidget* window = tool->openChangeWindow(QStringLiteral("text"));
        auto* set = window->findChild<QPushButton*>(QStringLiteral("devChangeSet"));
        auto* close = window->findChild<QPushButton*>(QStringLiteral("devChangeClose"));
        QVERIFY(set->isDefault() && set->isEnabled());
        QCOMPARE(set->text(), QStringLiteral("Set"));
        window->findChild<QLineEdit*>()->setText(QStringLiteral("Again"));
        set->click();
        QCOMPARE(tree.label->text(), QStringLiteral("Again"));
        QVERIFY(window->isVisible());
        // The field is looked up again after Set and must still show the new text, with the editor
        // left open for another change.
        QCOMPARE(window->findChild<QLineEdit*>()->text(), QStringLiteral("Again"));
        close->click();
        QVERIFY(!window->isVisible());
        // The inspector still returns the closed window, so hiding it has not discarded it.
        QCOMPARE(tool->changeWindow(), window);

        // A value driven by a binding cannot be set.
        QProperty<QString> source(QStringLiteral("boundName"));
        // The binding is in place before the editor opens, because the button's text and state are
        // expected to reflect it from the start.
        tree.label->bindableObjectName().setBinding([&source] { return source.value(); });
        window = tool->openChangeWindow(QStringLiteral("objectName"));
        set = window->findChild<QPushButton*>(QStringLiteral("devChangeSet"));
        QCOMPARE(set->text(), QStringLiteral("Bound"));
        QVERIFY(!set->isEnabled());
        QCOMPARE(set->toolTip(), QStringLiteral("Cannot set a bound value..."));
        QCOMPARE(tree.label->objectName(), QStringLiteral("boundName"));
    }

    // The pop-up and its change window open by the pick, whole on the screen.
    void windowsStayOnScreen()
    {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(DevInspectorUtil::keptOnScreen(QRect(area.topLeft() + QPoint(10, 10), QSize(100, 50))),
            QRect(area.topLeft() + QPoint(10, 10), QSize(100, 50)));
        // QRect's bottom right corner is its last inner pixel. A rectangle of 100 by 50 that ends
        // there starts 99 to the left and 49 above, hence the offset (99, 49).
        QCOMPARE(DevInspectorUtil::keptOnScreen(QRect(area.bottomRight() - QPoint(10, 10), QSize(100, 50))),
            QRect(area.bottomRight() - QPoint(99, 49), QSize(100, 50)));
        QCOMPARE(DevInspectorUtil::keptOnScreen(QRect(area.topLeft() - QPoint(30, 40), QSize(100, 50))),
            QRect(area.topLeft(), QSize(100, 50)));
        // A rectangle larger than the screen area cannot be moved into it, so it is cut down to
        // the area itself.
        QCOMPARE(DevInspectorUtil::keptOnScreen(QRect(area.topLeft(), area.size() + QSize(500, 500))), area);

        Tree tree;
        tree.root.move(area.bottomRight() - QPoint(300, 200));
        DevNodeInfoTool* tool = DevNodeInfoTool::attach(&tree.root, false);
        // Picked at the screen's lower right corner.
        tool->updateTarget(tree.button, area.bottomRight() - QPoint(2, 2));
        QVERIFY(insideScreen(tool->popupWindow()->geometry()));
        QVERIFY(tool->popupWindow()->geometry().bottomRight() == area.bottomRight()
            || tool->popupWindow()->size().boundedTo(area.size()) == tool->popupWindow()->size());
        QWidget* window = tool->openChangeWindow(QStringLiteral("text"));
        QVERIFY(insideScreen(window->geometry()));
        // Shown again without a pointer: by the widget, not at the screen's corner.
        tool->popupWindow()->close();
        tree.root.move(area.topLeft() + QPoint(40, 40));
        // No point is passed, so the inspector must work out a place from the label. The window
        // was closed and the tree moved first, so its old position cannot satisfy the checks that
        // follow.
        tool->updateTarget(tree.label);
        const QRect placed = tool->popupWindow()->geometry();
        QVERIFY(insideScreen(placed));
        QVERIFY(placed.topLeft() != area.topLeft());
        QVERIFY(placed.top() >= tree.label->mapToGlobal(QPoint(0, 0)).y());
    }

    // The banner shrinks to a tenth while it fades and flies to the corner.
    void bannerShrinks()
    {
        Tree tree;
        DevNodeInfoTool* tool = DevNodeInfoTool::attach(&tree.root, false);
        middleClick(tree.label);
        QTRY_VERIFY(tool->bannerAnimation());
        QAbstractAnimation* animation = tool->bannerAnimation();
        QCOMPARE(animation->totalDuration(), 1500);
        // The animation is paused and its time set by hand, so the scale is checked at exact
        // moments and does not depend on the speed of the machine.
        animation->pause();
        animation->setCurrentTime(0);
        QCOMPARE(tool->bannerScale(), 1.0);
        const QPoint centre = tool->nameBanner()->pos();
        animation->setCurrentTime(750);
        // Halfway through, the scale has lost half of the way from 1.0 to 0.1: 1.0 - 0.9 / 2 =
        // 0.55.
        QVERIFY(qAbs(tool->bannerScale() - 0.55) < 0.01);
        QVERIFY(tool->nameBanner()->x() < centre.x());
        animation->setCurrentTime(1500);
        QVERIFY(qAbs(tool->bannerScale() - 0.1) < 1e-9);
        QCOMPARE(tool->nameBanner()->pos(), QPoint(0, 0));
        QTRY_VERIFY(!tool->nameBanner()->isVisible());
        // A new pick starts the banner over at full size.
        middleClick(tree.button);
        // The pointer must differ from the first animation, or the wait could end on the one that
        // has already run out.
        QTRY_VERIFY(tool->bannerAnimation() && tool->bannerAnimation() != animation);
        QCOMPARE(tool->bannerScale(), 1.0);
    }

    // A dialog's outlines belong to the dialog, not to the window that owns it.
    void outlinesStayInTheirWindow()
    {
        Tree tree;
        QDialog dialog(&tree.root);
        auto* layout = new QVBoxLayout(&dialog);
        auto* inner = new QWidget(&dialog);
        layout->addWidget(inner);
        auto* field = new QLineEdit(inner);
        (new QVBoxLayout(inner))->addWidget(field);
        dialog.show();
        StyleSetter::setRandomBorderColorRecursively(&tree.root);
        StyleSetter::setRandomBorderColorRecursively(&dialog);
        QVERIFY(!StyleSetter::notDone(field));
        // Lists the widgets outlined in a window. An outline whose area does not match its
        // widget's place and size adds a null entry, so one contains(nullptr) check covers the
        // geometry of all of them.
        const auto drawn = [](QWidget* window) {
            QList<const QWidget*> widgets;
            for (const StyleSetter::Outline& outline : StyleSetter::outlinesOf(window)) {
                // In the window's own coordinates.
                if (outline.area != QRect(outline.widget->mapTo(window, QPoint(0, 0)), outline.widget->size()))
                    widgets << nullptr;
                widgets << outline.widget;
            }
            return widgets;
        };
        const QList<const QWidget*> main = drawn(&tree.root);
        const QList<const QWidget*> own = drawn(&dialog);
        QVERIFY(!main.contains(nullptr) && !own.contains(nullptr));
        QVERIFY(main.contains(tree.label) && main.contains(tree.panel));
        // The dialog is a child of the root as an object, so a pass over all descendants would
        // reach these two; being a window of its own, it has to keep them out of the root's
        // outlines.
        QVERIFY(!main.contains(inner) && !main.contains(field));
        QVERIFY(own.contains(inner) && own.contains(field));
        QVERIFY(!own.contains(tree.label));
        QVERIFY(dialog.findChild<QWidget*>(QStringLiteral("devBorderOverlay")));
    }

    // A property that fails to read shows so in its row; the rest builds and refreshes.
    void failedReadShowsInItsRow()
    {
        Tree tree;
        DevNodeInfoTool* tool = DevNodeInfoTool::attach(&tree.root, false);
        middleClick(tree.flaky);
        // The row shows the exception's own message after "read failed: ", and the text row next
        // checked proves that the other properties were still read.
        QCOMPARE(valueOf(tool->propertyRows(), "flaky"), QStringLiteral("read failed: sensor offline"));
        QCOMPARE(valueOf(tool->propertyRows(), "text"), QStringLiteral("flaky"));
        const int before = tool->refreshes();
        // Nothing here asks for a refresh, so a growing counter means that the inspector refreshes
        // by itself and that the failing read has not stopped it.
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
        // A widget holds a single graphics effect, and setting another deletes the first. The same
        // pointer therefore shows that the highlight was not made by replacing the widget's
        // effect; it is checked again once the glow overlay has gone.
        QCOMPARE(tree.label->graphicsEffect(), effect);
        QTRY_VERIFY(tree.root.findChildren<QWidget*>(QStringLiteral("devGlowOverlay")).isEmpty());
        QCOMPARE(tree.label->graphicsEffect(), effect);
    }

    // Borders draw above the widgets and leave their style sheets alone; off removes them.
    void debugBorders()
    {
        Tree tree;
        const QString ownStyle = tree.label->styleSheet();
        // This border comes from the button's own sheet, which is why the button is left out of
        // the loop below and checked separately.
        tree.button->setStyleSheet(QStringLiteral("border: 2px solid blue"));
        StyleSetter::setRandomBorderColorRecursively(&tree.root);
        // The pattern allows widths from 0.4 to just under 0.8 and a colour of six upper-case hex
        // digits; the values are random, so the form is all that can be compared.
        static const QRegularExpression border(
            QStringLiteral("^border-color: #[0-9A-F]{6};border-width: 0\\.[4-7][0-9]*;$"));
        for (QWidget* w : std::initializer_list<QWidget*> { &tree.root, tree.panel, tree.label, tree.password }) {
            QVERIFY(!StyleSetter::notDone(w));
            QVERIFY2(border.match(w->property(StyleSetter::kStyle).toString()).hasMatch(),
                qPrintable(w->property(StyleSetter::kStyle).toString()));
        }
        // A leaf takes its parent's border; a widget with its own border is only marked.
        QCOMPARE(tree.label->property(StyleSetter::kStyle), tree.password->property(StyleSetter::kStyle));
        // "Done" and "has a border" are two separate facts: the button counts as visited, yet the
        // property that would hold a drawn border is not set.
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
        // With the switch on, the borders appear in their own time, hence the wait; switching off
        // is checked at once, so it has to take effect before the call returns.
        QTRY_VERIFY_WITH_TIMEOUT(!StyleSetter::notDone(tree.label), 5000);
        tool->setShowBorders(false);
        QVERIFY(StyleSetter::notDone(tree.label));
        QCOMPARE(tree.label->styleSheet(), ownStyle);
    }

    // Only one pop-up shows at a time; the root's end frees the inspector and its windows.
    void twoInspectorsAndTheirEnd()
    {
        // Held by pointer so that the second tree can be destroyed in the middle of the test.
        auto first = std::make_unique<Tree>();
        auto second = std::make_unique<Tree>();
        DevNodeInfoTool* one = DevNodeInfoTool::attach(&first->root, false);
        // A QPointer becomes null when its object is deleted, which lets the test ask about the
        // inspector and its windows after their end without touching freed memory.
        QPointer<DevNodeInfoTool> two = DevNodeInfoTool::attach(&second->root, false);
        middleClick(first->label);
        middleClick(second->label);
        QVERIFY(!one->popupWindow()->isVisible());
        QVERIFY(two->popupWindow()->isVisible());
        QCOMPARE(DevNodeInfoTool::activePopupWindow(), two->popupWindow());
        two->openChangeWindow(QStringLiteral("minimumWidth"));
        QPointer<QWidget> popup = two->popupWindow();
        QPointer<QWidget> change = two->changeWindow();
        // Deletes the root. No events are processed before the checks, so the inspector, its
        // pop-up and its change window must go at once and not through deleteLater, and the shared
        // record of the active pop-up must be cleared as well.
        second.reset();
        QVERIFY(two.isNull());
        QVERIFY(popup.isNull());
        QVERIFY(change.isNull());
        QVERIFY(DevNodeInfoTool::activePopupWindow() == nullptr);
    }
};

// Supplies main with a QApplication. The generated code is included below because classes with
// Q_OBJECT are defined in this source and not in a header.
QTEST_MAIN(DevNodeInfoToolTest)
#include "tst_DevNodeInfoTool.moc"
