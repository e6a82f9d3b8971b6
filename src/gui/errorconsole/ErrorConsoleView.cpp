/*
 * Builds the log window around its model and wires the two together. Buttons, context menu and
 * copy shortcut hand their work to the model, and the model's row insertions come back as
 * scrolling to the newest entry. The level colours arrive through the window's properties and are
 * read by the icon delegate whenever a row is painted, so a colour change needs only a repaint.
 */
#include "gui/errorconsole/ErrorConsoleView.h"

#include "common/localization/Localization.h"
#include "gui/errorconsole/ErrorConsoleViewModel.h"
#include "gui/theme/ThemeManager.h"
#include "gui/util/ShellIcons.h"
#include "ui_ErrorConsole.h"
#include "widgets/icon/IconTint.h"
#include "widgets/icon/LabelIcon.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QKeySequence>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QListView>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyledItemDelegate>
#include <algorithm>

namespace orvanta::gui::errorconsole {

using common::localization::Localization;

namespace {

// Draws a row's level icon in its level's colour; a selected row keeps the
// icon in the selection's text colour.
class LevelIconDelegate : public QStyledItemDelegate
{
public:
    explicit LevelIconDelegate(ErrorConsoleView* view)
        : QStyledItemDelegate(view)
        , m_view(view)
    { }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const QColor color = m_view->levelColor(index.data(ErrorConsoleViewModel::StyleClassRole).toString());
        if (!color.isValid() || option->icon.isNull() || option->state.testFlag(QStyle::State_Selected))
            return;
        // Only the style option of this one paint is changed; the model's icon stays as it is. The
        // pixel ratio keeps the tinted icon sharp on scaled screens.
        option->icon = widgets::icon::tinted(option->icon, option->decorationSize, m_view->devicePixelRatioF(), color);
    }

private:
    ErrorConsoleView* m_view;
};

} // namespace

ErrorConsoleView::ErrorConsoleView(ErrorConsoleViewModel* model, theme::ThemeManager* themeManager, QWidget* parent)
    : QDialog(parent)
    , m_model(model)
    , m_ui(std::make_unique<Ui::ErrorConsole>())
{
    // Before the controls exist: polished under the style sheet, they would
    // no longer follow the window's font.
    if (themeManager) {
        themeManager->updateFontStyle(this);
    }
    m_ui->setupUi(this);
    // The window now deletes the model, so the model must be on the heap and must not be deleted
    // by its creator as well.
    m_model->setParent(this);
    setModal(false);
    setWindowModality(Qt::NonModal);
    widgets::icon::LabelIcon::set(m_ui->consoleIcon, util::ShellIcons::icon(QStringLiteral("CONSOLE")), 24);

    m_list = m_ui->messagesListView;
    m_list->setModel(m_model);
    m_list->setItemDelegate(new LevelIconDelegate(this));
    m_list->installEventFilter(this);
    // Sent only while the list's context menu policy is Qt::CustomContextMenu. The position is in
    // viewport coordinates, hence the viewport's mapping to the screen below.
    connect(m_list, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
        const QModelIndex index = m_list->indexAt(position);
        if (!index.isValid()) {
            return;
        }
        QMenu menu(this);
        menu.addAction(Localization::lang(QStringLiteral("Copy log entry")), this,
            [this, row = index.row()] { m_model->copyLogEntry(m_model->entryAt(row)); });
        // Blocks until the menu closes, which lets the menu live on the stack.
        menu.exec(m_list->viewport()->mapToGlobal(position));
    });

    QDialogButtonBox* buttons = m_ui->buttons;
    QPushButton* close = buttons->addButton(QDialogButtonBox::Close);
    close->setObjectName(QStringLiteral("closeButton"));
    // Reset role: kept apart from Close at the left end; none of them closes.
    auto addLeft = [&](const QString& name, const QString& text) {
        auto* button = buttons->addButton(text, QDialogButtonBox::ResetRole);
        button->setObjectName(name);
        // Push buttons in a dialog are auto-default otherwise, and the Enter key could then
        // trigger one of these actions.
        button->setAutoDefault(false);
        return button;
    };
    QPushButton* copyLog = addLeft(QStringLiteral("copyLogButton"), Localization::lang(QStringLiteral("Copy Log")));
    QPushButton* clearLog = addLeft(QStringLiteral("clearLogButton"), Localization::lang(QStringLiteral("Clear Log")));
    QPushButton* report
        = addLeft(QStringLiteral("createIssueButton"), Localization::lang(QStringLiteral("Report Issue")));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(copyLog, &QPushButton::clicked, this, [this] {
        // Entries may still be waiting for the model's batch timer; without the flush the newest
        // would be absent from the copy.
        m_model->flushPending();
        m_model->copyLog(m_model->allEntries());
    });
    connect(clearLog, &QPushButton::clicked, this, [this] { m_model->clearLog(); });
    connect(report, &QPushButton::clicked, this, [this] { m_model->reportIssue(); });

    // Follow the end of the log while the window shows.
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this] {
        if (isVisible()) {
            scrollToEnd();
        }
    });
    // Entries the model already held were never announced by rowsInserted, so the first scroll is
    // made here.
    scrollToEnd();
}

// Defined here because deleting the form needs the complete Ui::ErrorConsole type, which the
// header only declares.
ErrorConsoleView::~ErrorConsoleView() = default;

QColor ErrorConsoleView::levelColor(const QString& styleClass) const
{
    // The names must equal those of LogEventViewModel::getStyleClass(): a warning gives "output"
    // and so takes the warning colour.
    if (styleClass == QLatin1String("exception"))
        return m_errorColor;
    if (styleClass == QLatin1String("output"))
        return m_warnColor;
    if (styleClass == QLatin1String("log"))
        return m_infoColor;
    return {};
}

void ErrorConsoleView::setErrorColor(const QColor& color)
{
    setLevelColor(m_errorColor, color);
}

void ErrorConsoleView::setWarnColor(const QColor& color)
{
    setLevelColor(m_warnColor, color);
}

void ErrorConsoleView::setInfoColor(const QColor& color)
{
    setLevelColor(m_infoColor, color);
}

// Shared by the three setters, which pass their own field by reference. An unchanged colour causes
// no repaint; a new one repaints the viewport, as no model signal tells the list about it.
void ErrorConsoleView::setLevelColor(QColor& member, const QColor& color)
{
    if (member == color)
        return;
    member = color;
    m_list->viewport()->update();
}

void ErrorConsoleView::scrollToEnd()
{
    const int count = m_model->rowCount();
    // An empty log has no last row to scroll to; with 5 entries the target is row 4.
    if (count > 0) {
        m_list->scrollTo(m_model->index(count - 1, 0));
    }
}

void ErrorConsoleView::copySelectedLogEntries()
{
    QModelIndexList rows = m_list->selectionModel()->selectedRows();
    // The selection lists rows in no dependable order. Sorting restores log order: rows picked as
    // 7, then 2, are copied as 2, 7.
    std::sort(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QList<LogEventViewModel> entries;
    for (const QModelIndex& index : rows) {
        entries.append(m_model->entryAt(index.row()));
    }
    m_model->copyLog(entries);
}

bool ErrorConsoleView::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sees the key before the list does, whose own copy handling takes just the current
    // item.
    if (watched == m_list && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        copySelectedLogEntries();
        // The key is consumed even with nothing selected; copyLog() then leaves the clipboard
        // alone.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace orvanta::gui::errorconsole
