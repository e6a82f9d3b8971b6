/*
 * Shows the shared health lines in a console pane that can follow its end. A change in the shared
 * list goes to the model, whose insert and remove signals make the pane enable or disable itself
 * and schedule a scroll. Colours go the other way: the pane receives them as properties and hands
 * them to the model, which returns them with each line's foreground.
 */
#include "gui/health/HealthView.h"

#include "gui/health/HealthViewModel.h"
#include "ui_Health.h"
#include "widgets/controls/table/ListRowsModel.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QTimer>
#include <QtGui/QBrush>
#include <QtGui/QFontDatabase>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QListView>
#include <QtWidgets/QScrollBar>

namespace orvanta::gui::health {

// The rendered lines of the shared list; it changes on the application
// thread only, so the model follows it directly.
class HealthLogModel : public widgets::controls::table::ListRowsModel<StatEntry>
{
public:
    explicit HealthLogModel(QObject* parent)
        : ListRowsModel(parent)
    {
        auto& entries = HealthViewModel::statEntries();
        m_subscription = entries.observe(
            [this](const common::binding::ListChange<StatEntry>& change) {
                // Runs at once on the model's own thread and is queued from another. The change is
                // captured by value, since a queued call runs after the reference has ended.
                QMetaObject::invokeMethod(
                    this, [this, change] { applyChange(change); }, Qt::AutoConnection);
            },
            m_rows);
    }
    // The listener holds a bare pointer to this model, so it must be gone before the model is.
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
        // Other lines take the view's text colour.
        if (role == Qt::ForegroundRole) {
            // Errors are tested first: a line with both classes takes the error colour. A colour
            // that was never set is invalid and is passed over.
            if (entry.styleClasses().contains(QStringLiteral("error")) && m_errorColor.isValid()) {
                return QBrush(m_errorColor);
            }
            if (entry.styleClasses().contains(QStringLiteral("success")) && m_successColor.isValid()) {
                return QBrush(m_successColor);
            }
        }
        return {};
    }

    void setColors(const QColor& error, const QColor& success)
    {
        // Setting the same pair again costs no repaint.
        if (error == m_errorColor && success == m_successColor) {
            return;
        }
        m_errorColor = error;
        m_successColor = success;
        // Without rows there is no valid index range to report; with 3 rows it spans 0 to 2.
        if (!m_rows.isEmpty()) {
            Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1), { Qt::ForegroundRole });
        }
    }

private:
    QColor m_errorColor;
    QColor m_successColor;
    common::binding::Subscription m_subscription;
};

HealthView::HealthView(QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::Health>())
{
    initialize();
}

HealthView::~HealthView() = default;

void HealthView::initialize()
{
    HealthViewModel model;
    m_ui->setupUi(this);
    m_model = new HealthLogModel(this);

    // The form wraps long lines: the side pane is narrow and never scrolls sideways.
    m_console = m_ui->healthConsole;
    m_console->setModel(m_model);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(11);
    m_console->setFont(mono);
    m_autoscroll = m_ui->autoscrollCheckBox;

    // A hidden list does not lay its lines out: the end it scrolled to while
    // the pane was hidden is not the end shown again.
    m_console->installEventFilter(this);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &HealthView::onLinesChanged);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &HealthView::onLinesChanged);
    // Lines present from the start came before the connections above, so the enabled state is set
    // once by hand.
    setEnabled(m_model->rowCount({}) > 0);
}

QColor HealthView::errorColor() const
{
    return m_errorColor;
}

void HealthView::setErrorColor(const QColor& color)
{
    m_errorColor = color;
    // The model takes both colours together; one not yet set goes along as invalid, and its lines
    // keep the view's text colour.
    m_model->setColors(m_errorColor, m_successColor);
}

QColor HealthView::successColor() const
{
    return m_successColor;
}

void HealthView::setSuccessColor(const QColor& color)
{
    m_successColor = color;
    m_model->setColors(m_errorColor, m_successColor);
}

bool HealthView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_console && event->type() == QEvent::Show && m_autoscroll->isChecked()) {
        // The filter runs before the list has handled its show event, so the scroll is queued
        // until afterwards. With the list as context, the call is dropped if the list is destroyed
        // first.
        QMetaObject::invokeMethod(
            m_console, [console = m_console] { console->scrollToBottom(); }, Qt::QueuedConnection);
    }
    // The event is passed on, so the list still gets its show event.
    return QWidget::eventFilter(watched, event);
}

void HealthView::onLinesChanged()
{
    // Runs before the autoscroll test because an empty pane is disabled whether or not it follows
    // the end.
    setEnabled(m_model->rowCount({}) > 0);
    if (!m_autoscroll->isChecked()) {
        return;
    }
    ++m_scrollRequests;
    // Counts scrolls still to come, while the counter above only grows here. Five changes within
    // 300 ms start five timers: this one rises to 5 and returns to 0 as they fire.
    ++m_pendingScrolls;
    // Gives the list time to lay out the new lines before its end is sought. The view is the
    // context, so a timer still running when it is destroyed does not call into it.
    QTimer::singleShot(300, this, [this] {
        --m_pendingScrolls;
        m_console->scrollToBottom();
    });
}

} // namespace orvanta::gui::health
