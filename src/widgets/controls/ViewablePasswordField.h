#pragma once

#include "widgets/controls/CustomTextField.h"

#include <QtWidgets/QLabel>

namespace orvanta::widgets::controls {

// A masked password field with an eye icon at its right edge: while a mouse
// button is held on the icon the password shows in clear; releasing it or
// leaving the icon masks it again. The field keeps its text throughout, so
// what is typed while it shows is kept.
class ViewablePasswordField : public CustomTextField
{
    Q_OBJECT

public:
    explicit ViewablePasswordField(QWidget* parent = nullptr);

    QLabel* getRevealIcon() const { return m_icon; }
    bool isRevealed() const { return m_revealed; }

    void proxyPasswordReveal();
    void proxyPasswordMask();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void initGraphics();

    QLabel* m_icon = nullptr;
    bool m_revealed = false;
};

} // namespace orvanta::widgets::controls
