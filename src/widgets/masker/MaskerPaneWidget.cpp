/*
 * Lays a dimmed pane over the parent widget and keeps it there. An event filter on the parent
 * follows its size and keeps the pane on top, and showing the pane moves the focus to it so that
 * keys end up here. The full text is kept apart from the label, which shows a version cut anew
 * whenever width, font or style changes.
 */
#include "widgets/masker/MaskerPaneWidget.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QVBoxLayout>

namespace orvanta::widgets::masker {

MaskerPaneWidget::MaskerPaneWidget(QWidget* parent)
    : QWidget(parent)
    , m_label(new QLabel(this))
    , m_progress(new QProgressBar(this))
{
    setObjectName(QStringLiteral("maskerPane"));
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
    // An equal minimum and maximum of 0 turns the bar into a busy indicator without a percentage.
    m_progress->setRange(0, 0);
    m_progress->setTextVisible(false);
    m_progress->setMaximumWidth(240);
    m_label->setObjectName(QStringLiteral("maskerText"));
    m_label->setTextFormat(Qt::PlainText);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setMinimumWidth(0);
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(m_progress, 0, Qt::AlignHCenter);
    layout->addWidget(m_label, 0, Qt::AlignHCenter);
    layout->addStretch();
    if (parent != nullptr) {
        // A child gets no event of its own when the parent is resized, so the parent is watched.
        parent->installEventFilter(this);
        setGeometry(parent->rect());
    }
    hide();
}

void MaskerPaneWidget::setMaskVisible(bool visible)
{
    if (visible) {
        if (parentWidget() != nullptr) {
            setGeometry(parentWidget()->rect());
        }
        // Siblings added while the pane was hidden lie above it until it is raised.
        raise();
        show();
        setFocus(Qt::OtherFocusReason);
    } else {
        hide();
    }
}

void MaskerPaneWidget::setMaskText(const QString& text)
{
    m_text = text;
    showText();
}

QString MaskerPaneWidget::maskText() const
{
    return m_text;
}

void MaskerPaneWidget::showText()
{
    const QMargins margins = layout()->contentsMargins();
    // With a width of 300 and side margins of 9 each, 282 pixels remain; a pane narrower than its
    // margins gives 0, not a negative width.
    const int available = std::max(width() - margins.left() - margins.right(), 0);
    const QString shown = m_label->fontMetrics().elidedText(m_text, Qt::ElideRight, available);
    m_label->setText(shown);
    m_label->setToolTip(shown == m_text ? QString() : m_text);
    setToolTip(m_label->toolTip());
}

void MaskerPaneWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    showText();
}

void MaskerPaneWidget::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        showText();
    }
}

bool MaskerPaneWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
    }
    // A new child is stacked on top of its siblings, so a visible pane has to be raised again.
    if (watched == parentWidget() && event->type() == QEvent::ChildAdded && isVisible()) {
        raise();
    }
    return QWidget::eventFilter(watched, event);
}

void MaskerPaneWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Black at alpha 90 of 255 covers about 35 percent, so the content stays visible.
    painter.fillRect(rect(), QColor(0, 0, 0, 90));
}

void MaskerPaneWidget::keyPressEvent(QKeyEvent* event)
{
    // Keys meant for the covered content are swallowed.
    event->accept();
}

} // namespace orvanta::widgets::masker
