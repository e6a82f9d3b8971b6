#include "widgets/controls/helpers/Card.h"

#include "widgets/controls/helpers/VeCardHelper.h"
#include "widgets/util/NodeUtils.h"

#include <QtWidgets/QGridLayout>

namespace orvanta::widgets::controls::helpers {

Card::Card(QWidget* parent)
    : QFrame(parent)
    , m_layout(new QVBoxLayout(this))
{
    setFrameShape(QFrame::StyledPanel);
    util::NodeUtils::addStyleClass(this, QStringLiteral("card"));
    m_layout->setContentsMargins(10, 6, 10, 6);
    m_layout->setSpacing(4);
    // The slots take the card's width, so a value is cut only when the card
    // is too narrow, not at the width of its title.
    m_layout->setAlignment(Qt::AlignTop);
}

QList<Card*> Card::addRow(QWidget* pane, QGridLayout* grid, const QList<Entry>& entries, QObject* source,
    const std::optional<ObservedValue>& showHints, int columns, int firstRow)
{
    QList<Card*> cards;
    int index = 0;
    for (const Entry& entry : entries) {
        auto* card = new Card(pane);
        card->setObjectName(QString::fromLatin1(entry.id));
        VeCardHelper::_setup(card, QString::fromUtf8(entry.title), QStringLiteral("title-4"), entry.info,
            entry.info ? showHints : std::nullopt, ObservedValue(source, entry.property), entry.styleClass);
        const int row = columns > 0 ? index / columns : 0;
        grid->addWidget(card, firstRow + row, columns > 0 ? index % columns : index);
        ++index;
        cards << card;
    }
    return cards;
}

void Card::setSlot(QWidget*& slot, QWidget* widget, int index)
{
    if (slot == widget) {
        return;
    }
    if (slot != nullptr) {
        m_layout->removeWidget(slot);
        slot->deleteLater();
    }
    slot = widget;
    if (widget == nullptr) {
        return;
    }
    int position = 0;
    for (QWidget* before : { m_header, m_subHeader, m_body, m_footer }) {
        if (index-- <= 0) {
            break;
        }
        if (before != nullptr) {
            ++position;
        }
    }
    m_layout->insertWidget(position, widget);
}

} // namespace orvanta::widgets::controls::helpers
