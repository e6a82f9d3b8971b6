#pragma once

#include "widgets/controls/InfoFieldBase.h"

#include <QtWidgets/QCheckBox>

namespace orvanta::widgets::controls {

// A check box with an information icon ("info-checkbox"); a click on the icon
// toggles the box.
class InfoCheckBoxField : public InfoFieldBase
{
    Q_OBJECT
    Q_PROPERTY(QString text READ getText WRITE setText NOTIFY textChanged)
    Q_PROPERTY(bool selected READ isSelected WRITE setSelected NOTIFY selectedChanged)

public:
    explicit InfoCheckBoxField(const QString& text = QString(), QWidget* parent = nullptr);
    // Without a text yet (forms from .ui files); setText gives it one.
    explicit InfoCheckBoxField(QWidget* parent);

    QCheckBox* getCheckBox() const { return m_checkBox; }
    QString getText() const { return m_checkBox->text(); }
    void setText(const QString& text);
    bool isSelected() const { return m_checkBox->isChecked(); }
    void setSelected(bool selected) { m_checkBox->setChecked(selected); }

Q_SIGNALS:
    void textChanged(const QString& text);
    // On every change of the check, by the user or by setSelected.
    void selectedChanged(bool selected);

protected:
    void iconClicked() override { m_checkBox->setChecked(!m_checkBox->isChecked()); }

private:
    QCheckBox* m_checkBox;
};

} // namespace orvanta::widgets::controls
