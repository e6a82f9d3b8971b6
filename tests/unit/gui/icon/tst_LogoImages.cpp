#include "gui/help/AboutAction.h"
#include "gui/help/AboutDialogView.h"
#include "gui/icon/IconTheme.h"
#include "gui/panels/overview/OverviewView.h"
#include "unit/gui/help/HelpFixture.h"
#include "unit/gui/panels/brokers/BrokerRows.h"
#include "unit/gui/support/FakeBrokersFacade.h"
#include "unit/gui/support/PanelFixture.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>

using namespace orvanta;
using gui::icon::IconTheme;

namespace {

// The picture a label shows, in device pixels, without its reflection.
QImage upperPart(const QPixmap& pixmap, int side)
{
    QImage image = pixmap.toImage().copy(0, 0, side, side).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(1.0);
    return image;
}

// The shipped image of that size scaled to the device size, as a sharp logo shows.
QImage sharp(int imageSize, int side)
{
    QImage image = IconTheme::getLogoFor(imageSize).toImage();
    image.setDevicePixelRatio(1.0);
    return image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

// Run at twice the scale (see main): the logos are drawn from the image that
// is sharp at their size in device pixels, with the device pixel ratio set.
class tst_LogoImages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QCOMPARE(qApp->devicePixelRatio(), 2.0); }

    void theSharpestImageIsPicked_data()
    {
        QTest::addColumn<int>("devicePixels");
        QTest::addColumn<int>("imageSize");
        QTest::newRow("smallest") << 1 << 16;
        QTest::newRow("exact") << 16 << 16;
        QTest::newRow("just above one") << 17 << 20;
        QTest::newRow("the overview's at twice the scale") << 128 << 128;
        QTest::newRow("the about dialog's at scale one") << 150 << 256;
        QTest::newRow("beyond the largest") << 300 << 256;
    }
    void theSharpestImageIsPicked()
    {
        QFETCH(int, devicePixels);
        QFETCH(int, imageSize);
        QCOMPARE(IconTheme::getLogoFor(devicePixels).size(), QSize(imageSize, imageSize));
    }

    // 150 logical pixels are 300 on this screen: from the 256 px image, not
    // the 128 px one scaled up.
    void theAboutLogoIsSharp()
    {
        gui::test::HelpFixture fixture;
        gui::help::AboutAction action(gui::help::HelpServices::from(fixture.helpCore));
        action.execute();
        gui::help::AboutDialogView* dialog = action.dialog();
        QVERIFY(dialog);
        const QPixmap logo = dialog->logo()->pixmap();
        QCOMPARE(logo.devicePixelRatio(), 2.0);
        QCOMPARE(logo.width(), 300);
        QCOMPARE(logo.deviceIndependentSize().width(), 150.0);
        QCOMPARE(upperPart(logo, 300), sharp(256, 300));
    }

    void theOverviewLogoIsSharp()
    {
        gui::test::PanelFixture f;
        tests::FakeBrokersFacade facade(f.store);
        facade.setClusterState(brokertest::clusterState(1));
        const auto services = gui::panels::overview::Services::from(f.services().brokersFacade(&facade).build());
        gui::panels::overview::OverviewView view(f.cluster, services, &f.window);
        auto* label = view.findChild<QLabel*>(QStringLiteral("logo"));
        QVERIFY(label);
        const QPixmap logo = label->pixmap();
        QCOMPARE(logo.devicePixelRatio(), 2.0);
        QCOMPARE(logo.width(), 128);
        QCOMPARE(logo.deviceIndependentSize().width(), 64.0);
        QCOMPARE(upperPart(logo, 128), sharp(128, 128));
        QTRY_VERIFY(f.idle());
    }
};

int main(int argc, char** argv)
{
    // Twice the scale, as on a HiDPI screen.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    tst_LogoImages test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_LogoImages.moc"
