/*
 * Builds the main window's tool bar once, in the constructor, and shows the background tasks in a
 * pop-over when the indicator is clicked. An action factory makes the buttons from the provider's
 * commands, and the bar keeps their default actions for its accessors. The state manager feeds the
 * indicator its progress and tool tip, and the pop-over its tasks. The pop-over frame is made on
 * the first click and reused, while the list in it is rebuilt on each opening.
 */
#include "gui/shell/MainToolBar.h"

#include "common/buildinfo/BuildInfo.h"
#include "common/localization/Localization.h"
#include "common/task/ToolkitTask.h"
#include "gui/action/ActionFactory.h"
#include "gui/action/CallbackCommand.h"
#include "gui/help/OpenBrowserAction.h"
#include "gui/keyboard/WindowKeyBindings.h"
#include "gui/shell/TaskIndicator.h"
#include "gui/util/UiBindings.h"
#include "logic/injector/CoreServices.h"
#include "logic/state/OrvantaStateManager.h"

#include <QtGui/QAction>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace orvanta::gui::shell {

using common::localization::Localization;

namespace {

QFrame* verticalSeparator(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// Gives the row text of a task: its title, or its message when the title is empty, with the state
// in brackets. A running task titled Import with progress 0.426 reads "Import (42%)", since the
// cast to int cuts the fraction off; a negative progress shows dots instead.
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
    default:
        state = Localization::lang(QStringLiteral("waiting"));
        break;
    }
    return title + QStringLiteral(" (") + state + u')';
}

} // namespace

MainToolBar::MainToolBar(
    QWidget* frame, const logic::injector::CoreServices& coreServices, QWidget* parent, CommandProvider commands)
    : QToolBar(parent)
    , m_frame(frame)
    , m_coreServices(coreServices)
    , m_commands(std::move(commands))
{
    setObjectName(QStringLiteral("mainToolBar"));
    setMovable(false);
    setFloatable(false);
    createToolBar();
}

MainToolBar::~MainToolBar()
{
    // The pop-over is created without a parent, so no other widget deletes it. Before the first
    // click the pointer is null and the delete does nothing.
    delete m_popOver.data();
}

// Asks the provider first. Without a provider, or when it answers null, the button gets a command
// with an empty callback, so the factory is handed a command object either way.
action::SimpleCommand* MainToolBar::command(action::StandardActions::Id id)
{
    if (m_commands) {
        if (action::SimpleCommand* supplied = m_commands(id)) {
            return supplied;
        }
    }
    return new action::CallbackCommand({});
}

// Picks one of three factory calls: a text button, an icon button without a given object name, or
// an icon button with one. The box must already have its layout, because the button is added
// through it.
QAction* MainToolBar::addButton(action::ActionFactory& factory, QWidget* box, action::StandardActions::Id id,
    const QString& objectName, bool textButton)
{
    QToolButton* button = textButton ? factory.createButton(id, command(id), box)
        : objectName.isEmpty()       ? factory.createIconButton(id, command(id), box)
                                     : factory.createIconButton(objectName, id, command(id), box);
    button->setAutoRaise(true);
    box->layout()->addWidget(button);
    return button->defaultAction();
}

void MainToolBar::createToolBar()
{
    using action::StandardActions;
    action::ActionFactory factory(keyboard::WindowKeyBindings::of(this));
    auto* connectionBox = new QWidget(this);
    connectionBox->setObjectName(QStringLiteral("mainToolBarHbox"));
    auto* connectionLayout = new QHBoxLayout(connectionBox);
    connectionLayout->setContentsMargins(0, 0, 0, 0);
    m_new = addButton(factory, connectionBox, StandardActions::NEW_KAFKA_CLUSTER, {}, true);
    connectionLayout->addWidget(verticalSeparator(connectionBox));
    m_edit = addButton(
        factory, connectionBox, StandardActions::EDIT_KAFKA_CLUSTER, QStringLiteral("mtbEditClusterBtn"), false);
    m_delete = addButton(
        factory, connectionBox, StandardActions::DELETE_KAFKA_CLUSTER, QStringLiteral("mtbDeleteClusterBtn"), false);
    connectionLayout->addWidget(verticalSeparator(connectionBox));
    m_connect = addButton(
        factory, connectionBox, StandardActions::CLUSTER_CONNECT, QStringLiteral("mtbConnectClusterBtn"), false);
    m_disconnect = addButton(
        factory, connectionBox, StandardActions::CLUSTER_DISCONNECT, QStringLiteral("mtbDisconnectClusterBtn"), false);

    // Two spacers part the groups: this one keeps a gap of 50 pixels, and the growing one takes
    // the spare width, which pushes the indicator and the website button to the right.
    m_fixedSpacer = new QWidget(this);
    m_fixedSpacer->setObjectName(QStringLiteral("mainToolBarFixedSpacer"));
    m_fixedSpacer->setFixedWidth(50);
    auto* growingSpacer = new QWidget(this);
    growingSpacer->setObjectName(QStringLiteral("mainToolBarGrowingSpacer"));
    growingSpacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

    auto* indicatorBox = new QWidget(this);
    auto* indicatorLayout = new QHBoxLayout(indicatorBox);
    indicatorLayout->setContentsMargins(0, 0, 0, 0);
    indicatorLayout->addWidget(createTaskIndicator());

    auto* websiteBox = new QWidget(this);
    auto* websiteLayout = new QHBoxLayout(websiteBox);
    websiteLayout->setContentsMargins(0, 0, 0, 0);
    // The build info may be null and its base URL may be absent. Both end as an empty string,
    // which switches the website command off below.
    const QString baseUrl
        = m_coreServices.getBuildInfo() ? m_coreServices.getBuildInfo()->getBaseUrl().value_or(QString()) : QString();
    auto* website = new help::OpenBrowserAction(baseUrl, help::HelpServices::from(m_coreServices));
    if (baseUrl.isEmpty()) {
        website->setExecutable(false);
    }
    QToolButton* websiteButton = factory.createIconButton(StandardActions::OPEN_WEBPAGE, website, websiteBox);
    websiteButton->setAutoRaise(true);
    websiteLayout->addWidget(websiteButton);
    m_website = websiteButton->defaultAction();

    addWidget(connectionBox);
    addWidget(m_fixedSpacer);
    addWidget(growingSpacer);
    addWidget(indicatorBox);
    addWidget(verticalSeparator(this));
    addWidget(websiteBox);
    setProperty("styleClass", QStringLiteral("mainToolbar"));
}

QWidget* MainToolBar::createTaskIndicator()
{
    m_indicator = new TaskIndicator(this);
    auto& store = *m_coreServices.getStateManager();
    m_indicator->setProgress(store.getTasksProgress().get());
    util::UiBindings::onChange(store.getTasksProgress(), m_indicator,
        [indicator = m_indicator](double progress) { indicator->setProgress(progress); });
    const QString running = Localization::lang(QStringLiteral("Background Tasks are running"));
    const QString done = Localization::lang(QStringLiteral("Background Tasks are done"));
    m_indicator->setToolTip(done);
    util::UiBindings::onChange(store.getAnyTaskRunning(), m_indicator,
        [indicator = m_indicator, running, done](bool any) { indicator->setToolTip(any ? running : done); });
    connect(m_indicator, &TaskIndicator::clicked, this, &MainToolBar::toggleTaskPopOver);
    return m_indicator;
}

void MainToolBar::fillTaskList(QListWidget* list)
{
    list->clear();
    // Newest first; finished tasks stay listed while the pop-over lives.
    auto& tasks = m_coreServices.getStateManager()->getBackgroundTasks();
    // Appends a row and ties its text to the task's state. The closure holds the shared pointer,
    // so the task can still be read after it has left the store's list.
    auto addTask = [list](const std::shared_ptr<common::task::ToolkitTask>& task) {
        auto* item = new QListWidgetItem(taskLine(*task));
        list->addItem(item);
        QPointer<QListWidget> guarded(list);
        util::UiBindings::onChange(task->stateProperty(), list, [guarded, item, task](const auto&) {
            if (guarded && guarded->row(item) >= 0) {
                item->setText(taskLine(*task));
            }
        });
    };
    for (const auto& task : tasks.items()) {
        addTask(task);
    }
    // addTask puts the new row last, so it is taken out and put back at row 0. It stays the same
    // item object, so the pointer in its state callback remains right. When A and B arrive in one
    // change, A goes on top first and B then above it.
    util::UiBindings::onChange(tasks, list, [list, addTask](const auto& change) {
        for (const auto& task : change.added) {
            addTask(task);
            list->insertItem(0, list->takeItem(list->count() - 1));
        }
    });
}

void MainToolBar::toggleTaskPopOver()
{
    if (m_popOver && m_popOver->isVisible()) {
        m_popOver->hide();
        return;
    }
    if (!m_popOver) {
        // Qt::Popup makes this a window of its own that closes on a click outside it. Closing only
        // hides it, so the frame serves the next opening too.
        m_popOver = new QFrame(nullptr, Qt::Popup);
        m_popOver->setObjectName(QStringLiteral("backgroundTasksPopOver"));
        m_popOver->setFrameShape(QFrame::StyledPanel);
        auto* layout = new QVBoxLayout(m_popOver);
        auto* title = new QLabel(Localization::lang(QStringLiteral("Background Tasks")), m_popOver);
        title->setObjectName(QStringLiteral("popOverTitle"));
        layout->addWidget(title);
        m_popOver->resize(320, 200);
    }
    // A fresh list on every opening.
    delete m_popOver->findChild<QListWidget*>(QStringLiteral("taskProgressView"));
    auto* list = new QListWidget(m_popOver);
    // The next opening finds the old list by this name and deletes it.
    list->setObjectName(QStringLiteral("taskProgressView"));
    m_popOver->layout()->addWidget(list);
    fillTaskList(list);
    // Arrow at the right top: the pop-over's top right corner below the indicator.
    const QPoint anchor = m_indicator->mapToGlobal(QPoint(m_indicator->width(), m_indicator->height() + 4));
    // For an indicator 30 wide and 20 high at screen position (900, 10) the anchor is (930, 34). A
    // pop-over 320 wide then moves to x = 610 and ends at the indicator's right edge.
    m_popOver->move(anchor.x() - m_popOver->width(), anchor.y());
    m_popOver->show();
}

} // namespace orvanta::gui::shell
