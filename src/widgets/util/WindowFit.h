#pragma once

#include <QtCore/QMargins>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QRect>
#include <functional>

class QWidget;

namespace orvanta::widgets::util {

// Keeps windows within the part of their screen that windows may use (the
// screen without its panels and docks). Installed on the application, it
// fits every dialog and secondary window as it is shown and opens one that
// has no parent over the main window. GUI thread only.
class WindowFit : public QObject
{
    Q_OBJECT

public:
    // The outer rectangle of a window (its frame included) moved and, where
    // it is larger, shrunk to lie within the available rectangle.
    static QRect fitInto(const QRect& outer, const QRect& available);

    // The frame the window manager draws around the window: its own once it
    // is known, else that of the reference window (windows of one program
    // get the same frame), else none.
    static QMargins frameOf(const QWidget* window, const QWidget* reference = nullptr);
    // The available rectangle of the screen under the window's centre, or of its own screen.
    static QRect availableFor(const QWidget* window);
    // Gives the available rectangle for a window's outer rectangle.
    using AvailableLookup = std::function<QRect(const QRect& outer)>;
    // Moves and shrinks the window so that it and its frame lie within the
    // available rectangle; true when it changed.
    static bool fit(QWidget* window, const QRect& available, const QMargins& frame);

    // Fits the shown window again once the window manager has framed it (at
    // its first move, resize or exposure with a known frame), unless the user
    // has pressed a key or button on it before.
    static void fitWhenFramed(QWidget* window, const QRect& available);

    // Installs the fitting on the application, once however often it is
    // called; without a lookup the windows' own screens count.
    static void install(QWidget* mainWindow, AvailableLookup lookup = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WindowFit(QWidget* mainWindow, AvailableLookup lookup, QObject* parent);
    void place(QWidget* window, bool centre);
    QRect availableOf(const QWidget* window) const;

    QPointer<QWidget> m_mainWindow;
    AvailableLookup m_lookup;
};

} // namespace orvanta::widgets::util
