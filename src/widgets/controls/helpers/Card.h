#pragma once

#include "widgets/controls/helpers/ObservedValue.h"

#include <QtCore/QList>
#include <QtWidgets/QFrame>
#include <QtWidgets/QVBoxLayout>
#include <optional>

class QGridLayout;

namespace orvanta::widgets::controls::helpers {

// A summary card ("card") with four slots, top to bottom: header, sub-header,
// body and footer. An empty slot takes no room.
class Card : public QFrame
{
    Q_OBJECT

public:
    // One card of a row: its object name, title, the property of the source
    // it shows, a hint beside the title and the card's style class.
    struct Entry
    {
        const char* id;
        const char* title;
        const char* property;
        std::optional<QString> info = std::nullopt;
        std::optional<QString> styleClass = std::nullopt;
    };

    explicit Card(QWidget* parent = nullptr);

    // Makes a card per entry, left to right from the first column of row
    // firstRow of the grid of pane, a new row after every columns cards (0:
    // all in one row), each showing its property of source ("title-4"
    // titles); a hint shows while showHints holds. Returns the cards in order.
    static QList<Card*> addRow(QWidget* pane, QGridLayout* grid, const QList<Entry>& entries, QObject* source,
        const std::optional<ObservedValue>& showHints = std::nullopt, int columns = 0, int firstRow = 0);

    QWidget* getHeader() const { return m_header; }
    QWidget* getSubHeader() const { return m_subHeader; }
    QWidget* getBody() const { return m_body; }
    QWidget* getFooter() const { return m_footer; }
    // The widget fills the slot; one set before is deleted.
    void setHeader(QWidget* widget) { setSlot(m_header, widget, 0); }
    void setSubHeader(QWidget* widget) { setSlot(m_subHeader, widget, 1); }
    void setBody(QWidget* widget) { setSlot(m_body, widget, 2); }
    void setFooter(QWidget* widget) { setSlot(m_footer, widget, 3); }

private:
    void setSlot(QWidget*& slot, QWidget* widget, int index);

    QVBoxLayout* m_layout;
    QWidget* m_header = nullptr;
    QWidget* m_subHeader = nullptr;
    QWidget* m_body = nullptr;
    QWidget* m_footer = nullptr;
};

} // namespace orvanta::widgets::controls::helpers
