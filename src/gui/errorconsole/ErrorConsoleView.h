#pragma once

#include <QtGui/QColor>
#include <QtWidgets/QDialog>
#include <memory>

class QListView;

namespace Ui {
class ErrorConsole;
}

namespace orvanta::gui::theme {
class ThemeManager;
}

namespace orvanta::gui::errorconsole {

class ErrorConsoleViewModel;

// The event log window: every log entry of the run, newest at the bottom,
// with its level icon and any exception below the message. Not modal. The
// style sheet gives the level icons their colours (errorColor for
// exceptions, warnColor for output, infoColor for the rest).
class ErrorConsoleView : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QColor errorColor READ errorColor WRITE setErrorColor)
    Q_PROPERTY(QColor warnColor READ warnColor WRITE setWarnColor)
    Q_PROPERTY(QColor infoColor READ infoColor WRITE setInfoColor)

public:
    // Takes ownership of the model. With a theme manager the window takes
    // the user's font size.
    explicit ErrorConsoleView(
        ErrorConsoleViewModel* model, theme::ThemeManager* themeManager = nullptr, QWidget* parent = nullptr);
    ~ErrorConsoleView() override;

    ErrorConsoleViewModel* model() const { return m_model; }
    QListView* messagesListView() const { return m_list; }

    QColor errorColor() const { return m_errorColor; }
    void setErrorColor(const QColor& color);
    QColor warnColor() const { return m_warnColor; }
    void setWarnColor(const QColor& color);
    QColor infoColor() const { return m_infoColor; }
    void setInfoColor(const QColor& color);
    // The colour of a level's icon by the level's style class; invalid for
    // none, so the icon keeps the text colour.
    QColor levelColor(const QString& styleClass) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void scrollToEnd();
    void copySelectedLogEntries();

    void setLevelColor(QColor& member, const QColor& color);

    ErrorConsoleViewModel* m_model;
    QColor m_errorColor;
    QColor m_warnColor;
    QColor m_infoColor;
    std::unique_ptr<Ui::ErrorConsole> m_ui;
    QListView* m_list;
};

} // namespace orvanta::gui::errorconsole
