#pragma once

#include "gui/action/StandardActions.h"
#include "logic/injector/CoreServices.h"

#include <QtCore/QPointer>
#include <QtWidgets/QFrame>
#include <QtWidgets/QToolBar>
#include <functional>
#include <memory>

class QAction;
class QListWidget;
class QWidget;

namespace orvanta::logic::injector {
class CoreServices;
}
namespace orvanta::common::task {
class ToolkitTask;
}

namespace orvanta::gui::action {
class ActionFactory;
class SimpleCommand;
} // namespace orvanta::gui::action

namespace orvanta::gui::shell {

class TaskIndicator;

// The tool bar across the top of the main window: the connection buttons on
// the left; the background-task indicator and the website button on the right.
class MainToolBar : public QToolBar
{
    Q_OBJECT

public:
    // Makes the command of a connection button (the cluster navigator's
    // commands); a button without command shows disabled.
    using CommandProvider = std::function<action::SimpleCommand*(action::StandardActions::Id)>;

    MainToolBar(QWidget* frame, const logic::injector::CoreServices& coreServices, QWidget* parent = nullptr,
        CommandProvider commands = {});
    ~MainToolBar() override;

    TaskIndicator* taskIndicator() const { return m_indicator; }
    // The buttons' actions; they follow their commands' executable flags.
    QAction* newConnectionAction() const { return m_new; }
    QAction* editConnectionAction() const { return m_edit; }
    QAction* deleteConnectionAction() const { return m_delete; }
    QAction* connectAction() const { return m_connect; }
    QAction* disconnectAction() const { return m_disconnect; }
    QAction* websiteAction() const { return m_website; }
    QFrame* progressViewPopOver() const { return m_popOver; }
    QWidget* fixedSpacer() const { return m_fixedSpacer; }

    // A click on the indicator: shows the task pop-over, or hides it when it shows.
    void toggleTaskPopOver();

private:
    QAction* addButton(action::ActionFactory& factory, QWidget* box, action::StandardActions::Id id,
        const QString& objectName, bool textButton);
    action::SimpleCommand* command(action::StandardActions::Id id);
    void createToolBar();
    QWidget* createTaskIndicator();
    void fillTaskList(QListWidget* list);

    QWidget* m_frame;
    logic::injector::CoreServices m_coreServices;
    CommandProvider m_commands;
    TaskIndicator* m_indicator = nullptr;
    QAction* m_new = nullptr;
    QAction* m_edit = nullptr;
    QAction* m_delete = nullptr;
    QAction* m_connect = nullptr;
    QAction* m_disconnect = nullptr;
    QAction* m_website = nullptr;
    QWidget* m_fixedSpacer = nullptr;
    QPointer<QFrame> m_popOver;
};

} // namespace orvanta::gui::shell
