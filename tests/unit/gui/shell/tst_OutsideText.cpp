// Text from brokers, registries, records and the update server shows as the
// text it is in every kind of place that could read it as HTML. A text that
// Qt read as HTML would load "/dev/zero" without end: the test runs with its
// memory bounded, so such a fault fails it instead of eating the machine.

#include "common/buildinfo/Version.h"
#include "gui/help/NewVersionDialog.h"
#include "gui/keyboard/KeyBindingRepository.h"
#include "gui/keyboard/WindowKeyBindings.h"
#include "gui/panels/messages/TopicMessageTable.h"
#include "gui/shell/OrvantaDialogService.h"
#include "gui/util/FXDialog.h"
#include "model/dto/TopicMessageDTO.h"
#include "model/dto/TopicMessageEventDTO.h"
#include "unit/gui/help/HelpFixture.h"
#include "widgets/controls/Notifications.h"
#include "widgets/controls/helpers/CutTextTips.h"
#include "widgets/controls/helpers/PlainTextTips.h"
#include "widgets/controls/table/TooltipText.h"

#include <QtCore/QTimer>
#include <QtGui/QHelpEvent>
#include <QtGui/QStandardItemModel>
#include <QtGui/QTextDocument>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolTip>

using namespace orvanta;
using namespace orvanta::gui;
using orvanta::widgets::controls::table::TooltipText;

namespace {

// The text a tooltip shows, read from what it was given.
QString shownText(const QString& tip)
{
    // Qt::mightBeRichText is the test an auto-format label applies, so this branch follows what
    // the tooltip itself would do. A tip that passes "<b>x</b>" on unescaped is taken for rich
    // text and comes back as "x", which fails a comparison with the source text; an escaped one
    // comes back with its tags readable.
    if (!Qt::mightBeRichText(tip))
        return tip;
    QTextDocument document;
    document.setHtml(tip);
    // A wrapped tip is a table: its cell stands on a line of its own.
    return document.toPlainText().trimmed();
}

// Shows the tooltip of the point of a widget as the pointer resting there
// would, and gives its text; empty when none shows.
QString tooltipAt(QWidget* widget, const QPoint& at)
{
    QToolTip::hideText();
    // The event carries the point in widget and in global coordinates. Item views look up the cell
    // by the first, so for a table or header the widget must be the viewport, not the view.
    QHelpEvent event(QEvent::ToolTip, at, widget->mapToGlobal(at));
    // sendEvent delivers synchronously and passes through the filters on the application object,
    // so the tip can be read straight after it.
    QApplication::sendEvent(widget, &event);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

// Every label of a window with text shows it as plain text, links closed.
void verifyPlainLabels(QWidget* window, const QString& text)
{
    bool found = false;
    // findChildren searches the whole tree below the window, so labels nested in panes count too.
    // Labels without the text are skipped whatever their format.
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->text().contains(text))
            continue;
        found = true;
        // The format has to be PlainText itself. The default, AutoText, would draw "<b>x</b>" as a
        // bold x. A failed check returns from this helper only, but still marks the test as
        // failed.
        QVERIFY2(label->textFormat() == Qt::PlainText, qPrintable(label->objectName()));
        QVERIFY(!label->openExternalLinks());
    }
    // Without this a window that shows the text nowhere would pass, as the loop would have checked
    // nothing.
    QVERIFY2(found, "no label shows the text");
}

// Builds a message event that holds key and value both as strings and as raw bytes. The sizes are
// those of the UTF-8 bytes, not of the characters, so they agree with the raw data for non-ASCII
// text as well.
pt::model::TopicMessageEventDTO record(const QString& key, const QString& value)
{
    pt::model::TopicMessageDTO message;
    message.setPartition(0);
    message.setOffset(7);
    message.setKey(key);
    message.setRawKey(key.toUtf8());
    message.setKeySize(key.toUtf8().size());
    message.setContent(value);
    message.setRawValue(value.toUtf8());
    message.setValueSize(value.toUtf8().size());
    pt::model::TopicMessageEventDTO event;
    event.setType(pt::model::TopicMessageEventDTO::TypeEnum::MESSAGE);
    event.setMessage(message);
    return event;
}

} // namespace

// Both tests are data-driven: the "view" column names the kind of place, and the test body picks
// its branch by comparing that name. A view added to a data function therefore needs a branch in
// the body as well.
class tst_OutsideText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before all rows. Both helpers are given the application object, so the widgets
    // built in the rows need no setup of their own.
    void initTestCase()
    {
        // As the application does at start.
        widgets::controls::helpers::CutTextTips::install(qApp);
        widgets::controls::helpers::PlainTextTips::install(qApp);
    }

    // Runs after each data row, also after one that failed halfway, and asks Qt to take down the
    // tip it left.
    void cleanup() { QToolTip::hideText(); }

    void longCellTipIsCut_data()
    {
        QTest::addColumn<QString>("view");
        QTest::newRow("cell tooltip") << QStringLiteral("cell tooltip");
        // A record header's value in a narrow column.
        QTest::newRow("cut cell") << QStringLiteral("cut cell");
        QTest::newRow("widget tooltip") << QStringLiteral("widget tooltip");
    }

    // A megabyte value shows a tooltip of its start; the cell keeps the whole value.
    void longCellTipIsCut()
    {
        QFETCH(QString, view);
        // The tags take 12 characters and 1 << 20 is 1,048,576, so the value has 1,048,588
        // characters, far beyond what a tip may show.
        const QString value = QStringLiteral("<b>start</b>") + QString(1 << 20, u'v');
        QString tip;
        if (view != QStringLiteral("widget tooltip")) {
            // The model's own tooltip for the cell, or the whole text of a cut cell.
            const bool cut = view == QStringLiteral("cut cell");
            // For "cut cell" the value replaces "cell" as the display text and the model has no
            // tooltip, so the tip has to come from the text that does not fit. For "cell tooltip"
            // the cell still shows "cell" and the value is only its tooltip.
            const int role = cut ? Qt::DisplayRole : Qt::ToolTipRole;
            QStandardItemModel model(1, 1);
            model.setData(model.index(0, 0), QStringLiteral("cell"));
            model.setData(model.index(0, 0), value, role);
            QTableView table;
            table.setModel(&model);
            table.resize(300, 200);
            table.show();
            // The cell's rectangle and the pointer position are only meaningful once the table is
            // laid out on screen.
            QVERIFY(QTest::qWaitForWindowExposed(&table));
            tip = tooltipAt(table.viewport(), table.visualRect(model.index(0, 0)).center());
            // Only the tip may be shortened; the model still has to give the full value, for
            // instance for copying.
            QCOMPARE(model.index(0, 0).data(role).toString(), value);
        } else {
            QLabel label(QStringLiteral("value"));
            label.setToolTip(value);
            label.show();
            QVERIFY(QTest::qWaitForWindowExposed(&label));
            tip = tooltipAt(&label, QPoint(2, 2));
        }
        const QString shown = shownText(tip);
        // The one character above the limit is the ellipsis that marks the cut.
        QVERIFY2(shown.size() <= TooltipText::kMaximumCharacters + 1, qPrintable(QString::number(shown.size())));
        // The tags must be readable as typed: a tip taken for HTML would start with "startvvv"
        // instead.
        QVERIFY(shown.startsWith(QStringLiteral("<b>start</b>vvv")));
        // U+2026 is the ellipsis. A tip that was not cut would end in "v".
        QVERIFY(shown.endsWith(QChar(0x2026)));
    }

    void shownAsText_data()
    {
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("text");
        // The texts stand for three effects of markup: loading a resource, offering a link, and
        // mere formatting.
        const QStringList texts { QStringLiteral("<img src=\"/dev/zero\">"),
            QStringLiteral("<a href=\"file:///etc/passwd\">x</a>"), QStringLiteral("<b>x</b>") };
        const QStringList views { QStringLiteral("messages table"), QStringLiteral("cell tooltip"),
            QStringLiteral("cut cell"), QStringLiteral("header tooltip"), QStringLiteral("widget tooltip"),
            QStringLiteral("error dialog"), QStringLiteral("alert"), QStringLiteral("new version"),
            QStringLiteral("notification") };
        // Nine views with three texts each give 27 rows, named for example "alert: <b>x</b>", so a
        // failure tells both the place and the text.
        for (const QString& view : views) {
            for (const QString& text : texts)
                QTest::newRow(qPrintable(view + QStringLiteral(": ") + text)) << view << text;
        }
    }

    void shownAsText()
    {
        QFETCH(QString, view);
        QFETCH(QString, text);
        if (view == QStringLiteral("messages table")) {
            // The table takes its model over.
            auto* data = new panels::messages::TopicMessageTableDataModel;
            panels::messages::TopicMessageTable table(data);
            table.resize(900, 300);
            data->setEvents({ record(text, text) });
            table.show();
            QVERIFY(QTest::qWaitForWindowExposed(&table));
            // Key and value hold the same text, so the two columns are checked against one
            // expected tip.
            for (const auto column :
                { panels::messages::TopicMessageColumn::KEY, panels::messages::TopicMessageColumn::MESSAGE }) {
                const QRect cell = table.visualRect(table.model()->index(0, int(column)));
                QCOMPARE(shownText(tooltipAt(table.viewport(), cell.center())), text);
            }
        } else if (view == QStringLiteral("cell tooltip") || view == QStringLiteral("cut cell")
            || view == QStringLiteral("header tooltip")) {
            // A group id, subject or config value in a table of the panels.
            QStandardItemModel model(1, 1);
            const bool cut = view == QStringLiteral("cut cell");
            // The 200 extra characters make the text wider than the 80-pixel column set below. The
            // longest text has 34 characters, so the cell holds at most 234; the whole of it is
            // expected in the tip, so this must stay within the tip's limit.
            model.setData(model.index(0, 0), cut ? text + QString(200, u'y') : QStringLiteral("cell"));
            if (!cut)
                model.setData(model.index(0, 0), text, Qt::ToolTipRole);
            model.setHeaderData(0, Qt::Horizontal, QStringLiteral("title"));
            model.setHeaderData(0, Qt::Horizontal, text, Qt::ToolTipRole);
            QTableView table;
            table.setModel(&model);
            // The section exists only once the model is set, so the width comes after setModel.
            table.horizontalHeader()->resizeSection(0, 80);
            table.resize(300, 200);
            table.show();
            QVERIFY(QTest::qWaitForWindowExposed(&table));
            if (view == QStringLiteral("header tooltip")) {
                QHeaderView* header = table.horizontalHeader();
                // Ten pixels in from the section's left edge and at half height, the point lies
                // inside the 80-pixel section and clear of its border.
                const QPoint at(header->sectionViewportPosition(0) + 10, header->height() / 2);
                QCOMPARE(shownText(tooltipAt(header->viewport(), at)), text);
            } else {
                const QString expected = cut ? text + QString(200, u'y') : text;
                const QRect cell = table.visualRect(model.index(0, 0));
                QCOMPARE(shownText(tooltipAt(table.viewport(), cell.center())), expected);
            }
        } else if (view == QStringLiteral("widget tooltip")) {
            // A card's value, a cut label.
            QLabel label(QStringLiteral("value"));
            label.setToolTip(text);
            label.show();
            QVERIFY(QTest::qWaitForWindowExposed(&label));
            QCOMPARE(shownText(tooltipAt(&label, QPoint(2, 2))), text);
        } else if (view == QStringLiteral("error dialog") || view == QStringLiteral("alert")) {
            QMainWindow window;
            keyboard::WindowKeyBindings::attach(&window, std::make_shared<keyboard::KeyBindingRepository>(false));
            window.resize(800, 600);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            shell::OrvantaDialogService service(&window);
            bool checked = false;
            // The call that shows the dialog blocks until it is closed, so the checks have to be
            // arranged before it. The zero timer puts them into the event loop that runs while the
            // dialog is open.
            QObject::connect(&service, &shell::OrvantaDialogService::dialogShowing, [&](QDialog* dialog) {
                // The dialog pointer is captured by copy because the outer lambda's parameter is
                // gone when the timer fires. The other captures may be references, as the blocking
                // call below keeps them alive. With the dialog as context, the timer does not fire
                // once the dialog is destroyed.
                QTimer::singleShot(0, dialog, [&, dialog] {
                    auto* alert = static_cast<util::FXDialog*>(dialog);
                    verifyPlainLabels(alert, text);
                    // The text stands in the informative part when the dialog has one, otherwise
                    // in the main text.
                    QCOMPARE(alert->informativeText().isEmpty() ? alert->text() : alert->informativeText(), text);
                    checked = true;
                    // Closes the dialog; without the click the waiting call below would not
                    // return.
                    alert->button(QMessageBox::Ok)->click();
                });
            });
            // The exception carries the same text, so a label that shows the cause is held to the
            // same rule as one that shows the message.
            if (view == QStringLiteral("error dialog"))
                service.showErrorDialogAndWait(QStringLiteral("Error retrieving overview."), text,
                    std::make_exception_ptr(std::runtime_error(text.toStdString())));
            else
                service.showErrorDialogAndWait(QStringLiteral("Broker says"), text);
            // Fails the row when no dialog was announced, as the checks in the lambda would then
            // never have run.
            QVERIFY(checked);
        } else if (view == QStringLiteral("new version")) {
            test::HelpFixture fixture;
            const auto installed = common::buildinfo::Version::parse(QStringLiteral("1.0.0"));
            // The text is hung on the version number, as in "2.0.0<b>x</b>".
            const auto latest = common::buildinfo::Version::parse(QStringLiteral("2.0.0") + text);
            help::NewVersionDialog dialog(installed, latest, gui::help::HelpServices::from(fixture.helpCore));
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            // Shows that the suffix got through parsing and reached the dialog before its labels
            // are looked at.
            QVERIFY(dialog.latestText().endsWith(text));
            verifyPlainLabels(&dialog, text);
        } else if (view == QStringLiteral("notification")) {
            QWidget owner;
            // Both text arguments get the markup, so neither label can escape the check.
            widgets::controls::NotificationPopup popup(text, text, &owner);
            popup.show();
            verifyPlainLabels(&popup, text);
        } else {
            // A misspelt view name fails here rather than passing with nothing checked.
            QFAIL("unknown view");
        }
    }
};

// Creates the application object before the slots run, which qApp in initTestCase relies on.
QTEST_MAIN(tst_OutsideText)
#include "tst_OutsideText.moc"
