// The preferences dialog through the window: the main menu opens it, the
// light theme and back again reach the open window when saved, settings of
// every tab are stored, and a restart of the application in the same folders
// finds them.

#include "common/preferences/ProxyPreferences.h"
#include "e2e/support/AppHarness.h"
#include "gui/app/OrvantaGUI.h"
#include "gui/preferencesdialog/GeneralTab.h"
#include "gui/preferencesdialog/KafkaTab.h"
#include "gui/preferencesdialog/NetworkTab.h"
#include "gui/preferencesdialog/PreferencesDialogView.h"
#include "gui/preferencesdialog/PreferencesDialogViewModel.h"
#include "gui/preferencesdialog/PreferencesFilterDialog.h"
#include "gui/shell/OrvantaDialogService.h"
#include "preferences/InternalPreferences.h"
#include "preferences/KafkaPreferences.h"
#include "preferences/OrvantaPreferences.h"
#include "preferences/WorkspacePreferences.h"

#include <QtCore/QPointer>
#include <QtCore/QProcess>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>
#include <functional>

using namespace orvanta;
using gui::preferencesdialog::PreferencesDialogView;
using orvanta::tests::e2e::AppHarness;
using preferences::OrvantaPreferences;

namespace {

// Judges the palette the application really uses, not the stored setting, so it shows whether a
// saved theme has arrived. Lightness runs from 0 to 255: a white window gives 255 and counts as
// light, a dark grey of #333333 gives 51 and does not.
bool windowIsLight()
{
    return QApplication::palette().color(QPalette::Window).lightness() > 128;
}

// Replaces a field's text as typed.
void retype(QLineEdit* field, const QString& text)
{
    field->setFocus();
    field->selectAll();
    // Clears the selected text by a key of its own, so that retyping an empty text would also
    // leave the field empty.
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

// Clicks a check box on its indicator, where a user does.
void tick(QCheckBox* box)
{
    // A plain mouseClick goes to the middle of the widget, which in a stretched box can lie beyond
    // the label, where a click has no effect. With a height of 20 this one lands at (8, 10).
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
}

} // namespace

// The test runs in two processes. The first changes settings through the dialog, checks the stored
// values and the open window, and then runs restartedFindsTheSettings in the same folders. That
// half starts the application anew and must find the values in the store, in the window and in the
// dialog's fields. AppHarness::kRootVariable tells the halves apart, so in each process one of the
// two tests skips itself.
class TestPreferences : public QObject
{
    Q_OBJECT

private:
    QAction* preferencesEntry() const
    {
        for (QAction* action : m_app.mainWindow()->findChildren<QAction*>()) {
            if (action->text() == QStringLiteral("Preferences"))
                return action;
        }
        // Null when the main window has no such entry.
        return nullptr;
    }

    // Opens the preferences dialog from the main menu and runs the steps in it.
    bool inPreferencesDialog(const std::function<void(PreferencesDialogView&)>& steps)
    {
        return m_app.inDialogOf<PreferencesDialogView>(preferencesEntry(), steps);
    }

    // The rows as used here: 0 holds theme and font, 1 the version check and the proxy, 2 the
    // Kafka time-outs. A tab is brought to the front before its fields get clicks and keys.
    static void chooseTab(PreferencesDialogView& view, int row)
    {
        view.findChild<QListWidget*>(QStringLiteral("preferenceTabList"))->setCurrentRow(row);
    }

    static void chooseTheme(PreferencesDialogView& view, bool light)
    {
        chooseTab(view, 0);
        auto* theme = view.findChild<QComboBox*>(QStringLiteral("theme"));
        theme->setFocus();
        // One key press moves the choice by one entry, so this relies on the light theme standing
        // directly above the dark one in the list.
        QTest::keyClick(theme, light ? Qt::Key_Up : Qt::Key_Down);
    }

    // Presses Save and waits until the save has ended; true when the dialog closed.
    static bool save(PreferencesDialogView& view)
    {
        // A save that succeeds closes the dialog and may destroy it; the guard then reads null and
        // both uses below take that as closed.
        QPointer<PreferencesDialogView> guard(&view);
        QTest::mouseClick(view.findChild<QPushButton*>(QStringLiteral("saveButton")), Qt::LeftButton);
        AppHarness::waitFor([guard] { return !guard || !guard->getViewModel().storing(); });
        return !guard || !guard->isVisible();
    }

private Q_SLOTS:
    void lightAndBackThenEveryTabStoredAndFoundAfterARestart()
    {
        if (qEnvironmentVariableIsSet(AppHarness::kRootVariable))
            QSKIP("the restarted half runs alone");
        // Must come before the folders are needed a second time: they have to outlast stop(), as
        // the restarted half reads them. In return this test removes them itself.
        m_app.keepFolders();
        QVERIFY(m_app.start());
        QVERIFY(!windowIsLight());

        QVERIFY(inPreferencesDialog([](PreferencesDialogView& view) {
            chooseTheme(view, true);
            save(view);
        }));
        // The theme is applied to the open window some time after the dialog has gone, so the
        // palette is polled.
        QTRY_VERIFY(windowIsLight());
        // The light theme is stored as an empty name, the dark one as "Dark.css", which the
        // restarted half compares.
        QCOMPARE(OrvantaPreferences::getInstance().getWorkspacePreferences().theme(), QString());

        bool closedOnSave = false;
        QVERIFY(inPreferencesDialog([&closedOnSave](PreferencesDialogView& view) {
            chooseTheme(view, false);
            tick(view.findChild<QCheckBox*>(QStringLiteral("fontOverride")));
            retype(view.findChild<QLineEdit*>(QStringLiteral("fontSize")), QStringLiteral("12"));
            chooseTab(view, 1);
            // A click flips the box, so the false expected below relies on the version check being
            // on at the start.
            tick(view.findChild<QCheckBox*>(QStringLiteral("versionCheck")));
            tick(view.findChild<QCheckBox*>(QStringLiteral("proxyUse")));
            // The blanks are typed on purpose: "  proxy.example " must be stored as
            // "proxy.example".
            retype(view.findChild<QLineEdit*>(QStringLiteral("proxyHostname")), QStringLiteral("  proxy.example "));
            retype(view.findChild<QLineEdit*>(QStringLiteral("proxyPort")), QStringLiteral("3128"));
            chooseTab(view, 2);
            retype(view.findChild<QLineEdit*>(QStringLiteral("requestTimeout")), QStringLiteral("3000"));
            closedOnSave = save(view);
        }));
        QVERIFY(closedOnSave);
        QTRY_VERIFY(!windowIsLight());
        QTRY_COMPARE(m_app.mainWindow()->font().pointSize(), 12);
        auto& store = OrvantaPreferences::getInstance();
        QCOMPARE(store.getKafkaPreferences().kafkaRequestTimeout(), 3000);
        QCOMPARE(store.getProxyPreferences().hostname(), QStringLiteral("proxy.example"));
        QCOMPARE(store.getInternalPreferences().versionCheck(), false);

        // An invalid value keeps the dialog open and stores nothing.
        bool stayedOpen = false;
        QVERIFY(inPreferencesDialog([&stayedOpen, this](PreferencesDialogView& view) {
            // Set before the save, since the message about the invalid value appears while save()
            // is still at work.
            m_app.answerNextDialog(QStringLiteral("OK"));
            chooseTab(view, 2);
            // 50000 is refused. The 3000 stored before must still be there afterwards, which shows
            // that the failed save wrote nothing.
            retype(view.findChild<QLineEdit*>(QStringLiteral("requestTimeout")), QStringLiteral("50000"));
            stayedOpen = !save(view);
        }));
        QVERIFY(stayedOpen);
        QCOMPARE(store.getKafkaPreferences().kafkaRequestTimeout(), 3000);

        // Taken while the application still runs, and handed to the second process after the stop.
        const QString root = m_app.rootPath();
        m_app.stop();

        QString output;
        // The result is kept in a variable, as a failed QVERIFY2 returns at once and would leave
        // the folders behind. They are removed first and the result is checked after that.
        const bool passed = AppHarness::runInFolders(
            QStringLiteral("restartedFindsTheSettings"), root, QProcessEnvironment::systemEnvironment(), output);
        QDir(root).removeRecursively();
        QVERIFY2(passed, qPrintable(output.right(4000)));
    }

    void restartedFindsTheSettings()
    {
        if (!qEnvironmentVariableIsSet(AppHarness::kRootVariable))
            QSKIP("runs as the restarted half of the test above");
        QVERIFY(m_app.start());
        auto& store = OrvantaPreferences::getInstance();
        QCOMPARE(store.getWorkspacePreferences().theme(), QStringLiteral("Dark.css"));
        // The stored name alone does not show that the theme was applied at the start, so the
        // palette is checked too.
        QVERIFY(!windowIsLight());
        QTRY_COMPARE(m_app.mainWindow()->font().pointSize(), 12);
        QCOMPARE(store.getKafkaPreferences().kafkaRequestTimeout(), 3000);
        QCOMPARE(store.getInternalPreferences().versionCheck(), false);
        QCOMPARE(store.getProxyPreferences().useProxy(), true);
        QCOMPARE(store.getProxyPreferences().port(), QStringLiteral("3128"));

        // Filled inside the dialog and compared after it: a failed QCOMPARE in the lambda would
        // leave only the lambda, and the test would go on.
        QString shownHost;
        QString shownTimeout;
        bool shownOverride = false;
        QVERIFY(inPreferencesDialog([&](PreferencesDialogView& view) {
            shownOverride = view.findChild<QCheckBox*>(QStringLiteral("fontOverride"))->isChecked();
            shownHost = view.findChild<QLineEdit*>(QStringLiteral("proxyHostname"))->text();
            shownTimeout = view.findChild<QLineEdit*>(QStringLiteral("requestTimeout"))->text();
        }));
        QVERIFY(shownOverride);

        // The stored-preferences list, searched by key.
        QStringList found;
        QString count;
        bool listed = false;
        QVERIFY(inPreferencesDialog([&](PreferencesDialogView& view) {
            // Set up before the click that opens the list. The last argument is turned true once
            // the steps have run, and the wait below depends on it.
            m_app.onNextDialog<gui::preferencesdialog::PreferencesFilterDialog>(
                [&](gui::preferencesdialog::PreferencesFilterDialog& list) {
                    QTest::keyClicks(
                        list.findChild<QLineEdit*>(QStringLiteral("searchField")), QStringLiteral("timeout"));
                    // Both filters work together. The search, which ignores case, keeps the keys
                    // with "timeout" in them, and this box drops those still at their default, so
                    // only the changed request time-out remains.
                    tick(list.findChild<QCheckBox*>(QStringLiteral("showOnlyDeviatingPreferenceOptions")));
                    auto* table = list.findChild<QTableView*>(QStringLiteral("table"));
                    for (int row = 0; row < table->model()->rowCount(); ++row) {
                        // Column 1 holds the key and column 2 the value, which gives
                        // "kafkaRequestTimeout=3000" for the row left.
                        found << table->model()->index(row, 1).data().toString() + u'='
                                + table->model()->index(row, 2).data().toString();
                    }
                    // Read after both filters are set, so it counts the rows left and shows "(1)".
                    count = list.findChild<QLabel*>(QStringLiteral("count"))->text();
                },
                &listed);
            QTest::mouseClick(view.findChild<QToolButton*>(QStringLiteral("showPreferences")), Qt::LeftButton);
            // The list opens without waiting: it is used before the dialog closes.
            AppHarness::waitFor([&listed] { return listed; });
        }));
        QVERIFY(listed);
        QCOMPARE(found, QStringList { QStringLiteral("kafkaRequestTimeout=3000") });
        QCOMPARE(count, QStringLiteral("(1)"));
        QCOMPARE(shownHost, QStringLiteral("proxy.example"));
        QCOMPARE(shownTimeout, QStringLiteral("3000"));
        m_app.stop();
    }

private:
    // Each process has its own harness; what the two share is the folder whose path the first one
    // passes on.
    AppHarness m_app;
};

QTEST_MAIN(TestPreferences)
#include "tst_Preferences.moc"
