#pragma once

#include "gui/util/BooleanBinding.h"

#include <QtCore/QObject>
#include <QtCore/QString>

namespace orvanta::gui::action {

// The base of every user command: one operation, execute(), and an
// executable flag that the controls built for the command follow. The flag
// starts true and unbound; setExecutable binds it to a constant and
// bindExecutable to a rule; the last bind wins. execute() does not look at
// the flag: it only disables the controls.
class SimpleCommand : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool executable READ isExecutable NOTIFY executableChanged)
    Q_PROPERTY(bool running READ isRunning NOTIFY runningChanged)
    Q_PROPERTY(QString statusMessage READ getStatusMessage NOTIFY statusMessageChanged)

public:
    explicit SimpleCommand(QObject* parent = nullptr);
    ~SimpleCommand() override;

    virtual void execute() = 0;

    bool isExecutable() const { return m_executable; }
    bool isRunning() const { return m_running; }
    QString getStatusMessage() const { return m_statusMessage; }

    // Binds the flag to a constant.
    void setExecutable(bool value);
    // Binds the flag to a rule; it follows the rule until the next bind.
    void bindExecutable(const util::BooleanBinding::Pointer& rule);
    // Leaves the flag at its current value, following nothing.
    void unbindExecutable();

Q_SIGNALS:
    void executableChanged(bool executable);
    void runningChanged(bool running);
    void statusMessageChanged(const QString& message);

protected:
    void setStatusMessage(const QString& message);
    void setRunning(bool running);

private:
    void applyExecutable(bool value);

    bool m_executable = true;
    bool m_running = false;
    QString m_statusMessage;
    util::BooleanBinding::Pointer m_rule;
    std::shared_ptr<const common::binding::ObservableValue<bool>> m_constant;
    common::binding::Subscription m_ruleSubscription;
};

} // namespace orvanta::gui::action
