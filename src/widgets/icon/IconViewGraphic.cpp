#include "widgets/icon/IconViewGraphic.h"

#include "widgets/icon/FontIcon.h"
#include "widgets/icon/GlyphIconEngine.h"

#include <QtWidgets/QAbstractButton>

namespace orvanta::widgets::icon {

void IconViewGraphic::show(FontIcon* view)
{
    auto* button = qobject_cast<QAbstractButton*>(view->parentWidget());
    if (button == nullptr)
        return;
    view->hide();
    button->setIcon(QIcon(new GlyphIconEngine(view->glyph(), std::nullopt)));
    // A button already polished took its first icon's colours then; a new
    // glyph takes them the same way.
    if (button->testAttribute(Qt::WA_WState_Polished))
        GlyphIconEngine::bindTo(button);
}

} // namespace orvanta::widgets::icon
