/*
 * Tests what a column definition adds to a cell: tooltip, icon and click. The fixture holds a
 * list, a model over it and a record of clicked names, and each test fills the list and then
 * queries the model's roles or sends events to a table view. Clicks go from the viewport through a
 * sorting proxy back to the item, while tooltips are checked both as role data and as the tip that
 * appears on screen.
 */
#include "widgets/controls/helpers/CutTextTips.h"
#include "widgets/controls/table/ColumnTableModel.h"
#include "widgets/controls/table/TooltipText.h"

#include <QtCore/QSortFilterProxyModel>
#include <QtGui/QHelpEvent>
#include <QtGui/QPixmap>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolTip>

using namespace orvanta::widgets::controls::table;
using orvanta::widgets::controls::helpers::CutTextTips;

namespace cells {

// The tip is kept apart from the name so that a test can choose it freely, blanks included.
struct Item
{
    QString name;
    QString tip;
};

enum class Column { Name, Remove, ColumnCount };

// The remove column has an empty header text, as its cells show just an icon.
TableColumnType columnType(Column column)
{
    return column == Column::Name ? TableColumnType { QStringLiteral("name"), QStringLiteral("Name") }
                                  : TableColumnType { QStringLiteral("remove"), QString() };
}

using Model = ColumnTableModel<Item, Column>;

// Painted in memory, so the test depends on no icon file or style.
QIcon redIcon()
{
    QPixmap pixmap(8, 8);
    pixmap.fill(Qt::red);
    return QIcon(pixmap);
}

// The name column shows the item's tip; the remove column an icon and a click.
struct Fixture
{
    // The list is declared before the model and handed to it in the constructor's body, when both
    // exist.
    std::shared_ptr<Model::List> list = std::make_shared<Model::List>();
    QStringList clicked;
    // The function captures this, so a fixture has to stay at its address for as long as its model
    // is in use.
    Model model { [this](const TableColumnModelBase<Column>& column) {
        ColumnDefinition<Item> definition;
        definition.value = [](const Item& item) { return QVariant(item.name); };
        if (column.getType() == Column::Name) {
            definition.tooltip = [](const Item& item) { return item.tip; };
        } else {
            // The value stays the item's name, but the empty text keeps it from being shown beside
            // the icon.
            definition.text = [](const Item&) { return QString(); };
            definition.graphic = [](const Item&) { return redIcon(); };
            definition.onClicked = [this](const Item& item) { clicked.append(item.name); };
        }
        return definition;
    } };

    Fixture() { model.setSource(list); }
};

} // namespace cells

using namespace cells;

class ColumnCellsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The first three tips hold nothing visible, in the form of no text, spaces, or a tab with a
    // line break.
    void blankTooltipsShowNone_data()
    {
        QTest::addColumn<QString>("tip");
        QTest::addColumn<bool>("shown");
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("blanks") << QStringLiteral("   ") << false;
        QTest::newRow("tab and line break") << QStringLiteral("\t\n") << false;
        // The blanks at both ends must survive: they do not make the tip blank, and the role
        // returns the text unchanged.
        QTest::newRow("text") << QStringLiteral(" a tip ") << true;
    }
    void blankTooltipsShowNone()
    {
        QFETCH(QString, tip);
        QFETCH(bool, shown);
        Fixture f;
        f.list->append({ QStringLiteral("a"), tip });
        const QVariant role = f.model.index(0, int(Column::Name)).data(Qt::ToolTipRole);
        // The role must be an invalid variant, not an empty string, when there is nothing to show.
        QCOMPARE(role.isValid(), shown);
        if (shown)
            QCOMPARE(role.toString(), tip);
        // A column without a tooltip function has none.
        QVERIFY(!f.model.index(0, int(Column::Remove)).data(Qt::ToolTipRole).isValid());
    }

    void graphicOnlyWhereTheColumnHasOne()
    {
        Fixture f;
        f.list->append({ QStringLiteral("a"), QString() });
        const QVariant icon = f.model.index(0, int(Column::Remove)).data(Qt::DecorationRole);
        QVERIFY(icon.canConvert<QIcon>());
        QVERIFY(!icon.value<QIcon>().isNull());
        // With no graphic function the role is invalid, so the view reserves no space for an icon.
        QVERIFY(!f.model.index(0, int(Column::Name)).data(Qt::DecorationRole).isValid());
    }

    // A click reaches the column's function with the row shown where the
    // click lands, also through a proxy that sorts the rows; a column without
    // a click function does nothing.
    void clickReachesTheRowShown()
    {
        Fixture f;
        // The list has b before a, and the proxy sorts a to the top. View row 0 is thus list row
        // 1, and mixing the two up would show in the recorded names.
        f.list->append({ { QStringLiteral("b"), QString() }, { QStringLiteral("a"), QString() } });
        QSortFilterProxyModel proxy;
        proxy.setSourceModel(&f.model);
        proxy.sort(int(Column::Name));
        QTableView view;
        view.setModel(&proxy);
        f.model.installClicks(&view);
        view.resize(400, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        // Takes the row as shown in the view, so the position comes from the proxy's index.
        const auto click = [&view, &proxy](int row, Column column) {
            QTest::mouseClick(
                view.viewport(), Qt::LeftButton, {}, view.visualRect(proxy.index(row, int(column))).center());
        };
        click(0, Column::Remove);
        click(1, Column::Remove);
        click(0, Column::Name);
        // The shown order is a, b; using list rows by mistake would give b, a. The third click
        // hits the name column and records nothing.
        QCOMPARE(f.clicked, QStringList({ "a", "b" }));
        // clickCell reports false when nothing was called, both for a column without a click
        // function and for an invalid index.
        QVERIFY(!f.model.clickCell(proxy.index(0, int(Column::Name))));
        QVERIFY(!f.model.clickCell(QModelIndex()));
    }

    // A cell's own tooltip shows wrapped at two thirds of the primary
    // screen's width once it is wider than that; blanks only show nothing.
    void ownTooltipsWrapAtTwoThirdsOfTheScreen()
    {
        // Installed on the application rather than on the view, and before the first help event is
        // sent.
        CutTextTips::install(qApp);
        const int twoThirds = QGuiApplication::primaryScreen()->geometry().width() * 2 / 3;
        QCOMPARE(TooltipText::maximumWidth(), twoThirds);

        QString longTip;
        // Grows the text until it is wider than the limit in the tooltip's own font, so the test
        // holds for any screen width or font size.
        while (QFontMetrics(QToolTip::font()).horizontalAdvance(longTip) <= twoThirds)
            longTip += QStringLiteral("a long tooltip text ");
        Fixture f;
        f.list->append({ { QStringLiteral("long"), longTip }, { QStringLiteral("short"), QStringLiteral("short tip") },
            { QStringLiteral("blank"), QStringLiteral("  ") } });
        QTableView view;
        view.setModel(&f.model);
        view.resize(400, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        // Asks for the tooltip of a name cell and returns what appeared, or an empty string if
        // nothing did. It first waits until the last tip is gone, as otherwise that one could be
        // taken for the answer.
        const auto tipOf = [&view, &f](int row) {
            QToolTip::hideText();
            // The last tip goes on a short timer.
            if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }))
                return QStringLiteral("an earlier tip stays");
            const QPoint at = view.visualRect(f.model.index(row, int(Column::Name))).center();
            QHelpEvent help(QEvent::ToolTip, at, view.viewport()->mapToGlobal(at));
            // The event is delivered at once, without the delay a hovering mouse would need.
            QCoreApplication::sendEvent(view.viewport(), &help);
            const QString tip = QToolTip::isVisible() ? QToolTip::text() : QString();
            QToolTip::hideText();
            return tip;
        };
        const QString wrapped = tipOf(0);
        QVERIFY2(wrapped.contains(QStringLiteral("width=\"%1\"").arg(twoThirds)), qPrintable(wrapped));
        QVERIFY(wrapped.contains(QStringLiteral("a long tooltip text")));
        const QString plain = tipOf(1);
        QVERIFY(plain.contains(QStringLiteral("short tip")));
        // A tip below the limit carries no width, so its window stays as narrow as its text.
        QVERIFY(!plain.contains(QStringLiteral("width=")));
        QCOMPARE(tipOf(2), QString());
    }
};

QTEST_MAIN(ColumnCellsTest)
#include "tst_ColumnCells.moc"
