#pragma once

#include "gui/util/BaseDialog.h"
#include "model/cluster/ClusterContext.h"

#include <QtCore/QMetaObject>

namespace orvanta::gui::util {

// A dialog view that works on one cluster: while it is open it closes
// itself as soon as the cluster's connection is lost; once closed it no
// longer follows the cluster.
class ClosableClusterDialog : public util::BaseDialog
{
    Q_OBJECT

public:
    explicit ClosableClusterDialog(model::cluster::ClusterContext clusterContext, QWidget* parent = nullptr);
    ~ClosableClusterDialog() override;

    const model::cluster::ClusterContext& getClusterContext() const { return m_clusterContext; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void follow();
    void unfollow();

    model::cluster::ClusterContext m_clusterContext;
    QMetaObject::Connection m_connection;
};

} // namespace orvanta::gui::util
