/*
 * Checks a tree of shared nodes: adding, inserting, removing and moving children, the depth-first
 * search, and the two ways to hear of a change, a handler on a node and a listener on a child
 * list. A small named Node stands in as the concrete type, and helpers turn node lists into name
 * lists so that content and order are compared in one step. Parent links and child lists are
 * checked together, because adding, removing and moving must change both.
 */
#include "model/support/TreeNode.h"

#include <QtTest/QTest>

using orvanta::model::support::TreeNode;

namespace {

// The class passes itself to its base, so the tree's methods deal in Node and predicates can read
// name without a cast.
class Node : public TreeNode<Node>
{
public:
    explicit Node(QString name)
        : name(std::move(name))
    { }
    QString name;
};

using NodePtr = std::shared_ptr<Node>;

// Nodes that join a tree are held by shared_ptr, so they are created that way from the start.
NodePtr node(const QString& name)
{
    return std::make_shared<Node>(name);
}

// Takes the raw pointers that findChildrenSatisfying returns. They don't keep the nodes alive, so
// the root must outlive their use.
QStringList names(const QList<Node*>& nodes)
{
    QStringList result;
    for (const Node* n : nodes)
        result.append(n->name);
    return result;
}

QStringList childNames(const Node& parent)
{
    QStringList result;
    for (const NodePtr& child : parent.getChildren().items())
        result.append(child->name);
    return result;
}

} // namespace

class TreeNodeTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newNodeHasNothing()
    {
        Node root("root");
        QVERIFY(root.getChildren().isEmpty());
        QVERIFY(!root.getParent());
        // Asking for a child that isn't there gives null instead of an exception, and removeChild
        // below does the same.
        QVERIFY(!root.getChildAt(0));
        QVERIFY(!root.childIndexExists(0));
        QVERIFY(!root.childIndexExists(-1));
        QVERIFY(!root.removeChild(0));
    }

    void childIndexExists_data()
    {
        // The test adds three children, so 0 to 2 exist; the rows sit on both sides of each end.
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("exists");
        QTest::newRow("before the first") << -1 << false;
        QTest::newRow("first") << 0 << true;
        QTest::newRow("last") << 2 << true;
        QTest::newRow("one past the last") << 3 << false;
    }
    void childIndexExists()
    {
        QFETCH(int, index);
        QFETCH(bool, exists);
        auto root = node("root");
        for (const char* name : { "a", "b", "c" })
            root->addChild(node(name));
        QCOMPARE(root->childIndexExists(index), exists);
        QCOMPARE(bool(root->getChildAt(index)), exists);
        // Removal comes after the two queries because it changes the list they look at. Index 2
        // leaves two children; index 3 removes nothing and leaves three.
        QCOMPARE(bool(root->removeChild(index)), exists);
        QCOMPARE(root->getChildren().size(), exists ? 2 : 3);
    }

    void addsAppendsAndInserts()
    {
        auto root = node("root");
        auto a = root->addChild(node("a"));
        root->addChild(node("b"));
        root->addChild(node("c"));
        auto d = root->addChild(node("d"));
        QCOMPARE(root->getChildAt(3), d);
        QCOMPARE(d->getParent(), root.get());
        // Without an index a child goes to the end; with index 0 it goes in front and the others
        // shift by one.
        root->addChild(node("first"), 0);
        QCOMPARE(childNames(*root), QStringList({ "first", "a", "b", "c", "d" }));

        // A node with a parent is refused, before anything changes.
        auto other = node("other");
        // The catch is written out here because the message itself is compared; the checks after
        // it ask for the type alone.
        try {
            other->addChild(a);
            QFAIL("a node with a parent was added");
        } catch (const std::logic_error& error) {
            QCOMPARE(QString::fromUtf8(error.what()),
                QStringLiteral("Cannot add a node which already has a parent, use moveTo instead"));
        }
        QVERIFY_THROWS_EXCEPTION(std::logic_error, root->addChild(a));
        QCOMPARE(a->getParent(), root.get());
        QVERIFY(other->getChildren().isEmpty());

        // An index outside the list fails and leaves the node free.
        auto loose = node("loose");
        // The list has five children, so 0 to 5 are valid places to insert and 9 is not.
        // std::out_of_range is itself a std::logic_error, so asking for the narrower type tells
        // this failure from a refused parent.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, root->addChild(loose, 9));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, root->addChild(loose, -1));
        QVERIFY(!loose->getParent());
        QCOMPARE(root->getChildren().size(), 5);
        // An index equal to the size is allowed and appends.
        root->addChild(loose, 5);
        QCOMPARE(root->getChildAt(5), loose);

        // A node never becomes its own descendant.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, a->addChild(root));
        QVERIFY_THROWS_EXCEPTION(std::logic_error, a->addChild(a));
    }

    void removedNodeCanBeAddedElsewhere()
    {
        auto root = node("root");
        auto a = root->addChild(node("a"));
        root->addChild(node("b"));
        // removeChild hands the node back with its parent cleared, which is what lets addChild
        // accept it again.
        QCOMPARE(root->removeChild(0), a);
        QVERIFY(!a->getParent());
        QCOMPARE(childNames(*root), QStringList({ "b" }));
        auto other = node("other");
        other->addChild(a);
        QCOMPARE(a->getParent(), other.get());

        // moveTo does both steps at once: the node leaves other and is appended to root, after
        // "b".
        a->moveTo(*root);
        QCOMPARE(a->getParent(), root.get());
        QCOMPARE(childNames(*root), QStringList({ "b", "a" }));
        QVERIFY(other->getChildren().isEmpty());
    }

    void findsDepthFirstFromItself()
    {
        auto root = node("root");
        auto a = root->addChild(node("a"));
        a->addChild(node("a1"));
        a->addChild(node("a2"));
        auto b = root->addChild(node("b"));
        b->addChild(node("b1"));
        // The search tests the node itself first, then each child with its whole subtree before
        // the next sibling.
        QCOMPARE(names(root->findChildrenSatisfying([](const Node&) { return true; })),
            QStringList({ "root", "a", "a1", "a2", "b", "b1" }));
        // "a" and "b" don't match, yet their children are still reached: a failed predicate
        // doesn't stop the descent.
        QCOMPARE(names(root->findChildrenSatisfying([](const Node& n) { return n.name.endsWith("1"); })),
            QStringList({ "a1", "b1" }));
        QVERIFY(root->findChildrenSatisfying([](const Node&) { return false; }).isEmpty());
    }

    // Every ancestor hears once of a change below it, nearest first, with the
    // node whose list changed as source; a removal of nothing is told too.
    void changesReachEveryAncestorOnce()
    {
        auto root = node("root");
        auto a = root->addChild(node("a"));
        auto a1 = a->addChild(node("a1"));
        auto sibling = root->addChild(node("sibling"));
        QStringList heard;
        for (const NodePtr& n : { root, a, a1, sibling }) {
            // The handler captures a raw pointer, since a shared one stored in the node's own
            // handler would keep the node alive for good. Handlers are set after the tree is
            // built, so building it leaves heard empty.
            Node* self = n.get();
            n->setDescendantChangeHandler(
                [&heard, self](Node& source) { heard.append(self->name + "<" + source.name); });
        }
        // Each entry reads "listener<source". sibling has a handler too but must stay silent, as
        // it isn't above a1.
        const QStringList upFromA1 { "a1<a1", "a<a1", "root<a1" };
        a1->addChild(node("grandchild"));
        QCOMPARE(heard, upFromA1);
        heard.clear();
        a1->removeChild(0);
        QCOMPARE(heard, upFromA1);
        heard.clear();
        QVERIFY(!a1->removeChild(5));
        QCOMPARE(heard, upFromA1);
    }

    // Views follow the child list through the read-only view.
    void childListIsObservable()
    {
        auto root = node("root");
        QList<qsizetype> added;
        QList<qsizetype> removed;
        root->getChildren().addListener([&](const orvanta::common::binding::ListChange<NodePtr>& change) {
            (change.added.isEmpty() ? removed : added).append(change.from);
        });
        root->addChild(node("a"));
        // Inserting "b" at 0 pushes "a" to 1, so the removal of index 1 takes "a". That gives 0
        // and 0 for the additions and 1 for the removal.
        root->addChild(node("b"), 0);
        root->removeChild(1);
        QCOMPARE(added, QList<qsizetype>({ 0, 0 }));
        QCOMPARE(removed, QList<qsizetype>({ 1 }));
    }
};

QTEST_GUILESS_MAIN(TreeNodeTest)
#include "tst_TreeNode.moc"
