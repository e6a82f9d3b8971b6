/*
 * Builds a new converter view for each opening and tracks it through a QPointer.
 */
#include "gui/jksconverter/OpenJksConverterAction.h"

#include "common/service/VeDialogService.h"
#include "gui/jksconverter/JksConverterView.h"
#include "gui/util/ViewMaker.h"

namespace orvanta::gui::jksconverter {

void OpenJksConverterAction::execute()
{
    if (m_view && m_view->isVisible())
        return;
    auto* view = util::makeView<JksConverterView>(m_services.getObjectFactory(), m_services);
    // Closing deletes the view and thereby nulls m_view, so the next run builds another.
    view->setAttribute(Qt::WA_DeleteOnClose);
    m_view = view;
    m_services.getDialogService()->showCustomDialog(*view);
}

} // namespace orvanta::gui::jksconverter
