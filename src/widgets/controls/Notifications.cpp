/*
 * Stacks short-lived pop-ups upwards from the bottom-right corner of an owner widget. Control runs
 * from show(), which picks the new pop-up or the collapsed one, to display(), which registers,
 * sizes and times it. A pop-up leaves m_showing through its hidden signal, whatever hid it, and is
 * deleted afterwards. Positions are not stored: layout() works them out again from m_showing after
 * an arrival, a departure or a resize of the owner.
 */
#include "widgets/controls/Notifications.h"

#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>
#include <algorithm>

namespace orvanta::widgets::controls {

namespace {
constexpr int kMargin = 12;
constexpr int kSpacing = 6;
constexpr int kWidth = 320;
} // namespace

NotificationPopup::NotificationPopup(const QString& title, const QString& text, QWidget* owner)
    : QFrame(owner)
    , m_title(title)
    , m_text(text)
{
    setObjectName(QStringLiteral("notification"));
    setFrameShape(QFrame::StyledPanel);
    // The style sheet paints the rounded box; a filled background would show
    // square corners behind it.
    setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QVBoxLayout(this);
    if (!title.isEmpty()) {
        auto* titleLabel = new QLabel(this);
        titleLabel->setTextFormat(Qt::PlainText);
        titleLabel->setText(title);
        titleLabel->setObjectName(QStringLiteral("notificationTitle"));
        QFont bold = titleLabel->font();
        bold.setBold(true);
        titleLabel->setFont(bold);
        layout->addWidget(titleLabel);
    }
    // Notifications name topics, groups and errors: shown as the text they are.
    auto* textLabel = new QLabel(this);
    textLabel->setTextFormat(Qt::PlainText);
    textLabel->setText(text);
    textLabel->setObjectName(QStringLiteral("notificationText"));
    textLabel->setWordWrap(true);
    layout->addWidget(textLabel);
    setFixedWidth(kWidth);
    // An explicit hide keeps the pop-up from appearing together with its owner; display() shows
    // it.
    hide();
}

void NotificationPopup::fitLinesWithoutBlanks(int maximumWidth)
{
    // A line without blanks (a file's path, an address) is not broken while
    // there is room for it: the pop-up widens by what its text lacks.
    auto* textLabel = findChild<QLabel*>(QStringLiteral("notificationText"));
    if (!textLabel)
        return;
    // Applies a pending layout first, so the label's rectangle read below is the current one.
    if (QLayout* own = layout())
        own->activate();
    const QFontMetrics metrics(textLabel->font());
    const int room = textLabel->contentsRect().width() - 2 * textLabel->margin() - std::max(0, textLabel->indent());
    // With 280 pixels of room, a path 350 wide and an average character of 7, the text lacks 350 +
    // 7 - 280 = 77, so a pop-up of 320 grows to 397 if the maximum allows it.
    int lacking = 0;
    for (const QString& line : m_text.split(u'\n')) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty() && !trimmed.contains(u' '))
            // A character's room to spare for rounding in the label's own layout.
            lacking = std::max(lacking, metrics.horizontalAdvance(trimmed) + metrics.averageCharWidth() - room);
    }
    // The outer maximum keeps a small maximumWidth from making the pop-up narrower than it is.
    if (lacking > 0)
        setFixedWidth(std::max(width(), std::min(width() + lacking, maximumWidth)));
}

void NotificationPopup::click()
{
    if (m_onClick) {
        m_onClick();
    }
}

void NotificationPopup::mousePressEvent(QMouseEvent* event)
{
    QFrame::mousePressEvent(event);
    click();
}

void NotificationPopup::hideEvent(QHideEvent* event)
{
    // Hiding the owner hides its children too, so this also runs then and not only for the
    // pop-up's own hide().
    QFrame::hideEvent(event);
    Q_EMIT hidden();
}

Notifications::Notifications(QWidget* owner)
    : QObject(owner)
    , m_owner(owner)
{
    if (owner) {
        owner->installEventFilter(this);
    }
}

QList<NotificationPopup*> Notifications::showing() const
{
    QList<NotificationPopup*> result;
    for (const auto& popup : m_showing) {
        if (popup) {
            result.append(popup);
        }
    }
    return result;
}

void Notifications::show(NotificationPopup* notification, NotificationPopup* collapsed)
{
    // With a limit of 5, the sixth pop-up clears the five and the collapsed one stands alone.
    // Without a collapsed pop-up the limit is not applied. The loop walks a copy of the list,
    // because hide() removes entries from m_showing on the way.
    if (collapsed != nullptr && showing().size() >= m_pileLimit) {
        for (NotificationPopup* popup : showing()) {
            popup->hide();
        }
        notification->deleteLater();
        display(collapsed);
        return;
    }
    if (collapsed != nullptr) {
        collapsed->deleteLater();
    }
    display(notification);
}

void Notifications::display(NotificationPopup* popup)
{
    m_showing.append(popup);
    QPointer<NotificationPopup> guard(popup);
    connect(popup, &NotificationPopup::hidden, this, [this, guard] {
        m_showing.removeAll(guard);
        if (guard) {
            // Deletion is deferred because this runs inside the pop-up's own hide event.
            guard->deleteLater();
        }
        layout();
    });
    popup->adjustSize();
    // Shown before it is measured, so that the label has its styled font when
    // fitLinesWithoutBlanks() reads it.
    popup->show();
    if (m_owner)
        popup->fitLinesWithoutBlanks(std::max(kWidth, m_owner->width() - 2 * kMargin));
    popup->raise();
    layout();
    // The pop-up is the timer's context, so nothing fires once it is deleted. A later
    // setDisplayTime() does not change a timer already running.
    QTimer::singleShot(m_displayTime, popup, [guard] {
        if (guard) {
            guard->hide();
        }
    });
}

void Notifications::layout()
{
    if (!m_owner) {
        return;
    }
    // In an owner 600 high, two pop-ups of 50 land at y = 538 for the newest (600 - 12 - 50) and y
    // = 482 for the older one (538 - 6 - 50).
    int bottom = m_owner->height() - kMargin;
    // The newest at the bottom, older ones above it.
    const QList<NotificationPopup*> popups = showing();
    for (auto it = popups.crbegin(); it != popups.crend(); ++it) {
        NotificationPopup* popup = *it;
        // Wrapped texts: the height that fits the fixed width.
        const int width = popup->width();
        const int height = popup->hasHeightForWidth() ? popup->heightForWidth(width) : popup->sizeHint().height();
        bottom -= height;
        popup->setGeometry(m_owner->width() - kMargin - width, bottom, width, height);
        bottom -= kSpacing;
    }
}

bool Notifications::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_owner && event->type() == QEvent::Resize) {
        layout();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace orvanta::widgets::controls
