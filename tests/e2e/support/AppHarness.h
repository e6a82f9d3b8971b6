#pragma once

#include <QtCore/QMetaObject>
#include <QtCore/QPointer>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QWidget>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace orvanta::gui::app {
class OrvantaGUI;
}
namespace orvanta::logic::injector {
class CoreServices;
class ServiceInjector;
} // namespace orvanta::logic::injector
namespace orvanta::preferences {
class OrvantaPreferences;
}
namespace orvanta::logic::state {
class OrvantaStateManager;
}

namespace orvanta::tests::e2e {

// Starts the real application in this process: temporary settings, data and
// home folders, a keyring in memory, a single-instance channel of its own,
// the in-application log. One start per process (the services are
// process-wide); stop() ends it with the program's own shut-down.
class AppHarness
{
public:
    struct Options
    {
        // Written as clusters.yml before the start when not empty.
        QByteArray clustersFile;
        // Width and height of the one screen the window sees.
        QSize screen { 1600, 1000 };
        // Settings put into the store before anything reads them.
        std::function<void(preferences::OrvantaPreferences&)> configure;
        // The OS keyring through QtKeychain in place of the stand-in.
        bool systemKeyring = false;
    };

    AppHarness();
    ~AppHarness();

    // True once the main window shows; check it: QVERIFY(app.start(options)).
    bool start(const Options& options);
    bool start() { return start(Options()); }
    gui::app::OrvantaGUI& gui() const { return *m_gui; }
    QWidget* mainWindow() const;
    bool quitRequested() const { return m_quitRequested; }
    // Stops the run; the time it took.
    std::chrono::milliseconds stop();

    QString dataPath(const QString& relative) const { return m_root.filePath(relative); }
    // The texts the keyring stand-in holds. It keeps them in a file of the
    // root folder, so a run in the folders of an earlier one finds them as
    // it would find them in the keyring.
    QStringList keyringSecrets() const { return m_keyringSecrets ? m_keyringSecrets() : QStringList(); }

    template <typename T = QWidget> static T* find(const QString& objectName)
    {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* match = qobject_cast<T*>(top); match && top->objectName() == objectName) {
                return match;
            }
            if (auto* child = top->findChild<T*>(objectName)) {
                return child;
            }
        }
        return nullptr;
    }

    // Processes events until the condition holds or the time is up.
    static bool waitFor(
        const std::function<bool()>& condition, std::chrono::milliseconds timeout = std::chrono::seconds(10));

    // Answers the next alert of the dialog service that opens within the time
    // by clicking its button with the text; records the alert's text.
    // Arm it before the action that opens the dialog.
    void answerNextDialog(const QString& button, std::chrono::milliseconds timeout = std::chrono::seconds(10));
    QStringList answeredDialogs() const { return m_answered; }

    // The text of a clusters.yml with one cluster of the given id, name and
    // bootstrap servers; with a registry URL, the cluster uses that registry.
    static QByteArray clustersFile(
        const QString& id, const QString& name, const QString& bootstrap, const QString& registryUrl = QString());
    // Runs `scripts/dev-cluster seed` over the test kit's settings in the
    // folder; the seed file's path, or "" with the reason as a warning.
    static QString writeDevClusterSeed(const QString& folder);
    // The state store of the running application.
    static logic::state::OrvantaStateManager& store();
    // The preferences and the services of the running application.
    static preferences::OrvantaPreferences& preferenceStore();
    static const logic::injector::CoreServices& core();
    // The composition root itself, for the services a test stands in for or
    // watches (the facade, the statistics scheduler).
    static logic::injector::ServiceInjector& services();
    // As a user does: picks the cluster's row in the navigator and presses
    // Connect on the tool bar; true once the cluster is connected and its
    // row shows its sections.
    static bool connect(const QString& clusterName, std::chrono::milliseconds timeout = std::chrono::seconds(60));
    // Picks the section's row ("Overview", "Brokers", "Topics", ...) of a
    // connected cluster in the navigator; true once the row is selected.
    static bool openSection(const QString& clusterName, const QString& section);
    // True once a notification with exactly the text shows.
    static bool notificationShown(const QString& text, std::chrono::milliseconds timeout = std::chrono::seconds(30));
    // The texts of every notification shown in a visible window since the
    // start, in order; also those that went before a test looked.
    static QStringList notificationsSeen();
    // The first visible top-level window of the type that the predicate
    // accepts (any, without one), waited for up to the time; nullptr if none.
    template <typename T>
    static T* waitForWindow(
        const std::function<bool(T*)>& accept = {}, std::chrono::milliseconds timeout = std::chrono::seconds(10))
    {
        T* found = nullptr;
        waitFor(
            [&found, &accept] {
                for (QWidget* top : QApplication::topLevelWidgets()) {
                    auto* match = qobject_cast<T*>(top);
                    if (match && match->isVisible() && (!accept || accept(match))) {
                        found = match;
                        return true;
                    }
                }
                return false;
            },
            timeout);
        return found;
    }

    // Runs the steps on the first visible top-level window of type T, once
    // one shows; leaves it open. Arm it before the action that opens it.
    template <typename T> static void whenShown(std::function<void(T&)> steps)
    {
        auto* poll = new QTimer(qApp);
        QObject::connect(poll, &QTimer::timeout, poll, [poll, steps] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                auto* view = qobject_cast<T*>(top);
                if (view && view->isVisible()) {
                    poll->stop();
                    poll->deleteLater();
                    steps(*view);
                    return;
                }
            }
        });
        poll->start(20);
    }

    // Runs the steps in the next dialog of type T the dialog service shows,
    // while it shows (a modal dialog's command returns once it has closed);
    // closes it afterwards if the steps left it open. ran, when given, tells
    // whether they ran. Arm it before the action that opens the dialog.
    template <typename T> void onNextDialog(const std::function<void(T&)>& steps, bool* ran = nullptr)
    {
        auto connection = std::make_shared<QMetaObject::Connection>();
        *connection = connectDialogShowing([ran, steps, connection](QDialog* dialog) {
            auto* view = qobject_cast<T*>(dialog);
            if (view == nullptr)
                return;
            QObject::disconnect(*connection);
            // A dialog that deletes itself on close may go during the steps.
            QTimer::singleShot(0, dialog, [ran, steps, view = QPointer<T>(view)] {
                waitFor([view] { return view && view->isVisible(); });
                if (!view)
                    return;
                if (ran != nullptr)
                    *ran = true;
                steps(*view);
                if (view && view->isVisible())
                    view->reject();
            });
        });
    }

    // Triggers the action, runs the steps in the dialog of type T it opens
    // (as onNextDialog does) and waits until the dialog has closed; false
    // when the action is off or the steps did not run in time.
    template <typename T>
    bool inDialogOf(QAction* action, const std::function<void(T&)>& steps,
        std::chrono::milliseconds timeout = std::chrono::seconds(60))
    {
        if (action == nullptr || !action->isEnabled())
            return false;
        // Kept beyond a time-out: the steps may still run later.
        auto ran = std::make_shared<bool>(false);
        m_ranFlags.append(ran);
        onNextDialog<T>(steps, ran.get());
        action->trigger();
        return waitFor(
            [ran] {
                if (!*ran)
                    return false;
                for (QWidget* top : QApplication::topLevelWidgets()) {
                    if (qobject_cast<T*>(top) && top->isVisible())
                        return false;
                }
                return true;
            },
            timeout);
    }

    // A run in the folders of an earlier one: the variable names the root
    // folder a harness uses instead of a new temporary one; keepFolders
    // leaves this run's folders in place for such a restart.
    static constexpr const char* kRootVariable = "ORVANTA_E2E_ROOT";
    QString rootPath() const { return m_root.path(); }
    void keepFolders()
    {
        if (m_dir)
            m_dir->setAutoRemove(false);
    }
    // Runs one test function of this program in a process of its own, in
    // the folders under the root: a start of the application after an
    // earlier one. True when the function passed, or printed the marker
    // (a run that ends the process itself); output holds what it printed.
    static bool runInFolders(const QString& function, const QString& root, QProcessEnvironment environment,
        QString& output, const QString& marker = QString());

private:
    // Calls the handler with every dialog the dialog service shows from now on.
    QMetaObject::Connection connectDialogShowing(std::function<void(QDialog*)> handler) const;

    // Only a run of its own has a temporary root: a restart in an earlier
    // run's folders may end the process without removing anything.
    std::optional<QTemporaryDir> m_dir;
    QDir m_root;
    std::unique_ptr<gui::app::OrvantaGUI> m_gui;
    bool m_quitRequested = false;
    bool m_stopped = false;
    QStringList m_answered;
    std::function<QStringList()> m_keyringSecrets;
    QList<std::shared_ptr<bool>> m_ranFlags;
};

} // namespace orvanta::tests::e2e
