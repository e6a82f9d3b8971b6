#include "common/util/VePropertyUtil.h"
#include "gui/help/AboutAction.h"
#include "gui/help/AboutDialogView.h"
#include "gui/help/AboutDialogViewModel.h"
#include "gui/help/PropertiesSource.h"
#include "gui/help/ShowPropertiesView.h"
#include "gui/icon/IconTheme.h"
#include "gui/theme/CssPreprocessor.h"
#include "gui/theme/StyleSheet.h"
#include "gui/theme/ThemeScene.h"
#include "unit/gui/help/HelpFixture.h"
#include "unit/gui/theme/ThemeCheck.h"
#include "widgets/controls/table/KeyValue.h"
#include "widgets/controls/table/KeyValueTableView.h"

#include <QtCore/QUrl>
#include <QtGui/QPainter>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

using namespace orvanta::gui;
using help::PropertiesSource;
using orvanta::common::util::VePropertyUtil;
using orvanta::widgets::controls::table::KeyValue;
using orvanta::widgets::controls::table::KeyValueTableView;

namespace {

// The shown value of the row with the name, or none.
std::optional<QString> shownValue(KeyValueTableView& table, const QString& name)
{
    QAbstractItemModel* model = table.tableView()->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, 0).data().toString() == name)
            return model->index(row, 1).data().toString();
    }
    return std::nullopt;
}

} // namespace

class AboutAndPropertiesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void masking_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("password") << "DB_PASSWORD"
                                  << "hunter2"
                                  << "******";
        QTest::newRow("lower-case secret") << "client_secret"
                                           << "s3"
                                           << "******";
        QTest::newRow("token") << "GITHUB_TOKEN"
                               << "ghp_x"
                               << "******";
        QTest::newRow("key") << "ssl.key.location"
                             << "/k.pem"
                             << "******";
        QTest::newRow("credential") << "AWS_CREDENTIALS"
                                    << "a:b"
                                    << "******";
        QTest::newRow("empty secret stays empty") << "API_KEY"
                                                  << ""
                                                  << "";
        QTest::newRow("plain") << "HOME"
                               << "/home/me"
                               << "/home/me";
        QTest::newRow("address with credentials") << "HTTPS_PROXY"
                                                  << "http://bob:pa:ss@proxy.example:3128/"
                                                  << "http://bob:******@proxy.example:3128/";
        QTest::newRow("two addresses") << "MIRRORS"
                                       << "https://a:1@x.test https://b:2@y.test/p"
                                       << "https://a:******@x.test https://b:******@y.test/p";
        QTest::newRow("address with user only") << "REPO"
                                                << "https://bob@git.example/r"
                                                << "https://bob@git.example/r";
        QTest::newRow("no address") << "PATH"
                                    << "/usr/bin:/bin"
                                    << "/usr/bin:/bin";
    }
    void masking()
    {
        QFETCH(QString, name);
        QFETCH(QString, value);
        QFETCH(QString, shown);
        QCOMPARE(PropertiesSource::maskedValue(name, value), shown);
    }

    // The viewer shows and copies masked values, and its first tab re-reads on Refresh.
    void viewerMasksInTableAndCopy()
    {
        qputenv("ORVANTA_TEST_PASSWORD", "hunter2");
        qputenv("ORVANTA_TEST_PROXY", "http://bob:secret@proxy.example:3128");
        VePropertyUtil::setLaunchProperty(QStringLiteral("orvanta.test.token"), QStringLiteral("t0k3n"));
        test::MemoryClipboard clipboard;
        help::ShowPropertiesView view(clipboard);
        view.show();
        QCOMPARE(view.tabPane()->tabText(0), QStringLiteral("Sys Properties"));
        QCOMPARE(view.tabPane()->tabText(1), QStringLiteral("Environment Vars"));
        KeyValueTableView& env = *view.environmentTable();
        KeyValueTableView& props = *view.propertiesTable();
        QCOMPARE(shownValue(env, "ORVANTA_TEST_PASSWORD"), QStringLiteral("******"));
        QCOMPARE(shownValue(env, "ORVANTA_TEST_PROXY"), QStringLiteral("http://bob:******@proxy.example:3128"));
        QCOMPARE(shownValue(props, "orvanta.test.token"), QStringLiteral("******"));
        QVERIFY(shownValue(props, "os.name").has_value());
        QVERIFY(env.refreshButton() == nullptr);
        QVERIFY(props.refreshButton() != nullptr);

        // Copy hands out the masked row.
        auto& model = env.getViewModel<KeyValue>();
        for (const KeyValue& row : model.itemListProperty().list().items()) {
            if (row.key == QStringLiteral("ORVANTA_TEST_PASSWORD"))
                model.copy(row);
        }
        QVERIFY(clipboard.content.contains(QStringLiteral("ORVANTA_TEST_PASSWORD")));
        QVERIFY(!clipboard.content.contains(QStringLiteral("hunter2")));
        for (const KeyValue& row : model.itemListProperty().list().items()) {
            QVERIFY(!row.value.value_or(QString()).contains(QStringLiteral("hunter2")));
            QVERIFY(!row.value.value_or(QString()).contains(QStringLiteral(":secret@")));
        }

        // A property set later shows after Refresh, through the filter in force.
        VePropertyUtil::setLaunchProperty(QStringLiteral("orvanta.test.later"), QStringLiteral("here"));
        QVERIFY(!shownValue(props, "orvanta.test.later"));
        props.searchField()->setText(QStringLiteral("orvanta.test"));
        QTRY_COMPARE(props.tableView()->model()->rowCount(), 1);
        props.refreshButton()->click();
        QTRY_COMPARE(props.tableView()->model()->rowCount(), 2);
        QCOMPARE(shownValue(props, "orvanta.test.later"), QStringLiteral("here"));
        VePropertyUtil::clearLaunchProperty(QStringLiteral("orvanta.test.token"));
        VePropertyUtil::clearLaunchProperty(QStringLiteral("orvanta.test.later"));
        qunsetenv("ORVANTA_TEST_PASSWORD");
        qunsetenv("ORVANTA_TEST_PROXY");
    }

    void environmentText_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("heading");
        QTest::newRow("plain") << "0.0.8"
                               << "Orvanta 0.0.8";
        QTest::newRow("suffix") << "1.2.3--beta"
                                << "Orvanta 1.2.3";
    }
    void environmentText()
    {
        QFETCH(QString, version);
        QFETCH(QString, heading);
        test::HelpFixture fixture({ { "version", version } });
        help::AboutDialogViewModel model(help::HelpServices::from(fixture.helpCore));
        QCOMPARE(model.getHeading(), heading);
        const QStringList lines = model.getVersionInfo().split(u'\n');
        QCOMPARE(lines.size(), 5);
        QCOMPARE(lines[0], QStringLiteral("Orvanta ") + version);
        QCOMPARE(lines[1], QStringLiteral("Build date: 2026-12-01"));
        QVERIFY(lines[2].endsWith(u' '));
        QVERIFY(lines[3].endsWith(u' '));
        QCOMPARE(lines[4], QStringLiteral("Qt ") + QString::fromLatin1(qVersion()).toLower());
        QVERIFY(
            help::AboutDialogViewModel::environmentText("1", "d", QString()).endsWith(QStringLiteral("Qt unknown")));
    }

    // The dialog's three links show in the link colour of the look in force,
    // readable on the dialog, also when the look changed before it opened.
    void aboutLinksTakeTheLookOfTheirTime_data() { orvanta::colourcheck::addLooks(); }

    void aboutLinksTakeTheLookOfTheirTime()
    {
        QFETCH(QString, look);
        using namespace orvanta::colourcheck;
        theme::ThemeScene scene(qApp);
        scene.setStylesheets(
            sheetsOf(look == QLatin1String("light") ? QStringLiteral("dark") : QStringLiteral("light")));
        scene.setStylesheets(sheetsOf(look));
        {
            test::HelpFixture fixture;
            help::AboutAction action(help::HelpServices::from(fixture.helpCore));
            action.execute();
            help::AboutDialogView* dialog = action.dialog();
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            const QColor link = scene.palette().value(QStringLiteral("-tw-link"));
            QVERIFY(link.isValid());
            for (QLabel* label : { dialog->whatsNewLink(), dialog->donationwareLink(), dialog->donateLink() }) {
                const QImage shot = label->grab().toImage();
                QVERIFY2(pixelsOf(shot, link) > 0, qPrintable(label->objectName()));
                const SeenText seen = seenText(shot);
                QVERIFY2(seen.ratio >= 4.5,
                    qPrintable(QStringLiteral("%1: %2 on %3")
                                   .arg(label->objectName(), seen.text.name(), seen.background.name())));
            }
            dialog->close();
        }
        qApp->setStyleSheet(QString());
        QApplication::setPalette(QApplication::style()->standardPalette());
    }

    // The about dialog: copy, links (with a browser and without), and a new viewer per press.
    void aboutDialog()
    {
        test::HelpFixture fixture;
        help::AboutAction action(help::HelpServices::from(fixture.helpCore));
        action.execute();
        help::AboutDialogView* dialog = action.dialog();
        QVERIFY(dialog);
        QCOMPARE(fixture.recording.shown.size(), 1);
        dialog->show();
        QCOMPARE(dialog->headingLabel()->text(), QStringLiteral("Orvanta 0.0.8"));

        dialog->copyButton()->click();
        QCOMPARE(fixture.clipboard.content, dialog->versionsText()->toPlainText());
        QCOMPARE(fixture.recording.notifications, QStringList { "Copied version to clipboard" });
        QVERIFY(dialog->isVisible());

        QVERIFY(dialog->donationwareLink()->text().contains(QStringLiteral("Donationware")));
        Q_EMIT dialog->whatsNewLink()->linkActivated(QStringLiteral("#"));
        Q_EMIT dialog->donationwareLink()->linkActivated(QStringLiteral("#"));
        Q_EMIT dialog->donateLink()->linkActivated(QStringLiteral("#"));
        // The logo takes a click anywhere, its transparent corner and the reflection too.
        QTest::mouseClick(dialog->logo(), Qt::LeftButton, {}, QPoint(1, 1));
        QTest::mouseClick(dialog->logo(), Qt::LeftButton, {}, QPoint(2, dialog->logo()->height() - 2));
        QCOMPARE(fixture.opened,
            (QStringList { fixture.info.getVersion().getChangelogUrl(), "https://example.test/donate",
                "https://example.test/donate", "https://example.test/", "https://example.test/" }));
        QVERIFY(fixture.recording.errors.isEmpty());

        // Without a browser the address goes to the clipboard and the user is told, once per click.
        fixture.browserWorks = false;
        Q_EMIT dialog->donateLink()->linkActivated(QStringLiteral("#"));
        QCOMPARE(fixture.clipboard.content, QStringLiteral("https://example.test/donate"));
        QCOMPARE(fixture.recording.notifications.last(), QStringLiteral("Could not open browser."));
        QCOMPARE(fixture.recording.errors,
            QStringList {
                "Could not open browser.\nPlease open https://example.test/donate manually.\nThe link has been "
                "copied to the clipboard." });
        QVERIFY(dialog->isVisible());

        dialog->propertiesButton()->click();
        dialog->propertiesButton()->click();
        QCOMPARE(fixture.recording.shown.size(), 3);
        QVERIFY(dynamic_cast<help::ShowPropertiesView*>(fixture.recording.shown[1]));
        QVERIFY(fixture.recording.shown[1] != fixture.recording.shown[2]);
        // Each viewer is made through the bundle's object factory.
        QCOMPARE(fixture.objectFactory.made,
            (QStringList { "orvanta::gui::help::ShowPropertiesView", "orvanta::gui::help::ShowPropertiesView" }));

        // A second opening shows the same dialog.
        action.execute();
        QCOMPARE(action.dialog(), dialog);
    }

    // Fitted into the box, with a mirror of its lower part that fades out beneath it.
    void logoReflection()
    {
        QImage image(100, 100, QImage::Format_ARGB32);
        image.fill(Qt::red);
        QPainter(&image).fillRect(0, 90, 100, 10, Qt::blue);
        const QImage logo = icon::IconTheme::withReflection(QPixmap::fromImage(image), QSize(200, 150), 0.35, 0.5)
                                .toImage()
                                .convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(logo.size(), QSize(150, 150 + 53));
        QCOMPARE(logo.pixelColor(75, 10), QColor(Qt::red));
        // The bottom rows come first beneath, half strong, then fade to nothing.
        const QColor below = logo.pixelColor(75, 151);
        QCOMPARE(below.blue(), 255);
        QVERIFY2(qAbs(below.alpha() - 127) <= 4, qPrintable(QString::number(below.alpha())));
        QCOMPARE(logo.pixelColor(75, 175).red(), 255);
        QVERIFY(logo.pixelColor(75, 175).alpha() < below.alpha());
        QVERIFY(logo.pixelColor(75, 202).alpha() <= 4);
        QVERIFY(icon::IconTheme::withReflection(QPixmap(), QSize(200, 150), 0.35, 0.5).isNull());
    }

    // The heading takes the theme colour and, while pressed, the selected colour, in both looks.
    void headingColours_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void headingColours()
    {
        QFETCH(bool, dark);
        using orvanta::gui::theme::CssPreprocessor;
        QList<orvanta::gui::theme::ParsedSheet> sheets { CssPreprocessor::parse(
            orvanta::gui::theme::StyleSheet::readText(QUrl(QStringLiteral("qrc:/orvanta/gui/Base.css")))) };
        if (dark)
            sheets.append(CssPreprocessor::parse(
                orvanta::gui::theme::StyleSheet::readText(QUrl(QStringLiteral("qrc:/orvanta/gui/Dark.css")))));
        const CssPreprocessor::Result sheet = CssPreprocessor::compose(sheets);
        const QColor theme = sheet.palette.value(QStringLiteral("-tw-theme"));
        const QColor selected = sheet.palette.value(QStringLiteral("-tw-selected"));
        QVERIFY(theme.isValid() && selected.isValid() && theme != selected);
        qApp->setStyleSheet(sheet.styleSheet);

        test::HelpFixture fixture;
        help::AboutAction action(help::HelpServices::from(fixture.helpCore));
        action.execute();
        help::AboutDialogView* dialog = action.dialog();
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QLabel* heading = dialog->headingLabel();
        QCOMPARE(heading->palette().color(QPalette::WindowText), theme);
        QCOMPARE(heading->font().pixelSize(), 30);
        const QString untouched = fixture.clipboard.content;
        QTest::mousePress(heading, Qt::LeftButton);
        QCOMPARE(heading->palette().color(QPalette::WindowText), selected);
        QCOMPARE(fixture.clipboard.content, untouched);
        QTest::mouseRelease(heading, Qt::LeftButton);
        QCOMPARE(heading->palette().color(QPalette::WindowText), theme);
        QCOMPARE(fixture.clipboard.content, dialog->versionsText()->toPlainText());
        QVERIFY(dialog->isVisible());
        dialog->close();
        qApp->setStyleSheet(QString());
    }
};

QTEST_MAIN(AboutAndPropertiesTest)
#include "tst_AboutAndProperties.moc"
