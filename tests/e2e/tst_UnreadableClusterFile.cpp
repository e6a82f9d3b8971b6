// An unreadable clusters.yml: the user is told in a dialog, the file is kept
// aside, and the window runs on with an empty cluster list.

#include "e2e/support/AppHarness.h"
#include "logic/state/OrvantaStateManager.h"

#include <QtCore/QDir>
#include <QtTest/QTest>

using namespace orvanta;
using orvanta::tests::e2e::AppHarness;

// Starts the application on a damaged cluster file, then checks the answered dialog, the config
// folder, the store and the window in turn.
class TestUnreadableClusterFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theUserIsToldAndTheFileKept()
    {
        AppHarness::Options options;
        // The text breaks off inside the first cluster's braces, so parsing fails as a whole.
        options.clustersFile = "{ \"version\" : \"1.0\", \"clusters\" : [ { broken";
        // Registered before start(), so the answer is ready even if the dialog opens during
        // startup.
        m_app.answerNextDialog(QStringLiteral("OK"), std::chrono::seconds(20));
        QVERIFY(m_app.start(options));
        // Also guards first() below, which needs a non-empty list.
        QVERIFY(AppHarness::waitFor([this] { return !m_app.answeredDialogs().isEmpty(); }, std::chrono::seconds(20)));
        QVERIFY2(m_app.answeredDialogs().first().contains(QStringLiteral("could not be read")),
            qPrintable(m_app.answeredDialogs().first()));
        // The wildcard leaves the suffix open; the count below rejects a second copy as well as
        // none.
        const QStringList aside = QDir(m_app.dataPath(QStringLiteral("data/config")))
                                      .entryList({ QStringLiteral("clusters.yml.unreadable-*") }, QDir::Files);
        QCOMPARE(aside.size(), 1);
        QCOMPARE(AppHarness::store().getAllClusterConfigs().size(), 0);
        QVERIFY(m_app.mainWindow()->isVisible());
    }

private:
    AppHarness m_app;
};

QTEST_MAIN(TestUnreadableClusterFile)
#include "tst_UnreadableClusterFile.moc"
