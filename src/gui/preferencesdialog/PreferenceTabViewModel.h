#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <exception>
#include <functional>

namespace orvanta::gui::preferencesdialog {

// What the preferences dialog asks of a tab's model, in this order: load the
// stored values, check the edited ones, store them, and tell which stored
// changes need a restart.
class PreferenceTabViewModel
{
public:
    virtual ~PreferenceTabViewModel() = default;

    // What a tab leaves to a worker: its reads and writes of files and the
    // keyring. Called once, on a worker; it returns the step that takes the
    // outcome in on the GUI thread, which gives what could not be stored.
    using Background = std::function<std::function<QStringList()>()>;
    // What a store did on the GUI thread and what it left to a worker.
    struct Stored
    {
        QStringList problems;
        Background background;
    };

    // Copies the stored settings into the model's properties.
    virtual void setValues() = 0;
    // True when the edited values may be stored; otherwise the first problem
    // has been shown in an error dialog. Stores nothing.
    virtual bool validateSettings() = 0;
    // Writes the values into the preferences store (its groups live on the
    // GUI thread) and returns what could not be stored; the writes that
    // reach files or the keyring are left in `background`, and what they
    // could not store comes from its step. getRestartWarnings follows that step.
    virtual Stored storeSettings() = 0;
    // The store was reset (or its reset failed half-way): the returned work
    // (may be empty) reads again what the reset touched; setValues follows.
    virtual Background storeReset() { return {}; }
    // One text per stored change that takes effect after a restart.
    virtual QStringList getRestartWarnings() const { return {}; }

    // Runs one write of a store; what it throws joins `problems` instead of
    // ending the store.
    static void storeInto(QStringList& problems, const std::function<void()>& write)
    {
        try {
            write();
        } catch (const std::exception& e) {
            problems << QString::fromUtf8(e.what());
        }
    }

    // The tabs' validation message: tab, section, a blank line, the sentence.
    static QString validationMessage(const QString& tab, const QString& section, const QString& sentence)
    {
        return QStringLiteral("%1 > %2 \n \n %3").arg(tab, section, sentence);
    }
};

} // namespace orvanta::gui::preferencesdialog
