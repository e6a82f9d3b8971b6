#pragma once

#include <QtGui/QIcon>
#include <QtWidgets/QStyledItemDelegate>
#include <functional>
#include <optional>

class QMouseEvent;

namespace orvanta::widgets::controls::table {

// The delegate behind the cell factories: each painted cell takes its text,
// icon and tooltip from the factory's functions applied to the cell's model
// roles at that moment, so a cell never shows what an earlier row left.
// A function that is not set leaves the model's own role in place.
class ViewModelCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    struct Functions
    {
        // False for a cell without a row item: it shows nothing and reacts to nothing.
        std::function<bool(const QModelIndex&)> hasItem;
        std::function<std::optional<QString>(const QModelIndex&)> text;
        std::function<QIcon(const QModelIndex&)> graphic;
        std::function<QString(const QModelIndex&)> tooltip;
        std::function<std::function<void(QMouseEvent*)>(const QModelIndex&)> click;
        // Tooltips limited to two thirds of the primary screen and wrapped (else plain).
        bool wrapTooltips = true;
    };

    explicit ViewModelCellDelegate(Functions functions, QObject* parent = nullptr);

    // What the cell shows (text, icon) as the view would paint it.
    QStyleOptionViewItem cellOption(const QModelIndex& index) const
    {
        QStyleOptionViewItem option;
        initStyleOption(&option, index);
        return option;
    }
    // The tooltip text the cell shows; empty: none of the factory's.
    QString tooltipFor(const QModelIndex& index) const;

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;

private:
    bool hasItem(const QModelIndex& index) const;

    Functions m_functions;
};

// Tooltip texts as rich text that Qt shows literally: a text wider than the
// limit is wrapped at that width.
class TooltipText
{
public:
    // Two thirds of the primary screen's width.
    static int maximumWidth();
    static QString wrapped(const QString& text, int maxWidth);
    static QString plain(const QString& text);
};

} // namespace orvanta::widgets::controls::table
