/*
 * Runs the real application inside the test process and drives it through its own widgets. The
 * constructor settles the root folder and points the process environment at it; start() then
 * prepares preferences, trust store and log before it creates the GUI, since each later part
 * builds on the earlier ones. Tests then act through the navigator, the tool bar and the dialog
 * helpers, and waitFor() keeps events flowing while they wait. The notification list and the
 * services belong to the process, not to one harness. runInFolders() starts this same executable
 * again over an existing root, so the second process meets the files of the first.
 */
#include "e2e/support/AppHarness.h"

#include "common/preferences/SSLPreferences.h"
#include "common/security/TrustStoreManager.h"
#include "gui/app/OrvantaGUI.h"
#include "gui/logging/LogSetup.h"
#include "gui/shell/MainStage.h"
#include "gui/shell/MainToolBar.h"
#include "gui/shell/OrvantaDialogService.h"
#include "integration/support/KitEnvironment.h"
#include "logic/injector/ServiceInjector.h"
#include "logic/state/OrvantaStateManager.h"
#include "preferences/Keyring.h"
#include "preferences/OrvantaPreferences.h"
#include "preferences/PreferencesEnvironment.h"
#include "preferences/QtKeychainKeyring.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QMutex>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QSaveFile>
#include <QtCore/QTimer>
#include <QtCore/QUuid>
#include <QtNetwork/QTcpServer>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QTreeView>

namespace orvanta::tests::e2e {
namespace {

// The keyring stand-in: its entries in a file of the run's folders, read
// at the start and written on every change, so that a later run in the same
// folders finds them.
class FileKeyring : public preferences::Keyring
{
public:
    // A missing file or one that is not a JSON object leaves the map empty, so a first run starts
    // with no entries.
    explicit FileKeyring(QString path)
        : m_path(std::move(path))
    {
        QFile file(m_path);
        if (file.open(QIODevice::ReadOnly)) {
            const QJsonObject entries = QJsonDocument::fromJson(file.readAll()).object();
            for (auto it = entries.begin(); it != entries.end(); ++it) {
                m_entries.insert(it.key(), it.value().toString());
            }
        }
    }
    std::optional<QString> read(const QString& service, const QString& account) override
    {
        // Service and account are joined into one key: "app" and "bob" are stored under "app|bob".
        // An absent entry gives nullopt, which differs from a stored empty string.
        QMutexLocker lock(&m_mutex);
        const auto it = m_entries.constFind(service + u'|' + account);
        return it == m_entries.constEnd() ? std::nullopt : std::optional<QString>(*it);
    }
    void write(const QString& service, const QString& account, const QString& secret) override
    {
        // The lock is held through save(), so the file is rewritten in the same order as the map
        // changes.
        QMutexLocker lock(&m_mutex);
        m_entries.insert(service + u'|' + account, secret);
        save();
    }
    void remove(const QString& service, const QString& account) override
    {
        QMutexLocker lock(&m_mutex);
        m_entries.remove(service + u'|' + account);
        save();
    }
    // The values come in the order of the hash, which is unspecified; compare them by content and
    // not by position.
    QStringList secrets() const
    {
        QMutexLocker lock(&m_mutex);
        return m_entries.values();
    }

private:
    // Call it with m_mutex held. It must not lock by itself, because QMutex is not recursive and
    // the second lock would deadlock. The whole map is written each time.
    void save() const
    {
        QJsonObject entries;
        for (auto it = m_entries.constBegin(); it != m_entries.constEnd(); ++it) {
            entries.insert(it.key(), it.value());
        }
        // QSaveFile writes to a temporary file and replaces the target in commit(), so a process
        // that ends halfway leaves the previous entries intact. If the open fails, the change
        // stays in memory and a warning is logged.
        QSaveFile file(m_path);
        if (!file.open(QIODevice::WriteOnly)) {
            qWarning("The keyring stand-in cannot write %s", qPrintable(m_path));
            return;
        }
        // Set before the write, so the secrets do not first land in a file with wider permissions.
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        file.write(QJsonDocument(entries).toJson());
        file.commit();
    }

    const QString m_path;
    mutable QMutex m_mutex;
    QHash<QString, QString> m_entries;
};

// Every notification shown in a visible window, as the user sees it.
QStringList& seenNotifications()
{
    static QStringList seen;
    return seen;
}

// Installed on qApp, so it sees the events of the application's objects before they do. It notes a
// popup's text at the moment of its Show event: a popup shown twice is listed twice, and a text
// changed later is not picked up.
class NotificationWatch : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->objectName() == QStringLiteral("notification")) {
            auto* popup = qobject_cast<QWidget*>(watched);
            auto* label = popup ? popup->findChild<QLabel*>(QStringLiteral("notificationText")) : nullptr;
            if (label && popup->window()->isVisible()) {
                seenNotifications() << label->text();
            }
        }
        // Returning true would swallow the event and the popup would not get its Show.
        return false;
    }
};

// The alert's text (with the cause of an error); for an alert that shows its text in a pane of its own
// (the wait-for-tasks dialog), the pane's text.
QString dialogText(const QMessageBox& box)
{
    // An error names its cause below the header.
    if (box.icon() == QMessageBox::Critical && !box.informativeText().isEmpty()) {
        return box.text() + u'\n' + box.informativeText();
    }
    if (!box.text().isEmpty()) {
        return box.text();
    }
    for (const QLabel* label : box.findChildren<QLabel*>()) {
        // qt_msgbox_label is the message box's own text label, already known to be empty here, so
        // the first other label with a text counts as the pane.
        if (!label->text().isEmpty() && label->objectName() != QStringLiteral("qt_msgbox_label")) {
            return label->text();
        }
    }
    return box.informativeText();
}

int freeLoopbackPort()
{
    QTcpServer server;
    // Port 0 lets the system pick a free port. The server closes when it goes out of scope, which
    // frees the number for the caller to listen on.
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

} // namespace

AppHarness::AppHarness()
{
    // With the variable set, m_dir stays empty and nothing is removed at the end; otherwise
    // QTemporaryDir deletes the folder together with the harness.
    if (qEnvironmentVariableIsSet(kRootVariable)) {
        m_root.setPath(qEnvironmentVariable(kRootVariable));
    } else {
        m_dir.emplace();
        m_root.setPath(m_dir->path());
    }
    // mkpath() accepts folders that already exist, so a restart keeps what the earlier run left in
    // them.
    for (const char* name : { "home", "config", "data", "bin", "settings" }) {
        m_root.mkpath(QString::fromLatin1(name));
    }
    // Everything the program finds through the environment stays in here.
    qputenv("HOME", QFile::encodeName(m_root.filePath(QStringLiteral("home"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_root.filePath(QStringLiteral("config"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_root.filePath(QStringLiteral("data"))));
    qputenv("ORVANTA_INSTANCE_CHANNEL", "orvanta-e2e-" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1());
    // The automatic update check asks a closed loopback port, never the internet.
    if (!qEnvironmentVariableIsSet("ORVANTA_UPDATE_URL")) {
        // A value set beforehand wins, so a test can direct the check to a server of its own.
        qputenv("ORVANTA_UPDATE_URL", "http://127.0.0.1:1/latest");
    }
}

AppHarness::~AppHarness()
{
    // The GUI goes before the members are destroyed, so the temporary folder is still there while
    // the application shuts down.
    stop();
    m_gui.reset();
}

bool AppHarness::start(const Options& options)
{
    preferences::PreferencesEnvironment environment;
    environment.settingsFile = m_root.filePath(QStringLiteral("settings/orvanta.ini"));
    environment.binaryDirectory = m_root.filePath(QStringLiteral("bin"));
    environment.clusterConfigDirectory = m_root.filePath(QStringLiteral("data/config"));
    environment.sslDirectory = m_root.filePath(QStringLiteral("data/ssl"));
    environment.homeDirectory = m_root.filePath(QStringLiteral("home"));
    environment.defaultFileChooserDirectory = environment.homeDirectory;
    environment.userName = QStringLiteral("tester");
    environment.hostName = QStringLiteral("e2e-host");
    if (options.systemKeyring) {
        environment.keyring = std::make_shared<preferences::QtKeychainKeyring>();
        m_keyringSecrets = nullptr;
    } else {
        auto keyring = std::make_shared<FileKeyring>(m_root.filePath(QStringLiteral("keyring-stand-in.json")));
        // The lambda shares ownership of the keyring, so its secrets stay readable after stop().
        m_keyringSecrets = [keyring] { return keyring->secrets(); };
        environment.keyring = keyring;
    }
    m_root.mkpath(QStringLiteral("data/config"));
    // An empty option leaves an existing clusters.yml alone, so a restart in earlier folders keeps
    // its clusters.
    if (!options.clustersFile.isEmpty()) {
        QFile file(m_root.filePath(QStringLiteral("data/config/clusters.yml")));
        if (!file.open(QIODevice::WriteOnly) || file.write(options.clustersFile) != options.clustersFile.size()) {
            qWarning("The clusters file could not be written");
            return false;
        }
        file.close();
    }
    auto& store = preferences::OrvantaPreferences::getInstance(environment);
    if (options.configure) {
        options.configure(store);
    }
    // As the launcher does before the window: the application trust store
    // (with its custom certificates) becomes the default trust of TLS clients.
    auto& ssl = store.getSSLPreferences();
    common::security::TrustStoreManager::createTruststoreFileIfNotExist(
        ssl.getTruststorePath(), ssl.acceptNonTrustedCerts());
    gui::logging::LogSetup::addGuiWriter(logic::injector::ServiceInjector::instance().getLogMessages());

    // Otherwise closing the last window would ask the application to quit while test functions
    // still need it.
    QApplication::setQuitOnLastWindowClosed(false);
    // Cleared and watched before the GUI starts, so notifications of the start-up itself are
    // recorded too.
    seenNotifications().clear();
    qApp->installEventFilter(new NotificationWatch(qApp));
    gui::app::OrvantaGUI::Options guiOptions;
    guiOptions.remotePort = freeLoopbackPort();
    const QSize screen = options.screen;
    // The size is copied into the lambda because options is a reference that may be gone when the
    // GUI asks later. The default gives one rectangle of 1600 by 1000 at the origin.
    guiOptions.screens = [screen] { return QList<QRect> { QRect(QPoint(0, 0), screen) }; };
    // A quit request is just noted here, so the test goes on and can check quitRequested().
    guiOptions.onQuit = [this] { m_quitRequested = true; };
    m_gui = std::make_unique<gui::app::OrvantaGUI>(guiOptions);
    m_gui->start();
    return waitFor([this] { return mainWindow() && mainWindow()->isVisible(); });
}

QWidget* AppHarness::mainWindow() const
{
    return m_gui ? m_gui->mainWindow() : nullptr;
}

std::chrono::milliseconds AppHarness::stop()
{
    if (!m_gui || m_stopped) {
        return std::chrono::milliseconds(0);
    }
    // Set before the shut-down begins, so a call arriving while it runs returns zero at once, as
    // does the later one from the destructor.
    m_stopped = true;
    QElapsedTimer timer;
    timer.start();
    m_gui->stop();
    return std::chrono::milliseconds(timer.elapsed());
}

bool AppHarness::waitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    QElapsedTimer timer;
    timer.start();
    // The condition is tested before the clock and before any event is processed. One that already
    // holds returns true immediately, even with a zero timeout, and without giving pending events
    // a turn.
    while (!condition()) {
        if (timer.elapsed() > timeout.count()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QTest::qWait(10);
    }
    return true;
}

void AppHarness::answerNextDialog(const QString& button, std::chrono::milliseconds timeout)
{
    // A timer does the work because a modal dialog blocks the code that opened it, while its
    // nested event loop still fires timers. The callback uses this harness, so the harness must
    // outlive the poll.
    auto* poll = new QTimer(qApp);
    // Owned by the poll's connection: freed with the poll, also when it never fires.
    auto elapsed = std::make_shared<QElapsedTimer>();
    elapsed->start();
    QObject::connect(poll, &QTimer::timeout, poll, [this, poll, elapsed, button, timeout] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            // Every alert of the dialog service is a message box.
            auto* box = qobject_cast<QMessageBox*>(top);
            if (!box || !box->isVisible()) {
                continue;
            }
            for (QAbstractButton* candidate : box->buttons()) {
                // Button texts may carry a mnemonic mark: "&Yes" matches "Yes". A box without the
                // wanted button is left open and looked at again on the next tick.
                if (candidate->text().remove(u'&') == button) {
                    // The order matters. The text is read while the box still exists, and the poll
                    // is stopped before the click, because the click may open another dialog whose
                    // event loop would fire the poll again and answer that one as well.
                    m_answered << dialogText(*box);
                    poll->stop();
                    poll->deleteLater();
                    candidate->click();
                    return;
                }
            }
        }
        // Giving up is silent; the missing entry in answeredDialogs() is the sign that no dialog
        // was answered.
        if (elapsed->elapsed() > timeout.count()) {
            poll->stop();
            poll->deleteLater();
        }
    });
    poll->start(20);
}

QString AppHarness::writeDevClusterSeed(const QString& folder)
{
    const QDir dir(folder);
    const QString kitFile = orvanta::tests::KitEnvironment::instance().path();
    // QFile::copy() does not overwrite, so the folder must exist and must not yet hold a
    // cluster.env.
    if (!QFile::copy(kitFile, dir.filePath(QStringLiteral("cluster.env")))) {
        qWarning("The kit's settings %s could not be copied", qPrintable(kitFile));
        return {};
    }
    // The script is found relative to the kit script's folder: /src/tests/kit/run.sh leads to
    // /src/tests/kit/../../scripts/dev-cluster, which is /src/scripts/dev-cluster.
    const QString script = QFileInfo(qEnvironmentVariable("ORVANTA_KIT_SCRIPT"))
                               .dir()
                               .absoluteFilePath(QStringLiteral("../../scripts/dev-cluster"));
    const QString seed = dir.filePath(QStringLiteral("seed-clusters.json"));
    QProcess run;
    // Taken from the current process, so the script also inherits the HOME and XDG folders a
    // harness has set.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ORVANTA_DEV_CLUSTER_DIR"), folder);
    run.setProcessEnvironment(environment);
    run.start(QStringLiteral("bash"), { script, QStringLiteral("seed"), seed });
    // This blocks without processing events, for up to a minute. A bash that cannot be started
    // also ends here, since waitForFinished() then returns false.
    if (!run.waitForFinished(60000) || run.exitCode() != 0) {
        qWarning("scripts/dev-cluster seed failed: %s", run.readAllStandardError().constData());
        return {};
    }
    return seed;
}

QByteArray AppHarness::clustersFile(
    const QString& id, const QString& name, const QString& bootstrap, const QString& registryUrl)
{
    QJsonObject properties { { QStringLiteral("name"), name }, { QStringLiteral("bootstrapServers"), bootstrap } };
    // Without a URL the registry block is left out altogether, not written as switched off.
    if (!registryUrl.isEmpty()) {
        properties.insert(QStringLiteral("confluentSchemaRegistrySecurity"),
            QJsonObject {
                { QStringLiteral("useSchemaRegistry"), true }, { QStringLiteral("schemaRegistryUrl"), registryUrl } });
    }
    const QJsonObject cluster { { QStringLiteral("id"), id }, { QStringLiteral("clusterProperties"), properties } };
    const QJsonObject file { { QStringLiteral("version"), QStringLiteral("1.0") },
        { QStringLiteral("clusters"), QJsonArray { cluster } } };
    // JSON is valid YAML flow syntax, so this text can serve as clusters.yml.
    return QJsonDocument(file).toJson();
}

logic::state::OrvantaStateManager& AppHarness::store()
{
    return logic::injector::ServiceInjector::instance().getStateManager();
}

preferences::OrvantaPreferences& AppHarness::preferenceStore()
{
    return logic::injector::ServiceInjector::instance().getPreferenceService();
}

const logic::injector::CoreServices& AppHarness::core()
{
    return logic::injector::ServiceInjector::instance().getCoreServices();
}

logic::injector::ServiceInjector& AppHarness::services()
{
    return logic::injector::ServiceInjector::instance();
}

QMetaObject::Connection AppHarness::connectDialogShowing(std::function<void(QDialog*)> handler) const
{
    // Needs a started harness, since m_gui is dereferenced. With qApp as the context the handler
    // runs in the GUI thread.
    return QObject::connect(
        &m_gui->dialogService(), &gui::shell::OrvantaDialogService::dialogShowing, qApp, std::move(handler));
}

namespace {

QTreeView* navigator()
{
    return AppHarness::find<QTreeView>(QStringLiteral("clusterTree"));
}

// Scans the top-level rows and returns the first whose text equals the name; the index is invalid
// when there is no tree or no match.
QModelIndex clusterRow(const QString& clusterName)
{
    QTreeView* tree = navigator();
    if (!tree) {
        return {};
    }
    const QAbstractItemModel* model = tree->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        if (index.data().toString() == clusterName) {
            return index;
        }
    }
    return {};
}

} // namespace

bool AppHarness::connect(const QString& clusterName, std::chrono::milliseconds timeout)
{
    if (!waitFor([&clusterName] { return clusterRow(clusterName).isValid(); })) {
        qWarning("No cluster %s in the navigator", qPrintable(clusterName));
        return false;
    }
    QTreeView* tree = navigator();
    // A persistent index follows its row when the model inserts or moves rows during the waits
    // below; a plain one could go stale.
    const QPersistentModelIndex row = clusterRow(clusterName);
    tree->setCurrentIndex(row);
    const auto active = [&clusterName] {
        const auto cluster = store().activeClusterProperty().get();
        return cluster && cluster->getClusterProperties().getName() == clusterName;
    };
    auto* toolBar = find<gui::shell::MainToolBar>(QStringLiteral("mainToolBar"));
    // Selecting the row and activating the cluster may not coincide. Triggering before the store
    // names this cluster could connect whichever was active before.
    if (!toolBar || !waitFor([&] { return active() && toolBar->connectAction()->isEnabled(); })) {
        qWarning("Connect is not offered for %s", qPrintable(clusterName));
        return false;
    }
    toolBar->connectAction()->trigger();
    // Copied, so the wait below follows this cluster even if another becomes active meanwhile.
    const auto cluster = *store().activeClusterProperty().get();
    // The expansion has its own default wait of ten seconds on top of the timeout.
    return waitFor([cluster] { return cluster.getSuccessfulConnect()->get(); }, timeout)
        && waitFor([tree, row] { return tree->isExpanded(row); });
}

bool AppHarness::openSection(const QString& clusterName, const QString& section)
{
    QTreeView* tree = navigator();
    const QModelIndex parent = clusterRow(clusterName);
    if (!tree || !parent.isValid()) {
        return false;
    }
    const QAbstractItemModel* model = tree->model();
    // The section rows are not waited for, so connect() has to have succeeded first.
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        if (index.data().toString() == section) {
            tree->setCurrentIndex(index);
            // This can hold on the first test, before any event is processed, so a true result
            // says nothing about the section's content having loaded.
            return waitFor([tree, index] { return tree->currentIndex() == index; });
        }
    }
    qWarning("No section %s under %s", qPrintable(section), qPrintable(clusterName));
    return false;
}

bool AppHarness::notificationShown(const QString& text, std::chrono::milliseconds timeout)
{
    return waitFor(
        [&text] {
            // Looks at labels that exist at this moment; for a popup that has already gone, use
            // notificationsSeen().
            for (QWidget* top : QApplication::topLevelWidgets()) {
                for (auto* label : top->findChildren<QLabel*>(QStringLiteral("notificationText"))) {
                    if (label->text() == text) {
                        return true;
                    }
                }
            }
            return false;
        },
        timeout);
}

QStringList AppHarness::notificationsSeen()
{
    return seenNotifications();
}

bool AppHarness::runInFolders(const QString& function, const QString& root, QProcessEnvironment environment,
    QString& output, const QString& marker)
{
    QProcess run;
    environment.insert(QString::fromLatin1(kRootVariable), root);
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    // Given a function name, Qt Test runs that function together with initTestCase() and
    // cleanupTestCase().
    run.start(QCoreApplication::applicationFilePath(), { function });
    const bool finished = run.waitForFinished(180000);
    if (!finished) {
        run.kill();
        // Waits again after the kill, so the process has ended before its remaining output and
        // exit code are read.
        run.waitForFinished(10000);
    }
    const QString printed = QString::fromUtf8(run.readAll());
    output = printed + QStringLiteral("\nexit code %1%2").arg(run.exitCode()).arg(finished ? "" : ", killed");
    // For a function named restart this matches the line "PASS   : TestApp::restart()". Data rows
    // print their tag between the parentheses and therefore do not match.
    const QRegularExpression passed(
        QStringLiteral("^PASS   : \\w+::%1\\(\\)$").arg(QRegularExpression::escape(function)),
        QRegularExpression::MultilineOption);
    // The exit code alone is not enough, because a skipped function also ends with 0. The marker
    // replaces the PASS line but not the normal exit with code 0.
    return finished && run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0
        && (printed.contains(passed) || (!marker.isEmpty() && printed.contains(marker)));
}

} // namespace orvanta::tests::e2e
