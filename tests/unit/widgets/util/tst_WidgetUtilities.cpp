/*
 * Covers small widget helpers: colour codes, button creation and ancestor search, validation
 * markers placed on a field, and the fitting of dialogs into the usable screen area. The marker
 * and dialog cases need windows that are really shown, because positions are compared there.
 * WindowFit::install changes state that outlasts a single dialog, so it comes before the dialog is
 * shown and is undone at the end of the case. Cases with a _data method run once for each row of
 * that table.
 */
#include "widgets/util/ColorUtil.h"
#include "widgets/util/NodeUtils.h"
#include "widgets/util/WindowFit.h"
#include "widgets/validation/IconValidationDecorator.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLineEdit>

using namespace orvanta::widgets;
using validation::IconValidationDecorator;
using validation::ValidationMessage;

class WidgetUtilitiesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void colorCodes()
    {
        QCOMPARE(util::ColorUtil::toRGBCode(Qt::white), QStringLiteral("#FFFFFF"));
        // Half of 255 is 127.5, which is cut to 127, hex 7F, and not rounded up to 80.
        QCOMPARE(util::ColorUtil::toRGBCode(QColor::fromRgbF(0.5f, 0.0f, 1.0f)), QStringLiteral("#7F00FF"));
        // colorToHex puts the alpha value last and writes it even for a fully opaque colour,
        // whereas toRGBCode leaves it out.
        QCOMPARE(util::ColorUtil::colorToHex(QColor(255, 0, 0, 255)), QStringLiteral("#FF0000FF"));
        QCOMPARE(util::ColorUtil::colorToHex(QColor(0, 0, 0, 0)), QStringLiteral("#00000000"));
        // The colour itself cannot be foreseen, so only its full opacity is checked.
        QCOMPARE(util::ColorUtil::getRandomColor().alphaF(), 1.0f);
    }

    void refreshButtonsAndAncestors()
    {
        QFrame frame;
        auto* inner = new QWidget(&frame);
        auto* first = util::NodeUtils::getRefreshButton("Refresh topics", inner);
        auto* second = util::NodeUtils::getRefreshButton("Refresh groups", inner);
        QCOMPARE(first->objectName(), QStringLiteral("refreshButton"));
        // The object name is the same for each refresh button, so it cannot be used to tell two of
        // them apart.
        QCOMPARE(second->objectName(), QStringLiteral("refreshButton"));
        QCOMPARE(first->toolTip(), QStringLiteral("Refresh topics"));
        QVERIFY(util::NodeUtils::styleClasses(first).contains("icon-button"));
        // The search climbs past inner, which is a plain QWidget, up to the frame.
        QCOMPARE(util::NodeUtils::getTypeInParentHierarchy<QFrame>(first), &frame);
        // The search starts at the parent: the frame does not count as its own ancestor, and
        // having no parent gives null.
        QCOMPARE(util::NodeUtils::getTypeInParentHierarchy<QFrame>(&frame), nullptr);
        QCOMPARE(util::NodeUtils::getTypeInParentHierarchy<QWidget>(inner), static_cast<QWidget*>(&frame));
    }

    void markersBySeverity_data()
    {
        QTest::addColumn<int>("severity");
        QTest::addColumn<QString>("iconClass");
        QTest::addColumn<QString>("tooltipClass");
        QTest::newRow("error") << int(ValidationMessage::Severity::ERROR) << "error-icon"
                               << "tooltip-error";
        QTest::newRow("warning") << int(ValidationMessage::Severity::WARNING) << "warning-icon"
                                 << "tooltip-warning";
        // There is no separate look for INFO; it shares the icon and tooltip class of WARNING.
        QTest::newRow("info") << int(ValidationMessage::Severity::INFO) << "warning-icon"
                              << "tooltip-warning";
    }

    void markersBySeverity()
    {
        QFETCH(int, severity);
        QFETCH(QString, iconClass);
        QFETCH(QString, tooltipClass);
        IconValidationDecorator decorator;
        QCOMPARE(decorator.position(), Qt::AlignBottom | Qt::AlignLeft);
        // The label is owned by the test here, so the unique_ptr deletes it.
        std::unique_ptr<QLabel> marker(
            decorator.createDecorationNode({ "Value required", ValidationMessage::Severity(severity) }));
        QVERIFY(util::NodeUtils::styleClasses(marker.get()).contains(iconClass));
        // The tooltip's class and text are read from dynamic properties, while the marker's own
        // classes come from styleClasses.
        QCOMPARE(marker->property("tooltipClass").toString(), tooltipClass);
        QCOMPARE(marker->property("tooltipText").toString(), QStringLiteral("Value required"));
    }

    void decorateSitsAtBottomLeftAndIsReplaced()
    {
        QWidget form;
        auto* field = new QLineEdit(&form);
        // Placed by hand without a layout, so the move further down stays in effect. The field
        // covers y 10 to 39, since QRect counts the bottom as top + height - 1.
        field->setGeometry(10, 10, 200, 30);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        IconValidationDecorator decorator;
        decorator.decorate(field, ValidationMessage { "bad", ValidationMessage::Severity::ERROR });
        QLabel* marker = IconValidationDecorator::markerOf(field);
        QVERIFY(marker != nullptr);
        QCOMPARE(marker->geometry().left(), field->geometry().left());
        QCOMPARE(marker->geometry().bottom(), field->geometry().bottom());
        decorator.decorate(field, ValidationMessage { "doubtful", ValidationMessage::Severity::WARNING });
        QLabel* replaced = IconValidationDecorator::markerOf(field);
        // A second message replaces the label and does not edit the first one, so a marker pointer
        // must be fetched again after each decorate.
        QVERIFY(replaced != nullptr && replaced != marker);
        QCOMPARE(replaced->property("tooltipText").toString(), QStringLiteral("doubtful"));
        // The marker has to follow its field by itself; decorate is not called again.
        field->move(20, 60);
        QCOMPARE(replaced->geometry().left(), 20);
        decorator.decorate(field, std::nullopt);
        QCOMPARE(IconValidationDecorator::markerOf(field), nullptr);
    }

    // Dialogs shown while the fitting is installed lie within the usable part
    // of the screen, their frame included; one without a parent opens over
    // the main window; a window the user placed keeps its place.
    void dialogsFitTheScreen_data()
    {
        QTest::addColumn<bool>("parented");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("overMain");
        QTest::newRow("no parent, small") << false << QSize(300, 200) << true;
        // A dialog this large is shrunk to fill the usable area, whose centre is near x 500, while
        // the main window starts at x 560. It therefore cannot be expected to be centred over it.
        QTest::newRow("no parent, larger than the screen") << false << QSize(1400, 900) << false;
        QTest::newRow("parent, larger than the screen") << true << QSize(1400, 900) << false;
        QTest::newRow("parent, small") << true << QSize(300, 200) << true;
    }

    void dialogsFitTheScreen()
    {
        QFETCH(bool, parented);
        QFETCH(QSize, size);
        QFETCH(bool, overMain);
        // Handed to install through a function that ignores the real screen, so the expected
        // positions do not depend on the machine.
        const QRect usable(0, 20, 1000, 700);
        QWidget main;
        // Away from the screen's centre, where a dialog without a parent would open.
        main.setGeometry(560, 380, 220, 200);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        util::WindowFit::install(&main, [usable](const QRect&) { return usable; });
        QDialog dialog(parented ? &main : nullptr);
        dialog.resize(size);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Lets pending moves and resizes arrive before the frame is measured.
        QCoreApplication::processEvents();
        const QRect outer = dialog.frameGeometry();
        QVERIFY2(usable.contains(outer),
            qPrintable(
                QStringLiteral("%1,%2 %3x%4").arg(outer.x()).arg(outer.y()).arg(outer.width()).arg(outer.height())));
        if (overMain)
            QVERIFY(main.frameGeometry().contains(outer.center()));
        dialog.hide();

        // Moved by the user, it keeps its place.
        QDialog placed;
        placed.resize(200, 100);
        // The position is set before show, which marks the window as placed; the fitting must then
        // neither centre nor shift it.
        placed.move(30, 40);
        placed.show();
        QCoreApplication::processEvents();
        QCOMPARE(placed.pos(), QPoint(30, 40));
        // Ends the fitting before main goes out of scope, and the next data row starts without it.
        util::WindowFit::install(nullptr);
    }

    void fitInto_data()
    {
        QTest::addColumn<QRect>("outer");
        QTest::addColumn<QRect>("fitted");
        QTest::newRow("inside") << QRect(10, 40, 100, 100) << QRect(10, 40, 100, 100);
        QTest::newRow("left and above") << QRect(-50, 0, 100, 100) << QRect(0, 20, 100, 100);
        // The usable area ends at x 1000 and y 720, so a 100 by 100 window is pushed back to 900
        // and 620 with its size unchanged.
        QTest::newRow("right and below") << QRect(950, 700, 100, 100) << QRect(900, 620, 100, 100);
        // Shifting cannot help here: the width is cut to 1000 and x set to 0, while y and height
        // already fit and stay.
        QTest::newRow("too wide") << QRect(100, 100, 1200, 50) << QRect(0, 100, 1000, 50);
        QTest::newRow("too tall") << QRect(100, 100, 50, 800) << QRect(100, 20, 50, 700);
    }

    void fitInto()
    {
        QFETCH(QRect, outer);
        QFETCH(QRect, fitted);
        QCOMPARE(util::WindowFit::fitInto(outer, QRect(0, 20, 1000, 700)), fitted);
        // An empty area means there is nothing to fit into, and the rectangle comes back
        // unchanged.
        QCOMPARE(util::WindowFit::fitInto(outer, QRect()), outer);
    }
};

QTEST_MAIN(WidgetUtilitiesTest)
#include "tst_WidgetUtilities.moc"
