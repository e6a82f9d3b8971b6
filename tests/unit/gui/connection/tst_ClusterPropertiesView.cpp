/*
 * Works the cluster properties window through its General, Security and Schema Registry tabs and
 * checks which sections show, when the buttons are enabled and which context comes out. Most tests
 * open it on named(), whose General tab is already valid, so that only the tab under test decides
 * the outcome. Slots ending in _data feed rows to the slot of the same name. Widgets are found by
 * object name; as the two security tabs share some names, those lookups start at the tab and not
 * at the window. File choosing and extra windows go to small dialog services that answer or
 * record.
 */
#include "common/file/FileDialogConfiguration.h"
#include "common/preferences/FilePreferences.h"
#include "gui/connection/properties/ClusterPropertiesView.h"
#include "kafka/rdkafka/KafkaClientConfig.h"
#include "logic/injector/CoreServices.h"
#include "preferences/OrvantaPreferences.h"
#include "preferences/WorkspacePreferences.h"
#include "pt/util/SslPropertiesUtil.h"
#include "unit/common/support/NullDialogService.h"
#include "unit/core/preferences/PreferencesTestSupport.h"
#include "widgets/validation/IconValidationDecorator.h"

#include <QtCore/QMap>
#include <QtCore/QTemporaryFile>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>

using namespace orvanta;
using gui::connection::properties::ClusterPropertiesView;
using model::kafka::enums::BrokerSecurityType;
using model::kafka::enums::SupportedKeyType;

namespace {

// Gives the first match in the whole window, so it suits names that occur once. For fields such as
// truststoreLocationField the search has to start at the tab.
template <typename T> T* child(ClusterPropertiesView& view, const char* id)
{
    auto* found = view.findChild<T*>(QString::fromLatin1(id));
    Q_ASSERT(found);
    return found;
}

// Finds the entry by its data, the enum value as an int, so neither the order nor the wording of
// the entries matters. A value that is not offered gives -1 and clears the selection.
void select(ClusterPropertiesView& view, const char* comboId, int value)
{
    auto* combo = child<QComboBox>(view, comboId);
    combo->setCurrentIndex(combo->findData(value));
}

// Shown on the Security tab: the widget and every parent up to the tab visible.
bool shown(ClusterPropertiesView& view, const char* id)
{
    auto* tab = child<QWidget>(view, "securityPropertiesView");
    auto* widget = tab->findChild<QWidget*>(QString::fromLatin1(id));
    Q_ASSERT(widget);
    // Visibility relative to the tab does not depend on which tab is in front or on the window
    // being open.
    return widget->isVisibleTo(tab);
}

void clickLink(ClusterPropertiesView& view, const char* id)
{
    // Emits the label's signal directly, so the link works in a window that was never shown and no
    // mouse position is needed.
    Q_EMIT child<QLabel>(view, id)->linkActivated(QStringLiteral("#"));
}

model::cluster::ClusterContext named()
{
    // A name and a server address are all the General tab asks for, so Save is enabled as soon as
    // a window opens on this context.
    model::cluster::ClusterContext context;
    context.getClusterProperties().setName(QStringLiteral("c"));
    context.getClusterProperties().setBootstrapServers(QStringLiteral("h:1"));
    return context;
}

// Plays the user in the file chooser: it returns the prepared path at once and keeps the name
// filters it was offered.
struct ChoosingDialogs : tests::NullDialogService
{
    std::optional<QString> showFileOpenDialog(common::file::FileDialogConfiguration& configuration) override
    {
        // Emptied first, so the list describes the latest call only.
        filters.clear();
        for (const auto& filter : configuration.getExtensionFilters()) {
            filters << filter.toNameFilter();
        }
        return chosen;
    }
    // Left unset, it answers like a cancelled chooser.
    std::optional<QString> chosen;
    QStringList filters;
};

// Remembers the windows shown beside the main window (and closes them).
struct WindowRecordingDialogs : tests::NullDialogService
{
    void showCustomDialog(common::service::VeDialog& dialog) override
    {
        // VeDialog gives no access to the widget side, so the object is cast across to QWidget; a
        // dialog that is no widget is passed over.
        if (auto* widget = dynamic_cast<QWidget*>(&dialog)) {
            shown << widget->objectName();
            // Deletion waits for the event loop, so the dialog still exists when this call returns
            // to the code that opened it.
            widget->deleteLater();
        }
    }
    QStringList shown;
};

} // namespace

class tst_ClusterPropertiesView : public QObject
{
    Q_OBJECT

private:
    // Built without any service. Tests that need a dialog service or preferences build a
    // CoreServices of their own.
    logic::injector::CoreServices m_core;
    // An existing file for the store locations; it stays on disk as long as this object lives.
    QTemporaryFile m_existing;
    const QString m_missing = QStringLiteral("/nonexistent/store.p12");

private Q_SLOTS:
    // A QTemporaryFile has no file name until it is opened. The data rows below read that name,
    // and QtTest runs this slot before them.
    void initTestCase() { QVERIFY(m_existing.open()); }

    // A new cluster: both General fields marked and the two buttons off
    // until both hold text; the marker carries the message.
    void newClusterStartsInvalid()
    {
        // No context means a new cluster, so the title has no cluster name in front.
        ClusterPropertiesView view(gui::connection::ConnectionServices::from(m_core), std::nullopt);
        view.show();
        QCOMPARE(view.windowTitle(), QStringLiteral("Cluster properties"));
        QCOMPARE(child<QTabWidget>(view, "tabPane")->currentIndex(), 0);
        QVERIFY(!child<QPushButton>(view, "saveButton")->isEnabled());
        QVERIFY(!child<QPushButton>(view, "testConnectionButton")->isEnabled());
        auto* name = child<QLineEdit>(view, "clusterNameField");
        // The marker may appear a little after the window opens, so it is polled.
        QTRY_VERIFY(widgets::validation::IconValidationDecorator::markerOf(name));
        QCOMPARE(widgets::validation::IconValidationDecorator::markerOf(name)->property("tooltipText").toString(),
            QStringLiteral("Please enter a name for the cluster."));
        // Three spaces count as no name.
        name->setText(QStringLiteral("   "));
        QVERIFY(!child<QPushButton>(view, "saveButton")->isEnabled());
        // Surrounding spaces do not make a name invalid, and they are expected to survive into the
        // result.
        name->setText(QStringLiteral(" dev "));
        child<QLineEdit>(view, "bootstrapServersField")->setText(QStringLiteral("localhost"));
        QVERIFY(!widgets::validation::IconValidationDecorator::markerOf(name));
        QVERIFY(child<QPushButton>(view, "saveButton")->isEnabled());
        QVERIFY(child<QPushButton>(view, "testConnectionButton")->isEnabled());
        view.accept();
        // The name as typed.
        QCOMPARE(view.getResult()->getClusterProperties().getName(), QStringLiteral(" dev "));
    }

    // Each row describes a filled-in Security tab, the sections that should show as letters and
    // whether the form is valid. "ska" stands for all three sections.
    void securitySectionsAndValidation_data()
    {
        QTest::addColumn<int>("protocol");
        QTest::addColumn<QString>("jaas");
        QTest::addColumn<bool>("twoWay");
        QTest::addColumn<QString>("truststore");
        QTest::addColumn<QString>("keystore");
        QTest::addColumn<QString>("sections"); // s = TLS, k = key store, a = SASL
        QTest::addColumn<bool>("valid");
        // The column holds ints because the entries of the protocol box carry the enum value as an
        // int.
        const int plain = int(BrokerSecurityType::PLAINTEXT);
        const int ssl = int(BrokerSecurityType::SSL);
        const int sasl = int(BrokerSecurityType::SASL_PLAINTEXT);
        const int saslSsl = int(BrokerSecurityType::SASL_SSL);
        const QString missing = m_missing;
        const QString existing = m_existing.fileName();
        // Everything here would be wrong under another protocol, yet the row is valid because
        // PLAINTEXT shows no section.
        QTest::newRow("plaintext: hidden blank JAAS and missing stores pass")
            << plain << "" << true << missing << missing << "" << true;
        QTest::newRow("SASL needs JAAS") << sasl << "" << false << ""
                                         << ""
                                         << "a" << false;
        // Spaces and a line break alone are as good as no JAAS text.
        QTest::newRow("SASL blank JAAS") << sasl << " \n " << false << ""
                                         << ""
                                         << "a" << false;
        QTest::newRow("SASL with JAAS, hidden missing trust store") << sasl << "x required;" << false << missing << ""
                                                                    << "a" << true;
        // A trust store is optional: an empty location passes, whereas the next row names a file
        // that does not exist and fails.
        QTest::newRow("SSL empty trust store") << ssl << "" << false << ""
                                               << ""
                                               << "s" << true;
        QTest::newRow("SSL missing trust store") << ssl << "" << false << missing << ""
                                                 << "s" << false;
        QTest::newRow("SSL existing trust store") << ssl << "" << false << existing << ""
                                                  << "s" << true;
        QTest::newRow("SSL one-way ignores a missing key store") << ssl << "" << false << "" << missing << "s" << true;
        // Differs from the row above only in two-way TLS. That brings up the key store section,
        // and with it the same missing file now counts.
        QTest::newRow("SSL two-way missing key store") << ssl << "" << true << "" << missing << "sk" << false;
        QTest::newRow("SASL_SSL two-way, both stores exist")
            << saslSsl << "x required;" << true << existing << existing << "ska" << true;
        // Both stores exist, so the blank JAAS text is the only thing that can make this row
        // invalid.
        QTest::newRow("SASL_SSL two-way, blank JAAS")
            << saslSsl << "" << true << existing << existing << "ska" << false;
    }

    // Only the sections the protocol shows take part in validation.
    void securitySectionsAndValidation()
    {
        QFETCH(int, protocol);
        QFETCH(QString, jaas);
        QFETCH(bool, twoWay);
        QFETCH(QString, truststore);
        QFETCH(QString, keystore);
        QFETCH(QString, sections);
        QFETCH(bool, valid);
        ClusterPropertiesView view(gui::connection::ConnectionServices::from(m_core), named());
        view.show();
        // Confirms the starting point: if Save is off further down, the Security tab caused it.
        QVERIFY(child<QPushButton>(view, "saveButton")->isEnabled());
        child<QTabWidget>(view, "tabPane")->setCurrentIndex(1);
        select(view, "securityTypeCombo", protocol);
        child<QPlainTextEdit>(view, "jaasConfigField")->setPlainText(jaas);
        auto* tab = child<QWidget>(view, "securityPropertiesView");
        // Searched from the tab because the Schema Registry tab has a trust store field and an
        // sslGrid of the same names.
        tab->findChild<QCheckBox*>(QStringLiteral("twoWaySslCheck"))->setChecked(twoWay);
        tab->findChild<QLineEdit*>(QStringLiteral("truststoreLocationField"))->setText(truststore);
        tab->findChild<QLineEdit*>(QStringLiteral("keystoreLocationField"))->setText(keystore);
        QCOMPARE(shown(view, "sslGrid"), sections.contains(u's'));
        QCOMPARE(shown(view, "keyStoreSslGrid"), sections.contains(u'k'));
        QCOMPARE(shown(view, "saslGrid"), sections.contains(u'a'));
        // Both buttons and the message follow one verdict: valid enables the two and hides the
        // message, invalid does the reverse.
        QCOMPARE(child<QPushButton>(view, "saveButton")->isEnabled(), valid);
        QCOMPARE(child<QPushButton>(view, "testConnectionButton")->isEnabled(), valid);
        QCOMPARE(child<QLabel>(view, "validationMessage")->isVisibleTo(&view), !valid);
    }

    // The fields of every section of a security tab start at one x, whichever
    // sections show and whatever the font size.
    void securityFieldsStartInOneColumn_data()
    {
        QTest::addColumn<int>("tab");
        // 0 keeps the font the window starts with.
        QTest::addColumn<int>("pointSize");
        QTest::newRow("Security") << 1 << 0;
        QTest::newRow("Security, larger font") << 1 << 14;
        QTest::newRow("Schema Registry") << 2 << 0;
    }

    void securityFieldsStartInOneColumn()
    {
        QFETCH(int, tab);
        QFETCH(int, pointSize);
        ClusterPropertiesView view(gui::connection::ConnectionServices::from(m_core), named());
        view.show();
        // Widget positions mean something only after the window is on screen and laid out.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        child<QTabWidget>(view, "tabPane")->setCurrentIndex(tab);
        auto* page = child<QTabWidget>(view, "tabPane")->currentWidget();
        if (tab == 1)
            select(view, "securityTypeCombo", int(BrokerSecurityType::SASL_SSL));
        // Together with SASL_SSL, ticking every box opens the sections that depend on one, such as
        // the key store part of two-way TLS, so their fields are measured too.
        for (QCheckBox* check : page->findChildren<QCheckBox*>()) {
            check->setChecked(true);
        }
        if (pointSize > 0) {
            QFont font = view.font();
            font.setPointSize(pointSize);
            view.setFont(font);
        }
        // Each grid's field column: where its widgets in column 1 start.
        QMap<int, QStringList> starts;
        (void)QTest::qWaitFor(
            [&] {
                // The layout may still be moving between polls. Without this, positions from an
                // earlier poll would stay in the map and it could never shrink to one entry.
                starts.clear();
                for (QGridLayout* grid : page->findChildren<QGridLayout*>()) {
                    // Grids of hidden sections are skipped, as their fields need not have been
                    // laid out.
                    if (!grid->parentWidget()->isVisibleTo(page))
                        continue;
                    for (int row = 0; row < grid->rowCount(); ++row) {
                        // An item that spans both columns is returned for column 0 and column 1
                        // alike. It starts at the left edge, so the comparison with column 0 below
                        // leaves it out.
                        QLayoutItem* item = grid->itemAtPosition(row, 1);
                        // Fields, not the links beside a heading.
                        if (item && item->widget() && item->widget()->isVisibleTo(page)
                            && grid->itemAtPosition(row, 0) != item && !qobject_cast<QLabel*>(item->widget()))
                            starts[item->widget()->mapTo(page, QPoint(0, 0)).x()] << item->widget()->objectName();
                    }
                }
                // The map goes from x to the fields starting there, so one entry means one shared
                // column. The result of the wait is ignored, as the final check tests the same
                // condition and can say more.
                return starts.size() == 1;
            },
            5000);
        // On failure this lists every start with its fields, in the form "120: a b; 134: c; ",
        // which points to the grid that is off.
        QString seen;
        for (auto it = starts.cbegin(); it != starts.cend(); ++it)
            seen += QStringLiteral("%1: %2; ").arg(it.key()).arg(it.value().join(u' '));
        // Asking for at least four fields keeps the test from passing when hardly any were found.
        QVERIFY2(starts.size() == 1 && starts.first().size() >= 4, qPrintable(seen));
    }

    // Save writes every field whatever the protocol shows, into a copy with
    // the same identity; Cancel gives nothing.
    void saveWritesHiddenFieldsAndKeepsIdentity()
    {
        // The context is filled with values for the SASL, trust store and key store sections, all
        // of which PLAINTEXT will hide.
        auto context = named();
        auto& properties = context.getClusterProperties();
        properties.setDefaultKeySerde(QStringLiteral("Long"));
        auto& security = properties.security();
        security.setSecurityType(BrokerSecurityType::SASL_SSL);
        security.setJaasConfig(QStringLiteral("m required password=\"p\";"));
        security.setSaslType(QStringLiteral("SCRAM-SHA-512"));
        security.setTruststorePassword(QStringLiteral("tp"));
        security.setTwoWaySslEnabled(true);
        security.setKeystoreLocation(m_missing);
        security.setKeystoreKeyType(SupportedKeyType::P12);
        security.setKeystorePrivateKeyPassword(QStringLiteral("kp"));
        {
            ClusterPropertiesView view(gui::connection::ConnectionServices::from(m_core), context);
            QCOMPARE(view.windowTitle(), QStringLiteral("c - Cluster properties"));
            QVERIFY(!child<QPushButton>(view, "saveButton")->isEnabled()); // the missing key store
            // Hiding the key store section takes the missing file out of validation, so Save comes
            // on although the location is still filled in.
            select(view, "securityTypeCombo", int(BrokerSecurityType::PLAINTEXT));
            QVERIFY(child<QPushButton>(view, "saveButton")->isEnabled());
            // Typed text instead of a listed entry: the box accepts mechanisms of the user's own,
            // and it does so while its section is hidden.
            child<QComboBox>(view, "saslMechanismCombo")->setEditText(QStringLiteral("MY-MECHANISM"));
            view.accept();
            QVERIFY(view.getResult());
            const auto& saved = *view.getResult();
            QCOMPARE(saved.getId(), context.getId());
            // The test touches no field for this value, so it can only come from the context the
            // window was opened with.
            QCOMPARE(saved.getClusterProperties().getDefaultKeySerde(), QStringLiteral("Long"));
            const auto& written = saved.getClusterProperties().getSecurity();
            QCOMPARE(written.getSecurityType(), BrokerSecurityType::PLAINTEXT);
            // security refers into the opened context, which must keep its own values while the
            // saved copy gets the new ones.
            QCOMPARE(written.getJaasConfig(), security.getJaasConfig());
            QCOMPARE(written.getSaslType(), QStringLiteral("MY-MECHANISM"));
            QCOMPARE(written.getTruststorePassword(), QStringLiteral("tp"));
            QVERIFY(written.getTwoWaySslEnabled());
            QCOMPARE(written.getKeystoreLocation(), m_missing);
            QCOMPARE(written.getKeystoreKeyType(), SupportedKeyType::P12);
            QCOMPARE(written.getKeystorePrivateKeyPassword(), QStringLiteral("kp"));
            // Not set anywhere above, so it comes out true without the test having asked for it.
            QVERIFY(written.getValidateSslEndpointHostname());
            // The opened context is untouched.
            QCOMPARE(context.getClusterProperties().getSecurity().getSecurityType(), BrokerSecurityType::SASL_SSL);
        }
        ClusterPropertiesView cancelled(gui::connection::ConnectionServices::from(m_core), context);
        // Changes something first, so that there is an edit for the rejection to discard.
        child<QLineEdit>(cancelled, "clusterNameField")->setText(QStringLiteral("other"));
        cancelled.reject();
        QVERIFY(!cancelled.getResult());
    }

    void jaasExamples_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("mechanism");
        QTest::addColumn<QString>("text");
        // One setting to look up in the finished client configuration and its expected value, as
        // proof that the example text was parsed and not just displayed.
        QTest::addColumn<QString>("clientKey"); // what the client settings carry of it
        QTest::addColumn<QString>("clientValue");
        QTest::newRow("PLAIN") << "plainJaasExample"
                               << "PLAIN"
                               << "org.apache.kafka.common.security.plain.PlainLoginModule required\n"
                                  "username=\"aykqbwbjf\"\npassword=\"brimtoleverux\";\n"
                               << "sasl.username"
                               << "aykqbwbjf";
        // PLAIN checks that the user name gets through, this row checks the password, so the two
        // together cover both halves of a login.
        QTest::newRow("SCRAM") << "plainScramExample"
                               << "SCRAM-SHA-256"
                               << "org.apache.kafka.common.security.scram.ScramLoginModule required\n"
                                  "username=\"aykqbwbjf\"\npassword=\"brimtoleverux\";\n"
                               << "sasl.password"
                               << "brimtoleverux";
        // Here the keyTab option inside the JAAS text has to surface as the client's own keytab
        // setting.
        QTest::newRow("GSSAPI")
            << "plainGssapiExample"
            << "GSSAPI"
            << "org.apache.kafka.common.security.kerberos.KerberosLoginModule required\n"
               "useKeyTab=true\nkeyTab=\"/path/to/kafka.keytab\"\nstoreKey=true\nuseTicketCache=true\n"
               "principal=\"kafka/broker1.example.com@REALM\";\n"
            << "sasl.kerberos.keytab"
            << "/path/to/kafka.keytab";
        // The option names differ between the two sides: the text says oauth.token.endpoint.uri,
        // the client setting ends in token.endpoint.url.
        QTest::newRow("OAUTHBEARER") << "plainOauthExample"
                                     << "OAUTHBEARER"
                                     << "org.apache.kafka.common.security.oauthbearer.OAuthBearerLoginModule required\n"
                                        "oauth.token.endpoint.uri=\"https://oauth.example.com/token\"\n"
                                        "oauth.client.id=\"kafka-client-id\"\n"
                                        "oauth.client.secret=\"mopu-drangle-vitrex\"\n"
                                        "oauth.audience=\"kafka-broker\"\n"
                                        "oauth.ssl.truststore.location=\"/path/to/truststore.jks\"\n"
                                        "oauth.ssl.truststore.password=\"glimwander-tupkoval\";\n"
                                     << "sasl.oauthbearer.token.endpoint.url"
                                     << "https://oauth.example.com/token";
    }

    // Each example replaces the whole text and picks its mechanism; what it
    // gives is a definition the Kafka client settings accept.
    void jaasExamples()
    {
        QFETCH(QString, link);
        QFETCH(QString, mechanism);
        QFETCH(QString, text);
        QFETCH(QString, clientKey);
        QFETCH(QString, clientValue);
        ClusterPropertiesView view(gui::connection::ConnectionServices::from(m_core), named());
        select(view, "securityTypeCombo", int(BrokerSecurityType::SASL_PLAINTEXT));
        // Text that must be gone after the click; an example that was merely appended would fail
        // the comparison.
        child<QPlainTextEdit>(view, "jaasConfigField")->setPlainText(QStringLiteral("earlier text"));
        // The temporary byte array lives until the end of this statement, so the pointer stays
        // valid for the whole call.
        clickLink(view, link.toLatin1().constData());
        QCOMPARE(child<QPlainTextEdit>(view, "jaasConfigField")->toPlainText(), text);
        QCOMPARE(child<QComboBox>(view, "saslMechanismCombo")->currentText(), mechanism);
        // Choosing another mechanism leaves the text alone.
        child<QComboBox>(view, "saslMechanismCombo")->setCurrentText(QStringLiteral("SCRAM-SHA-512"));
        QCOMPARE(child<QPlainTextEdit>(view, "jaasConfigField")->toPlainText(), text);
        // Put back because the client settings below are built from the form as it now stands.
        child<QComboBox>(view, "saslMechanismCombo")->setCurrentText(mechanism);
        QMap<QString, QString> java { { QStringLiteral("bootstrap.servers"), QStringLiteral("h:1") } };
        // Takes the whole path: form to context, context to Java-style properties, and those to
        // the settings for librdkafka. The server address is put in beforehand because this step
        // is given the security part to add.
        pt::util::SslPropertiesUtil::addKafkaSecurityProperties(
            view.populateTestClusterContext().getClusterProperties(), java);
        const auto config = kafka::rdkafka::KafkaClientConfig::fromJavaProperties(java);
        QCOMPARE(config.properties().value(clientKey), clientValue);
        // librdkafka's name for the setting is the plural; the value must be the mechanism the
        // link selected.
        QCOMPARE(config.properties().value(QStringLiteral("sasl.mechanisms")), mechanism);
    }

    // A PEM store takes no store password; its private-key password stays.
    void pemStoresHidePasswords()
    {
        // Only the trust store is PEM at first. The key store keeps its initial type, so one
        // password field is hidden while the other still shows.
        auto context = named();
        context.getClusterProperties().security().setSecurityType(BrokerSecurityType::SSL);
        context.getClusterProperties().security().setTruststoreKeyType(SupportedKeyType::PEM);
        context.getClusterProperties().security().setTwoWaySslEnabled(true);
        ClusterPropertiesView view(gui::connection::ConnectionServices::from(m_core), context);
        view.show();
        child<QTabWidget>(view, "tabPane")->setCurrentIndex(1);
        auto* security = child<QWidget>(view, "securityPropertiesView");
        // Looks below the Security tab only and measures visibility against it, for the names
        // shared with the Schema Registry tab.
        auto shownIn = [security](const char* id) {
            return security->findChild<QWidget*>(QString::fromLatin1(id))->isVisibleTo(security);
        };
        QVERIFY(!shownIn("truststorePasswordLbl"));
        QVERIFY(!shownIn("truststorePasswordField"));
        QVERIFY(shownIn("keystorePasswordField"));
        // Uses the enum value as the index directly, so the entries of the store type boxes must
        // stay in enum order.
        security->findChild<QComboBox*>(QStringLiteral("keystoreTypeCombo"))
            ->setCurrentIndex(int(SupportedKeyType::PEM));
        QVERIFY(!shownIn("keystorePasswordLbl"));
        // The password of the private key is separate from that of the store, so it remains for a
        // PEM key store.
        QVERIFY(shownIn("keystoreKeyPasswordField"));
        auto* trustType = security->findChild<QComboBox*>(QStringLiteral("truststoreTypeCombo"));
        QCOMPARE(trustType->count(), 3);
        QCOMPARE(trustType->itemText(0), QStringLiteral("Java KeyStore (JKS)"));
        // Leaving PEM brings the field back, so visibility follows the choice and is not fixed
        // when the window opens.
        trustType->setCurrentIndex(int(SupportedKeyType::P12));
        QVERIFY(shownIn("truststorePasswordField"));
    }

    // Here valid refers to the Save button. The button that tests the registry needs the registry
    // to be in use as well.
    void schemaRegistryValidation_data()
    {
        QTest::addColumn<bool>("use");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("truststore");
        QTest::addColumn<bool>("valid");
        // Both the URL and the trust store are wrong, but neither is looked at while the registry
        // is off.
        QTest::newRow("off: nothing counts") << false << "not a url" << m_missing << true;
        QTest::newRow("on: empty URL") << true << ""
                                       << "" << false;
        // A well-formed address is not enough; the scheme has to be http or https.
        QTest::newRow("on: no http scheme") << true << "ftp://r:8081"
                                            << "" << false;
        QTest::newRow("on: https") << true << "https://r:8081"
                                   << "" << true;
        // The URL is fine, so the missing file alone makes this row invalid.
        QTest::newRow("on: missing trust store") << true << "http://r:8081" << m_missing << false;
    }

    // The registry's URL and stores count only while it is used; its
    // fields are saved either way.
    void schemaRegistryValidation()
    {
        QFETCH(bool, use);
        QFETCH(QString, url);
        QFETCH(QString, truststore);
        QFETCH(bool, valid);
        ClusterPropertiesView view(gui::connection::ConnectionServices::from(m_core), named());
        view.show();
        child<QTabWidget>(view, "tabPane")->setCurrentIndex(2);
        // Switched on while the fields are filled and set to the row's value afterwards, so the
        // rows that are off still hold text in hidden fields.
        child<QCheckBox>(view, "useSchemaRegistryCheck")->setChecked(true);
        child<QLineEdit>(view, "schemaRegistryUrlField")->setText(url);
        // The colon inside the password part checks that the value comes back whole and is not cut
        // at a second colon.
        child<QLineEdit>(view, "basicAuthUserPassField")->setText(QStringLiteral("u:p:w"));
        auto* registry = child<QWidget>(view, "schemaRegistryPropertiesView");
        registry->findChild<QLineEdit*>(QStringLiteral("truststoreLocationField"))->setText(truststore);
        child<QCheckBox>(view, "useSchemaRegistryCheck")->setChecked(use);
        QCOMPARE(registry->findChild<QWidget*>(QStringLiteral("endpointGrid"))->isVisibleTo(registry), use);
        QCOMPARE(registry->findChild<QWidget*>(QStringLiteral("sslGrid"))->isVisibleTo(registry), use);
        QCOMPARE(child<QPushButton>(view, "saveButton")->isEnabled(), valid);
        QCOMPARE(child<QPushButton>(view, "testSchemaRegistryButton")->isEnabled(), use && valid);
        // Stays enabled in every row, also where Save is off: a wrong registry entry does not stop
        // the user from testing the brokers.
        QVERIFY(child<QPushButton>(view, "testConnectionButton")->isEnabled());
        const auto written
            = view.populateTestClusterContext().getClusterProperties().getConfluentSchemaRegistrySecurity();
        // The URL is optional in the model, so an absent one is read as empty text, which matches
        // the row with the empty URL.
        QCOMPARE(written.getSchemaRegistryUrl().value_or(QString()), url);
        QCOMPARE(written.getBasicAuthUserPass(), QStringLiteral("u:p:w"));
        QCOMPARE(written.getUseSchemaRegistry(), use);
    }

    // A chosen store file fills the field and its folder is remembered.
    void browsingRemembersTheFolder()
    {
        // Gives the preferences a test environment of their own. It is declared first, so it
        // outlives the preferences, and both outlive the view that uses them.
        preferences::test::TestEnvironment env;
        preferences::OrvantaPreferences preferences(env.environment);
        ChoosingDialogs dialogs;
        const QString folder = env.path(QStringLiteral("ssl"));
        // The chosen path need not exist: the test is about the field and the remembered folder,
        // not about validation.
        dialogs.chosen = folder + QStringLiteral("/ca.pem");
        const auto core
            = logic::injector::CoreServices::builder().dialogService(&dialogs).preferencesService(&preferences).build();
        ClusterPropertiesView view(gui::connection::ConnectionServices::from(core), std::nullopt);
        select(view, "securityTypeCombo", int(BrokerSecurityType::SSL));
        auto* tab = child<QWidget>(view, "securityPropertiesView");
        // The chooser answers at once, so the field and the preference can be compared straight
        // after the click.
        tab->findChild<QToolButton*>(QStringLiteral("truststoreBrowseButton"))->click();
        QCOMPARE(tab->findChild<QLineEdit*>(QStringLiteral("truststoreLocationField"))->text(), *dialogs.chosen);
        // The folder is stored, not the file: for a choice of ssl/ca.pem it is ssl.
        QCOMPARE(preferences.getFilePreferences().lastFileWorkingDirectory(), folder);
        QCOMPARE(dialogs.filters.size(), 2);
        // The first filter has to cover Java key stores and certificates together, so the user
        // need not switch filters to see either.
        QVERIFY2(dialogs.filters.first().contains(QStringLiteral("*.jks"))
                && dialogs.filters.first().contains(QStringLiteral("*.crt")),
            qPrintable(dialogs.filters.join(u'|')));
    }

    // Tips and information icons follow the advanced-hints preference.
    void hintsFollowThePreference()
    {
        preferences::test::TestEnvironment env;
        preferences::OrvantaPreferences preferences(env.environment);
        // Set before the window is built, so this covers the state at opening; the change further
        // down covers a window that is already open.
        preferences.getWorkspacePreferences().setShowAdvancedHints(false);
        const auto core = logic::injector::CoreServices::builder().preferencesService(&preferences).build();
        ClusterPropertiesView view(gui::connection::ConnectionServices::from(core), std::nullopt);
        view.show();
        child<QTabWidget>(view, "tabPane")->setCurrentIndex(2);
        auto* tips = child<QWidget>(view, "tips");
        QVERIFY(!tips->isVisibleTo(&view));
        preferences.getWorkspacePreferences().setShowAdvancedHints(true);
        // Polled, because the open window has to react to the changed preference by itself.
        QTRY_VERIFY(tips->isVisibleTo(&view));
    }

    // The Security and Schema Registry tabs both carry the link to the
    // key-store converter; a click on either opens a converter.
    void theJksLinkOpensTheConverterFromBothTabs()
    {
        WindowRecordingDialogs dialogs;
        const auto core = logic::injector::CoreServices::builder().dialogService(&dialogs).build();
        ClusterPropertiesView view(gui::connection::ConnectionServices::from(core), std::nullopt);
        view.show();
        auto* tabs = child<QTabWidget>(view, "tabPane");
        // The trust-store sections show for TLS only.
        select(view, "securityTypeCombo", int(BrokerSecurityType::SSL));
        child<QCheckBox>(view, "useSchemaRegistryCheck")->setChecked(true);
        child<QLineEdit>(view, "schemaRegistryUrlField")->setText(QStringLiteral("https://r:8081"));
        // Searched from the whole window on purpose: each of the two tabs has its own label of
        // this name.
        const QList<QLabel*> links = view.findChildren<QLabel*>(QStringLiteral("helpWithJks"));
        QCOMPARE(links.size(), 2);
        for (int i = 0; i < links.size(); ++i) {
            QLabel* link = links.at(i);
            // Goes through the tabs until the link shows, so the test does not depend on which
            // label findChildren returns first. If the link is visible already, the tab stays.
            for (int tab = 0; tab < tabs->count() && !link->isVisible(); ++tab)
                tabs->setCurrentIndex(tab);
            QVERIFY(link->isVisible());
            QCOMPARE(link->text().contains(QStringLiteral("Want to create a JKS?")), true);
            // On the first word of the link text.
            const QPoint onText(
                link->contentsRect().left() + link->fontMetrics().horizontalAdvance(QStringLiteral("Wa")),
                link->height() / 2);
            // A real mouse click, unlike clickLink(), so it has to land on the link itself: the
            // width of "Wa" in from the left edge and halfway down.
            QTest::mouseClick(link, Qt::LeftButton, {}, onText);
            // One window per click: one entry after the first link, two after the second.
            QCOMPARE(dialogs.shown.size(), i + 1);
            QCOMPARE(dialogs.shown.last(), QStringLiteral("jksConverter"));
        }
    }

    void schemaRegistryTestOnItsOwnTab()
    {
        // Opened without a context, so the General tab is still invalid; the registry button must
        // turn on regardless.
        ClusterPropertiesView view(gui::connection::ConnectionServices::from(m_core), std::nullopt);
        view.show();
        auto* test = child<QPushButton>(view, "testSchemaRegistryButton");
        QVERIFY(!test->isVisible());
        child<QTabWidget>(view, "tabPane")->setCurrentIndex(2);
        QVERIFY(test->isVisible());
        QVERIFY(!test->isEnabled());
        child<QCheckBox>(view, "useSchemaRegistryCheck")->setChecked(true);
        // Using the registry is not enough while the URL is empty.
        QVERIFY(!test->isEnabled());
        child<QLineEdit>(view, "schemaRegistryUrlField")->setText(QStringLiteral("http://r:8081"));
        QVERIFY(test->isEnabled());
        child<QTabWidget>(view, "tabPane")->setCurrentIndex(0);
        // The button goes away with its tab, even though the registry entries are now complete.
        QVERIFY(!test->isVisible());
    }
};

// Provides main() with a QApplication for the widgets. The .moc include comes last because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_ClusterPropertiesView)
#include "tst_ClusterPropertiesView.moc"
