#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

namespace orvanta::widgets::service {

// The primary window of the application, made once at start.
class VeStageService
{
public:
    explicit VeStageService(QWidget* mainWindow)
        : m_mainWindow(mainWindow)
    { }
    QWidget* getMainWindow() const { return m_mainWindow; }

private:
    QPointer<QWidget> m_mainWindow;
};

} // namespace orvanta::widgets::service
