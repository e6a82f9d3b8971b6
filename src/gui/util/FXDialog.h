#pragma once

#include <QtWidgets/QMessageBox>

namespace orvanta::gui::util {

// The message alert of the dialog service: one of four kinds, the standard
// buttons of its kind (OK; OK and Cancel for a confirmation), the product
// icon and the close key. The key of the binding CLOSE, and closing the
// window, hide the alert without choosing a button.
class FXDialog : public QMessageBox
{
    Q_OBJECT

public:
    enum class AlertType { ERROR, WARNING, INFORMATION, CONFIRMATION };

    FXDialog(AlertType type, bool isModal, QWidget* parent = nullptr);
    FXDialog(AlertType type, const QString& title, QWidget* parent = nullptr);
    FXDialog(AlertType type, const QString& title, bool isModal, QWidget* parent = nullptr);

    // Both texts show as the text they are, never as HTML with links: they
    // carry messages of brokers, registries and the update server.
    void setInformativeText(const QString& text);

    AlertType alertType() const { return m_type; }
    QWidget* getDialogWindow() { return this; }
    void setDialogIcon(const QIcon& icon);

    // The button chosen, or none when the alert was closed without one.
    QAbstractButton* chosenButton() const { return m_closedWithoutButton ? nullptr : clickedButton(); }
    // Shows the alert, waits, and answers the chosen button.
    QAbstractButton* showAndWait();

    // The application's own icon (the main window's icon while no product icon is installed).
    static QIcon productIcon();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Room beside the title for the window manager's icon and buttons.
    static constexpr int kTitleBarRoom = 150;
    static constexpr int kStateFrameRoom = 4;

    void closeWithoutButton();
    void fitTitleAndButtons();
    void fitTitle();

    AlertType m_type;
    bool m_closedWithoutButton = false;
};

} // namespace orvanta::gui::util
