/*
 * Removes rows from a QGridLayout through VeGridPaneUtil and fills a KeyValueGridPane, checking
 * what ends up in which cell. The row tests start from labels named after their first cell, so a
 * text picture of the layout shows which widget moved where; row heights are followed in the same
 * way. The pane test reads the labels back by position, before and after clearing.
 */
#include "widgets/controls/grid/KeyValueGridPane.h"
#include "widgets/controls/grid/VeGridPaneUtil.h"

#include <QtTest/QTest>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>

using namespace orvanta::widgets::controls::grid;

namespace {

// "name@row,column" for every item of the grid, in item order.
QStringList layoutOf(QGridLayout* grid)
{
    QStringList placed;
    for (int i = 0; i < grid->count(); ++i) {
        int row = 0;
        int column = 0;
        int rowSpan = 0;
        int columnSpan = 0;
        grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
        // Expects a widget in every item: a spacer or nested layout has none, and the null pointer
        // would be used here.
        placed.append(QStringLiteral("%1@%2,%3").arg(grid->itemAt(i)->widget()->objectName()).arg(row).arg(column));
    }
    // Sorting makes the result independent of the order in which items were taken out and put
    // back, so expected lists are written in text order.
    placed.sort();
    return placed;
}

// A label keeps its name when it moves, so "r2c0@1,0" reads as the label from row 2 now standing
// in row 1.
void fill(QGridLayout* grid, int rows)
{
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < 2; ++column) {
            auto* label = new QLabel;
            label->setObjectName(QStringLiteral("r%1c%2").arg(row).arg(column));
            grid->addWidget(label, row, column);
        }
    }
}

} // namespace

class GridRowsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void removesARowAndClosesTheGap()
    {
        QWidget holder;
        auto* grid = new QGridLayout(&holder);
        fill(grid, 3);
        // QPointer turns null when the widget is destroyed. The check below retries while events
        // run, so a deferred deletion counts too.
        QPointer<QWidget> removed = grid->itemAtPosition(1, 0)->widget();
        VeGridPaneUtil::removeRow(grid, 1);
        QCOMPARE(layoutOf(grid), QStringList({ "r0c0@0,0", "r0c1@0,1", "r2c0@1,0", "r2c1@1,1" }));
        // QGridLayout's own rowCount does not shrink when rows are emptied, so the used rows are
        // counted instead.
        QCOMPARE(VeGridPaneUtil::usedRowCount(grid), 2);
        QTRY_VERIFY(!removed);

        // The last row: nothing else moves; beyond it: nothing at all.
        VeGridPaneUtil::removeRow(grid, 1);
        QCOMPARE(layoutOf(grid), QStringList({ "r0c0@0,0", "r0c1@0,1" }));
        VeGridPaneUtil::removeRow(grid, 5);
        QCOMPARE(layoutOf(grid), QStringList({ "r0c0@0,0", "r0c1@0,1" }));
    }

    void rowConstraintsMoveWithTheRows()
    {
        QWidget holder;
        auto* grid = new QGridLayout(&holder);
        fill(grid, 3);
        grid->setRowMinimumHeight(0, 10);
        grid->setRowMinimumHeight(1, 20);
        grid->setRowMinimumHeight(2, 30);
        // Heights 10, 20, 30 become 20, 30, 0: the vacated last row is reset, or it would keep
        // taking up room while empty.
        VeGridPaneUtil::removeRow(grid, 0);
        QCOMPARE(grid->rowMinimumHeight(0), 20);
        QCOMPARE(grid->rowMinimumHeight(1), 30);
        QCOMPARE(grid->rowMinimumHeight(2), 0);
        VeGridPaneUtil::removeRow(grid, 1);
        QCOMPARE(grid->rowMinimumHeight(0), 20);
        QCOMPARE(grid->rowMinimumHeight(1), 0);
    }

    void keyValueRows()
    {
        KeyValueGridPane pane;
        QCOMPARE(pane.grid()->horizontalSpacing(), 10);
        QCOMPARE(pane.grid()->verticalSpacing(), 5);
        pane.add(QStringLiteral("A"), QStringLiteral("B"));
        pane.add(QStringLiteral("Offset"), 42);
        pane.add(QString(), QStringLiteral("<b>x</b>"));
        // Looks up the grid on each call, so it also works after the pane is cleared. The cell
        // must hold a QLabel.
        auto text = [&pane](int row, int column) {
            return qobject_cast<QLabel*>(pane.grid()->itemAtPosition(row, column)->widget())->text();
        };
        QCOMPARE(text(0, 0), QStringLiteral("A:"));
        QCOMPARE(text(0, 1), QStringLiteral("B"));
        QCOMPARE(text(1, 0), QStringLiteral("Offset:"));
        QCOMPARE(text(1, 1), QStringLiteral("42"));
        // A null name is accepted and shown as a word, while a null value throws, as checked
        // below.
        QCOMPARE(text(2, 0), QStringLiteral("null:"));
        // As plain text the tags are shown literally instead of making the x bold.
        QCOMPARE(qobject_cast<QLabel*>(pane.grid()->itemAtPosition(2, 1)->widget())->textFormat(), Qt::PlainText);
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, pane.add(QStringLiteral("k"), QString()));

        pane.clear();
        QCOMPARE(pane.grid()->count(), 0);
        // After clearing, filling starts again at row 0 instead of below the old rows.
        pane.add(QStringLiteral("C"), QStringLiteral("D"));
        QCOMPARE(text(0, 0), QStringLiteral("C:"));
    }
};

QTEST_MAIN(GridRowsTest)
#include "tst_GridRows.moc"
