#pragma once

#include <QtWidgets/QDialog>
#include <memory>

class QListView;

namespace Ui {
class ErrorConsole;
}

namespace orvanta::gui::errorconsole {

class ErrorConsoleViewModel;

// The event log window: every log entry of the run, newest at the bottom,
// with its level icon and any exception below the message. Not modal.
class ErrorConsoleView : public QDialog
{
    Q_OBJECT

public:
    // Takes ownership of the model.
    explicit ErrorConsoleView(ErrorConsoleViewModel* model, QWidget* parent = nullptr);
    ~ErrorConsoleView() override;

    ErrorConsoleViewModel* model() const { return m_model; }
    QListView* messagesListView() const { return m_list; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void scrollToEnd();
    void copySelectedLogEntries();

    ErrorConsoleViewModel* m_model;
    std::unique_ptr<Ui::ErrorConsole> m_ui;
    QListView* m_list;
};

} // namespace orvanta::gui::errorconsole
