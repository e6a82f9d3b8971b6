/*
 * Builds the widgets of the key/value table and keeps filter, row count and placeholder in step
 * with the rows. A change in the search field starts a timer; when it fires, the text becomes the
 * filter and the proxy gets a new predicate. Row changes reported by the proxy lead to
 * updateCount(), whether they come from the list or from the filter. initialize() relies on
 * m_model being set by the constructor template.
 */
#include "widgets/controls/table/KeyValueTableView.h"

#include "widgets/util/NodeUtils.h"

#include <QtCore/QEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QVBoxLayout>

namespace orvanta::widgets::controls::table {

using common::localization::Localization;

KeyValueTableView::~KeyValueTableView()
{
    // The subscription's callback uses the item model, a child that the base class destructor
    // deletes later, so it has to end first.
    m_listSubscription.unsubscribe();
}

void KeyValueTableView::initialize(const QString& prompt, const QString& placeholder, bool allowRefresh)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);

    m_topBar = new QWidget(this);
    util::NodeUtils::addStyleClass(m_topBar, QStringLiteral("filter-bar"));
    auto* bar = new QHBoxLayout(m_topBar);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(20);
    m_searchField = new QLineEdit(m_topBar);
    m_searchField->setObjectName(QStringLiteral("propertiesSearchField"));
    m_searchField->setClearButtonEnabled(true);
    m_searchField->setPlaceholderText(prompt);
    bar->addWidget(m_searchField, 1);
    if (allowRefresh) {
        m_refreshButton = util::NodeUtils::getRefreshButton(Localization::lang("Refresh"), m_topBar);
        connect(m_refreshButton, &QToolButton::clicked, this, [this] { m_refresh(); });
        bar->addWidget(m_refreshButton);
    }
    layout->addWidget(m_topBar);

    // The filter follows the search field 200 ms after its last change.
    m_filterTimer.setSingleShot(true);
    m_filterTimer.setInterval(kFilterDelayMs);
    connect(&m_filterTimer, &QTimer::timeout, this, [this] {
        m_filterText = m_searchField->text();
        applyFilter();
    });
    // Each keystroke restarts the running timer, so typing "abc" quickly filters once, with the
    // full text.
    connect(m_searchField, &QLineEdit::textChanged, &m_filterTimer, qOverload<>(&QTimer::start));

    m_proxy = new RowFilterProxyModel(this);
    m_proxy->setSourceModel(m_model);
    m_table = new QTableView(this);
    m_table->setModel(m_proxy);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->verticalHeader()->hide();
    // Enabling sorting sorts at once by the header's current indicator; section -1 means no
    // column, so the rows keep the order of the list until a header is clicked.
    m_table->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_table->setSortingEnabled(true);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The viewport is watched, not this widget, because the column width is computed from the
    // viewport's.
    m_table->viewport()->installEventFilter(this);

    m_placeholder = new QLabel(placeholder, m_table->viewport());
    m_placeholder->setAlignment(Qt::AlignCenter);
    m_placeholder->setWordWrap(true);
    auto* placeholderLayout = new QVBoxLayout(m_table->viewport());
    placeholderLayout->addWidget(m_placeholder);
    layout->addWidget(m_table, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    m_countLabel = new QLabel(this);
    bottom->addWidget(m_countLabel, 0, Qt::AlignRight | Qt::AlignBottom);
    layout->addLayout(bottom);

    for (auto signal : { &QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved }) {
        connect(m_proxy, signal, this, &KeyValueTableView::updateCount);
    }
    connect(m_proxy, &QAbstractItemModel::modelReset, this, &KeyValueTableView::updateCount);
    connect(m_proxy, &QAbstractItemModel::layoutChanged, this, &KeyValueTableView::updateCount);
    // The first rows were loaded before these connections existed, so the count is set once by
    // hand.
    updateCount();
}

void KeyValueTableView::applyFilter()
{
    if (m_filterText.isEmpty()) {
        // An empty predicate removes the filter, which saves a test per row.
        m_proxy->setRowPredicate({});
    } else {
        // The function and the text are captured by value, so the predicate keeps its filter while
        // m_filterText changes.
        m_proxy->setRowPredicate([matches = m_matches, filter = m_filterText](
                                     const QAbstractItemModel&, int row) { return matches(row, filter); });
    }
    updateCount();
}

void KeyValueTableView::updateCount()
{
    const int shown = m_proxy->rowCount();
    m_countLabel->setText(QStringLiteral("(%1)").arg(shown));
    m_placeholder->setVisible(shown == 0);
}

void KeyValueTableView::fitColumns()
{
    // The key column gets 30 percent: 150 of 500 pixels, and the stretched last section takes the
    // other 350. A width set by the user lasts until the next resize.
    m_table->horizontalHeader()->resizeSection(0, int(m_table->viewport()->width() * 0.3));
}

bool KeyValueTableView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_table->viewport() && event->type() == QEvent::Resize) {
        fitColumns();
    }
    // Passing the event on lets the viewport still handle its own resize.
    return QWidget::eventFilter(watched, event);
}

} // namespace orvanta::widgets::controls::table
