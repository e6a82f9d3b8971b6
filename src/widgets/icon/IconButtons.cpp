/*
 * Builds an icon-only tool button from the icon's QIcon form and adds the style classes in the
 * order given. Without a parent, the caller has to delete the button.
 */
#include "widgets/icon/IconButtons.h"

#include "widgets/icon/VeIcon.h"
#include "widgets/util/NodeUtils.h"

#include <QtWidgets/QToolButton>

namespace orvanta::widgets::icon {

QToolButton* IconButtons::create(const VeIcon& icon, const QStringList& styleClasses, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setIcon(icon.toIcon());
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (const QString& styleClass : styleClasses)
        util::NodeUtils::addStyleClass(button, styleClass);
    return button;
}

} // namespace orvanta::widgets::icon
