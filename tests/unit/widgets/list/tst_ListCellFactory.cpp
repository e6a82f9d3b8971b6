/*
 * Exercises a cell factory that makes a combo box or a list view show a text computed from each
 * row's item instead of the text its model holds. The combo tests store items as user data beside
 * a plain text; the list view test reads them from an observable list through a small model. In
 * each test the view gets its model first and install() comes after, and the checks then read
 * through the model the view has at that point.
 */
#include "common/binding/ObservableList.h"
#include "widgets/controls/list/ViewModelListCellFactory.h"
#include "widgets/controls/table/ObservableTableModel.h"

#include <QtTest/QTest>

using namespace orvanta::widgets::controls;
using list::ViewModelListCellFactory;

namespace {

// The key and the label differ in every sample, so a check can tell the model's own text from the
// factory's. The equality operator compares both fields.
struct StartPosition
{
    QString key;
    QString label;
    friend bool operator==(const StartPosition&, const StartPosition&) = default;
};

class PositionModel : public table::ObservableTableModel<StartPosition>
{
public:
    int columnCount(const QModelIndex& = {}) const override { return 1; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // The display role gives the key, so a label seen in the view can only come from the
        // installed text function.
        if (role == Qt::DisplayRole) {
            return rowAt(index.row()).key; // the item's own text form
        }
        return itemData(index.row(), role);
    }
};

} // namespace

class ListCellFactoryTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void comboShowsTheTextInListAndBox()
    {
        QComboBox combo;
        combo.addItem("NEWEST", QVariant::fromValue(StartPosition { "NEWEST", "Newest" }));
        combo.addItem("OLDEST", QVariant::fromValue(StartPosition { "OLDEST", "Oldest" }));
        combo.setCurrentIndex(1);
        // QPointer turns null when its object is destroyed, which lets the check after install()
        // notice a deleted model.
        QPointer<QAbstractItemModel> original = combo.model();
        ViewModelListCellFactory<StartPosition>()
            .withText([](const StartPosition& p) { return p.label; })
            .install(&combo);
        QVERIFY(original); // kept, under the proxy
        // The row picked before install() must still be current; a change of model alone would
        // reset a combo box's selection.
        QCOMPARE(combo.currentIndex(), 1);
        QCOMPARE(combo.currentText(), QStringLiteral("Oldest"));
        QCOMPARE(combo.itemText(0), QStringLiteral("Newest"));
        QCOMPARE(combo.view()->model()->index(0, 0).data().toString(), QStringLiteral("Newest"));
        QCOMPARE(
            ViewModelListCellFactory<StartPosition>::itemOf(combo.model()->index(1, 0))->key, QStringLiteral("OLDEST"));

        // Items added later get the text too; no selection shows no text.
        combo.addItem(QString(), QVariant::fromValue(StartPosition { "OFFSET", "From offset" }));
        QCOMPARE(combo.itemText(2), QStringLiteral("From offset"));
        combo.setCurrentIndex(-1);
        // Index -1 means no selection, so the text function has no item to work on.
        QCOMPARE(combo.currentText(), QString());
        // An entry without an item shows nothing.
        combo.addItem(QStringLiteral("stray"));
        QCOMPARE(combo.itemText(3), QString());
    }

    void withoutTextFunctionTheItemsTextStays()
    {
        QComboBox combo;
        combo.addItem("NEWEST", QVariant::fromValue(StartPosition { "NEWEST", "Newest" }));
        ViewModelListCellFactory<StartPosition>().install(&combo);
        // With no text function set, the text given to addItem stays visible, not the label
        // "Newest".
        QCOMPARE(combo.currentText(), QStringLiteral("NEWEST"));
    }

    void listViewFollowsItsList()
    {
        auto positions = std::make_shared<orvanta::common::binding::ObservableList<StartPosition>>();
        positions->append({ StartPosition { "A", "Alpha" } });
        PositionModel model;
        model.setSource(positions);
        QListView view;
        view.setModel(&model);
        ViewModelListCellFactory<StartPosition>()
            .withText([](const StartPosition& p) { return p.label; })
            .install(&view);
        QCOMPARE(view.model()->index(0, 0).data().toString(), QStringLiteral("Alpha"));
        // Appending after install() checks that the view's model passes on new rows with their
        // text: one row becomes two, and row 1 reads "Beta".
        positions->append(StartPosition { "B", "Beta" });
        QCOMPARE(view.model()->rowCount(), 2);
        QCOMPARE(view.model()->index(1, 0).data().toString(), QStringLiteral("Beta"));
    }
};

QTEST_MAIN(ListCellFactoryTest)
#include "tst_ListCellFactory.moc"
