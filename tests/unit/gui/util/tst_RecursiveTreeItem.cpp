/*
 * Tests a tree whose items take their children, expanded flag and text from functions of the
 * value, and the model that shows it in a view. makeTree() fills a Forest with fixed names and
 * builds the root item over it; a test then changes the forest, the shared filter or the model and
 * compares the names still shown. The model tester runs alongside in the filter and child list
 * tests and reports change signals that do not fit the rows.
 */
#include "gui/util/OptionalObjectProperty.h"
#include "widgets/controls/tree/RecursiveTreeItem.h"
#include "widgets/controls/tree/RecursiveTreeModel.h"

#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTreeView>
#include <map>

using namespace orvanta::gui::util;
using namespace orvanta::widgets::controls::tree;
using orvanta::common::binding::ObservableList;
using orvanta::common::binding::ObservableValue;

namespace {

// Values are names; each name has its own child list and expanded flag.
struct Forest
{
    std::map<QString, std::unique_ptr<ObservableList<QString>>> children;
    std::map<QString, std::unique_ptr<ObservableValue<bool>>> expanded;

    // Creates the list on first use, so a leaf gets an empty list and later calls for the same
    // name return the same object. Items and tests thereby work on one list, and an append made by
    // a test reaches the tree.
    ObservableList<QString>& childrenOf(const QString& name)
    {
        auto& list = children[name];
        if (!list) {
            list = std::make_unique<ObservableList<QString>>();
        }
        return *list;
    }
    // Starts collapsed. The map keeps ownership, so the pointer is good until makeTree() replaces
    // the forest.
    ObservableValue<bool>* expandedOf(const QString& name)
    {
        auto& flag = expanded[name];
        if (!flag) {
            flag = std::make_unique<ObservableValue<bool>>(false);
        }
        return flag.get();
    }
};

using Item = RecursiveTreeItem<QString>;

QStringList shownNames(const RecursiveTreeItemBase& item)
{
    QStringList names;
    // Goes one level deep and sees only what the filter lets through.
    for (const RecursiveTreeItemBase* child : item.shownChildren()) {
        names << child->text();
    }
    return names;
}

} // namespace

class tst_RecursiveTreeItem : public QObject
{
    Q_OBJECT

private:
    Forest m_forest;
    std::shared_ptr<Item::FilterSource> m_filter;

    std::shared_ptr<Item> makeTree()
    {
        // The test object lives through all test slots, so the lists of the test before are
        // dropped here. The tree built on them was local to that test and is already gone.
        m_forest = {};
        // The result is root with a and b, a with a1 and a2, a1 with a1x, and b with b1.
        m_forest.childrenOf("root").append(QList<QString> { "a", "b" });
        m_forest.childrenOf("a").append(QList<QString> { "a1", "a2" });
        m_forest.childrenOf("a1").append(QString("a1x"));
        m_forest.childrenOf("b").append(QString("b1"));
        m_filter = std::make_shared<Item::FilterSource>();
        // The functions refer to m_forest through this, so a tree must not outlive the test
        // object. The filter source is shared: one set() in setFilter() reaches the whole tree.
        return std::make_shared<Item>(
            "root", QIcon(), [this](const QString& v) -> ObservableList<QString>& { return m_forest.childrenOf(v); },
            [this](const QString& v) { return m_forest.expandedOf(v); }, m_filter, [](const QString& v) { return v; });
    }

    void setFilter(std::function<bool(const QString&)> predicate)
    {
        // An empty function becomes a null predicate, which means no filter at all, unlike a
        // predicate that returns false for everything.
        m_filter->set(predicate ? std::make_shared<const Item::Predicate>(std::move(predicate)) : nullptr);
    }

private Q_SLOTS:
    void optionalProperty()
    {
        OptionalObjectProperty<int> property;
        // Two handles are taken so that an update reaching just one of them would be noticed.
        auto first = property.isPresent();
        auto second = property.isPresent();
        QVERIFY(!first->get());
        property.set(7);
        QVERIFY(first->get());
        QVERIFY(second->get());
        QCOMPARE(property.valueOrNull(), 7);
        property.set(std::nullopt);
        QVERIFY(!first->get());
        QVERIFY(!property.valueOrNull());
    }

    void filteringShowsMatchesAndTheirAncestors()
    {
        auto root = makeTree();
        RecursiveTreeModel model(root);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(shownNames(*root), (QStringList { "a", "b" }));

        // The match lies three levels below the root. a and a1 fail the predicate themselves but
        // stay as the way to it, while a2 and b disappear.
        setFilter([](const QString& v) { return v == "a1x"; });
        QCOMPARE(shownNames(*root), QStringList { "a" });
        const RecursiveTreeItemBase* a = root->shownChildren().first();
        QCOMPARE(shownNames(*a), QStringList { "a1" });
        QCOMPARE(shownNames(*a->shownChildren().first()), QStringList { "a1x" });

        // The root is never filtered; no predicate shows everything again.
        setFilter([](const QString&) { return false; });
        // The one top-level row is the root itself, still there with no children shown.
        QCOMPARE(model.rowCount(), 1);
        QVERIFY(root->shownChildren().isEmpty());
        setFilter(nullptr);
        QCOMPARE(shownNames(*root), (QStringList { "a", "b" }));
        QCOMPARE(shownNames(*root->shownChildren().first()), (QStringList { "a1", "a2" }));
    }

    void childListsAreFollowed()
    {
        auto root = makeTree();
        RecursiveTreeModel model(root);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        m_forest.childrenOf("root").insert(1, { "between" });
        QCOMPARE(shownNames(*root), (QStringList { "a", "between", "b" }));
        m_forest.childrenOf("root").removeOne("a");
        QCOMPARE(shownNames(*root), (QStringList { "between", "b" }));

        // An added value that does not pass the filter stays hidden.
        setFilter([](const QString& v) { return v.startsWith('b'); });
        // a was removed above, so between and b are the values that pass, and zed must not slip in
        // through the append.
        m_forest.childrenOf("root").append(QString("zed"));
        QCOMPARE(shownNames(*root), (QStringList { "between", "b" }));
    }

    void checksCascade()
    {
        auto root = makeTree();
        RecursiveTreeModel model(root);
        RecursiveTreeItemBase* a = root->shownChildren().at(0);
        RecursiveTreeItemBase* a1 = a->shownChildren().at(0);
        // Checking a passes down to a1. b stays unchecked, which leaves the root partially
        // checked.
        a->setChecked(true);
        QCOMPARE(a1->checkState(), Qt::Checked);
        QCOMPARE(root->checkState(), Qt::PartiallyChecked);
        // a2 is still checked, so a falls back to partial and not to unchecked.
        a1->setChecked(false);
        QCOMPARE(a->checkState(), Qt::PartiallyChecked);
        // Goes through the model as a click in a view would, and has to reach a1 two levels down.
        QVERIFY(model.setData(model.indexOf(root.get()), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(a1->checkState(), Qt::Checked);
    }

    void expansionIsMirroredBothWays()
    {
        auto root = makeTree();
        RecursiveTreeModel model(root);
        QTreeView view;
        view.setModel(&model);
        model.bindExpansion(&view);
        const QModelIndex rootIndex = model.index(0, 0);
        // The root is row 0 of the model, so a is row 0 below it.
        const QModelIndex a = model.index(0, 0, rootIndex);

        view.expand(rootIndex);
        QVERIFY(m_forest.expandedOf("root")->get());
        // Here the flag changes first and the view has to follow; the calls before and after go
        // from the view to the flag.
        m_forest.expandedOf("a")->set(true);
        QVERIFY(view.isExpanded(a));
        view.collapse(a);
        QVERIFY(!m_forest.expandedOf("a")->get());
    }
};

QTEST_MAIN(tst_RecursiveTreeItem)
#include "tst_RecursiveTreeItem.moc"
