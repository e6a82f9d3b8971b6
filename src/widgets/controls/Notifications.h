#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtWidgets/QFrame>
#include <chrono>
#include <functional>

class QLabel;

namespace orvanta::widgets::controls {

// One short-lived message shown over the bottom-right corner of its owner.
class NotificationPopup : public QFrame
{
    Q_OBJECT

public:
    NotificationPopup(const QString& title, const QString& text, QWidget* owner);

    QString title() const { return m_title; }
    QString text() const { return m_text; }
    // Runs on a click; none by default.
    void setOnClick(std::function<void()> onClick) { m_onClick = std::move(onClick); }
    void click();
    // Widens the pop-up, up to the width given, so that its lines without
    // blanks (a file's path) fit unbroken.
    void fitLinesWithoutBlanks(int maximumWidth);

Q_SIGNALS:
    void hidden();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QString m_title;
    QString m_text;
    std::function<void()> m_onClick;
};

// The stack of notifications of one window. When a new one is shown while
// pileLimit or more are showing, they are all hidden and the collapsed one
// takes the new one's place, so no more than pileLimit ever show at once.
class Notifications : public QObject
{
    Q_OBJECT

public:
    explicit Notifications(QWidget* owner);

    void setDisplayTime(std::chrono::milliseconds time) { m_displayTime = time; }
    std::chrono::milliseconds displayTime() const { return m_displayTime; }
    void setPileLimit(int limit) { m_pileLimit = limit; }
    int pileLimit() const { return m_pileLimit; }

    // Shows the notification, or the collapsed one in its place.
    void show(NotificationPopup* notification, NotificationPopup* collapsed);
    QList<NotificationPopup*> showing() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void display(NotificationPopup* popup);
    void layout();

    QPointer<QWidget> m_owner;
    QList<QPointer<NotificationPopup>> m_showing;
    std::chrono::milliseconds m_displayTime { 1500 };
    int m_pileLimit = 5;
};

} // namespace orvanta::widgets::controls
