/*
 * Ties one signal connection to the dialog's visibility: showing connects to the cluster's flag,
 * hiding or destruction disconnects, and a change to false rejects the dialog.
 */
#include "gui/util/ClosableClusterDialog.h"

#include "model/support/ObservableBool.h"

namespace orvanta::gui::util {

ClosableClusterDialog::ClosableClusterDialog(model::cluster::ClusterContext clusterContext, QWidget* parent)
    : util::BaseDialog(parent)
    , m_clusterContext(std::move(clusterContext))
{ }

ClosableClusterDialog::~ClosableClusterDialog()
{
    unfollow();
}

void ClosableClusterDialog::showEvent(QShowEvent* event)
{
    follow();
    util::BaseDialog::showEvent(event);
}

void ClosableClusterDialog::hideEvent(QHideEvent* event)
{
    unfollow();
    util::BaseDialog::hideEvent(event);
}

void ClosableClusterDialog::follow()
{
    // Repeated show events must not stack connections, or one loss would call reject() twice.
    unfollow();
    if (model::support::ObservableBool* flag = m_clusterContext.successfulConnectProperty()) {
        m_connection = connect(flag, &model::support::ObservableBool::changed, this, [this](bool connected) {
            if (!connected) {
                // Hiding through reject() reaches unfollow() while this signal is still being
                // delivered, which Qt permits.
                reject();
            }
        });
    }
}

void ClosableClusterDialog::unfollow()
{
    if (m_connection) {
        disconnect(m_connection);
        // An empty handle makes the destructor's call after a hide do nothing.
        m_connection = {};
    }
}

} // namespace orvanta::gui::util
