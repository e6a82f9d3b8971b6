/*
 * Shows the about dialog and keeps it for the next call. The guarded pointer turns null when
 * something else destroys the dialog, so execute then builds a new model and view.
 */
#include "gui/help/AboutAction.h"

#include "common/service/VeDialogService.h"
#include "gui/help/AboutDialogView.h"
#include "gui/help/AboutDialogViewModel.h"
#include "gui/help/ShowPropertiesView.h"
#include "gui/util/ViewMaker.h"

namespace orvanta::gui::help {

AboutAction::AboutAction(const HelpServices& services, QObject* parent)
    : action::SimpleCommand(parent)
    , m_services(services)
{ }

AboutAction::~AboutAction()
{
    // Owned by the main window once shown; an unshown one is ours.
    if (m_dialog && m_dialog->parentWidget() == nullptr)
        delete m_dialog.data();
}

void AboutAction::execute()
{
    if (!m_dialog) {
        auto* model = new AboutDialogViewModel(m_services);
        auto* view = new AboutDialogView(model);
        QPointer<AboutDialogView> owner(view);
        // The lambda holds its own copy of the services and a guarded pointer to the view, not
        // this action. With the view as context object, the connection ends when the dialog is
        // destroyed.
        connect(model, &AboutDialogViewModel::propertiesRequested, view, [services = m_services, owner] {
            auto* viewer = util::makeView<ShowPropertiesView>(
                services.getObjectFactory(), services, static_cast<QWidget*>(owner.data()));
            viewer->setWindowModality(Qt::ApplicationModal);
            services.getDialogService()->showCustomDialog(*viewer);
        });
        m_dialog = view;
    }
    m_services.getDialogService()->showCustomDialog(*m_dialog);
}

} // namespace orvanta::gui::help
