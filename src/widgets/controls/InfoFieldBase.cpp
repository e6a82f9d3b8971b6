/*
 * Puts a control and an icon label in one row, or the icon into the control's own layout, and
 * shows help content in a pop-over while the pointer is on the icon. Setting content restyles the
 * icon, makes a new pop-over and retires the previous one; the icon's mouse events arrive through
 * an event filter. Content and switch each have a flag, and a change of either goes through the
 * same visibility update. The text limiter is a free function that uses none of this state.
 */
#include "widgets/controls/InfoFieldBase.h"

#include "widgets/controls/ControlIcons.h"
#include "widgets/icon/LabelIcon.h"
#include "widgets/util/NodeUtils.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QStyle>
#include <algorithm>

namespace orvanta::widgets::controls {

namespace {

// Gives the length to keep, one less when the cut would split a surrogate pair. With a limit of 3
// and a pair at indexes 2 and 3 the result is 2, so the whole pair goes.
qsizetype cutAt(const QString& text, int maxLength)
{
    qsizetype cut = maxLength;
    if (cut > 0 && cut < text.size() && text.at(cut - 1).isHighSurrogate() && text.at(cut).isLowSurrogate()) {
        --cut;
    }
    return cut;
}

} // namespace

InfoFieldBase::InfoFieldBase(QWidget* field, const QStringList& styleClasses, bool iconInField, QWidget* parent)
    : QWidget(parent)
    , m_field(field)
    , m_iconLbl(new QLabel)
    , m_layout(new QHBoxLayout(this))
{
    for (const QString& styleClass : styleClasses) {
        util::NodeUtils::addStyleClass(this, styleClass);
    }
    // A control that takes no focus by itself, such as a label, can now be reached by Tab and by
    // click; other policies stay as they are.
    field->setFocusPolicy(field->focusPolicy() == Qt::NoFocus ? Qt::StrongFocus : field->focusPolicy());
    m_iconLbl->setObjectName(QStringLiteral("infoIcon"));
    m_iconLbl->setVisible(false);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(3);
    m_layout->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setFocusPolicy(Qt::NoFocus);
    // A field without a layout gets the icon beside it even when iconInField is set.
    if (iconInField && field->layout() != nullptr) {
        field->layout()->addWidget(m_iconLbl);
        m_layout->addWidget(field);
    } else {
        m_layout->addWidget(field);
        m_layout->addWidget(m_iconLbl);
    }
    m_iconLbl->installEventFilter(this);
}

void InfoFieldBase::setContentPresent(bool present)
{
    m_contentPresent = present;
    updateIconVisibility();
}

void InfoFieldBase::updateIconVisibility()
{
    m_iconLbl->setVisible(m_contentPresent && m_showInfo);
    // isVisibleTo asks whether the icon would show together with this widget, so a form that is
    // not on screen yet does not count as a hidden icon.
    if (!m_iconLbl->isVisibleTo(this) && m_popover) {
        m_popover->hideNow();
    }
}

void InfoFieldBase::setContentForPopOver(QWidget* content, const QIcon& icon, const QString& styleClass)
{
    if (content == nullptr) {
        setContentPresent(false);
        return;
    }
    m_popupNode = content;
    util::NodeUtils::addStyleClass(content, QStringLiteral("default-popup-text"));
    icon::LabelIcon::set(m_iconLbl, icon, kIconSize);
    util::NodeUtils::removeStyleClasses(
        m_iconLbl, { QStringLiteral("icon"), QStringLiteral("info"), QStringLiteral("warning"), styleClass });
    util::NodeUtils::addStyleClass(m_iconLbl, QStringLiteral("icon"));
    util::NodeUtils::addStyleClass(m_iconLbl, styleClass.isEmpty() ? QStringLiteral("info") : styleClass);
    // Makes the style look at the icon again now that its style classes have changed.
    m_iconLbl->style()->unpolish(m_iconLbl);
    m_iconLbl->style()->polish(m_iconLbl);
    setContentPresent(true);
    // The pop-over belongs to the icon; one shown before is closed first.
    QPointer<PopOver> previous = m_popover;
    m_popover = new PopOver(content, m_iconLbl);
    m_popover->setDetachable(false);
    m_popover->setAutoFix(true);
    if (previous) {
        previous->hideNow();
        // Deletion waits for the event loop, so code of the old pop-over that is still on the call
        // stack can finish.
        previous->deleteLater();
    }
}

void InfoFieldBase::setContentForInfoPopOver(QWidget* content)
{
    setContentForPopOver(content, ControlIcons::icon(QStringLiteral("HELP_CIRCLE_OUTLINE")));
}

void InfoFieldBase::setContentForWarningPopOver(QWidget* content)
{
    setContentForPopOver(
        content, ControlIcons::icon(QStringLiteral("ALERT_CIRCLE_OUTLINE")), QStringLiteral("warning"));
}

void InfoFieldBase::setContentForPrivacyPopOver(QWidget* content)
{
    setContentForPopOver(content, ControlIcons::icon(QStringLiteral("EYE_OUTLINE")));
}

InfoFieldBase* InfoFieldBase::withContentForInfoPopOver(const QString& text)
{
    if (text.isEmpty()) {
        setContentPresent(false);
        return this;
    }
    auto* label = new QLabel(text);
    util::NodeUtils::addStyleClass(label, QStringLiteral("info-popup-label"));
    label->setMaximumWidth(kPopupTextWidth);
    label->setWordWrap(true);
    setContentForPopOver(label, ControlIcons::icon(QStringLiteral("HELP_CIRCLE_OUTLINE")));
    return this;
}

QString InfoFieldBase::getTextContentForInfoPopOver() const
{
    if (auto* label = qobject_cast<QLabel*>(m_popupNode.data())) {
        return label->text();
    }
    return {};
}

void InfoFieldBase::addShowInfoBoolean(const helpers::ObservedValue& show)
{
    // On the first call the pointer is null and delete does nothing. Later it removes the earlier
    // watcher, so that two switches do not both write m_showInfo.
    delete m_showWatcher;
    m_showWatcher = show.watch(this, [this](const QVariant& on) {
        m_showInfo = on.toBool();
        updateIconVisibility();
    });
}

double InfoFieldBase::getFieldPrefWidth() const
{
    return m_fieldPrefWidth >= 0 ? m_fieldPrefWidth : double(m_field->sizeHint().width());
}

// The minimum is rounded while the getter returns the exact value: 120.6 gives a minimum of 121. A
// negative width sets the minimum to 0 and makes the getter return the size hint again.
void InfoFieldBase::setFieldPrefWidth(double width)
{
    m_fieldPrefWidth = width;
    m_field->setMinimumWidth(qRound(std::max(0.0, width)));
}

bool InfoFieldBase::eventFilter(QObject* watched, QEvent* event)
{
    // Both are QPointers and turn null when their object is deleted; from then on the icon opens
    // nothing and its clicks are not reported.
    if (watched == m_iconLbl && m_popupNode && m_popover) {
        switch (event->type()) {
        case QEvent::Enter:
            m_popover->showBeside(m_iconLbl, kPopOverOffset);
            break;
        case QEvent::Leave:
            m_popover->hide();
            break;
        case QEvent::MouseButtonRelease:
            // The icon keeps the mouse while a button is held, so a release can arrive from
            // outside it; that one is not a click.
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton
                && m_iconLbl->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
                iconClicked();
            }
            break;
        default:
            break;
        }
    }
    // The event is not consumed: the icon label still gets it, and a mouse event the label ignores
    // goes on to its parent.
    return QWidget::eventFilter(watched, event);
}

// Cutting changes the text and so runs the handler once more; by then the text fits and nothing
// further happens. Text already in the editor is checked only at its next change, and any other
// kind of widget is left without a limit.
void addTextLimiterTo(QWidget* editor, int maxLength)
{
    Q_ASSERT(maxLength >= 0);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        QObject::connect(line, &QLineEdit::textChanged, line, [line, maxLength](const QString& text) {
            if (text.size() > maxLength) {
                line->setText(text.left(cutAt(text, maxLength)));
            }
        });
    } else if (auto* area = qobject_cast<QPlainTextEdit*>(editor)) {
        QObject::connect(area, &QPlainTextEdit::textChanged, area, [area, maxLength] {
            const QString text = area->toPlainText();
            if (text.size() > maxLength) {
                // Removing just the tail leaves the editor's own cursor where it is when it stands
                // before the cut; setting the whole text would move it to the start.
                QTextCursor cursor(area->document());
                cursor.setPosition(int(cutAt(text, maxLength)));
                cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
                cursor.removeSelectedText();
            }
        });
    }
}

} // namespace orvanta::widgets::controls
