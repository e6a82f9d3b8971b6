#pragma once

// The preferences store in temporary folders with a keyring in memory, a
// dialog service that records what it shows and answers file choosers from
// a queue, and stand-ins that keep the keyring or the settings file busy.
// Header only.

#include "../../common/support/NullDialogService.h"
#include "../../core/preferences/PreferencesTestSupport.h"
#include "common/file/FileDialogConfiguration.h"
#include "common/localization/LocalizationTranslator.h"
#include "common/masker/MaskerService.h"
#include "common/task/DefaultTaskExecutor.h"
#include "gui/async/ViewTask.h"
#include "gui/preferencesdialog/PreferenceTabViewModel.h"
#include "gui/preferencesdialog/PreferencesDialogViewModel.h"
#include "logic/injector/CoreServices.h"
#include "logic/state/OrvantaStateManager.h"
#include "preferences/OrvantaPreferences.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLockFile>
#include <QtCore/QQueue>
#include <QtCore/QStringList>
#include <QtTest/QSignalSpy>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace prefstest {

struct Shown
{
    QString kind;
    QString title;
    QString message;
    bool waited = true; // false for the alerts that return at once
};

class RecordingDialogs : public orvanta::tests::NullDialogService
{
public:
    void notify(const QString& message) override { notifications << message; }
    void showErrorDialogAndWait(const QString& message) override
    {
        shown << Shown { QStringLiteral("error"), {}, message };
    }
    void showErrorDialogAndWait(const QString& title, const QString& message) override
    {
        shown << Shown { QStringLiteral("error"), title, message };
    }
    void showErrorDialogAndWait(const QString& message, std::exception_ptr error) override
    {
        QString detail;
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            detail = QString::fromUtf8(e.what());
        }
        shown << Shown { QStringLiteral("error"), message, detail };
    }
    void showWarningDialogAndWait(const QString& title, const QString& message) override
    {
        shown << Shown { QStringLiteral("warning"), title, message };
    }
    // The alerts that do not wait: recorded as their waiting forms are, and marked.
    void showErrorDialog(const QString& title, const QString& message) override
    {
        withoutWait([&] { showErrorDialogAndWait(title, message); });
    }
    void showErrorDialog(const QString& message, std::exception_ptr error) override
    {
        withoutWait([&] { showErrorDialogAndWait(message, error); });
    }
    void showWarningDialog(const QString& title, const QString& message) override
    {
        withoutWait([&] { showWarningDialogAndWait(title, message); });
    }
    void showInformationDialog(const QString& title, const QString& message) override
    {
        withoutWait([&] { showInformationDialogAndWait(title, message); });
    }
    void showInformationDialogAndWait(const QString& title, const QString& message) override
    {
        shown << Shown { QStringLiteral("information"), title, message };
    }
    bool showConfirmationDialogAndWait(const QString& title, const QString& message) override
    {
        shown << Shown { QStringLiteral("confirmation"), title, message };
        return confirm;
    }
    bool showConfirmationDialogAndWait(
        const QString& title, const QString& message, const QString&, const QString&) override
    {
        shown << Shown { QStringLiteral("confirmation"), title, message };
        return confirm;
    }
    std::optional<QString> showFileOpenDialog(orvanta::common::file::FileDialogConfiguration& configuration) override
    {
        choosers << configuration;
        return files.isEmpty() ? std::nullopt : std::optional<QString>(files.dequeue());
    }
    std::optional<QString> showFileSaveDialog(orvanta::common::file::FileDialogConfiguration& configuration) override
    {
        choosers << configuration;
        return files.isEmpty() ? std::nullopt : std::optional<QString>(files.dequeue());
    }

    QStringList kinds() const
    {
        QStringList out;
        for (const Shown& s : shown)
            out << s.kind;
        return out;
    }

    QStringList notifications;
    QList<Shown> shown;
    QList<orvanta::common::file::FileDialogConfiguration> choosers;
    QQueue<QString> files;
    bool confirm = true;

private:
    template <typename Show> void withoutWait(Show show)
    {
        const qsizetype before = shown.size();
        show();
        if (shown.size() > before)
            shown.last().waited = false;
    }
};

struct Fixture
{
    Fixture()
        : executor(state)
        , masker(executor)
        , preferences(std::make_unique<orvanta::preferences::OrvantaPreferences>(environment.environment))
    {
        // As in the application: the texts of .ui forms come from the catalogues.
        QCoreApplication::installTranslator(&translator);
        rebuildCore();
    }
    ~Fixture() { QCoreApplication::removeTranslator(&translator); }

    void rebuildCore(orvanta::logic::cluster::ClusterConfigService* clusters = nullptr)
    {
        core = orvanta::logic::injector::CoreServices::builder()
                   .dialogService(&dialogs)
                   .preferencesService(preferences.get())
                   .stateManager(&state)
                   .taskExecutor(&executor)
                   .maskerService(&masker)
                   .clusterConfigService(clusters)
                   .build();
    }
    // Background calls without a mask.
    orvanta::gui::async::TaskRunner runner() const
    {
        return orvanta::gui::async::TaskRunner(
            orvanta::gui::async::TaskServices::from(core), orvanta::gui::async::Mask::None);
    }

    orvanta::common::localization::LocalizationTranslator translator;
    orvanta::preferences::test::TestEnvironment environment;
    RecordingDialogs dialogs;
    orvanta::logic::state::OrvantaStateManager state;
    orvanta::common::task::DefaultTaskExecutor executor;
    orvanta::common::masker::MaskerService masker;
    std::unique_ptr<orvanta::preferences::OrvantaPreferences> preferences;
    orvanta::logic::injector::CoreServices core;
};

// The outcome of a save, waited for.
enum class Saved { Stored, NotStored, NoOutcome };

// Starts a save as the Save button does and waits until it has ended.
inline Saved save(orvanta::gui::preferencesdialog::PreferencesDialogViewModel& model)
{
    using orvanta::gui::preferencesdialog::PreferencesDialogViewModel;
    QSignalSpy finished(&model, &PreferencesDialogViewModel::storeFinished);
    model.storeAllSettings();
    if (finished.isEmpty() && !finished.wait(20000))
        return Saved::NoOutcome;
    return finished.first().first().toBool() ? Saved::Stored : Saved::NotStored;
}

// Runs an export, an import or a reset as its button does and waits until
// it has ended; false when it did not end (or never started).
template <typename Act> bool exchange(orvanta::gui::preferencesdialog::PreferencesDialogViewModel& model, Act act)
{
    using orvanta::gui::preferencesdialog::PreferencesDialogViewModel;
    QSignalSpy finished(&model, &PreferencesDialogViewModel::exchangeFinished);
    act(model);
    return !finished.isEmpty() || finished.wait(20000);
}
inline bool importFile(orvanta::gui::preferencesdialog::PreferencesDialogViewModel& model)
{
    return exchange(model, [](auto& m) { m.importPreferences(); });
}
inline bool resetAll(orvanta::gui::preferencesdialog::PreferencesDialogViewModel& model)
{
    return exchange(model, [](auto& m) { m.resetPreferences(); });
}
inline bool exportFile(orvanta::gui::preferencesdialog::PreferencesDialogViewModel& model)
{
    return exchange(model, [](auto& m) { m.exportPreferences(); });
}

// A tab's store as the dialog runs it: the part on this thread, its
// background part on a thread of its own, then the step that takes the
// outcome in. What could not be stored.
inline QStringList storeTab(orvanta::gui::preferencesdialog::PreferenceTabViewModel& tab)
{
    auto stored = tab.storeSettings();
    QStringList problems = stored.problems;
    if (stored.background) {
        std::function<QStringList()> step;
        std::thread([&] { step = stored.background(); }).join();
        problems << step();
    }
    return problems;
}

// A tab's part of a reset, run as the dialog runs it.
inline void resetTab(orvanta::gui::preferencesdialog::PreferenceTabViewModel& tab)
{
    if (auto reset = tab.storeReset()) {
        std::function<QStringList()> step;
        std::thread([&] { step = reset(); }).join();
        step();
    }
}

// A keyring that, while held, keeps every caller waiting until released. A
// caller on the test's own thread would wait for good: it gives up after a
// bound, so that such a test fails rather than hangs.
class HeldKeyring : public orvanta::preferences::Keyring
{
public:
    explicit HeldKeyring(std::shared_ptr<orvanta::preferences::Keyring> inner)
        : m_inner(std::move(inner))
    { }
    std::optional<QString> read(const QString& service, const QString& account) override
    {
        waitWhileHeld();
        return m_inner->read(service, account);
    }
    void write(const QString& service, const QString& account, const QString& secret) override
    {
        waitWhileHeld();
        m_inner->write(service, account, secret);
    }
    void remove(const QString& service, const QString& account) override
    {
        waitWhileHeld();
        m_inner->remove(service, account);
    }

    void hold(bool held)
    {
        {
            std::lock_guard lock(m_mutex);
            m_held = held;
        }
        m_released.notify_all();
    }
    int waiting()
    {
        std::lock_guard lock(m_mutex);
        return m_waiting;
    }

private:
    void waitWhileHeld()
    {
        std::unique_lock lock(m_mutex);
        ++m_waiting;
        m_released.wait_for(lock, std::chrono::seconds(20), [this] { return !m_held; });
        --m_waiting;
    }

    std::shared_ptr<orvanta::preferences::Keyring> m_inner;
    std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_held = false;
    int m_waiting = 0;
};

// The settings file's lock taken as another program writing the same
// settings takes it: every write of the file waits until it is released. A
// write on the test's own thread would wait for good: the lock is given up
// after a bound, so that such a test fails rather than hangs.
class SettingsFileBusy
{
public:
    explicit SettingsFileBusy(const QString& settingsFile)
        : m_lock(settingsFile + QStringLiteral(".lock"))
    {
        m_lock.lock();
        m_giveUp = std::thread([this] {
            std::unique_lock lock(m_mutex);
            m_released.wait_for(lock, std::chrono::seconds(20), [this] { return m_done; });
            m_lock.unlock();
        });
    }
    ~SettingsFileBusy() { release(); }
    SettingsFileBusy(const SettingsFileBusy&) = delete;
    SettingsFileBusy& operator=(const SettingsFileBusy&) = delete;

    void release()
    {
        {
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_released.notify_all();
        if (m_giveUp.joinable())
            m_giveUp.join();
    }

private:
    QLockFile m_lock;
    std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_done = false;
    std::thread m_giveUp;
};

} // namespace prefstest
