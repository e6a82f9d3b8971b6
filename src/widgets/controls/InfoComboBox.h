#pragma once

#include "widgets/controls/InfoFieldBase.h"

#include <QtWidgets/QComboBox>

namespace orvanta::widgets::controls {

// A combo box with an information icon ("info-combobox"); a click on the icon
// opens the list when it is closed. Items carry their values as item data.
class InfoComboBox : public InfoFieldBase
{
    Q_OBJECT
    Q_PROPERTY(QString promptText READ getPromptText WRITE setPromptText NOTIFY promptTextChanged)

public:
    explicit InfoComboBox(QWidget* parent = nullptr);

    QComboBox* getComboBox() const { return m_comboBox; }
    QString getPromptText() const { return m_comboBox->placeholderText(); }
    void setPromptText(const QString& text);

Q_SIGNALS:
    void promptTextChanged(const QString& text);

protected:
    void iconClicked() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitPrompt();

    QComboBox* m_comboBox;
    int m_formWidth = 0;
    int m_fittedWidth = -1;
};

} // namespace orvanta::widgets::controls
