#include "gui/panels/consumers/ConsumerTables.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QHelpEvent>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolTip>
#include <QtWidgets/QTreeView>
#include <QtWidgets/QVBoxLayout>

namespace orvanta::gui::panels::consumers {

namespace {

class HeaderInfoFilter : public QObject
{
public:
    HeaderInfoFilter(
        QHeaderView* header, QHash<int, QString> infoTexts, const widgets::controls::helpers::ObservedValue& showHints)
        : QObject(header)
        , m_header(header)
        , m_infoTexts(std::move(infoTexts))
        , m_showHints(showHints)
    {
        header->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ToolTip || watched != m_header->viewport())
            return false;
        auto* help = static_cast<QHelpEvent*>(event);
        const int section = m_header->logicalIndexAt(help->pos());
        if (section < 0 || !m_header->model())
            return false;
        QString text = m_header->model()->headerData(section, Qt::Horizontal, Qt::ToolTipRole).toString();
        if (m_infoTexts.contains(section) && m_showHints.get().toBool())
            text += QStringLiteral("\n\n") + m_infoTexts.value(section);
        if (text.isEmpty())
            return false;
        QToolTip::showText(help->globalPos(), text, m_header);
        return true;
    }

private:
    QHeaderView* m_header;
    QHash<int, QString> m_infoTexts;
    widgets::controls::helpers::ObservedValue m_showHints;
};

} // namespace

void ConsumerTables::configure(QTreeView* view)
{
    view->setRootIsDecorated(false);
    view->setItemsExpandable(false);
    view->setUniformRowHeights(false);
    view->setAllColumnsShowFocus(true);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSortingEnabled(true);
    // No column sorted at first: the rows keep the list's order.
    view->header()->setSortIndicator(-1, Qt::AscendingOrder);
    view->header()->setSortIndicatorShown(true);
    view->header()->setSectionsClickable(true);
    view->header()->setStretchLastSection(true);
    view->header()->setSectionResizeMode(QHeaderView::Interactive);
}

QLabel* ConsumerTables::addPlaceholder(QAbstractItemView* view, const QString& text)
{
    auto* label = new QLabel(text, view->viewport());
    label->setObjectName(QStringLiteral("placeholder"));
    label->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(view->viewport());
    layout->addWidget(label);
    QPointer<QLabel> guard(label);
    auto update = [view, guard] {
        if (guard)
            guard->setVisible(!view->model() || view->model()->rowCount() == 0);
    };
    QAbstractItemModel* model = view->model();
    if (model) {
        QObject::connect(model, &QAbstractItemModel::rowsInserted, label, update);
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, label, update);
        QObject::connect(model, &QAbstractItemModel::modelReset, label, update);
        QObject::connect(model, &QAbstractItemModel::layoutChanged, label, update);
    }
    update();
    return label;
}

void ConsumerTables::addHeaderInfo(
    QTreeView* view, QHash<int, QString> infoTexts, const widgets::controls::helpers::ObservedValue& showHints)
{
    new HeaderInfoFilter(view->header(), std::move(infoTexts), showHints);
}

QLineEdit* ConsumerTables::createFilterField(
    QWidget* parent, const QString& prompt, std::function<void(const QString&)> apply)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QStringLiteral("consumersSearchField"));
    field->setClearButtonEnabled(true);
    field->setPlaceholderText(prompt);
    field->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* timer = new QTimer(field);
    timer->setSingleShot(true);
    timer->setInterval(200);
    QObject::connect(field, &QLineEdit::textChanged, timer, qOverload<>(&QTimer::start));
    QObject::connect(timer, &QTimer::timeout, field, [field, apply = std::move(apply)] { apply(field->text()); });
    return field;
}

} // namespace orvanta::gui::panels::consumers
