/*
 * Checks the tree structure that TreeNode keeps and the item model that TreeNodeModel lays over
 * it. Nodes own their children through shared pointers and know their parent by a plain pointer; a
 * node has at most one parent, and a change to a child list is reported upwards to each ancestor.
 * The model turns such changes into row insertions and removals, so that a view keeps its
 * expansion and selection. A change to a node's own data is not seen that way and must be
 * announced with nodeChanged.
 */
#include "widgets/controls/tree/TreeNodeModel.h"

#include <QtCore/QItemSelectionModel>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QTreeView>

using namespace orvanta::widgets::controls::tree;

namespace {

// The class passes itself to its base, so parents, children and handler arguments come back as
// Node and need no cast.
class Node : public TreeNode<Node>
{
public:
    explicit Node(QString name)
        : name(std::move(name))
    { }
    QString name;
};

using NodePtr = std::shared_ptr<Node>;

NodePtr node(const QString& name)
{
    return std::make_shared<Node>(name);
}

QStringList names(const QList<Node*>& nodes)
{
    QStringList result;
    for (const Node* n : nodes) {
        result.append(n->name);
    }
    return result;
}

} // namespace

class TreeNodeTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newNode()
    {
        Node root("root");
        QCOMPARE(root.getChildren().size(), 0);
        QVERIFY(!root.getParent());
        // Lookups outside the child list answer with null or false and do not throw, and a
        // negative index is treated the same way.
        QVERIFY(!root.getChildAt(0));
        QVERIFY(!root.childIndexExists(0));
        QVERIFY(!root.childIndexExists(-1));
    }

    void addingAndRemoving()
    {
        auto root = node("root");
        auto a = root->addChild(node("a"));
        root->addChild(node("b"));
        root->addChild(node("c"));
        auto d = root->addChild(node("d"));
        QCOMPARE(root->getChildAt(3), d);
        QCOMPARE(d->getParent(), root.get());

        // Adding a node again is refused even under the parent it already has.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, root->addChild(a));
        // Written out as a try block because the message text is compared too. QFAIL is reached
        // only when addChild lets the node through.
        try {
            auto other = node("other");
            other->addChild(a);
            QFAIL("a node with a parent was added");
        } catch (const std::logic_error& error) {
            QCOMPARE(QString(error.what()),
                QStringLiteral("Cannot add a node which already has a parent, use moveTo instead"));
        }
        QCOMPARE(a->getParent(), root.get());

        // A bad index changes nothing: the node stays free and can be added later.
        auto loose = node("loose");
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, root->addChild(loose, 9));
        QVERIFY(!loose->getParent());
        QCOMPARE(root->getChildren().size(), 4);
        // Going in at index 0 shifts the others by one, so a is now at index 1, where the removal
        // below expects it.
        root->addChild(loose, 0);
        QCOMPARE(root->getChildAt(0), loose);

        // A node cannot become its own descendant.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, a->addChild(root));
        QVERIFY_THROWS_EXCEPTION(std::logic_error, a->addChild(a));

        const NodePtr removed = root->removeChild(1);
        QCOMPARE(removed, a);
        QVERIFY(!a->getParent());
        // Unlike addChild, removeChild answers a bad index with null and does not throw.
        QVERIFY(!root->removeChild(17));
        // Removal clears the parent, so the node is free to join another tree without moveTo.
        auto other = node("other");
        other->addChild(a);
        QCOMPARE(a->getParent(), other.get());
    }

    void findsDepthFirst()
    {
        auto root = node("root");
        auto a = root->addChild(node("a"));
        a->addChild(node("a1"));
        a->addChild(node("a2"));
        auto b = root->addChild(node("b"));
        b->addChild(node("b1"));
        // The node the search starts at is part of the result, and each node comes before its
        // children.
        QCOMPARE(names(root->findChildrenSatisfying([](const Node&) { return true; })),
            QStringList({ "root", "a", "a1", "a2", "b", "b1" }));
        // Starting at a keeps the search inside that subtree; b and b1 are not visited.
        QCOMPARE(names(a->findChildrenSatisfying([](const Node& n) { return n.name.startsWith("a"); })),
            QStringList({ "a", "a1", "a2" }));
    }

    // Every ancestor hears once of a change below it, nearest first, with the
    // node whose list changed as source.
    void changesReachEveryAncestorOnce()
    {
        auto root = node("root");
        auto a = root->addChild(node("a"));
        auto a1 = a->addChild(node("a1"));
        QStringList heard;
        for (const NodePtr& n : { root, a, a1 }) {
            // A raw pointer is captured on purpose: a shared pointer held by the node's own
            // handler would keep the node alive for good.
            Node* self = n.get();
            // An entry such as "a<a1" reads: a heard that the child list of a1 changed.
            n->setDescendantChangeHandler(
                [&heard, self](Node& source) { heard.append(self->name + "<" + source.name); });
        }
        a1->addChild(node("grandchild"));
        QCOMPARE(heard, QStringList({ "a1<a1", "a<a1", "root<a1" }));
        heard.clear();
        a1->removeChild(0);
        QCOMPARE(heard, QStringList({ "a1<a1", "a<a1", "root<a1" }));
        heard.clear();
        // There is no child 5, and the three handlers are called all the same. A handler must
        // therefore not take a call as proof that the list differs.
        a1->removeChild(5);
        QCOMPARE(heard.size(), 3);
    }

    // The model follows the lists in place: expanded and selected rows stay.
    void modelKeepsExpansionAndSelection()
    {
        auto root = node("root");
        auto clusters = root->addChild(node("clusters"));
        auto local = clusters->addChild(node("local"));
        local->addChild(node("topics"));
        auto other = root->addChild(node("other"));

        TreeNodeModel<Node> model(root, { { "Name", [](const Node& n) { return n.name; }, {}, {} } });
        QTreeView view;
        view.setModel(&model);
        view.expandAll();
        const QModelIndex localIndex = model.indexOf(local.get());
        QCOMPARE(localIndex.data().toString(), QStringLiteral("local"));
        QCOMPARE(model.parent(localIndex), model.indexOf(clusters.get()));
        QCOMPARE(TreeNodeModel<Node>::nodeOf(localIndex), local.get());
        QCOMPARE(localIndex.data(orvanta::widgets::controls::table::ItemRole).value<Node*>(), local.get());
        view.selectionModel()->select(localIndex, QItemSelectionModel::ClearAndSelect);
        view.collapse(model.indexOf(other.get()));

        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        // Placed at index 0, remote pushes local down to row 1 below clusters while local is
        // expanded and selected.
        clusters->addChild(node("remote"), 0);
        local->addChild(node("brokers"));
        other->addChild(node("x"));
        // Takes out other, which leaves clusters as the single top-level row.
        root->removeChild(1);
        // A plain field write gives the model no signal, so nodeChanged has to follow it for views
        // to learn of the new text.
        local->name = "local (connected)";
        model.nodeChanged(local.get());

        QCOMPARE(reset.count(), 0);
        // One insertion each for remote, brokers and x; the removal and the renaming add none.
        QCOMPARE(inserted.count(), 3);
        const QModelIndex moved = model.indexOf(local.get());
        QCOMPARE(moved.row(), 1);
        QCOMPARE(moved.data().toString(), QStringLiteral("local (connected)"));
        QVERIFY(view.isExpanded(moved));
        QVERIFY(view.isExpanded(model.indexOf(clusters.get())));
        QVERIFY(view.selectionModel()->isSelected(moved));
        QCOMPARE(model.rowCount(moved), 2);
        // Without a parent index the model counts the children of root; root itself is not shown
        // as a row.
        QCOMPARE(model.rowCount(), 1);

        // A subtree taken out is no longer followed.
        clusters->removeChild(1);
        // local lives on through the test's own pointer, so it can still change after leaving the
        // tree. The new child must not show up in the model, where clusters has only remote left.
        local->addChild(node("late"));
        QCOMPARE(model.rowCount(model.indexOf(clusters.get())), 1);
    }
};

QTEST_MAIN(TreeNodeTest)
#include "tst_TreeNode.moc"
