/*
 * Lets a developer middle-click a widget below an attached root and see its facts in a pop-up that
 * keeps itself up to date. An application event filter turns the click into a target, and
 * updateTarget stores it and has updatePopup build fresh content, show the window and light up the
 * widget. One timer repeats that rebuild and a second one renews the coloured borders under the
 * root. The pop-up list and the active pop-up are shared by all inspectors in the process, so
 * showing one pop-up hides the others.
 */
#include "gui/dev/DevNodeInfoTool.h"

#include "common/logging/Logger.h"
#include "common/util/VePropertyUtil.h"
#include "gui/dev/DevChangeWindow.h"
#include "gui/dev/DevNameBanner.h"
#include "gui/dev/DevNodeContent.h"
#include "gui/dev/PropertyEditors.h"
#include "gui/dev/StyleSetter.h"
#include "widgets/util/NodeUtils.h"

#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>

namespace orvanta::gui::dev {

namespace {

// Entries turn null by themselves when a pop-up is deleted, so loops must test each one; null
// entries are swept when a pop-up is added or an inspector ends.
QList<QPointer<QWidget>>& allPopupWindows()
{
    static QList<QPointer<QWidget>> windows;
    return windows;
}

// The pop-up shown last by whichever inspector; the refresh timer compares against it, so the
// other inspectors stay idle.
QPointer<QWidget>& activePopup()
{
    static QPointer<QWidget> window;
    return window;
}

// A yellow-green veil above a widget for 400 ms; the widget's own effect stays.
class GlowOverlay : public QWidget
{
public:
    explicit GlowOverlay(QWidget* target)
        : QWidget(target->window())
    {
        setObjectName(QStringLiteral("devGlowOverlay"));
        // Without this, a second click within the 400 ms would land on the veil instead of the
        // widget under it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // The timer's close() then also frees the veil; otherwise one hidden veil would be left
        // behind per refresh.
        setAttribute(Qt::WA_DeleteOnClose);
        DevInspectorUtil::markInspectorWidget(this);
        // The veil is a child of the window, so the position is converted to window coordinates: a
        // widget at (10, 20) in a panel at (100, 50) gets its veil at (110, 70).
        setGeometry(QRect(target->mapTo(target->window(), QPoint(0, 0)), target->size()));
        show();
        raise();
        QTimer::singleShot(400, this, &QWidget::close);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QColor colour(0x9A, 0xCD, 0x32);
        colour.setAlphaF(0.2);
        painter.fillRect(rect(), colour);
    }
};

} // namespace

DevNodeInfoTool* DevNodeInfoTool::attach(QWidget* root)
{
    return attach(root,
        common::util::VePropertyUtil::checkProperty(
            QStringLiteral("VE_DEV_BORDERS"), QStringLiteral("true"), QStringLiteral("true")));
}

// The property on the root is what makes this one per root. When an inspector is found there,
// showBorders is ignored and its own setting stays.
DevNodeInfoTool* DevNodeInfoTool::attach(QWidget* root, bool showBorders)
{
    if (!root)
        return nullptr;
    if (auto* existing = root->property(kAttached).value<QObject*>())
        return static_cast<DevNodeInfoTool*>(existing);
    return new DevNodeInfoTool(root, showBorders);
}

DevNodeInfoTool::DevNodeInfoTool(QWidget* root, bool showBorders)
    : QObject(nullptr)
    , m_root(root)
    , m_showBorders(showBorders)
{
    // Not a child of the root: the root's destroyed signal, sent before its
    // children go, deletes the inspector, which then leaves the root alone.
    connect(root, &QObject::destroyed, this, [this] {
        // Cleared before the delete so that the destructor does not touch the root while it is
        // being destroyed.
        m_root = nullptr;
        delete this;
    });
    root->setProperty(kAttached, QVariant::fromValue<QObject*>(this));
    qApp->installEventFilter(this);
    m_walkTimer.setInterval(kWalkMs);
    connect(&m_walkTimer, &QTimer::timeout, this, &DevNodeInfoTool::walk);
    m_walkTimer.start();
    m_refreshTimer.setInterval(kRefreshMs);
    // The separate null test matters: with no pop-up here and none active, the comparison alone
    // would be true, null against null.
    connect(&m_refreshTimer, &QTimer::timeout, this, [this] {
        // Nothing is rebuilt while the pointer is over the pop-up.
        if (activePopup() == m_popup && m_popup && !m_popup->frameGeometry().contains(QCursor::pos()))
            updatePopup();
    });
    m_refreshTimer.start();
}

DevNodeInfoTool::~DevNodeInfoTool()
{
    qApp->removeEventFilter(this);
    // The change window is released while the pop-up that owns it still exists.
    m_change.reset();
    delete m_popup.data();
    if (m_root) {
        m_root->setProperty(kAttached, QVariant());
        if (m_showBorders)
            StyleSetter::clear(m_root);
    }
    // Deleting the pop-up has just turned its entry null, so removing null entries drops it.
    allPopupWindows().removeAll(QPointer<QWidget>());
}

QWidget* DevNodeInfoTool::activePopupWindow()
{
    return activePopup();
}

QWidget* DevNodeInfoTool::nameBanner() const
{
    return m_banner;
}

double DevNodeInfoTool::bannerScale() const
{
    return m_banner ? m_banner->scale() : 1.0;
}

QAbstractAnimation* DevNodeInfoTool::bannerAnimation() const
{
    return m_banner ? m_banner->animation() : nullptr;
}

// Takes effect at once in both directions instead of waiting for the next walk.
void DevNodeInfoTool::setShowBorders(bool on)
{
    m_showBorders = on;
    if (!on && m_root)
        StyleSetter::clear(m_root);
    else
        walk();
}

// Runs on each timer tick, so widgets added later get their border within about a second.
void DevNodeInfoTool::walk()
{
    if (m_root && m_showBorders && m_root->isVisible())
        StyleSetter::setRandomBorderColorRecursively(m_root);
}

bool DevNodeInfoTool::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick) {
        // Mouse events also pass here on their way to objects that are not widgets; the cast gives
        // null for those and they go on untouched.
        auto* target = qobject_cast<QWidget*>(watched);
        if (target && m_root && static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton
            && (target == m_root || m_root->isAncestorOf(target)) && !DevInspectorUtil::isInspectorWidget(target)) {
            return handleMouse(target, event);
        }
    }
    // A close arrives through the application filter and again through the pop-up's own, so this
    // branch must stay harmless when repeated. Clearing m_inspected stops the refreshes until the
    // next pick.
    if (m_popup && watched == m_popup) {
        if (type == QEvent::Close) {
            m_inspected = nullptr;
            if (activePopup() == m_popup)
                activePopup() = nullptr;
        }
    }
    return QObject::eventFilter(watched, event);
}

bool DevNodeInfoTool::handleMouse(QWidget* target, QEvent* event)
{
    // The press is taken too, so text widgets do not paste; the release acts.
    if (event->type() != QEvent::MouseButtonRelease)
        return true;
    auto* mouse = static_cast<QMouseEvent*>(event);
    const Qt::KeyboardModifiers modifiers = mouse->modifiers();
    const QPoint screen = mouse->globalPosition().toPoint();
    // Tested before Control alone, which this combination would satisfy as well.
    if ((modifiers & Qt::ControlModifier) && (modifiers & Qt::AltModifier)) {
        target->hide();
        return true;
    }
    if (modifiers & Qt::ControlModifier) {
        // Only the first Control click looks at its target; later ones climb from the stored
        // selection. For a button in a panel in a window, the clicks select the panel, then the
        // window, then the window again.
        if (!m_parentSelection) {
            if (!target->parentWidget() || target->isWindow())
                return true;
            m_parentSelection = target->parentWidget();
        } else if (m_parentSelection->parentWidget() && !m_parentSelection->isWindow()) {
            m_parentSelection = m_parentSelection->parentWidget();
        }
        log()->info(
            "Selecting parent as CTRL is down, and it exists: {}", DevInspectorUtil::fullTypeName(m_parentSelection));
        updateTarget(m_parentSelection, screen);
        return true;
    }
    // A plain pick ends the climb, so the next Control click starts from its own target.
    m_parentSelection = nullptr;
    updateTarget(target, screen);
    return true;
}

// A pick also switches live updates back on, since updatePopup would otherwise return early. The
// banner is queued to start after the current event is handled.
void DevNodeInfoTool::updateTarget(QWidget* node, QPoint screen)
{
    m_inspected = node;
    m_liveUpdate = true;
    updatePopup(screen);
    QMetaObject::invokeMethod(this, &DevNodeInfoTool::animateBanner, Qt::QueuedConnection);
}

// The pop-up is a child of the root's window and can go with it; m_popup is then null and the next
// call builds a new one. The scroll area, filter field and banner live only as long as the pop-up.
void DevNodeInfoTool::ensurePopup()
{
    if (m_popup)
        return;
    auto* popup = new QWidget(m_root->window(), Qt::Tool);
    popup->setObjectName(QStringLiteral("devNodeInfoPopup"));
    // Closing only hides the window, so a later pick finds it again with its size and filter text.
    popup->setAttribute(Qt::WA_DeleteOnClose, false);
    popup->setWindowOpacity(0.85);
    popup->setMaximumSize(1600, 1000);
    popup->resize(900, 700);
    DevInspectorUtil::markInspectorWidget(popup);
    auto* layout = new QVBoxLayout(popup);
    m_filter = new QLineEdit(popup);
    m_filter->setObjectName(QStringLiteral("devPropertyFilter"));
    m_filter->setPlaceholderText(QStringLiteral("Property Filter..."));
    m_filter->setMaximumWidth(240);
    connect(m_filter, &QLineEdit::textChanged, this, &DevNodeInfoTool::applyFilter);
    m_scroll = new QScrollArea(popup);
    m_scroll->setWidgetResizable(true);
    layout->addWidget(m_scroll, 1);
    layout->addWidget(m_filter);
    m_banner = new DevNameBanner(popup);
    m_banner->hide();
    popup->installEventFilter(this);
    m_popup = popup;
    allPopupWindows().removeAll(QPointer<QWidget>());
    allPopupWindows().append(popup);
}

void DevNodeInfoTool::updatePopup(QPoint screen)
{
    if (!m_liveUpdate || !m_inspected || !m_root)
        return;
    // A hidden root ends the inspection; showing the root again does not bring the pop-up back
    // without a new pick.
    if (!m_root->isVisible()) {
        m_inspected = nullptr;
        if (m_popup)
            m_popup->hide();
        return;
    }
    ensurePopup();
    ++m_refreshes;
    // The new content shows at the place the developer had scrolled to.
    const int across = m_scroll->horizontalScrollBar()->value();
    const int down = m_scroll->verticalScrollBar()->value();
    auto content = std::make_unique<DevNodeContent>(m_inspected, m_root->window(),
        DevNodeContent::Actions { this, [this](QWidget* node) { updateTarget(node); },
            [this](const QString& name) { openChangeWindow(name); } });
    // takeWidget hands ownership to the caller, so the old content widget has to be deleted here.
    if (QWidget* old = m_scroll->takeWidget())
        delete old;
    m_scroll->setWidget(content->widget());
    m_content = std::move(content);
    // Filtering and sizing come before the scroll values, because a scroll bar clamps to its
    // current range: restoring 400 when the range ends at 250 gives 250.
    applyFilter();
    m_content->widget()->adjustSize();
    m_scroll->horizontalScrollBar()->setValue(across);
    m_scroll->verticalScrollBar()->setValue(down);

    // hide() sends no close event, so the other inspectors keep their inspected widget.
    for (const QPointer<QWidget>& window : allPopupWindows()) {
        if (window && window != m_popup)
            window->hide();
    }
    activePopup() = m_popup;
    QString title;
    if (!m_root->objectName().isEmpty())
        title = QStringLiteral("Root parent ID: ") + m_root->objectName() + QStringLiteral(" / ");
    m_popup->setWindowTitle(title + DevInspectorUtil::nodeName(m_inspected));
    // Only a pop-up that is not showing is placed, so refreshes and clicks on links leave it where
    // the developer moved it.
    if (!m_popup->isVisible())
        placePopup(screen);
    m_popup->show();
    // Restarts the interval, so the next automatic rebuild is a full 1150 ms away.
    m_refreshTimer.start();
    // Repeated on every refresh, so the widget pulses: 400 ms lit, then about 750 ms without the
    // veil.
    glow(m_inspected);
}

void DevNodeInfoTool::placePopup(QPoint screen)
{
    // By the pointer of the pick, else below the inspected widget; on screen.
    QPoint at = screen;
    // (-1, -1) is the default argument and means that no pointer position was given.
    if (at == QPoint(-1, -1))
        at = m_inspected->mapToGlobal(QPoint(0, m_inspected->height()));
    // A pick at (300, 200) asks for a top left corner at (305, 220).
    m_popup->setGeometry(DevInspectorUtil::keptOnScreen(QRect(at + QPoint(5, 20), m_popup->size())));
}

QList<DevNodeInfoTool::Row> DevNodeInfoTool::factRows() const
{
    return m_content ? m_content->factRows() : QList<Row>();
}

QList<DevNodeInfoTool::Row> DevNodeInfoTool::propertyRows() const
{
    return m_content ? m_content->propertyRows() : QList<Row>();
}

void DevNodeInfoTool::applyFilter()
{
    if (m_content)
        m_content->filter(m_filter ? m_filter->text() : QString());
}

QWidget* DevNodeInfoTool::changeWindow() const
{
    return m_change ? m_change->window() : nullptr;
}

QWidget* DevNodeInfoTool::openChangeWindow(const QString& propertyName)
{
    if (!m_inspected || !m_popup)
        return nullptr;
    // A name without an editor returns here, before the reset, so a change window that is already
    // open stays.
    std::unique_ptr<ChoiceBase> editor = DevChangeWindow::editorFor(m_inspected, propertyName);
    if (!editor)
        return nullptr;
    // One change window at a time, owned by the pop-up.
    m_change.reset();
    m_change = std::make_unique<DevChangeWindow>(std::move(editor), m_popup, this, [this] { applyChange(); });
    return m_change->window();
}

// An empty result means success. The change window's callback drops the result, so the log line is
// what remains of a failure there.
std::optional<QString> DevNodeInfoTool::applyChange()
{
    if (!m_change || !m_change->window())
        return QStringLiteral("No change window is open");
    const std::optional<QString> failure = m_change->apply();
    if (failure)
        log()->warn("Inspector could not set a value: {}", *failure);
    return failure;
}

// The veil is not stored because it deletes itself when its timer closes it.
void DevNodeInfoTool::glow(QWidget* node)
{
    if (node && node->isVisible() && node->window())
        new GlowOverlay(node);
}

// Runs from the event queue, so the pop-up or the widget may be gone by now. A QLabel with the
// object name "title" is announced as "QLabel (ID: title)".
void DevNodeInfoTool::animateBanner()
{
    if (!m_popup || !m_banner || !m_inspected)
        return;
    QString name = DevInspectorUtil::shortTypeName(m_inspected);
    if (!m_inspected->objectName().isEmpty())
        name += QStringLiteral(" (ID: ") + m_inspected->objectName() + u')';
    m_banner->fly(name);
}

} // namespace orvanta::gui::dev
