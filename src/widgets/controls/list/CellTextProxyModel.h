#pragma once

#include <QtCore/QIdentityProxyModel>
#include <functional>
#include <optional>

namespace orvanta::widgets::controls::list {

// Gives the items of a list or combo box their display text from a function
// of the item: the drop-down list and a combo box's closed box both read the
// display role, so they show the same text. A row without an item shows no
// text, icon or tooltip. Everything else passes through.
class CellTextProxyModel : public QIdentityProxyModel
{
    Q_OBJECT

public:
    struct Functions
    {
        std::function<bool(const QModelIndex&)> hasItem;
        // Not set: the source's own text.
        std::function<QString(const QModelIndex&)> text;
    };

    explicit CellTextProxyModel(Functions functions, QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    Functions m_functions;
};

} // namespace orvanta::widgets::controls::list
