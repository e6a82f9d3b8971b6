#include "e2e/support/AppHarness.h"

#include "gui/MainStage.h"
#include "gui/OrvantaGUI.h"
#include "gui/logging/LogSetup.h"
#include "preferences/Keyring.h"
#include "preferences/OrvantaPreferences.h"
#include "preferences/PreferencesEnvironment.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QHash>
#include <QtCore/QTimer>
#include <QtCore/QUuid>
#include <QtNetwork/QTcpServer>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>

namespace orvanta::tests::e2e {
namespace {

class MemoryKeyring : public preferences::Keyring
{
public:
    std::optional<QString> read(const QString& service, const QString& account) override
    {
        const auto it = m_entries.constFind(service + u'|' + account);
        return it == m_entries.constEnd() ? std::nullopt : std::optional<QString>(*it);
    }
    void write(const QString& service, const QString& account, const QString& secret) override
    {
        m_entries.insert(service + u'|' + account, secret);
    }
    void remove(const QString& service, const QString& account) override { m_entries.remove(service + u'|' + account); }
    QStringList secrets() const { return m_entries.values(); }

private:
    QHash<QString, QString> m_entries;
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
        if (!label->text().isEmpty() && label->objectName() != QStringLiteral("qt_msgbox_label")) {
            return label->text();
        }
    }
    return box.informativeText();
}

int freeLoopbackPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

} // namespace

AppHarness::AppHarness()
    : m_root(qEnvironmentVariableIsSet(kRootVariable) ? qEnvironmentVariable(kRootVariable) : m_dir.path())
{
    for (const char* name : { "home", "config", "data", "bin", "settings" }) {
        m_root.mkpath(QString::fromLatin1(name));
    }
    // Everything the program finds through the environment stays in here.
    qputenv("HOME", QFile::encodeName(m_root.filePath(QStringLiteral("home"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_root.filePath(QStringLiteral("config"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_root.filePath(QStringLiteral("data"))));
    qputenv("ORVANTA_INSTANCE_CHANNEL", "orvanta-e2e-" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1());
}

AppHarness::~AppHarness()
{
    stop();
    m_gui.reset();
}

void AppHarness::start(const Options& options)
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
    auto keyring = std::make_shared<MemoryKeyring>();
    m_keyringSecrets = [keyring] { return keyring->secrets(); };
    environment.keyring = keyring;
    m_root.mkpath(QStringLiteral("data/config"));
    if (!options.clustersFile.isEmpty()) {
        QFile file(m_root.filePath(QStringLiteral("data/config/clusters.yml")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(options.clustersFile);
    }
    auto& store = preferences::OrvantaPreferences::getInstance(environment);
    if (options.configure) {
        options.configure(store);
    }
    gui::logging::LogSetup::addGuiWriter();

    QApplication::setQuitOnLastWindowClosed(false);
    gui::OrvantaGUI::Options guiOptions;
    guiOptions.remotePort = freeLoopbackPort();
    const QSize screen = options.screen;
    guiOptions.screens = [screen] { return QList<QRect> { QRect(QPoint(0, 0), screen) }; };
    guiOptions.onQuit = [this] { m_quitRequested = true; };
    m_gui = std::make_unique<gui::OrvantaGUI>(guiOptions);
    m_gui->start();
    QVERIFY(waitFor([this] { return mainWindow() && mainWindow()->isVisible(); }));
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
                if (candidate->text().remove(u'&') == button) {
                    m_answered << dialogText(*box);
                    poll->stop();
                    poll->deleteLater();
                    candidate->click();
                    return;
                }
            }
        }
        if (elapsed->elapsed() > timeout.count()) {
            poll->stop();
            poll->deleteLater();
        }
    });
    poll->start(20);
}

} // namespace orvanta::tests::e2e
