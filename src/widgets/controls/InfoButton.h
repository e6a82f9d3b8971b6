#pragma once

#include "widgets/controls/InfoFieldBase.h"

#include <QtWidgets/QPushButton>
#include <functional>

namespace orvanta::widgets::controls {

// A button whose information icon sits inside it, right of its text
// ("info-button"). A click on the icon also reaches the button.
class InfoButton : public InfoFieldBase
{
    Q_OBJECT
    Q_PROPERTY(QString text READ getText WRITE setText NOTIFY textChanged)

public:
    explicit InfoButton(QWidget* parent = nullptr)
        : InfoButton(QString(), parent)
    { }
    explicit InfoButton(const QString& text, QWidget* parent = nullptr);

    QPushButton* getButton() const { return m_button; }
    QString getText() const;
    void setText(const QString& text);
    std::function<void()> getOnAction() const { return m_onAction; }
    void setOnAction(std::function<void()> action);
    // The handler a click runs, held by the button: unlike the copy that
    // getOnAction returns, it follows later setOnAction calls.
    const std::function<void()>& getOnClickAction() const { return m_onAction; }

Q_SIGNALS:
    void textChanged(const QString& text);
    void onActionChanged();

private:
    QPushButton* m_button;
    QLabel* m_textLabel;
    std::function<void()> m_onAction;
};

} // namespace orvanta::widgets::controls
