// A saved window position off every screen: the window opens on the screen
// at the default size; closing it saves the geometry it then has.

#include "e2e/support/AppHarness.h"

#include "gui/app/OrvantaGUI.h"
#include "preferences/GuiPreferences.h"
#include "preferences/OrvantaPreferences.h"

#include <QtTest/QTest>

using namespace orvanta;
using orvanta::tests::e2e::AppHarness;
using preferences::OrvantaPreferences;

class TestWindowGeometry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aPositionOffTheScreensIsMovedOntoOne()
    {
        AppHarness::Options options;
        options.screen = QSize(1600, 1000);
        options.configure = [](OrvantaPreferences& store) {
            store.putDouble(OrvantaPreferences::MAIN_WINDOW_POS_X, 5000);
            store.putDouble(OrvantaPreferences::MAIN_WINDOW_POS_Y, 40);
            store.putDouble(OrvantaPreferences::MAIN_WINDOW_SIZE_X, 700);
            store.putDouble(OrvantaPreferences::MAIN_WINDOW_SIZE_Y, 500);
        };
        QVERIFY(m_app.start(options));
        QVERIFY(m_app.gui().windowPositionReset());
        QWidget* window = m_app.mainWindow();
        QTRY_COMPARE(window->size(), QSize(1366, 768));
        QCOMPARE(window->pos(), QPoint(0, 0));

        window->close();
        QVERIFY(AppHarness::waitFor([this] { return m_app.quitRequested(); }));
        auto& gui = OrvantaPreferences::getInstance().getGuiPreferences();
        QCOMPARE(gui.mainWindowPosX(), 0.0);
        QCOMPARE(gui.mainWindowPosY(), 0.0);
        QCOMPARE(gui.mainWindowSizeX(), 1366.0);
        QCOMPARE(gui.windowMaximised(), false);
    }

private:
    AppHarness m_app;
};

QTEST_MAIN(TestWindowGeometry)
#include "tst_WindowGeometry.moc"
