/*
 * Mirrors the run's log as list rows and carries out the actions on it. Changes reach the
 * listener, collect in m_pending and are applied to m_rows in their order of arrival when the
 * timer fires or a caller flushes. Until then the rows lag behind the log, so an action that needs
 * the complete log has to flush before it reads them. Clearing takes the same way round: the log
 * is emptied at its source and the rows follow.
 */
#include "gui/errorconsole/ErrorConsoleViewModel.h"

#include "common/desktop/ClipBoardManager.h"
#include "common/eventlog/LogMessages.h"
#include "common/localization/Localization.h"
#include "common/logging/Logger.h"
#include "common/service/VeDialogService.h"
#include "gui/util/ShellIcons.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QDesktopServices>

namespace orvanta::gui::errorconsole {

using common::eventlog::LogEntry;
using common::localization::Localization;

namespace {

// Milliseconds from the first waiting change to its flush; changes that come meanwhile join the
// same batch.
constexpr int kBatchMs = 100;

} // namespace

ErrorConsoleViewModel::ErrorConsoleViewModel(common::eventlog::LogMessages& messages,
    common::service::VeDialogService& dialogService, common::desktop::ClipBoardManager& clipBoardManager,
    QString contactUrl, QObject* parent)
    : ListRowsModel(parent)
    , m_messages(messages)
    , m_dialogService(dialogService)
    , m_clipBoardManager(clipBoardManager)
    , m_contactUrl(std::move(contactUrl))
    , m_urlOpener([](const QUrl& address) { return QDesktopServices::openUrl(address); })
    , m_source(std::make_unique<common::eventlog::UiThreadList<LogEntry>>(messages.getMessages()))
{
    // Starting state for the changes to come: their positions count from these rows, so the
    // snapshot has to be taken before the listener starts.
    m_rows = m_source->items();
    // A weak pointer, so a notification that outlives the model does nothing.
    QPointer<ErrorConsoleViewModel> self(this);
    m_subscription = m_source->addListener([self](const common::binding::ListChange<LogEntry>& change) {
        if (self) {
            self->m_pending.append(change);
            self->scheduleFlush();
        }
    });
}

ErrorConsoleViewModel::~ErrorConsoleViewModel()
{
    m_subscription.unsubscribe();
}

void ErrorConsoleViewModel::scheduleFlush()
{
    if (m_flushScheduled) {
        return;
    }
    m_flushScheduled = true;
    QTimer::singleShot(kBatchMs, this, [this] { flushPending(); });
}

void ErrorConsoleViewModel::flushPending()
{
    // Reset before the rows change, so that a change arriving during the work below can schedule
    // the next flush.
    m_flushScheduled = false;
    // Takes the batch out first: changes added meanwhile go to a fresh list and do not disturb the
    // loop.
    const auto pending = std::exchange(m_pending, {});
    qsizetype i = 0;
    while (i < pending.size()) {
        const auto& change = pending.at(i);
        if (change.removed.isEmpty() && change.from == m_rows.size()) {
            // A run of appends at the end enters in one insertion.
            QList<LogEntry> added;
            // With 3 rows, appends of 2 entries at 3 and 1 entry at 5 fit together (3 + 2 = 5) and
            // enter as one insertion of 3. A removal or any other position ends the run. The first
            // change always passes this test, so the outer loop moves on.
            while (i < pending.size() && pending.at(i).removed.isEmpty()
                && pending.at(i).from == m_rows.size() + added.size()) {
                added += pending.at(i).added;
                ++i;
            }
            appendRows(added);
            continue;
        }
        // Its position holds only after the changes before it, hence one at a time and in order.
        applyChange(change);
        ++i;
    }
}

QVariant ErrorConsoleViewModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size()) {
        return {};
    }
    const LogEventViewModel entry(m_rows.at(index.row()));
    switch (role) {
    case Qt::DisplayRole:
        // A stack trace ends in a line break, which would show as an empty line below the row.
        return entry.getDetailedText().trimmed();
    case Qt::DecorationRole:
        return util::ShellIcons::icon(entry.getIcon());
    case StyleClassRole:
        return entry.getStyleClass();
    case StackTraceRole:
        return entry.getStackTrace().value_or(QString());
    case MessageRole:
        // The message as logged, without the "null" that getDetailedText() puts in place of a null
        // text.
        return entry.entry().message;
    default:
        return {};
    }
}

QList<LogEventViewModel> ErrorConsoleViewModel::allEntries() const
{
    QList<LogEventViewModel> entries;
    entries.reserve(m_rows.size());
    for (const LogEntry& row : m_rows) {
        entries.append(LogEventViewModel(row));
    }
    return entries;
}

QString ErrorConsoleViewModel::getLogMessagesAsString(const QList<LogEventViewModel>& entries)
{
    QStringList texts;
    texts.reserve(entries.size());
    for (const LogEventViewModel& entry : entries) {
        texts.append(entry.getDetailedText());
    }
    // Texts with a stack trace already end in a line break, so a blank line follows them; plain
    // messages stand on adjacent lines.
    return texts.join(u'\n');
}

void ErrorConsoleViewModel::copyLog(const QList<LogEventViewModel>& entries)
{
    if (entries.isEmpty()) {
        return;
    }
    m_clipBoardManager.setContent(getLogMessagesAsString(entries));
    m_dialogService.notify(Localization::lang(QStringLiteral("Log copied to clipboard.")));
}

void ErrorConsoleViewModel::copyLogEntry(const LogEventViewModel& entry)
{
    // Unlike copyLog(), a single entry is copied without a notification.
    m_clipBoardManager.setContent(entry.getDetailedText());
}

void ErrorConsoleViewModel::clearLog()
{
    m_messages.clear();
}

void ErrorConsoleViewModel::reportIssue()
{
    // Brings in entries still waiting for the timer, so the report holds the latest ones.
    flushPending();
    const QString logText = getLogMessagesAsString(allEntries());
    // Filled before the page is opened, because the messages of both outcomes tell the user the
    // text is there. The blank lines around the fence let Markdown render it inside the HTML
    // block.
    m_clipBoardManager.setContent(QStringLiteral("<details>\n<summary>Detail information:</summary>\n\n```\n") + logText
        + QStringLiteral("\n```\n\n</details>"));
    const QUrl address(m_contactUrl);
    // Evaluated left to right: the opener is called only with a non-empty, valid address.
    if (m_contactUrl.isEmpty() || !address.isValid() || !m_urlOpener(address)) {
        log()->error("Problem opening url {}", m_contactUrl);
        m_dialogService.showErrorDialogAndWait(Localization::lang(QStringLiteral("Issue report")),
            Localization::lang(QStringLiteral("The contact page %0 could not be opened. The log and exception "
                                              "information was copied to your clipboard."),
                m_contactUrl));
        return;
    }
    m_dialogService.notify(Localization::lang(QStringLiteral("Issue on GitHub successfully reported.")));
    m_dialogService.showInformationDialogAndWait(Localization::lang(QStringLiteral("Issue report successful")),
        Localization::lang(QStringLiteral("Your issue was reported in your browser.")) + u'\n'
            + Localization::lang(QStringLiteral("The log and exception information was copied to your clipboard."))
            + u' '
            + Localization::lang(
                QStringLiteral("Please paste this information (with Ctrl+V) in the issue description."))
            + u'\n'
            + Localization::lang(QStringLiteral("Please also add all steps to reproduce this issue, if possible.")));
}

} // namespace orvanta::gui::errorconsole
