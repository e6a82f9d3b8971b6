/*
 * Marks a control with a small icon label that is its sibling, laid over its bottom-left corner.
 * decorate() retires the marker it finds for the control, builds a new one, tags it with the
 * control so that markerOf() can find it later, and attaches a follower. The follower listens to
 * the control's events and keeps the marker's place, its visibility and the room reserved in the
 * text editor in step. Another event filter, on the label, replaces Qt's tooltip timing.
 */
#include "widgets/validation/IconValidationDecorator.h"

#include "widgets/controls/table/TooltipText.h"
#include "widgets/icon/LabelIcon.h"
#include "widgets/util/NodeUtils.h"
#include "widgets/util/StandardIconProvider.h"

#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolTip>

namespace orvanta::widgets::validation {

namespace {

constexpr int kTooltipDelayMs = 50;
const char* const kMarkerName = "validationMarker";

// Shows the marker's tooltip 50 ms after the pointer enters and hides it 50
// ms after it leaves.
class QuickTooltip : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* label = qobject_cast<QLabel*>(watched);
        if (label == nullptr) {
            return false;
        }
        // Qt's own tooltip event is swallowed, so only the timed tooltip below appears.
        if (event->type() == QEvent::ToolTip) {
            return true;
        }
        QPointer<QLabel> guarded(label);
        if (event->type() == QEvent::Enter) {
            QTimer::singleShot(kTooltipDelayMs, label, [guarded] {
                // The pointer may have left during the delay; a quick pass over the marker then
                // shows nothing.
                if (guarded && guarded->underMouse()) {
                    QToolTip::showText(guarded->mapToGlobal(guarded->rect().bottomLeft()),
                        controls::table::TooltipText::plain(guarded->property("tooltipText").toString()), guarded);
                }
            });
        } else if (event->type() == QEvent::Leave) {
            QTimer::singleShot(kTooltipDelayMs, label, [] { QToolTip::hideText(); });
        }
        return false;
    }
};

const char* const kMarginProperty = "validationMarkerMargin";

// The text editor of a control that shows one: the control itself, or the
// editor inside a spinner or an editable combo box.
QLineEdit* editorOf(QWidget* control)
{
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        return edit;
    }
    if (qobject_cast<QAbstractSpinBox*>(control) != nullptr || qobject_cast<QComboBox*>(control) != nullptr) {
        // Both kinds of control keep their line edit as a direct child. A combo box that is not
        // editable has none, so the result is null and no room is reserved.
        return control->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    }
    return nullptr;
}

// Moves the editor's text right by the marker's width, so the marker covers
// none of it; a width of 0 gives the room back.
void reserveRoom(QWidget* control, int width)
{
    QLineEdit* edit = editorOf(control);
    if (edit == nullptr) {
        return;
    }
    const int reserved = edit->property(kMarginProperty).toInt();
    if (reserved == width) {
        return;
    }
    // Only the part reserved earlier is taken off, so repeated calls do not add up and the
    // editor's own margin survives. A margin of 4 with 14 reserved is 18; a width of 0 then gives
    // max(18 - 14, 0) + 0 = 4 again.
    QMargins margins = edit->textMargins();
    margins.setLeft(std::max(margins.left() - reserved, 0) + width);
    edit->setTextMargins(margins);
    edit->setProperty(kMarginProperty, width);
}

// A marker shows while its control shows and takes input.
void updateMarker(QLabel* marker, QWidget* control)
{
    // isVisible() is also false while an ancestor is hidden, so a marker made before its form
    // opens waits for the control's Show event.
    const bool shown = control->isVisible() && control->isEnabled();
    marker->setVisible(shown);
    reserveRoom(control, shown ? marker->sizeHint().width() + 2 : 0);
}

void placeMarker(QLabel* marker, QWidget* control)
{
    marker->adjustSize();
    // geometry() is in the parent's coordinates, which suit the marker because both share that
    // parent.
    const QPoint bottomLeft = control->geometry().bottomLeft();
    // QRect's bottom is the last row inside it, hence the + 1. For a control at y 10, 30 high,
    // bottom is 39; a marker 12 high goes to 28 and covers rows 28 to 39.
    marker->move(bottomLeft.x(), bottomLeft.y() - marker->height() + 1);
    marker->raise();
}

// Ties a marker to its control. As the marker's child it ends with the marker, and its event
// filter with it.
class Follower : public QObject
{
public:
    Follower(QLabel* marker, QWidget* control)
        : QObject(marker)
        , m_marker(marker)
        , m_control(control)
    {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_control && m_marker
            && (event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::Show)) {
            placeMarker(m_marker, m_control);
        }
        // A control shown or enabled again shows its marker again.
        if (watched == m_control && m_marker
            && (event->type() == QEvent::Show || event->type() == QEvent::Hide
                || event->type() == QEvent::EnabledChange)) {
            updateMarker(m_marker, m_control);
        }
        return false;
    }

private:
    QPointer<QLabel> m_marker;
    QPointer<QWidget> m_control;
};

} // namespace

QString IconValidationDecorator::createTooltip(const ValidationMessage& message)
{
    return message.text;
}

QLabel* IconValidationDecorator::createDecorationNode(const ValidationMessage& message, QWidget* parent) const
{
    const bool error = message.severity == ValidationMessage::Severity::ERROR;
    auto* label = new QLabel(parent);
    // The style class colours the glyph: the theme's error or warning colour.
    util::NodeUtils::addStyleClass(label, error ? QStringLiteral("error-icon") : QStringLiteral("warning-icon"));
    icon::LabelIcon::set(
        label, util::StandardIconProvider::icon(error ? QStringLiteral("ERROR") : QStringLiteral("WARNING")), 12);
    label->setProperty("tooltipText", createTooltip(message));
    label->setProperty("tooltipClass", error ? QStringLiteral("tooltip-error") : QStringLiteral("tooltip-warning"));
    label->setAlignment(m_position);
    label->installEventFilter(new QuickTooltip(label));
    return label;
}

QLabel* IconValidationDecorator::markerOf(const QWidget* control)
{
    QWidget* parent = control ? control->parentWidget() : nullptr;
    if (parent == nullptr) {
        return nullptr;
    }
    for (QLabel* label : parent->findChildren<QLabel*>(QString::fromLatin1(kMarkerName), Qt::FindDirectChildrenOnly)) {
        // Siblings under one parent can each have a marker of the same name, so the stored control
        // decides.
        if (label->property("decoratedControl").value<QObject*>() == control) {
            return label;
        }
    }
    return nullptr;
}

void IconValidationDecorator::decorate(QWidget* control, const std::optional<ValidationMessage>& message)
{
    if (QLabel* old = markerOf(control)) {
        old->hide();
        old->deleteLater();
        // deleteLater() leaves the label among the parent's children until the event loop runs;
        // without its name markerOf() no longer finds it.
        old->setObjectName(QString());
        // The room is given back here because the function may return without a new marker;
        // updateMarker() reserves it again otherwise.
        reserveRoom(control, 0);
    }
    QWidget* parent = control->parentWidget();
    if (!message || parent == nullptr || message->severity == ValidationMessage::Severity::OK) {
        return;
    }
    QLabel* marker = createDecorationNode(*message, parent);
    marker->setObjectName(QString::fromLatin1(kMarkerName));
    marker->setProperty("decoratedControl", QVariant::fromValue<QObject*>(control));
    new Follower(marker, control);
    // The follower reacts only to later events, so the first placement and visibility are set by
    // hand.
    placeMarker(marker, control);
    updateMarker(marker, control);
}

} // namespace orvanta::widgets::validation
