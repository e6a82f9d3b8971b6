#pragma once

#include <QtCore/QPointer>
#include <functional>

class QWidget;

namespace orvanta::gui::errorconsole {

class ErrorConsoleView;

// Opens the event log window: made on the first execute and kept; shown
// again when hidden, left alone while it shows.
class ErrorConsoleAction
{
public:
    using ViewFactory = std::function<ErrorConsoleView*()>;

    ErrorConsoleAction(ViewFactory factory, QWidget* owner);
    ~ErrorConsoleAction();

    void execute();
    ErrorConsoleView* window() const { return m_window; }

private:
    ViewFactory m_factory;
    QPointer<QWidget> m_owner;
    QPointer<ErrorConsoleView> m_window;
};

} // namespace orvanta::gui::errorconsole
