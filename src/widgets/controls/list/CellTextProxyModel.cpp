/*
 * Computes what list cells show, asking the given functions first and the source model for the
 * rest.
 */
#include "widgets/controls/list/CellTextProxyModel.h"

namespace orvanta::widgets::controls::list {

CellTextProxyModel::CellTextProxyModel(Functions functions, QObject* parent)
    : QIdentityProxyModel(parent)
    , m_functions(std::move(functions))
{ }

QVariant CellTextProxyModel::data(const QModelIndex& index, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::DecorationRole:
    case Qt::ToolTipRole:
        break;
    default:
        return QIdentityProxyModel::data(index, role);
    }
    // This check must come before the text function, which may take the item's presence for
    // granted.
    if (m_functions.hasItem && !m_functions.hasItem(index)) {
        return {};
    }
    // An editable combo box reads its text under the edit role, so both roles get it.
    if ((role == Qt::DisplayRole || role == Qt::EditRole) && m_functions.text) {
        return m_functions.text(index);
    }
    return QIdentityProxyModel::data(index, role);
}

} // namespace orvanta::widgets::controls::list
