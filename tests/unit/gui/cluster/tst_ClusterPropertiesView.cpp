/*
 * Drives the cluster properties dialog through its child widgets, found by object name, and checks
 * which buttons are enabled, what result it gives and what it remembers. A view opened without a
 * context stands for a new cluster, one opened with a context edits that cluster. Tests set widget
 * values and compare at once, with no event loop between, so the view has to react within the
 * setter's own signal. The result is read after accept or reject.
 */
#include "gui/cluster/properties/ClusterPropertiesView.h"
#include "common/file/FileDialogConfiguration.h"
#include "common/preferences/FilePreferences.h"
#include "logic/injector/CoreServices.h"
#include "preferences/OrvantaPreferences.h"
#include "unit/common/support/NullDialogService.h"
#include "unit/core/preferences/PreferencesTestSupport.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>

using namespace orvanta;
using gui::cluster::properties::ClusterPropertiesView;
using model::kafka::enums::BrokerSecurityType;

namespace {

// Searches the whole widget tree below the view, so widgets nested in tabs are found too. Both the
// object name and the type T must match; renaming a widget in the view trips the assertion in
// debug builds.
template <typename T>
T* child(ClusterPropertiesView& view, const char* id)
{
    auto* found = view.findChild<T*>(QString::fromLatin1(id));
    Q_ASSERT(found);
    return found;
}

// Answers the open-file dialog at once with a path set by the test, so no real dialog blocks the
// run.
struct ChoosingDialogs : tests::NullDialogService
{
    std::optional<QString> showFileOpenDialog(common::file::FileDialogConfiguration&) override { return chosen; }
    // Empty until a test sets it, which is the answer of a dialog closed without a choice.
    std::optional<QString> chosen;
};

} // namespace

class tst_ClusterPropertiesView : public QObject
{
    Q_OBJECT

private:
    // A bundle built with no services, enough for the tests that neither browse for files nor read
    // preferences.
    logic::injector::CoreServices m_core;

private Q_SLOTS:
    void newClusterStartsInvalid()
    {
        ClusterPropertiesView view(m_core, std::nullopt);
        QCOMPARE(view.windowTitle(), QStringLiteral("Cluster properties"));
        QCOMPARE(child<QTabWidget>(view, "tabPane")->currentIndex(), 0);
        // Neither button may be used until the required fields are filled. The test looks again
        // only after both name and servers are set, so it does not tell which of them alone would
        // keep the buttons disabled.
        QVERIFY(!child<QPushButton>(view, "saveButton")->isEnabled());
        QVERIFY(!child<QPushButton>(view, "testConnectionButton")->isEnabled());
        child<QLineEdit>(view, "clusterNameField")->setText(QStringLiteral("dev"));
        child<QLineEdit>(view, "bootstrapServersField")->setText(QStringLiteral("localhost:9092"));
        QVERIFY(child<QPushButton>(view, "saveButton")->isEnabled());
        QVERIFY(child<QPushButton>(view, "testConnectionButton")->isEnabled());
    }

    void securitySectionsAndValidation_data()
    {
        QTest::addColumn<QString>("protocol");
        QTest::addColumn<QString>("jaas");
        QTest::addColumn<bool>("twoWay");
        QTest::addColumn<bool>("valid");
        // Two-way SSL is ticked with no key store and the JAAS text is blank, yet the form is
        // valid, since PLAINTEXT shows neither section. The same tick under SSL makes the form
        // invalid, and the same blank JAAS does so under SASL_PLAINTEXT. The SASL_SSL row shows
        // that one-way SSL asks for no key store.
        QTest::newRow("plaintext ignores a hidden blank JAAS") << "PLAINTEXT" << "" << true << true;
        QTest::newRow("SASL needs JAAS") << "SASL_PLAINTEXT" << "" << false << false;
        QTest::newRow("SASL with JAAS") << "SASL_PLAINTEXT" << "x required;" << false << true;
        QTest::newRow("SSL two-way needs a key store") << "SSL" << "" << true << false;
        QTest::newRow("SASL_SSL one-way") << "SASL_SSL" << "x required;" << false << true;
    }

    // Only the sections the protocol shows take part in validation.
    void securitySectionsAndValidation()
    {
        QFETCH(QString, protocol);
        QFETCH(QString, jaas);
        QFETCH(bool, twoWay);
        QFETCH(bool, valid);
        model::cluster::ClusterContext context;
        // Name and servers are filled in up front, so that only the security settings can decide
        // the outcome.
        context.getClusterProperties().setName(QStringLiteral("c"));
        context.getClusterProperties().setBootstrapServers(QStringLiteral("h:1"));
        ClusterPropertiesView view(m_core, context);
        // The text must match an entry of the combo box; in one that is not editable, an unknown
        // text leaves the selection as it was.
        child<QComboBox>(view, "securityTypeCombo")->setCurrentText(protocol);
        child<QPlainTextEdit>(view, "jaasConfigField")->setPlainText(jaas);
        // Set for each protocol, even where the check box is hidden, since the first row depends
        // on a hidden tick being ignored.
        child<QCheckBox>(view, "twoWaySslCheck")->setChecked(twoWay);
        QCOMPARE(child<QPushButton>(view, "saveButton")->isEnabled(), valid);
        QCOMPARE(child<QPushButton>(view, "testConnectionButton")->isEnabled(), valid);
    }

    // Save gives a copy with the same identity and the values on screen;
    // secrets of hidden sections are not kept; Cancel gives nothing.
    void resultKeepsIdentityAndDropsHiddenSecrets()
    {
        model::cluster::ClusterContext context;
        auto& properties = context.getClusterProperties();
        properties.setName(QStringLiteral("prod"));
        properties.setBootstrapServers(QStringLiteral("h:1"));
        // No step below touches this value, so finding it in the result shows that settings left
        // alone are carried over.
        properties.setDefaultKeySerde(QStringLiteral("Long"));
        // SASL_SSL uses both the JAAS text and the trust store. Switching to SSL below hides only
        // the first, so one secret must vanish and the other must stay.
        properties.security().setSecurityType(BrokerSecurityType::SASL_SSL);
        properties.security().setJaasConfig(QStringLiteral("m required password=\"p\";"));
        properties.security().setTruststorePassword(QStringLiteral("tp"));
        {
            ClusterPropertiesView view(m_core, context);
            QCOMPARE(view.windowTitle(), QStringLiteral("prod - Cluster properties"));
            child<QComboBox>(view, "securityTypeCombo")->setCurrentText(QStringLiteral("SSL"));
            // Called directly instead of clicking Save, so the button's enabled state plays no
            // part in this test.
            view.accept();
            QVERIFY(view.getResult());
            const auto& saved = *view.getResult();
            // The same id is what lets the saved copy be matched to the cluster that was opened.
            QCOMPARE(saved.getId(), context.getId());
            QCOMPARE(saved.getClusterProperties().getDefaultKeySerde(), QStringLiteral("Long"));
            QCOMPARE(saved.getClusterProperties().getSecurity().getSecurityType(), BrokerSecurityType::SSL);
            QVERIFY(!saved.getClusterProperties().getSecurity().getJaasConfig());
            QCOMPARE(saved.getClusterProperties().getSecurity().getTruststorePassword(), QStringLiteral("tp"));
            // The opened context is untouched.
            QCOMPARE(context.getClusterProperties().getSecurity().getSecurityType(), BrokerSecurityType::SASL_SSL);
        }
        ClusterPropertiesView cancelled(m_core, context);
        child<QLineEdit>(cancelled, "clusterNameField")->setText(QStringLiteral("other"));
        // A field was edited first, so the missing result shows that the edit is dropped and not
        // merely that nothing had changed.
        cancelled.reject();
        QVERIFY(!cancelled.getResult());
    }

    // A chosen store file fills the field and its folder is remembered.
    void browsingRemembersTheFolder()
    {
        // Declared before the preferences that use its environment, so it is also destroyed after
        // them.
        preferences::test::TestEnvironment env;
        preferences::OrvantaPreferences preferences(env.environment);
        ChoosingDialogs dialogs;
        const QString folder = env.path(QStringLiteral("ssl"));
        // The folder and the file name are joined by hand, so that for a choice of ssl/ca.pem the
        // last check can expect exactly the ssl folder.
        dialogs.chosen = folder + QStringLiteral("/ca.pem");
        // The bundle is given plain pointers to the two locals, which are declared earlier and so
        // outlive both it and the view.
        const auto core = logic::injector::CoreServices::builder()
                              .dialogService(&dialogs)
                              .preferencesService(&preferences)
                              .build();
        ClusterPropertiesView view(core, std::nullopt);
        // SSL is chosen first to bring up the section with the trust store fields.
        child<QComboBox>(view, "securityTypeCombo")->setCurrentText(QStringLiteral("SSL"));
        // click runs the connected slot before it returns and the fake dialog answers at once, so
        // the field can be compared on the next line.
        child<QToolButton>(view, "truststoreBrowseButton")->click();
        QCOMPARE(child<QLineEdit>(view, "truststoreLocationField")->text(), *dialogs.chosen);
        QCOMPARE(preferences.getFilePreferences().lastFileWorkingDirectory(), folder);
    }

    void schemaRegistryTestOnItsOwnTab()
    {
        ClusterPropertiesView view(m_core, std::nullopt);
        // isVisible is true only if the widget and all its parents are shown, so without this call
        // the check after the tab switch could not pass.
        view.show();
        auto* test = child<QPushButton>(view, "testSchemaRegistryButton");
        QVERIFY(!test->isVisible());
        // Index 2 is the schema registry tab; moving tabs in the view means changing this number.
        child<QTabWidget>(view, "tabPane")->setCurrentIndex(2);
        QVERIFY(test->isVisible());
        QVERIFY(!test->isEnabled());
        // Ticking the box is not enough on its own: the button stays disabled until a URL is
        // entered as well.
        child<QCheckBox>(view, "useSchemaRegistryCheck")->setChecked(true);
        QVERIFY(!test->isEnabled());
        child<QLineEdit>(view, "schemaRegistryUrlField")->setText(QStringLiteral("http://r:8081"));
        QVERIFY(test->isEnabled());
    }
};

// Supplies main with the application object that widgets need. The moc include after it is
// required because a class with Q_OBJECT is defined in this .cpp and not in a header.
QTEST_MAIN(tst_ClusterPropertiesView)
#include "tst_ClusterPropertiesView.moc"
