#include "gui/help/AboutAction.h"

#include "common/service/VeDialogService.h"
#include "gui/help/AboutDialogView.h"
#include "gui/help/AboutDialogViewModel.h"
#include "gui/help/ShowPropertiesView.h"
#include "logic/injector/CoreServices.h"

namespace orvanta::gui::help {

AboutAction::AboutAction(const logic::injector::CoreServices& coreServices, QObject* parent)
    : action::SimpleCommand(parent)
    , m_coreServices(coreServices)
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
        auto* model = new AboutDialogViewModel(m_coreServices);
        auto* view = new AboutDialogView(model);
        const auto* core = &m_coreServices;
        QPointer<AboutDialogView> owner(view);
        connect(model, &AboutDialogViewModel::propertiesRequested, view, [core, owner] {
            auto* viewer = new ShowPropertiesView(*core->getClipBoardManager(), owner);
            viewer->setWindowModality(Qt::ApplicationModal);
            core->getDialogService()->showCustomDialog(*viewer);
        });
        m_dialog = view;
    }
    m_coreServices.getDialogService()->showCustomDialog(*m_dialog);
}

} // namespace orvanta::gui::help
