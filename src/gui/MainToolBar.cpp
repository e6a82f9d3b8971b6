/*
 * Builds the main window's tool bar: connection buttons at the left, the background task indicator
 * and the website button at the right. Buttons are driven through their actions, which the tool
 * bar keeps as members. The indicator follows the state manager's task properties, and a click on
 * it toggles a pop-over that lists the tasks. That pop-over is created on first use and then
 * reused, while its list is rebuilt from the current tasks on each opening and updated by
 * callbacks in between.
 */
#include "gui/MainToolBar.h"

#include "common/buildinfo/BuildInfo.h"
#include "common/localization/Localization.h"
#include "common/task/ToolkitTask.h"
#include "gui/TaskIndicator.h"
#include "gui/util/ShellIcons.h"
#include "gui/util/UiBindings.h"
#include "logic/injector/CoreServices.h"
#include "logic/state/OrvantaStateManager.h"

#include <QtCore/QUrl>
#include <QtGui/QAction>
#include <QtGui/QDesktopServices>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace orvanta::gui {

using common::localization::Localization;

namespace {

QFrame* verticalSeparator(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// Makes one list row from a task: its title, or its message when the title is empty, followed by
// the state in brackets. A running task titled "Import" at progress 0.426 gives "Import (42%)".
QString taskLine(common::task::ToolkitTask& task)
{
    using State = common::task::ToolkitTask::State;
    QString title = task.titleProperty().get();
    if (title.isEmpty()) {
        title = task.messageProperty().get();
    }
    QString state;
    switch (task.state()) {
    case State::RUNNING:
        // A negative progress means that the amount is unknown, so an ellipsis stands in for a
        // number. The cast cuts off the fraction, so 100% does not appear before progress reaches
        // 1.
        state = task.progress() < 0 ? QStringLiteral("…") : QString::number(int(task.progress() * 100)) + u'%';
        break;
    case State::SUCCEEDED:
        state = Localization::lang(QStringLiteral("done"));
        break;
    case State::FAILED:
        state = Localization::lang(QStringLiteral("failed"));
        break;
    case State::CANCELLED:
        state = Localization::lang(QStringLiteral("cancelled"));
        break;
    // Any state not named above is shown as waiting.
    default:
        state = Localization::lang(QStringLiteral("waiting"));
        break;
    }
    return title + QStringLiteral(" (") + state + u')';
}

} // namespace

MainToolBar::MainToolBar(QWidget* frame, const logic::injector::CoreServices& coreServices, QWidget* parent)
    : QToolBar(parent)
    , m_frame(frame)
    , m_coreServices(coreServices)
{
    setObjectName(QStringLiteral("mainToolBar"));
    setMovable(false);
    setFloatable(false);
    createToolBar();
}

// The pop-over is a top-level frame without a parent, so Qt's object tree does not free it. If it
// was never opened the pointer is null and the delete does nothing.
MainToolBar::~MainToolBar()
{
    delete m_popOver.data();
}

// The box must already have a layout, because the button is added to it without a test. The action
// belongs to the tool bar and the button to the box; callers keep the action to enable it or to
// connect to it.
QAction* MainToolBar::addButton(
    QWidget* box, const QString& text, const QString& tooltip, const QString& icon, const QString& id, bool textButton)
{
    auto* action = new QAction(util::ShellIcons::icon(icon), text, this);
    action->setToolTip(tooltip);
    auto* button = new QToolButton(box);
    // From here on the button mirrors the action's icon, text, tooltip and enabled state, so
    // disabling the action greys out the button as well.
    button->setDefaultAction(action);
    button->setAutoRaise(true);
    button->setToolButtonStyle(textButton ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
    if (!id.isEmpty()) {
        button->setObjectName(id);
    }
    box->layout()->addWidget(button);
    return action;
}

void MainToolBar::createToolBar()
{
    auto* connectionBox = new QWidget(this);
    connectionBox->setObjectName(QStringLiteral("mainToolBarHbox"));
    // Passing the box to the constructor installs the layout on it, which has to happen before the
    // first addButton() call.
    auto* connectionLayout = new QHBoxLayout(connectionBox);
    connectionLayout->setContentsMargins(0, 0, 0, 0);
    m_new = addButton(connectionBox, Localization::lang(QStringLiteral("New Connection")),
        Localization::lang(QStringLiteral("New Connection")), QStringLiteral("PLUS"), {}, true);
    connectionLayout->addWidget(verticalSeparator(connectionBox));
    m_edit = addButton(connectionBox, Localization::lang(QStringLiteral("Edit Connection")),
        Localization::lang(QStringLiteral("Edit Connection")), QStringLiteral("EDIT"), QStringLiteral("mtbEditClusterBtn"),
        false);
    m_delete = addButton(connectionBox, Localization::lang(QStringLiteral("Delete Connection")),
        Localization::lang(QStringLiteral("Delete Connection")), QStringLiteral("DELETE"),
        QStringLiteral("mtbDeleteClusterBtn"), false);
    connectionLayout->addWidget(verticalSeparator(connectionBox));
    m_connect = addButton(connectionBox, Localization::lang(QStringLiteral("Connect")),
        Localization::lang(QStringLiteral("Connect")), QStringLiteral("CONNECT"), QStringLiteral("mtbConnectClusterBtn"),
        false);
    m_disconnect = addButton(connectionBox, Localization::lang(QStringLiteral("Disconnect")),
        Localization::lang(QStringLiteral("Disconnect")), QStringLiteral("DISCONNECT"),
        QStringLiteral("mtbDisconnectClusterBtn"), false);
    // A disabled action does not fire when clicked, so all five stay without effect until
    // setEnabled(true) is called on them.
    for (QAction* action : { m_new, m_edit, m_delete, m_connect, m_disconnect }) {
        action->setEnabled(false);
    }

    m_fixedSpacer = new QWidget(this);
    m_fixedSpacer->setObjectName(QStringLiteral("mainToolBarFixedSpacer"));
    m_fixedSpacer->setFixedWidth(50);
    auto* growingSpacer = new QWidget(this);
    growingSpacer->setObjectName(QStringLiteral("mainToolBarGrowingSpacer"));
    // Takes up the spare width of the bar, which pushes the indicator and the website button to
    // the right edge.
    growingSpacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

    auto* indicatorBox = new QWidget(this);
    auto* indicatorLayout = new QHBoxLayout(indicatorBox);
    indicatorLayout->setContentsMargins(0, 0, 0, 0);
    // The indicator is created as a child of the tool bar; adding it to this layout moves it into
    // the box.
    indicatorLayout->addWidget(createTaskIndicator());

    auto* websiteBox = new QWidget(this);
    auto* websiteLayout = new QHBoxLayout(websiteBox);
    websiteLayout->setContentsMargins(0, 0, 0, 0);
    m_website = addButton(websiteBox, Localization::lang(QStringLiteral("Website")),
        Localization::lang(QStringLiteral("Opens Orvanta's website")), QStringLiteral("WEB"), {}, false);
    // Missing build information and a missing address both end as an empty text, which disables
    // the button below.
    const QString baseUrl = m_coreServices.getBuildInfo() ? m_coreServices.getBuildInfo()->getBaseUrl().value_or(QString())
                                                          : QString();
    m_website->setEnabled(!baseUrl.isEmpty());
    // The address is captured by value, since the local variable is gone by the time of a click.
    connect(m_website, &QAction::triggered, this, [baseUrl] { QDesktopServices::openUrl(QUrl(baseUrl)); });

    // The order of these calls is the order on screen, from left to right.
    addWidget(connectionBox);
    addWidget(m_fixedSpacer);
    addWidget(growingSpacer);
    addWidget(indicatorBox);
    addWidget(verticalSeparator(this));
    addWidget(websiteBox);
    setProperty("styleClass", QStringLiteral("mainToolbar"));
}

// Needs a state manager, which is used without a null test. The indicator gets the current
// progress at once, and the binding then passes on later changes.
QWidget* MainToolBar::createTaskIndicator()
{
    m_indicator = new TaskIndicator(this);
    auto& store = *m_coreServices.getStateManager();
    m_indicator->setProgress(store.getTasksProgress().get());
    util::UiBindings::onChange(store.getTasksProgress(), m_indicator, [indicator = m_indicator](double progress) {
        indicator->setProgress(progress);
    });
    const QString running = Localization::lang(QStringLiteral("Background Tasks are running"));
    const QString done = Localization::lang(QStringLiteral("Background Tasks are done"));
    m_indicator->setToolTip(done);
    // Both texts are captured as already translated, so they are looked up once and not on each
    // change.
    util::UiBindings::onChange(store.getAnyTaskRunning(), m_indicator,
        [indicator = m_indicator, running, done](bool any) { indicator->setToolTip(any ? running : done); });
    connect(m_indicator, &TaskIndicator::clicked, this, &MainToolBar::toggleTaskPopOver);
    return m_indicator;
}

// Lists the known tasks and registers callbacks that keep the rows current: one for each task's
// state and one for tasks added later. A state callback rewrites its row, so the percentage shown
// is the one at the latest state change.
void MainToolBar::fillTaskList(QListWidget* list)
{
    list->clear();
    // Newest first; finished tasks stay listed while the pop-over lives.
    auto& tasks = m_coreServices.getStateManager()->getBackgroundTasks();
    auto addTask = [list](const std::shared_ptr<common::task::ToolkitTask>& task) {
        // The item has no owner until addItem() hands it to the list, which then deletes it along
        // with itself.
        auto* item = new QListWidgetItem(taskLine(*task));
        list->addItem(item);
        QPointer<QListWidget> guarded(list);
        // The callback holds the shared pointer, so the task lives at least as long as the
        // callback. The guarded pointer turns null when the list is destroyed, and the test then
        // stops before the item, which died with the list, is touched.
        util::UiBindings::onChange(task->stateProperty(), list, [guarded, item, task](const auto&) {
            if (guarded && guarded->row(item) >= 0) {
                item->setText(taskLine(*task));
            }
        });
    };
    for (const auto& task : tasks.items()) {
        addTask(task);
    }
    util::UiBindings::onChange(tasks, list, [list, addTask](const auto& change) {
        for (const auto& task : change.added) {
            addTask(task);
            // addTask() appends, so the new row is the last one and is moved to the top: A, B and
            // a new C become C, A, B. The same item object is moved rather than recreated, because
            // the state callback holds its address.
            list->insertItem(0, list->takeItem(list->count() - 1));
        }
    });
}

// Opens the pop-over, or closes it when it is already visible. Closing only hides the frame, so
// the next opening finds it with its title and size.
void MainToolBar::toggleTaskPopOver()
{
    if (m_popOver && m_popOver->isVisible()) {
        m_popOver->hide();
        return;
    }
    if (!m_popOver) {
        // Qt::Popup makes it a window of its own that closes by itself when the user clicks
        // outside it.
        m_popOver = new QFrame(nullptr, Qt::Popup);
        m_popOver->setObjectName(QStringLiteral("backgroundTasksPopOver"));
        m_popOver->setFrameShape(QFrame::StyledPanel);
        auto* layout = new QVBoxLayout(m_popOver);
        auto* title = new QLabel(Localization::lang(QStringLiteral("Background Tasks")), m_popOver);
        title->setObjectName(QStringLiteral("popOverTitle"));
        layout->addWidget(title);
        // The size has to be set before the first placement below, which subtracts the width from
        // the anchor.
        m_popOver->resize(320, 200);
    }
    // A fresh list on every opening.
    delete m_popOver->findChild<QListWidget*>(QStringLiteral("taskProgressView"));
    // The previous list is deleted first, since otherwise the layout would stack the new one
    // beneath it and two children would share one object name. On the first opening there is none
    // to delete.
    auto* list = new QListWidget(m_popOver);
    list->setObjectName(QStringLiteral("taskProgressView"));
    m_popOver->layout()->addWidget(list);
    fillTaskList(list);
    // Arrow at the right top: the pop-over's top right corner below the indicator.
    const QPoint anchor = m_indicator->mapToGlobal(QPoint(m_indicator->width(), m_indicator->height() + 4));
    // With the indicator's right edge at x = 1000 and a width of 320, the left edge lands at 680,
    // so the two right edges line up.
    m_popOver->move(anchor.x() - m_popOver->width(), anchor.y());
    m_popOver->show();
}

} // namespace orvanta::gui
