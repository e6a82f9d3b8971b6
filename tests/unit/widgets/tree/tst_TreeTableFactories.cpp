/*
 * Checks the cell and row factories for tree tables, whose callbacks receive the Node* behind a
 * cell or row. The cell factory installs a delegate on one column, and that delegate is asked
 * directly what it would paint. The row factory puts a proxy model into the view for style classes
 * and disabled rows, and hooks mouse, menu and other events; those cases send events to a shown
 * view. Icon provider and row styles are static state shared by the whole program, so the cases
 * that set them also clear them.
 */
#include "widgets/controls/tree/TreeNodeModel.h"
#include "widgets/controls/tree/ViewModelTreeTableCellFactory.h"
#include "widgets/controls/tree/ViewModelTreeTableRowFactory.h"

#include <QtGui/QContextMenuEvent>
#include <QtGui/QPixmap>
#include <QtGui/QStandardItemModel>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

using namespace orvanta::widgets::controls;
using namespace orvanta::widgets::controls::tree;

namespace {

class Node : public TreeNode<Node>
{
public:
    explicit Node(QString name, bool connected = false)
        : name(std::move(name))
        , connected(connected)
    { }
    QString name;
    bool connected;
};

using Cells = ViewModelTreeTableCellFactory<Node*>;
using Rows = ViewModelTreeTableRowFactory<Node*>;

// Each call makes a new icon with its own cache key, so comparing keys tells which source an icon
// came from.
QIcon coloured(Qt::GlobalColor color)
{
    QPixmap pixmap(8, 8);
    pixmap.fill(color);
    return QIcon(pixmap);
}

// One shown column and two rows below a root that is not displayed: the connected local is row 0,
// the unconnected remote is row 1.
struct Fixture
{
    Fixture()
        : root(std::make_shared<Node>("root"))
    {
        root->addChild(std::make_shared<Node>("local", true));
        root->addChild(std::make_shared<Node>("remote"));
        model = std::make_unique<TreeNodeModel<Node>>(
            root, std::vector<TreeColumn<Node>> { { "Name", [](const Node& n) { return n.name; }, {}, {} } });
        view.setModel(model.get());
        view.resize(300, 200);
    }
    // Positions are reliable only once the window is laid out, so this must run before centerOf or
    // emptyArea is used for a click.
    void show()
    {
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
    }
    // Goes through the view's current model and not the model field, because installing a row
    // factory may have put a proxy in front of it.
    QPoint centerOf(int row) const { return view.visualRect(view.model()->index(row, 0)).center(); }
    // The view is 200 pixels high, so two rows end well above this point.
    QPoint emptyArea() const { return QPoint(5, view.viewport()->height() - 5); }

    // Members are destroyed in reverse order: the view goes first, then the model it shows, then
    // the nodes.
    std::shared_ptr<Node> root;
    std::unique_ptr<TreeNodeModel<Node>> model;
    QTreeView view;
};

} // namespace

class TreeTableFactoriesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cellsShowTheViewModel()
    {
        Fixture f;
        QString asked;
        // The provider refers to the local variable asked, so it must be taken out again before
        // this method ends.
        orvanta::widgets::util::StandardIconProvider::setProvider([&asked](const QString& name) {
            asked = name;
            return coloured(Qt::green);
        });
        const QIcon red = coloured(Qt::red);
        auto* delegate
            = Cells()
                  .withText([](Node* const& n) { return n->name.toUpper(); })
                  .withIcon([](Node* const& n) { return n->connected ? QString("SIGNAL") : QString("LAN"); })
                  .withTooltip([](Node* const& n) { return n->connected ? QString("a < b") : QString("  "); })
                  .install(&f.view, 0);
        const QModelIndex local = f.model->index(0, 0);
        const QModelIndex remote = f.model->index(1, 0);
        QCOMPARE(delegate->cellOption(local).text, QStringLiteral("LOCAL"));
        QVERIFY(!delegate->cellOption(local).icon.isNull());
        QCOMPARE(asked, QStringLiteral("SIGNAL"));
        // Called just for its side effect: the icon name that the provider is asked for.
        delegate->cellOption(remote);
        QCOMPARE(asked, QStringLiteral("LAN"));
        // Plain tooltips: literal, no width limit; a blank one gives none.
        QVERIFY(delegate->tooltipFor(local).contains("a &lt; b"));
        QVERIFY(!delegate->tooltipFor(local).contains("width="));
        // The tooltip function returned two spaces for remote, which counts as blank.
        QVERIFY(delegate->tooltipFor(remote).isEmpty());

        // A later graphic function replaces withIcon, and the other way round.
        auto* graphicLast = Cells()
                                .withIcon([](Node* const&) { return QString("X"); })
                                .withGraphic([red](Node* const&) { return red; })
                                .install(&f.view, 0);
        // The graphic is passed on as it is, so its cache key equals that of red. With the icon
        // function still in force, the provider's green icon would show here.
        QCOMPARE(graphicLast->cellOption(local).icon.cacheKey(), red.cacheKey());
        auto* iconLast = Cells()
                             .withGraphic([red](Node* const&) { return red; })
                             .withIcon([](Node* const&) { return QString("Y"); })
                             .install(&f.view, 0);
        QVERIFY(iconLast->cellOption(local).icon.cacheKey() != red.cacheKey());
        // Still "LAN" if the graphic had won; "Y" shows that the name went to the provider.
        QCOMPARE(asked, QStringLiteral("Y"));
        orvanta::widgets::util::StandardIconProvider::setProvider({});

        // A cell without a view model shows nothing.
        QStandardItemModel plain(1, 1);
        // The item does have display text, so an empty result shows that the cell does not fall
        // back on it.
        plain.setData(plain.index(0, 0), "text");
        QVERIFY(delegate->cellOption(plain.index(0, 0)).text.isEmpty());
    }

    // A row that shows another item carries none of the earlier item's classes.
    void styleClassesFollowTheItem()
    {
        // The third field set to true is what shows up below as a bold font; the empty ones leave
        // their part of the look alone.
        TreeRowStyles::define("connected", RowAppearance { std::nullopt, std::nullopt, true, std::nullopt });
        Fixture f;
        auto* proxy = Rows()
                          .withClasses([](Node* const& n) {
                              return n->connected ? QStringList { "connected" } : QStringList {};
                          })
                          .withCustomInitializer([](RowAppearance& look, Node* const& n) {
                              // The initializer works on single items, apart from any class:
                              // remote turns gray although it has no style class.
                              if (n->name == "remote") {
                                  look.foreground = QBrush(Qt::gray);
                              }
                          })
                          .install(&f.view);
        QVERIFY(proxy);
        QCOMPARE(f.view.model(), proxy);
        QCOMPARE(proxy->styleClassesOf(proxy->index(0, 0)), QStringList({ "connected" }));
        QVERIFY(proxy->index(0, 0).data(Qt::FontRole).value<QFont>().bold());
        // Nothing set a font for remote, so the role stays invalid and the view uses its own font.
        QVERIFY(!proxy->index(1, 0).data(Qt::FontRole).isValid());
        QCOMPARE(proxy->index(1, 0).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::gray));

        // With local gone, remote moves up to row 0, where the bold style applied a moment ago.
        // Classes must be worked out from the item now in the row, not remembered by row number.
        f.root->removeChild(0);
        QCOMPARE(proxy->index(0, 0).data().toString(), QStringLiteral("remote"));
        QVERIFY(proxy->styleClassesOf(proxy->index(0, 0)).isEmpty());
        QVERIFY(!proxy->index(0, 0).data(Qt::FontRole).value<QFont>().bold());
        TreeRowStyles::clear();
    }

    void clicksMenusAndDisabledRows()
    {
        Fixture f;
        QStringList clicked;
        QStringList menus;
        Rows()
            .withOnMouseClickedEvent([&clicked](Node* const& n, QMouseEvent* event) {
                QVERIFY(event);
                clicked.append(n->name);
            })
            .withContextMenu([&menus](Node* const& n) {
                menus.append(n->name);
                auto* menu = new QMenu;
                menu->addAction("Connect");
                return menu;
            })
            .withDisableExpression([](Node* const& n) { return n->name == "remote"; })
            .install(&f.view);
        f.show();
        QTest::mouseClick(f.view.viewport(), Qt::LeftButton, {}, f.centerOf(0));
        QTest::mouseClick(f.view.viewport(), Qt::LeftButton, {}, f.centerOf(1));
        QTest::mouseClick(f.view.viewport(), Qt::LeftButton, {}, f.emptyArea());
        // Three clicks, one entry: remote is disabled and the last click hits no row.
        QCOMPARE(clicked, QStringList({ "local" }));
        QVERIFY(!f.view.model()->index(1, 0).flags().testFlag(Qt::ItemIsEnabled));
        QVERIFY(!f.view.model()->index(1, 0).flags().testFlag(Qt::ItemIsSelectable));

        // The enabled row comes last, so that its menu is the current one when the handler is
        // checked. The disabled row and the empty area must not even call the menu function.
        for (const QPoint& at : { f.centerOf(1), f.emptyArea(), f.centerOf(0) }) {
            QContextMenuEvent event(QContextMenuEvent::Mouse, at, f.view.viewport()->mapToGlobal(at));
            QApplication::sendEvent(f.view.viewport(), &event);
        }
        QCOMPARE(menus, QStringList({ "local" }));
        QVERIFY(f.view.findChild<table::RowContextMenuHandler*>()->currentMenu());
    }

    void firstEventConsumerPerTypeWins()
    {
        Fixture f;
        QStringList seen;
        // The consumers get an optional node, which is empty when the event belongs to no row. Two
        // are registered for the mouse press, and only the one added first may run.
        Rows()
            .withEventFilter(QEvent::MouseButtonPress,
                [&seen](const std::optional<Node*>& n, QEvent*) { seen.append(n ? (*n)->name : QString("none")); })
            .withEventFilter(
                QEvent::MouseButtonPress, [&seen](const std::optional<Node*>&, QEvent*) { seen.append("second"); })
            .withEventFilter(QEvent::KeyPress,
                [&seen](const std::optional<Node*>& n, QEvent*) {
                    seen.append("key " + (n ? (*n)->name : QString("none")));
                })
            .install(&f.view);
        f.show();
        QTest::mousePress(f.view.viewport(), Qt::LeftButton, {}, f.centerOf(1));
        QTest::mouseRelease(f.view.viewport(), Qt::LeftButton, {}, f.centerOf(1));
        QTest::mousePress(f.view.viewport(), Qt::LeftButton, {}, f.emptyArea());
        QTest::mouseRelease(f.view.viewport(), Qt::LeftButton, {}, f.emptyArea());
        // A key event has no position, so its consumer is given the current row. Making local
        // current after the press on remote shows that the key does not go to the row last
        // clicked.
        f.view.setCurrentIndex(f.view.model()->index(0, 0));
        // Keys are sent to the view itself, unlike the mouse events, which go to its viewport.
        QTest::keyClick(&f.view, Qt::Key_A);
        // The two releases leave no entry because no consumer was registered for them.
        QCOMPARE(seen, QStringList({ "remote", "none", "key local" }));
    }
};

QTEST_MAIN(TreeTableFactoriesTest)
#include "tst_TreeTableFactories.moc"
