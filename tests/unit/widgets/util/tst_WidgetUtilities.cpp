#include "widgets/util/ColorUtil.h"
#include "widgets/util/NodeUtils.h"
#include "widgets/validation/IconValidationDecorator.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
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
        QCOMPARE(util::ColorUtil::toRGBCode(QColor::fromRgbF(0.5f, 0.0f, 1.0f)), QStringLiteral("#7F00FF"));
        QCOMPARE(util::ColorUtil::colorToHex(QColor(255, 0, 0, 255)), QStringLiteral("#FF0000FF"));
        QCOMPARE(util::ColorUtil::colorToHex(QColor(0, 0, 0, 0)), QStringLiteral("#00000000"));
        QCOMPARE(util::ColorUtil::getRandomColor().alphaF(), 1.0f);
    }

    void refreshButtonsAndAncestors()
    {
        QFrame frame;
        auto* inner = new QWidget(&frame);
        auto* first = util::NodeUtils::getRefreshButton("Refresh topics", inner);
        auto* second = util::NodeUtils::getRefreshButton("Refresh groups", inner);
        QCOMPARE(first->objectName(), QStringLiteral("refreshButton"));
        QCOMPARE(second->objectName(), QStringLiteral("refreshButton"));
        QCOMPARE(first->toolTip(), QStringLiteral("Refresh topics"));
        QVERIFY(util::NodeUtils::styleClasses(first).contains("icon-button"));
        QCOMPARE(util::NodeUtils::getTypeInParentHierarchy<QFrame>(first), &frame);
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
        std::unique_ptr<QLabel> marker(
            decorator.createDecorationNode({ "Value required", ValidationMessage::Severity(severity) }));
        QVERIFY(util::NodeUtils::styleClasses(marker.get()).contains(iconClass));
        QCOMPARE(marker->property("tooltipClass").toString(), tooltipClass);
        QCOMPARE(marker->property("tooltipText").toString(), QStringLiteral("Value required"));
    }

    void decorateSitsAtBottomLeftAndIsReplaced()
    {
        QWidget form;
        auto* field = new QLineEdit(&form);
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
        QVERIFY(replaced != nullptr && replaced != marker);
        QCOMPARE(replaced->property("tooltipText").toString(), QStringLiteral("doubtful"));
        field->move(20, 60);
        QCOMPARE(replaced->geometry().left(), 20);
        decorator.decorate(field, std::nullopt);
        QCOMPARE(IconValidationDecorator::markerOf(field), nullptr);
    }
};

QTEST_MAIN(WidgetUtilitiesTest)
#include "tst_WidgetUtilities.moc"
