#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace orvanta::gui::preferencesdialog {

// What the preferences dialog asks of a tab's model, in this order: load the
// stored values, check the edited ones, store them, and tell which stored
// changes need a restart.
class PreferenceTabViewModel
{
public:
    virtual ~PreferenceTabViewModel() = default;

    // Copies the stored settings into the model's properties.
    virtual void setValues() = 0;
    // True when the edited values may be stored; otherwise the first problem
    // has been shown in an error dialog. Stores nothing.
    virtual bool validateSettings() = 0;
    // Writes the values into the preferences store; returns what could not
    // be stored (empty when everything was).
    virtual QStringList storeSettings() = 0;
    // The store was reset (or its reset failed half-way): forget what was
    // read from files the reset touched; setValues follows.
    virtual void storeReset() { }
    // One text per stored change that takes effect after a restart.
    virtual QStringList getRestartWarnings() const { return {}; }

    // The tabs' validation message: tab, section, a blank line, the sentence.
    static QString validationMessage(const QString& tab, const QString& section, const QString& sentence)
    {
        return QStringLiteral("%1 > %2 \n \n %3").arg(tab, section, sentence);
    }
};

} // namespace orvanta::gui::preferencesdialog
