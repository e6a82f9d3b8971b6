#pragma once

#include <QtCore/QIdentityProxyModel>
#include <QtGui/QBrush>
#include <QtGui/QFont>
#include <functional>
#include <optional>

namespace orvanta::widgets::controls::tree {

// How a row of a tree looks beyond its cells' own texts.
struct RowAppearance
{
    std::optional<QBrush> foreground;
    std::optional<QBrush> background;
    std::optional<bool> bold;
    std::optional<bool> italic;
};

// Style classes of tree rows: what each class name does to a row. Themes
// define them; a class nobody defined changes nothing.
class TreeRowStyles
{
public:
    static void define(const QString& styleClass, const RowAppearance& appearance);
    static void clear();
    static std::optional<RowAppearance> appearanceOf(const QString& styleClass);
};

// Gives each row of a tree the appearance of its style classes and of the
// row customiser, and takes the enabled and selectable flags from its
// disable condition. Each is computed for the row's item when a view asks,
// so a row never keeps what an earlier item set.
class TreeRowProxyModel : public QIdentityProxyModel
{
    Q_OBJECT

public:
    struct Functions
    {
        std::function<bool(const QModelIndex& row)> hasItem;
        std::function<QStringList(const QModelIndex& row)> classes;
        std::function<void(RowAppearance&, const QModelIndex& row)> customizer;
        std::function<bool(const QModelIndex& row)> disabled;
    };

    explicit TreeRowProxyModel(Functions functions, QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    RowAppearance appearanceOf(const QModelIndex& index) const;
    QStringList styleClassesOf(const QModelIndex& index) const;

private:
    Functions m_functions;
};

} // namespace orvanta::widgets::controls::tree
