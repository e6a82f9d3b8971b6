#pragma once

#include "common/binding/BindingsHelper.h"

#include <QtCore/QPointer>
#include <QtWidgets/QStyle>
#include <QtWidgets/QWidget>

namespace orvanta::widgets::binding {

class WidgetBindings
{
public:
    // The widget form of a pseudo class: a dynamic property that style sheets
    // select with [name="true"], re-polished on every change.
    static common::binding::Subscription includePseudoClassWhen(
        QWidget* widget, const char* pseudoClass, common::binding::ObservableValue<bool>& condition)
    {
        QPointer<QWidget> guarded(widget);
        QByteArray name(pseudoClass);
        return common::binding::BindingsHelper::includePseudoClassWhen(condition, [guarded, name](bool on) {
            if (!guarded) {
                return;
            }
            guarded->setProperty(name.constData(), on);
            guarded->style()->unpolish(guarded);
            guarded->style()->polish(guarded);
            guarded->update();
        });
    }
};

} // namespace orvanta::widgets::binding
