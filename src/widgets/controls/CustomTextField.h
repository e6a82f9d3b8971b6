#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QLineEdit>

namespace orvanta::widgets::controls {

// A text field that may carry a widget at its left and right edges (a unit
// label, an icon) and, when clearable, a button that empties it.
class CustomTextField : public QLineEdit
{
    Q_OBJECT

public:
    explicit CustomTextField(QWidget* parent = nullptr)
        : CustomTextField(false, parent)
    { }
    explicit CustomTextField(bool clearable, QWidget* parent = nullptr);

    QWidget* getLeft() const { return m_left; }
    QWidget* getRight() const { return m_right; }
    // The widget becomes a child of the field; a widget set before is deleted.
    void setLeft(QWidget* widget);
    void setRight(QWidget* widget);

    // True when the field is too narrow for its placeholder text.
    bool isPlaceholderCut() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void place();
    // A cut placeholder shows whole as the field's tooltip (one set otherwise is kept).
    void updatePlaceholderTip();

    QPointer<QWidget> m_left;
    QPointer<QWidget> m_right;
};

} // namespace orvanta::widgets::controls
