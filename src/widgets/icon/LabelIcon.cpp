/*
 * Keeps a label's pixmap in step with its look. A child object of the label holds the icon and
 * size, filters the label's events and renders again on a palette or style change. The label's
 * child list is the only record of it, so it is found by type and is deleted with the label.
 */
#include "widgets/icon/LabelIcon.h"

#include "widgets/icon/GlyphIconEngine.h"

#include <QtCore/QEvent>
#include <QtWidgets/QLabel>

namespace orvanta::widgets::icon {

namespace {

LabelIcon* keeperOf(const QLabel* label)
{
    return label ? label->findChild<LabelIcon*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

} // namespace

LabelIcon::LabelIcon(QLabel* label, QIcon icon, const QSize& size)
    : QObject(label)
    , m_label(label)
    , m_icon(std::move(icon))
    , m_size(size)
{
    label->installEventFilter(this);
}

void LabelIcon::set(QLabel* label, const QIcon& icon, const QSize& size)
{
    if (!label)
        return;
    LabelIcon* keeper = keeperOf(label);
    if (keeper) {
        // An existing keeper is reused, so repeated calls do not stack event filters on the label.
        keeper->m_icon = icon;
        keeper->m_size = size;
    } else {
        keeper = new LabelIcon(label, icon, size);
    }
    keeper->render();
}

QIcon LabelIcon::of(const QLabel* label)
{
    const LabelIcon* keeper = keeperOf(label);
    return keeper ? keeper->m_icon : QIcon();
}

void LabelIcon::render()
{
    // A glyph without a colour of its own takes the label's text colour, so
    // a style sheet that colours the label colours its glyph too.
    if (GlyphIconEngine::isGlyphIcon(m_icon)) {
        // The pixmap is a finished picture with the colour baked in, hence the new render after
        // each change.
        m_label->setPixmap(QIcon(new BoundGlyphIconEngine(m_icon, m_label)).pixmap(m_size));
        return;
    }
    m_label->setPixmap(m_icon.pixmap(m_size));
}

bool LabelIcon::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_label) {
        switch (event->type()) {
        case QEvent::PaletteChange:
        case QEvent::ApplicationPaletteChange:
        case QEvent::StyleChange:
            render();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace orvanta::widgets::icon
