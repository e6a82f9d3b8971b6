/*
 * Shows the items of a key/value view model in a table that can be searched, sorted and copied
 * from. The item model turns each item into two texts with the functions from the options, and the
 * filter proxy stands between it and the table. The view itself cannot be a template because of
 * Q_OBJECT, so its constructor is one and hides the item type in closures and an untyped pointer.
 * From then on the ordinary methods work with row numbers and texts alone.
 */
#pragma once

#include "common/localization/Localization.h"
#include "widgets/controls/table/KeyValueTableViewModel.h"
#include "widgets/controls/table/ObservableTableModel.h"
#include "widgets/controls/table/RowFilterProxyModel.h"
#include "widgets/controls/table/ViewModelTableRowFactory.h"

#include <QtCore/QTimer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QWidget>
#include <memory>

namespace orvanta::widgets::controls::table {

// The two text columns of a key/value table over items of any type.
template <typename T> class KeyValueItemModel : public ObservableTableModel<T>
{
public:
    using TextFunction = typename KeyValueTableOptions<T>::TextFunction;

    // The functions and titles are copied, so the options need not outlive the model.
    KeyValueItemModel(const KeyValueTableOptions<T>& options, QObject* parent)
        : ObservableTableModel<T>(parent)
        , m_name(options.getNameFunction())
        , m_value(options.getValueFunction())
        , m_titles { options.getColumnKey(), options.getColumnValue() }
    { }

    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 2; }

    std::optional<QString> keyText(int row) const { return KeyValueTableViewModel<T>::text(m_name, this->rowAt(row)); }
    std::optional<QString> valueText(int row) const
    {
        return KeyValueTableViewModel<T>::text(m_value, this->rowAt(row));
    }

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override
    {
        if (!index.isValid() || index.row() >= this->rowCount()) {
            return {};
        }
        // Sorting and display use the same text here, so numbers in a value column order as text:
        // "10" comes before "9".
        if (role == Qt::DisplayRole || role == RawValueRole) {
            const std::optional<QString> text = index.column() == 0 ? keyText(index.row()) : valueText(index.row());
            return text.value_or(QString());
        }
        // Roles such as the row item and its key are left to the base model.
        return this->itemData(index.row(), role);
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 2) {
            return m_titles[section];
        }
        return QAbstractTableModel::headerData(section, orientation, role);
    }

private:
    TextFunction m_name;
    TextFunction m_value;
    QString m_titles[2];
};

// A filterable two-column table of keys and values: a search field that
// filters 200 ms after the last keystroke, an optional refresh button, the
// count of the rows shown, and a context menu that copies one row.
class KeyValueTableView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kFilterDelayMs = 200;

    template <typename T>
    KeyValueTableView(
        common::desktop::ClipBoardManager& clipboard, KeyValueTableOptions<T> options, QWidget* parent = nullptr)
        : QWidget(parent)
    {
        // The view model runs the retrieve logic for the first time.
        auto viewModel = std::make_shared<KeyValueTableViewModel<T>>(clipboard, options);
        m_viewModel = viewModel;
        auto* model = new KeyValueItemModel<T>(options, this);
        // Takes the list that is there now; the subscription below covers a later replacement by
        // another list object.
        model->setSource(viewModel->itemListProperty().get());
        m_listSubscription = viewModel->itemListProperty().subscribe(
            [model](const std::shared_ptr<common::binding::ObservableList<T>>& list) { model->setSource(list); });
        m_model = model;
        // The closure shares ownership of the view model, so it stays valid for as long as the
        // closure exists.
        m_refresh = [viewModel] { viewModel->refresh(); };
        // The row counts in the item model, not in the proxy, since keyText() and valueText() read
        // the items by it.
        m_matches = [model](int row, const QString& filter) {
            return KeyValueRowFilter::matches(model->keyText(row), model->valueText(row), filter);
        };
        // Needs m_model, which goes into the proxy, and creates m_table, so the row factory can be
        // installed only afterwards.
        initialize(options.getSearchFieldPromptText(), options.getTablePlaceholderText(), options.isAllowRefresh());
        ViewModelTableRowFactory<T>()
            .withContextMenu([this, viewModel](const T& item) { return createContextMenu<T>(item, viewModel); })
            .install(m_table);
    }
    ~KeyValueTableView() override;

    // The cast is unchecked: T must be the item type the view was constructed with, or the
    // behaviour is undefined.
    template <typename T> KeyValueTableViewModel<T>& getViewModel() const
    {
        return *std::static_pointer_cast<KeyValueTableViewModel<T>>(m_viewModel);
    }

    QLineEdit* searchField() const { return m_searchField; }
    QTableView* tableView() const { return m_table; }
    QLabel* countLabel() const { return m_countLabel; }
    QLabel* placeholderLabel() const { return m_placeholder; }
    // Null when the options do not allow a refresh.
    QToolButton* refreshButton() const { return m_refreshButton; }
    QWidget* topBar() const { return m_topBar; }
    RowFilterProxyModel* proxy() const { return m_proxy; }
    // The filter in force, which trails the text of the search field until the timer has fired.
    QString filterText() const { return m_filterText; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    template <typename T>
    QMenu* createContextMenu(const T& item, const std::shared_ptr<KeyValueTableViewModel<T>>& viewModel)
    {
        auto* menu = new QMenu;
        QAction* copy = menu->addAction(common::localization::Localization::lang("Copy"));
        // The item is captured by value, so the copy works even if its row is changed or removed
        // while the menu is open.
        connect(copy, &QAction::triggered, menu, [viewModel, item, menu] {
            viewModel->copy(item);
            menu->hide();
        });
        return menu;
    }

    void initialize(const QString& prompt, const QString& placeholder, bool allowRefresh);
    void applyFilter();
    void updateCount();
    void fitColumns();

    // A shared_ptr<void> made from a typed one still destroys the object through its real type.
    std::shared_ptr<void> m_viewModel;
    common::binding::Subscription m_listSubscription;
    QAbstractItemModel* m_model = nullptr;
    std::function<void()> m_refresh;
    // Set by the constructor and handed to the proxy's predicate by applyFilter(), together with
    // the filter text.
    std::function<bool(int row, const QString& filter)> m_matches;
    QString m_filterText;
    QTimer m_filterTimer;
    QWidget* m_topBar = nullptr;
    QLineEdit* m_searchField = nullptr;
    QToolButton* m_refreshButton = nullptr;
    RowFilterProxyModel* m_proxy = nullptr;
    QTableView* m_table = nullptr;
    QLabel* m_placeholder = nullptr;
    QLabel* m_countLabel = nullptr;
};

} // namespace orvanta::widgets::controls::table
