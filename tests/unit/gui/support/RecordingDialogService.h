/*
 * Turns alerts and questions into list entries and returns at once, so a widget test does not
 * block on a modal window. The alert and confirmation overrides all go through record(), which
 * appends to one list; notify() keeps its own. Tests read the lists directly or through ofKind()
 * and errorTitles(). The lists have no lock, so requests and reads belong on one thread.
 */
#pragma once

// A dialog service that records every alert, confirmation and notification it
// is asked to show, and answers confirmations with `confirm`. The one
// recording stand-in for widget tests of panels and dialogs. Header only.

#include "unit/common/support/NullDialogService.h"

#include <QtCore/QList>
#include <QtCore/QStringList>

namespace orvanta::gui::test {

// Filled by position in record(), so the order of the fields matters.
struct ShownDialog
{
    QString kind; // "error", "warning", "information", "confirmation"
    QString title;
    QString message;
    // False for the forms that return at once.
    bool waited = true;
};

class RecordingDialogService : public orvanta::tests::NullDialogService
{
public:
    void notify(const QString& message) override { notifications << message; }
    // Forms without a title log an empty one.
    void showErrorDialogAndWait(const QString& message) override { record(QStringLiteral("error"), {}, message); }
    void showErrorDialogAndWait(const QString& title, const QString& message) override
    {
        record(QStringLiteral("error"), title, message);
    }
    // The exception is dropped; a test can check only the message.
    void showErrorDialogAndWait(const QString& message, std::exception_ptr) override
    {
        record(QStringLiteral("error"), {}, message);
    }
    void showErrorDialogAndWait(const QString& title, const QString& message, std::exception_ptr) override
    {
        record(QStringLiteral("error"), title, message);
    }
    void showWarningDialogAndWait(const QString& title, const QString& message) override
    {
        record(QStringLiteral("warning"), title, message);
    }
    void showInformationDialogAndWait(const QString& title, const QString& message) override
    {
        record(QStringLiteral("information"), title, message);
    }
    void showErrorDialog(const QString& title, const QString& message) override
    {
        record(QStringLiteral("error"), title, message, false);
    }
    void showErrorDialog(const QString& message, std::exception_ptr) override
    {
        record(QStringLiteral("error"), {}, message, false);
    }
    void showErrorDialog(const QString& title, const QString& message, std::exception_ptr) override
    {
        record(QStringLiteral("error"), title, message, false);
    }
    void showWarningDialog(const QString& title, const QString& message) override
    {
        record(QStringLiteral("warning"), title, message, false);
    }
    void showInformationDialog(const QString& title, const QString& message) override
    {
        record(QStringLiteral("information"), title, message, false);
    }
    bool showConfirmationDialogAndWait(const QString& title, const QString& message) override
    {
        record(QStringLiteral("confirmation"), title, message);
        return confirm;
    }
    bool showConfirmationDialogAndWait(
        const QString& title, const QString& message, const QString& ok, const QString& cancel) override
    {
        // The button labels join the message so that one string covers the whole question:
        // "Delete?" with Yes and No is logged as "Delete?|Yes|No".
        record(QStringLiteral("confirmation"), title, message + u'|' + ok + u'|' + cancel);
        return confirm;
    }

    // The dialogs of one kind, in order.
    QList<ShownDialog> ofKind(const QString& kind) const
    {
        QList<ShownDialog> found;
        for (const auto& dialog : shown) {
            if (dialog.kind == kind) {
                found << dialog;
            }
        }
        return found;
    }
    // Untitled errors count too: one without a title followed by one titled Save gives an empty
    // string and then Save, so the size equals the number of errors.
    QStringList errorTitles() const
    {
        QStringList titles;
        for (const auto& dialog : ofKind(QStringLiteral("error"))) {
            titles << dialog.title;
        }
        return titles;
    }

    QStringList notifications;
    QList<ShownDialog> shown;
    // Read at each confirmation and not reset, so one setting answers all later questions until it
    // is changed.
    bool confirm = true;

private:
    // The waited flag tells which form was called, not that anything blocked; the forms that
    // return at once pass false.
    void record(const QString& kind, const QString& title, const QString& message, bool waited = true)
    {
        shown << ShownDialog { kind, title, message, waited };
    }
};

} // namespace orvanta::gui::test
