/*
 * Draws real widgets under the light and dark sheets and reads colours, sizes and paddings back
 * from them. One scene serves all the tests: a test applies its look first, then builds and shows
 * its widgets, waits until the window is exposed and inspects a grabbed picture or asks the
 * widget. Expected colours come from the scene's palette, so a changed colour in the sheets needs
 * no change here, while the limits for contrast and size are fixed numbers. Hovering is imitated
 * with events sent straight to the widget.
 */
#include "gui/panels/registry/CompatibilityInfoCombo.h"
#include "gui/panels/registry/RegistryDialogs.h"
#include "gui/shell/TaskIndicator.h"
#include "gui/theme/ThemeScene.h"
#include "unit/gui/theme/ThemeCheck.h"
#include "widgets/controls/Hyperlink.h"
#include "widgets/controls/InfoButton.h"
#include "widgets/controls/InfoCheckBoxField.h"
#include "widgets/controls/InfoComboBox.h"
#include "widgets/controls/InfoLabel.h"
#include "widgets/controls/InfoTextField.h"
#include "widgets/controls/PopOver.h"
#include "widgets/controls/SearchTextBar.h"
#include "widgets/util/NodeUtils.h"
#include "widgets/validation/IconValidationDecorator.h"

#include <QtGui/QEnterEvent>
#include <QtGui/QStandardItemModel>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGraphicsOpacityEffect>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyleOptionButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>
#include <functional>
#include <memory>

using namespace orvanta;
using colourcheck::addLooks;
using colourcheck::pixelsOf;
using colourcheck::seenText;
using colourcheck::sheetsOf;
using gui::theme::ThemeScene;
using widgets::controls::InfoFieldBase;
using widgets::util::NodeUtils;

namespace {

using FieldBuilder = std::function<InfoFieldBase*()>;

// The picture of a part of a widget, in device pixels.
QImage pictureOf(QWidget* widget, const QRect& part)
{
    // The grab is in device pixels while the part is in the widget's own coordinates, so the
    // rectangle is scaled. At a ratio of 1.5 a part at (10, 4) of 20 x 8 is cut out at (15, 6)
    // with 30 x 12.
    const QImage shot = widget->grab().toImage();
    const qreal ratio = shot.devicePixelRatio();
    return shot.copy(QRect((QPointF(part.topLeft()) * ratio).toPoint(), (QSizeF(part.size()) * ratio).toSize()));
}

QImage pictureOf(QWidget* widget)
{
    return pictureOf(widget, widget->rect());
}

// The text for a failed check, such as "#000000 on #ffffff: 21.00:1".
QString describe(const colourcheck::SeenText& seen)
{
    return QStringLiteral("%1 on %2: %3:1").arg(seen.text.name(), seen.background.name()).arg(seen.ratio, 0, 'f', 2);
}

} // namespace

// Lets the builders stand in a data column. The macro specialises a template of Qt, so it is
// placed outside the unnamed namespace.
Q_DECLARE_METATYPE(FieldBuilder)

// What the sheets and the code draw, read from the widgets under each look.
class tst_ThemedWidgets : public QObject
{
    Q_OBJECT

    QWidget m_root;
    // Created in initTestCase, which runs before the data rows; applyLook and colour use it
    // without a null check.
    ThemeScene* m_scene = nullptr;

    // Call it before building widgets, so that they are made under the wanted look. Handling the
    // pending events lets the changes reach widgets that already exist.
    void applyLook(const QString& look)
    {
        m_scene->setStylesheets(sheetsOf(look));
        QCoreApplication::processEvents();
    }
    // An unknown name gives an invalid QColor, not a failure.
    QColor colour(const char* name) const
    {
        const QColor value = m_scene->palette().value(QString::fromLatin1(name));
        return value;
    }

private Q_SLOTS:
    void initTestCase() { m_scene = new ThemeScene(qApp, &m_root, this); }
    // The sheet belongs to the application, which outlives this object.
    void cleanupTestCase() { qApp->setStyleSheet(QString()); }

    void popOverTextIsReadable_data()
    {
        QTest::addColumn<QString>("look");
        QTest::addColumn<FieldBuilder>("build");
        // Builders instead of finished widgets: the data function runs before any row has applied
        // its look, and each row needs a field of its own, which its window then deletes.
        const QList<std::pair<const char*, FieldBuilder>> fields = {
            { "label",
                [] {
                    return (new widgets::controls::InfoLabel)->withContentForInfoPopOver(QStringLiteral("Partitions"));
                } },
            { "text field",
                [] {
                    return (new widgets::controls::InfoTextField)
                        ->withContentForInfoPopOver(QStringLiteral("One or more brokers"));
                } },
            { "check box",
                [] {
                    return (new widgets::controls::InfoCheckBoxField(QStringLiteral("Accept")))
                        ->withContentForInfoPopOver(QStringLiteral("Trust"));
                } },
            { "button",
                [] {
                    return (new widgets::controls::InfoButton(QStringLiteral("Ignore")))
                        ->withContentForInfoPopOver(QStringLiteral("Not again"));
                } },
            { "combo box",
                [] {
                    return (new widgets::controls::InfoComboBox)->withContentForInfoPopOver(QStringLiteral("Serde"));
                } },
            { "warning",
                [] {
                    auto* field = new widgets::controls::InfoLabel;
                    // The warning has its own setter, so this row covers the second kind of
                    // pop-over content.
                    field->setContentForWarningPopOver(new QLabel(QStringLiteral("Careful")));
                    return field;
                } },
            { "lines of the registry",
                [] {
                    auto* field = new widgets::controls::InfoLabel;
                    field->setContentForInfoPopOver(
                        gui::panels::registry::textLines({ QStringLiteral("Schema check failed."),
                            QStringLiteral("Line: 1"), QStringLiteral("Message: Unexpected character") }));
                    return field;
                } },
            { "registry compatibility", [] { return new gui::panels::registry::CompatibilityInfoCombo; } },
        };
        for (const QString& look : { QStringLiteral("light"), QStringLiteral("dark") }) {
            // The same builders serve both looks, under names such as "dark: text field".
            for (const auto& [name, build] : fields)
                QTest::addRow("%s: %s", qPrintable(look), name) << look << build;
        }
    }

    // An open information pop-over shows its text with the contrast the
    // guidelines ask of text, in both looks.
    void popOverTextIsReadable()
    {
        QFETCH(QString, look);
        QFETCH(FieldBuilder, build);
        applyLook(look);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        InfoFieldBase* field = build();
        layout->addWidget(field);
        window.show();
        // The icon's global position and the pop-over depend on a window that is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QLabel* icon = field->getIconLbl();
        // An enter event made by hand opens the pop-over without moving the real pointer. The
        // point (2, 2) lies just inside the icon, in local and in global coordinates.
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), icon->mapToGlobal(QPointF(2, 2)));
        QApplication::sendEvent(icon, &enter);
        widgets::controls::PopOver* popOver = field->getPopover();
        QVERIFY(popOver);
        // Polls for a while instead of checking once, so a pop-over that opens with a delay passes
        // too.
        QTRY_VERIFY(popOver->isVisible());
        QWidget* content = popOver->getContentNode();
        // Grabs the pop-over, not the content, so that the background painted behind the text is
        // in the picture. Cutting to the content's rectangle keeps the frame around it from being
        // counted as background or text.
        const colourcheck::SeenText seen = seenText(pictureOf(popOver, content->geometry()));
        QVERIFY2(seen.ratio >= 4.5, qPrintable(describe(seen)));
        // Closes it before the window and the field go out of scope.
        popOver->hideNow();
    }

    void taskIndicatorTakesTheThemeColour_data() { addLooks(); }

    // The tool bar's task indicator draws its ring in the theme colour.
    void taskIndicatorTakesTheThemeColour()
    {
        QFETCH(QString, look);
        applyLook(look);
        QWidget window;
        auto* layout = new QHBoxLayout(&window);
        auto* indicator = new gui::shell::TaskIndicator;
        layout->addWidget(indicator);
        indicator->setProgress(1.0);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QColor theme = colour("-tw-theme");
        // An invalid QColor reads as black, so without this check black pixels could be taken for
        // the theme colour.
        QVERIFY(theme.isValid());
        const int seen = pixelsOf(pictureOf(indicator), theme);
        // pixelsOf wants the exact colour, so smoothed pixels at the ring's edges do not count.
        // The limit of 20 is about fully covered pixels, not the ring's whole area.
        QVERIFY2(seen >= 20, qPrintable(QStringLiteral("%1 pixels of %2").arg(seen).arg(theme.name())));
    }

    void validationMarkersTakeTheMessageColours_data()
    {
        QTest::addColumn<QString>("look");
        QTest::addColumn<int>("severity");
        QTest::addColumn<QString>("variable");
        for (const QString& look : { QStringLiteral("light"), QStringLiteral("dark") }) {
            // The severity travels as an int, which needs no meta-type of its own, and is cast
            // back where the marker is made.
            QTest::addRow("%s: error", qPrintable(look))
                << look << int(widgets::validation::ValidationMessage::Severity::ERROR) << "-tw-error";
            QTest::addRow("%s: warning", qPrintable(look))
                << look << int(widgets::validation::ValidationMessage::Severity::WARNING) << "-tw-warn";
        }
    }

    // A validation marker shows its glyph in the theme's error or warning colour.
    void validationMarkersTakeTheMessageColours()
    {
        QFETCH(QString, look);
        QFETCH(int, severity);
        QFETCH(QString, variable);
        applyLook(look);
        QWidget window;
        window.resize(60, 40);
        widgets::validation::IconValidationDecorator decorator;
        QLabel* marker = decorator.createDecorationNode(
            { QStringLiteral("refused"), widgets::validation::ValidationMessage::Severity(severity) }, &window);
        // The window has no layout, so the marker gets its size by hand.
        marker->resize(16, 16);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Separates a marker without a glyph from one whose glyph has the wrong colour.
        QVERIFY(!marker->pixmap().isNull());
        const QColor expected = colour(qPrintable(variable));
        const int seen = pixelsOf(pictureOf(marker), expected);
        // A small glyph has few fully covered pixels, so four of the exact colour are enough.
        QVERIFY2(seen >= 4, qPrintable(QStringLiteral("%1 pixels of %2").arg(seen).arg(expected.name())));
    }

    // The search bar's arrows show 12 px glyphs; other icon buttons keep 16 px.
    void searchArrowsAreSmall()
    {
        applyLook(QStringLiteral("dark"));
        QWidget window;
        auto* layout = new QHBoxLayout(&window);
        auto* bar = new widgets::controls::SearchTextBar;
        layout->addWidget(bar);
        QToolButton* refresh = NodeUtils::getRefreshButton(QStringLiteral("Refresh"));
        layout->addWidget(refresh);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (const char* name : { "searchUp", "searchDown" }) {
            // Found by object name, so renaming the arrows in the search bar breaks this lookup.
            auto* arrow = bar->findChild<QToolButton*>(QString::fromLatin1(name));
            QVERIFY2(arrow, name);
            QCOMPARE(arrow->iconSize(), QSize(12, 12));
        }
        // The control: a button under the same sheets keeps 16 px, so the smaller size belongs to
        // the arrows and not to tool buttons at large.
        QCOMPARE(refresh->iconSize(), QSize(16, 16));
    }

    // The "Next" button over the messages has the narrow padding of an
    // overlay, and lets the rows beneath show through a little.
    void overlayedButtonsHaveTheirPadding()
    {
        applyLook(QStringLiteral("light"));
        QWidget window;
        auto* layout = new QHBoxLayout(&window);
        auto* plain = new QPushButton(QStringLiteral("Next"));
        auto* overlayed = new QPushButton(QStringLiteral("Next"));
        // Set before the window is shown, because a style sheet matches dynamic properties when
        // the widget is polished; a later change would need a new polish.
        overlayed->setProperty("styleClass", QStringLiteral("overlayed"));
        layout->addWidget(plain);
        layout->addWidget(overlayed);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Asks the style where a button's contents begin, which takes in the border and padding
        // from the sheet. The result is relative to the button, so left() is border plus side
        // padding.
        const auto contents = [](QPushButton* button) {
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        };
        // Inside a 1 px border: 6 px on the sides, 3 px above.
        QCOMPARE(contents(overlayed).left(), 1 + 6);
        QCOMPARE(contents(overlayed).top(), 1 + 3);
        // The plain button proves that the narrow padding comes from the class.
        QVERIFY(contents(plain).left() > contents(overlayed).left());

        // The cast gives null when there is no effect or one of another kind, and the next check
        // then fails.
        auto* opacity = qobject_cast<QGraphicsOpacityEffect*>(overlayed->graphicsEffect());
        QVERIFY(opacity);
        QCOMPARE(opacity->opacity(), 0.95);
        QVERIFY(!plain->graphicsEffect());
        // Polished again under the other look it keeps the one effect.
        applyLook(QStringLiteral("dark"));
        // Forces a second polish, as a change of style would, and delivers what it posts before
        // the effect is looked at.
        overlayed->style()->unpolish(overlayed);
        overlayed->style()->polish(overlayed);
        QCoreApplication::sendPostedEvents();
        // Compares pointers: setting a new effect deletes the old one, so the same address means
        // it was kept, not rebuilt with the same opacity.
        QCOMPARE(overlayed->graphicsEffect(), opacity);
    }

    // Table rows are four em of the table's font high, an embedded table's
    // of its smaller font, and follow a new font.
    void tableRowsAreFourEmHigh_data()
    {
        QTest::addColumn<QString>("styleClass");
        QTest::newRow("table") << QString();
        QTest::newRow("embedded table") << QStringLiteral("embedded-table");
    }

    void tableRowsAreFourEmHigh()
    {
        QFETCH(QString, styleClass);
        applyLook(QStringLiteral("light"));
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        // The cells are empty, so no text in them can account for the row height.
        QStandardItemModel model(3, 2);
        auto* table = new QTableView;
        table->setProperty("styleClass", styleClass);
        table->setModel(&model);
        layout->addWidget(table);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // QFontInfo gives the pixels of the font in use, also for a font set in points, where
        // QFont::pixelSize() is -1.
        const int em = QFontInfo(table->font()).pixelSize();
        QVERIFY(em > 0);
        // The embedded table's font must differ from the window's, or the height check could not
        // tell which of the two fonts was used.
        if (!styleClass.isEmpty())
            QVERIFY(em < QFontInfo(window.font()).pixelSize());
        // First and last row, so the height is not a special case of one row.
        QCOMPARE(table->rowHeight(0), 4 * em);
        QCOMPARE(table->rowHeight(2), 4 * em);

        QFont larger = table->font();
        // Doubled so that the change shows: with an em of 12 the rows go from 48 to 96.
        larger.setPixelSize(2 * em);
        table->setFont(larger);
        // Checked for the plain table alone. A font size from a style sheet takes precedence over
        // setFont, so the embedded table need not get the doubled size.
        if (styleClass.isEmpty())
            QCOMPARE(table->rowHeight(1), 8 * em);
        // Holds for both tables, since it goes by the font the table ends up with.
        QCOMPARE(table->rowHeight(1), 4 * QFontInfo(table->font()).pixelSize());
    }

    void messageTopBarHasItsLine_data() { addLooks(); }

    // The bar above a message's text ends in a line of the border colour,
    // unless it is an information section; its separators keep 5 px away
    // from its edges.
    void messageTopBarHasItsLine()
    {
        QFETCH(QString, look);
        applyLook(look);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        // Both bars come from here and differ in their classes alone, so a difference in the
        // picture is due to the sheets. The layout gives each bar to the window, which deletes it.
        const auto makeBar = [layout](const QStringList& classes) {
            auto* bar = new QWidget;
            // A list, because a widget can carry several classes at once.
            bar->setProperty("styleClass", classes);
            auto* row = new QHBoxLayout(bar);
            row->setContentsMargins(5, 5, 5, 5);
            row->addWidget(new QLabel(QStringLiteral("Partition 0")));
            auto* separator = new QFrame;
            separator->setObjectName(QStringLiteral("separator"));
            separator->setFrameShape(QFrame::VLine);
            row->addWidget(separator);
            row->addWidget(new QLabel(QStringLiteral("Offset 12")), 1);
            layout->addWidget(bar);
            return bar;
        };
        QWidget* bar = makeBar({ QStringLiteral("message-top-bar") });
        QWidget* section = makeBar({ QStringLiteral("message-top-bar"), QStringLiteral("info-section") });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QColor border = colour("-fx-outer-border");
        const QImage picture = pictureOf(bar);
        const int width = picture.width();
        // As many matches as the bottom row has pixels means an unbroken line from edge to edge; a
        // gap or a rounded corner would lower the count.
        QCOMPARE(pixelsOf(picture.copy(0, picture.height() - 1, width, 1), border), width);
        const QImage sectionPicture = pictureOf(section);
        // The two bars share a vertical layout and so have the same width. Zero means that the
        // second class removes the whole line, not just part of it.
        QCOMPARE(pixelsOf(sectionPicture.copy(0, sectionPicture.height() - 1, width, 1), border), 0);

        auto* separator = bar->findChild<QFrame*>(QStringLiteral("separator"));
        // Taken of the separator alone, so the bar's own margins of 5 do not enter the
        // measurement.
        const QImage line = pictureOf(separator);
        const QColor seenLine = colour("-tw-separator");
        // -1 stands for no row found. A separator that draws nothing keeps it and fails the check
        // below.
        int first = -1;
        int last = -1;
        for (int y = 0; y < line.height(); ++y) {
            if (pixelsOf(line.copy(0, y, line.width(), 1), seenLine) > 0) {
                // Set once, at the topmost coloured row, while last moves down with each further
                // one.
                first = first < 0 ? y : first;
                last = y;
            }
        }
        QVERIFY2(first >= 5 && last <= line.height() - 5,
            qPrintable(QStringLiteral("line from %1 to %2 of %3").arg(first).arg(last).arg(line.height())));
    }

    void embeddedTableSelectsInGrey_data() { addLooks(); }

    // A table inside another panel shows its selected row in grey, its text
    // readable on it.
    void embeddedTableSelectsInGrey()
    {
        QFETCH(QString, look);
        applyLook(look);
        // Declared before the table, so it is destroyed after it; setModel does not take
        // ownership.
        QStandardItemModel model(2, 2);
        for (int row = 0; row < 2; ++row) {
            for (int column = 0; column < 2; ++column)
                model.setItem(row, column, new QStandardItem(QStringLiteral("Partition %1").arg(row)));
        }
        QTableView table;
        // Added before the table is shown, so its first polish already sees the class.
        NodeUtils::addStyleClass(&table, QStringLiteral("embedded-table"));
        table.setModel(&model);
        table.resize(400, 200);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        table.selectRow(0);
        QCoreApplication::processEvents();
        // visualRect is in the viewport's coordinates, which start below the header, so the
        // picture is taken of the viewport and not of the table.
        const QRect cell = table.visualRect(model.index(0, 0));
        const colourcheck::SeenText seen = seenText(pictureOf(table.viewport(), cell));
        // Compares the names, which leave out alpha and give a readable message on failure.
        QCOMPARE(seen.background.name(), colour("-tw-embedded-selected").name());
        QVERIFY2(seen.ratio >= 4.5, qPrintable(describe(seen)));
    }

    void linksAreUnderlinedOnlyWhileHovered_data() { addLooks(); }

    // A link shows in the link colour; it is underlined while the pointer is
    // over it and not otherwise.
    void linksAreUnderlinedOnlyWhileHovered()
    {
        QFETCH(QString, look);
        applyLook(look);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* link = new QLabel;
        widgets::controls::Hyperlink::make(link, QStringLiteral("Want to create a JKS? <no tags>"));
        layout->addWidget(link);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The angle brackets must reach the label escaped, or rich text would take them for a tag
        // and drop the words.
        QVERIFY(link->text().contains(QStringLiteral("&lt;no tags&gt;")));
        const QColor linkColour = colour("-tw-link");
        // The longest run of link-coloured pixels in one row: an underline
        // spans the text, a glyph does not.
        const auto longestRow = [&] {
            // A new picture on each call, as the hover state changes between calls.
            const QImage picture = pictureOf(link);
            int longest = 0;
            // pixelsOf counts matches anywhere in the row, so the strokes of separate letters add
            // up. The limits below leave room for that.
            for (int y = 0; y < picture.height(); ++y)
                longest = std::max(longest, pixelsOf(picture.copy(0, y, picture.width(), 1), linkColour));
            return longest;
        };
        // Measured on the plain text the reader sees, not on the escaped markup in link->text().
        const int textWidth = link->fontMetrics().horizontalAdvance(QStringLiteral("Want to create a JKS? <no tags>"));
        const int resting = longestRow();
        // Needed because a link in a wrong colour would count 0 and pass the next check.
        QVERIFY2(resting > 0, "the link colour is not drawn");
        // At a text width of 200, a row at rest must stay below 100 pixels, and the underline must
        // pass 180.
        QVERIFY2(resting < textWidth / 2, qPrintable(QString::number(resting)));

        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), link->mapToGlobal(QPointF(2, 2)));
        // sendEvent delivers at once, so the state can be read on the next line.
        QApplication::sendEvent(link, &enter);
        QVERIFY(widgets::controls::Hyperlink::isUnderlined(link));
        // Nine tenths instead of the full width allows for small gaps in the line.
        QVERIFY2(longestRow() > textWidth * 9 / 10, qPrintable(QString::number(longestRow())));

        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(link, &leave);
        QVERIFY(!widgets::controls::Hyperlink::isUnderlined(link));
        // The exact count from before the hover, so no part of the underline stays behind.
        QCOMPARE(longestRow(), resting);
    }
};

QTEST_MAIN(tst_ThemedWidgets)
#include "tst_ThemedWidgets.moc"
