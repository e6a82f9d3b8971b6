// The title bar of a collapsible section: open and closed states, and the
// arrow drawn at the right end, clear of the title at the left.

#include "widgets/controls/TitledPaneButton.h"

#include <QtGui/QImage>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using orvanta::widgets::controls::TitledPaneButton;

namespace {

// Whether any pixel of the rectangle differs from the button's background,
// taken in the middle of the same row (the panel may shade from top to bottom).
bool drawnIn(const QImage& image, const QRect& area)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const QRgb background = image.pixel(image.width() / 2, y);
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixel(x, y) != background)
                return true;
        }
    }
    return false;
}

} // namespace

class TitledPaneButtonTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void opensAndClosesWithItsArrow()
    {
        TitledPaneButton button;
        QVERIFY(button.isCheckable());
        QVERIFY(button.isChecked());
        QCOMPARE(button.arrowType(), Qt::DownArrow);
        QSignalSpy toggled(&button, &QToolButton::toggled);
        button.click();
        QCOMPARE(toggled.size(), 1);
        QCOMPARE(button.arrowType(), Qt::RightArrow);
        button.click();
        QCOMPARE(button.arrowType(), Qt::DownArrow);
    }

    // Without a title only the arrow is drawn: at the right end, in both states.
    void arrowSitsAtTheRightEnd()
    {
        TitledPaneButton button;
        button.resize(400, 24);
        for (bool open : { true, false }) {
            button.setChecked(open);
            const QImage image = button.grab().toImage();
            const int side = image.height();
            // The panel's own frame lies within a few pixels of the edges.
            const int edge = 5;
            QVERIFY2(drawnIn(image, QRect(image.width() - 2 * side, edge, 2 * side - edge, side - 2 * edge)),
                "no arrow at the right");
            QVERIFY2(!drawnIn(image, QRect(edge, edge, 2 * side, side - 2 * edge)), "something drawn at the left");
        }
    }
};

QTEST_MAIN(TitledPaneButtonTest)
#include "tst_TitledPaneButton.moc"
