/*
 * Offers window and file settings as Qt properties, each backed by a member, a getter, a setter
 * and a signal that carries the new value. The constructor takes the starting values without
 * emitting anything; after that the setters are the way in for the properties, and their signals
 * tell observers of a change. The recent files stand apart: they are reached through fileHistory()
 * and report through that object's own changed() signal.
 */
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <memory>

namespace orvanta::preferences {

class FileHistory;
// The main window's geometry and state, the last edited and focused files
// and the side-pane width. The recent files are kept by the store's
// FileHistory (OrvantaPreferences::getFileHistory).
class GuiPreferences : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double mainWindowPosX READ mainWindowPosX WRITE setMainWindowPosX NOTIFY mainWindowPosXChanged)
    Q_PROPERTY(double mainWindowPosY READ mainWindowPosY WRITE setMainWindowPosY NOTIFY mainWindowPosYChanged)
    Q_PROPERTY(double mainWindowSizeX READ mainWindowSizeX WRITE setMainWindowSizeX NOTIFY mainWindowSizeXChanged)
    Q_PROPERTY(double mainWindowSizeY READ mainWindowSizeY WRITE setMainWindowSizeY NOTIFY mainWindowSizeYChanged)
    Q_PROPERTY(bool windowMaximised READ windowMaximised WRITE setWindowMaximised NOTIFY windowMaximisedChanged)
    Q_PROPERTY(bool windowFullscreen READ windowFullscreen WRITE setWindowFullscreen NOTIFY windowFullscreenChanged)
    Q_PROPERTY(QStringList lastEdited READ lastEdited WRITE setLastEdited NOTIFY lastEditedChanged)
    Q_PROPERTY(QString lastFocused READ lastFocused WRITE setLastFocused NOTIFY lastFocusedChanged)
    Q_PROPERTY(double sidePaneWidth READ sidePaneWidth WRITE setSidePaneWidth NOTIFY sidePaneWidthChanged)

public:
    // The history must not be null, because fileHistory() dereferences it without a check; its
    // ownership passes to this object. The four leading doubles share a type, so swapped arguments
    // would still compile: position X and Y come first, then size X and Y.
    GuiPreferences(double mainWindowPosX, double mainWindowPosY, double mainWindowSizeX, double mainWindowSizeY,
        bool windowMaximised, bool windowFullscreen, const QStringList& lastEdited, const QString& lastFocused,
        std::unique_ptr<FileHistory> fileHistory, double sidePaneWidth, QObject* parent = nullptr);
    ~GuiPreferences() override;

    double mainWindowPosX() const { return m_mainWindowPosX; }
    double mainWindowPosY() const { return m_mainWindowPosY; }
    double mainWindowSizeX() const { return m_mainWindowSizeX; }
    double mainWindowSizeY() const { return m_mainWindowSizeY; }
    bool windowMaximised() const { return m_windowMaximised; }
    bool windowFullscreen() const { return m_windowFullscreen; }
    // Returned by value, so editing the result does not reach the group; a change has to go
    // through setLastEdited().
    QStringList lastEdited() const { return m_lastEdited; }
    QString lastFocused() const { return m_lastFocused; }
    double sidePaneWidth() const { return m_sidePaneWidth; }

    void setMainWindowPosX(double value);
    void setMainWindowPosY(double value);
    void setMainWindowSizeX(double value);
    void setMainWindowSizeY(double value);
    void setWindowMaximised(bool value);
    void setWindowFullscreen(bool value);
    void setLastEdited(const QStringList& value);
    void setLastFocused(const QString& value);
    void setSidePaneWidth(double value);

    // The recent files; owned by the group.
    FileHistory& fileHistory() { return *m_fileHistory; }

Q_SIGNALS:
    // The setters emit only when the value differs from the held one, and after the member is
    // updated. A slot that writes the same value back therefore ends there, without a loop.
    void mainWindowPosXChanged(double value);
    void mainWindowPosYChanged(double value);
    void mainWindowSizeXChanged(double value);
    void mainWindowSizeYChanged(double value);
    void windowMaximisedChanged(bool value);
    void windowFullscreenChanged(bool value);
    void lastEditedChanged(const QStringList& value);
    void lastFocusedChanged(const QString& value);
    void sidePaneWidthChanged(double value);

private:
    double m_mainWindowPosX;
    double m_mainWindowPosY;
    double m_mainWindowSizeX;
    double m_mainWindowSizeY;
    bool m_windowMaximised;
    bool m_windowFullscreen;
    QStringList m_lastEdited;
    QString m_lastFocused;
    double m_sidePaneWidth;
    // The sole owner of the history: references handed out by fileHistory() are valid only as long
    // as this object lives.
    std::unique_ptr<FileHistory> m_fileHistory;
};

} // namespace orvanta::preferences
