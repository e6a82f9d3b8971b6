/*
 * Keeps a command's executable flag in step with a constant or a rule, and signals changes of
 * state to the controls. Both ways of binding first drop the previous source, then pass the value
 * through applyExecutable, which filters out repeats.
 */
#include "gui/action/SimpleCommand.h"

#include "common/binding/BindingsHelper.h"

#include <QtCore/QPointer>

namespace orvanta::gui::action {

SimpleCommand::SimpleCommand(QObject* parent)
    : QObject(parent)
{ }

SimpleCommand::~SimpleCommand()
{
    m_ruleSubscription.unsubscribe();
}

void SimpleCommand::setExecutable(bool value)
{
    // Must come before m_constant is assigned, because unbinding also resets it.
    unbindExecutable();
    // A constant has nothing to follow: the flag takes its value and keeps it.
    m_constant = common::binding::BindingsHelper::constantOf(value);
    applyExecutable(m_constant->get());
}

void SimpleCommand::bindExecutable(const util::BooleanBinding::Pointer& rule)
{
    unbindExecutable();
    // A null rule just unbinds: the flag keeps its last value.
    if (!rule) {
        return;
    }
    // Holding the rule keeps it alive while the command is subscribed to it.
    m_rule = rule;
    QPointer<SimpleCommand> self(this);
    m_ruleSubscription = rule->subscribe([self](const bool& value) {
        if (self) {
            self->applyExecutable(value);
        }
    });
    // Takes over the rule's present value at once, without waiting for its first change.
    applyExecutable(rule->get());
}

void SimpleCommand::unbindExecutable()
{
    // The subscription ends before the rule is released, so the rule is still there while
    // unsubscribing.
    m_ruleSubscription.unsubscribe();
    m_ruleSubscription = {};
    m_rule.reset();
    m_constant.reset();
}

void SimpleCommand::applyExecutable(bool value)
{
    // Example: a rule giving true to a new command, whose flag starts true, emits nothing.
    if (m_executable == value) {
        return;
    }
    m_executable = value;
    Q_EMIT executableChanged(value);
}

void SimpleCommand::setStatusMessage(const QString& message)
{
    if (m_statusMessage == message) {
        return;
    }
    m_statusMessage = message;
    Q_EMIT statusMessageChanged(message);
}

void SimpleCommand::setRunning(bool running)
{
    if (m_running == running) {
        return;
    }
    m_running = running;
    Q_EMIT runningChanged(running);
}

} // namespace orvanta::gui::action
