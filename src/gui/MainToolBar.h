#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QFrame>
#include <QtWidgets/QToolBar>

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

namespace orvanta::gui {

class TaskIndicator;

// The tool bar across the top of the main window: the connection buttons on
// the left; the background-task indicator and the website button on the right.
class MainToolBar : public QToolBar
{
    Q_OBJECT

public:
    MainToolBar(QWidget* frame, const logic::injector::CoreServices& coreServices, QWidget* parent = nullptr);
    ~MainToolBar() override;

    TaskIndicator* taskIndicator() const { return m_indicator; }
    // The connection commands; disabled until the cluster navigator's
    // commands are attached to them.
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
    QAction* addButton(QWidget* box, const QString& text, const QString& tooltip, const QString& icon,
        const QString& id, bool textButton);
    void createToolBar();
    QWidget* createTaskIndicator();
    void fillTaskList(QListWidget* list);

    QWidget* m_frame;
    const logic::injector::CoreServices& m_coreServices;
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

} // namespace orvanta::gui
