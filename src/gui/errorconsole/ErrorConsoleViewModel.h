#pragma once

#include "common/eventlog/LogEntry.h"
#include "common/eventlog/UiThreadList.h"
#include "gui/errorconsole/LogEventViewModel.h"
#include "widgets/controls/table/ListRowsModel.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QUrl>
#include <functional>
#include <memory>

namespace orvanta::common::eventlog {
class LogMessages;
}
namespace orvanta::common::desktop {
class ClipBoardManager;
}
namespace orvanta::common::service {
class VeDialogService;
}

namespace orvanta::gui::errorconsole {

// The event log's rows: a read-only live view of the run's log entries
// (oldest first), brought up to date on the application thread in batches,
// and the log's actions (copy, clear, report an issue).
class ErrorConsoleViewModel : public widgets::controls::table::ListRowsModel<common::eventlog::LogEntry>
{
    Q_OBJECT

public:
    enum Role { StyleClassRole = Qt::UserRole + 1, StackTraceRole, MessageRole };
    // Opens an address in the desktop's browser; true when it was handed over.
    using UrlOpener = std::function<bool(const QUrl& address)>;

    // Shows and clears the given list of the run's log entries.
    ErrorConsoleViewModel(common::eventlog::LogMessages& messages, common::service::VeDialogService& dialogService,
        common::desktop::ClipBoardManager& clipBoardManager, QString contactUrl, QObject* parent = nullptr);
    ~ErrorConsoleViewModel() override;

    void setUrlOpener(UrlOpener opener) { m_urlOpener = std::move(opener); }

    QVariant data(const QModelIndex& index, int role) const override;

    LogEventViewModel entryAt(int row) const { return LogEventViewModel(m_rows.at(row)); }
    QList<LogEventViewModel> allEntries() const;

    static QString getLogMessagesAsString(const QList<LogEventViewModel>& entries);
    // Puts the entries' log text on the clipboard and notifies; nothing when empty.
    void copyLog(const QList<LogEventViewModel>& entries);
    void copyLogEntry(const LogEventViewModel& entry);
    // Empties the run's log (every event log shows it at once).
    void clearLog();
    // The whole log in a details block on the clipboard, then the contact
    // page; success is told only when the page was handed to the browser.
    void reportIssue();
    // Applies the changes received so far at once (normally on a short timer).
    void flushPending();

private:
    void scheduleFlush();

    common::eventlog::LogMessages& m_messages;
    common::service::VeDialogService& m_dialogService;
    common::desktop::ClipBoardManager& m_clipBoardManager;
    QString m_contactUrl;
    UrlOpener m_urlOpener;
    std::unique_ptr<common::eventlog::UiThreadList<common::eventlog::LogEntry>> m_source;
    common::binding::Subscription m_subscription;
    QList<common::binding::ListChange<common::eventlog::LogEntry>> m_pending;
    bool m_flushScheduled = false;
};

} // namespace orvanta::gui::errorconsole
