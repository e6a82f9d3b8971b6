/*
 * Builds a push button with its text in an inner label and layout, so that the base constructor
 * finds a layout and appends the icon after the text. A click runs the stored handler, and the
 * text is read and changed through the label, not through the button's own text.
 */
#include "widgets/controls/InfoButton.h"

namespace orvanta::widgets::controls {

namespace {

// A push button sized by the layout of its text and icon.
class LaidOutButton : public QPushButton
{
public:
    QSize sizeHint() const override
    {
        // The button's own hint knows nothing of the label and icon in its layout, so the larger
        // of both hints is taken in each direction.
        return layout() != nullptr ? QPushButton::sizeHint().expandedTo(layout()->sizeHint()) : QPushButton::sizeHint();
    }
    QSize minimumSizeHint() const override { return sizeHint(); }
};

// A button laid out as its text then (added later) the icon.
QPushButton* makeButton(QLabel* textLabel)
{
    auto* button = new LaidOutButton;
    auto* inner = new QHBoxLayout(button);
    inner->setContentsMargins(10, 2, 8, 2);
    inner->setSpacing(4);
    textLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    inner->addWidget(textLabel);
    return button;
}

} // namespace

// The icon label is by now a direct child of the button too. The text label was added first, and
// findChild returns the first match, so the order in makeButton matters.
InfoButton::InfoButton(const QString& text, QWidget* parent)
    : InfoFieldBase(makeButton(new QLabel(text)), { QStringLiteral("info-button") }, true, parent)
    , m_button(static_cast<QPushButton*>(getField()))
    , m_textLabel(m_button->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
{
    connect(m_button, &QPushButton::clicked, this, [this] {
        // Calling an empty std::function throws, so a click without a handler does nothing.
        if (m_onAction) {
            m_onAction();
        }
    });
}

QString InfoButton::getText() const
{
    return m_textLabel->text();
}

void InfoButton::setText(const QString& text)
{
    if (text == m_textLabel->text())
        return;
    m_textLabel->setText(text);
    m_button->updateGeometry();
    Q_EMIT textChanged(text);
}

void InfoButton::setOnAction(std::function<void()> action)
{
    m_onAction = std::move(action);
    Q_EMIT onActionChanged();
}

} // namespace orvanta::widgets::controls
