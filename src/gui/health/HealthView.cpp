#include "gui/health/HealthView.h"

#include "gui/health/HealthViewModel.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QTimer>
#include <QtGui/QBrush>
#include <QtGui/QFontDatabase>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QListView>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

namespace orvanta::gui::health {

// The rendered lines of the shared list; it changes on the application
// thread only, so the model follows it directly.
class HealthLogModel : public QAbstractListModel
{
public:
    explicit HealthLogModel(QObject* parent)
        : QAbstractListModel(parent)
    {
        auto& entries = HealthViewModel::statEntries();
        m_subscription = entries.observe(
            [this](const common::binding::ListChange<StatEntry>& change) {
                QMetaObject::invokeMethod(this, [this, change] { apply(change); }, Qt::AutoConnection);
            },
            m_rows);
    }
    ~HealthLogModel() override { m_subscription.unsubscribe(); }

    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_rows.size()) {
            return {};
        }
        const StatEntry& entry = m_rows.at(index.row());
        if (role == Qt::DisplayRole) {
            return entry.rendered();
        }
        if (role == Qt::UserRole) {
            return entry.styleClasses();
        }
        if (role == Qt::ForegroundRole) {
            if (entry.styleClasses().contains(QStringLiteral("error"))) {
                return QBrush(QColor(0xef, 0x53, 0x50));
            }
            if (entry.styleClasses().contains(QStringLiteral("success"))) {
                return QBrush(QColor(0x4f, 0xc3, 0xf7));
            }
            return QBrush(Qt::white);
        }
        return {};
    }

private:
    void apply(const common::binding::ListChange<StatEntry>& change)
    {
        const qsizetype removed = std::min(change.removed.size(), m_rows.size() - change.from);
        if (removed > 0) {
            beginRemoveRows({}, int(change.from), int(change.from + removed - 1));
            m_rows.remove(change.from, removed);
            endRemoveRows();
        }
        if (!change.added.isEmpty()) {
            beginInsertRows({}, int(change.from), int(change.from + change.added.size() - 1));
            for (qsizetype i = 0; i < change.added.size(); ++i) {
                m_rows.insert(change.from + i, change.added.at(i));
            }
            endInsertRows();
        }
    }

    QList<StatEntry> m_rows;
    common::binding::Subscription m_subscription;
};

HealthView::HealthView(QWidget* parent)
    : QWidget(parent)
{
    initialize();
}

HealthView::~HealthView() = default;

void HealthView::initialize()
{
    HealthViewModel model;
    setObjectName(QStringLiteral("healthView"));
    m_model = new HealthLogModel(this);

    m_console = new QListView(this);
    m_console->setObjectName(QStringLiteral("healthConsole"));
    m_console->setProperty("styleClass", QStringLiteral("console-box"));
    m_console->setModel(m_model);
    m_console->setSelectionMode(QAbstractItemView::NoSelection);
    m_console->setSpacing(1);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(11);
    m_console->setFont(mono);
    QPalette palette = m_console->palette();
    palette.setColor(QPalette::Base, QColor(0x42, 0x42, 0x42));
    palette.setColor(QPalette::Text, Qt::white);
    m_console->setPalette(palette);

    m_autoscroll = new QCheckBox(QStringLiteral("Autoscroll"), this);
    m_autoscroll->setObjectName(QStringLiteral("autoscrollCheckBox"));
    m_autoscroll->setChecked(true);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(5, 5, 5, 5);
    row->addWidget(m_autoscroll);
    row->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_console, 1);
    layout->addLayout(row);

    connect(m_model, &QAbstractItemModel::rowsInserted, this, &HealthView::onLinesChanged);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &HealthView::onLinesChanged);
    setEnabled(m_model->rowCount({}) > 0);
}

void HealthView::onLinesChanged()
{
    setEnabled(m_model->rowCount({}) > 0);
    if (!m_autoscroll->isChecked()) {
        return;
    }
    ++m_scrollRequests;
    QTimer::singleShot(300, this, [this] { m_console->scrollToBottom(); });
}

} // namespace orvanta::gui::health
