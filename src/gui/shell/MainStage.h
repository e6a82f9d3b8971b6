#pragma once

#include <QtWidgets/QWidget>
#include <functional>

namespace orvanta::gui::shell {

// The application's primary window. Its close request goes to the handler,
// which answers whether the window may close.
class MainStage : public QWidget
{
    Q_OBJECT

public:
    using CloseRequestHandler = std::function<bool()>;

    explicit MainStage(QWidget* parent = nullptr);
    void setCloseRequestHandler(CloseRequestHandler handler) { m_handler = std::move(handler); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    CloseRequestHandler m_handler;
};

} // namespace orvanta::gui::shell
