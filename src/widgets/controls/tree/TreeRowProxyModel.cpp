#include "widgets/controls/tree/TreeRowProxyModel.h"

#include <QtCore/QHash>

namespace orvanta::widgets::controls::tree {

namespace {

QHash<QString, RowAppearance>& styles()
{
    static QHash<QString, RowAppearance> defined;
    return defined;
}

void merge(RowAppearance& into, const RowAppearance& from)
{
    if (from.foreground) {
        into.foreground = from.foreground;
    }
    if (from.background) {
        into.background = from.background;
    }
    if (from.bold) {
        into.bold = from.bold;
    }
    if (from.italic) {
        into.italic = from.italic;
    }
}

} // namespace

void TreeRowStyles::define(const QString& styleClass, const RowAppearance& appearance)
{
    styles().insert(styleClass, appearance);
}

void TreeRowStyles::clear()
{
    styles().clear();
}

std::optional<RowAppearance> TreeRowStyles::appearanceOf(const QString& styleClass)
{
    const auto found = styles().constFind(styleClass);
    return found == styles().constEnd() ? std::nullopt : std::optional(found.value());
}

TreeRowProxyModel::TreeRowProxyModel(Functions functions, QObject* parent)
    : QIdentityProxyModel(parent)
    , m_functions(std::move(functions))
{ }

QStringList TreeRowProxyModel::styleClassesOf(const QModelIndex& index) const
{
    const QModelIndex row = index.siblingAtColumn(0);
    if (!m_functions.classes || !m_functions.hasItem(row)) {
        return {};
    }
    return m_functions.classes(row);
}

RowAppearance TreeRowProxyModel::appearanceOf(const QModelIndex& index) const
{
    RowAppearance appearance;
    const QModelIndex row = index.siblingAtColumn(0);
    if (!m_functions.hasItem(row)) {
        return appearance;
    }
    for (const QString& styleClass : styleClassesOf(row)) {
        if (const auto defined = TreeRowStyles::appearanceOf(styleClass)) {
            merge(appearance, *defined);
        }
    }
    if (m_functions.customizer) {
        m_functions.customizer(appearance, row);
    }
    return appearance;
}

QVariant TreeRowProxyModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::ForegroundRole && role != Qt::BackgroundRole && role != Qt::FontRole) {
        return QIdentityProxyModel::data(index, role);
    }
    const RowAppearance appearance = appearanceOf(index);
    switch (role) {
    case Qt::ForegroundRole:
        return appearance.foreground ? QVariant(*appearance.foreground) : QIdentityProxyModel::data(index, role);
    case Qt::BackgroundRole:
        return appearance.background ? QVariant(*appearance.background) : QIdentityProxyModel::data(index, role);
    default: {
        if (!appearance.bold && !appearance.italic) {
            return QIdentityProxyModel::data(index, role);
        }
        QFont font = QIdentityProxyModel::data(index, role).value<QFont>();
        if (appearance.bold) {
            font.setBold(*appearance.bold);
        }
        if (appearance.italic) {
            font.setItalic(*appearance.italic);
        }
        return font;
    }
    }
}

Qt::ItemFlags TreeRowProxyModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QIdentityProxyModel::flags(index);
    const QModelIndex row = index.siblingAtColumn(0);
    if (m_functions.disabled && m_functions.hasItem(row) && m_functions.disabled(row)) {
        flags &= ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    }
    return flags;
}

} // namespace orvanta::widgets::controls::tree
