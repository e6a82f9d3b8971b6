#pragma once

#include <QtWidgets/QFrame>
#include <QtWidgets/QVBoxLayout>

namespace orvanta::widgets::controls::helpers {

// A summary card ("card") with four slots, top to bottom: header, sub-header,
// body and footer. An empty slot takes no room.
class Card : public QFrame
{
    Q_OBJECT

public:
    explicit Card(QWidget* parent = nullptr);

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
