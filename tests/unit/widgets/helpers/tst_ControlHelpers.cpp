/*
 * Exercises number entry, visibility binding, dialog button actions and tooltips, often at two
 * levels: the helper's own answer and what a real widget makes of it. Number rules are judged on
 * whole texts in a table and then key by key in a QLineEdit. Tooltip texts are compared after
 * cutting, read back from the generated rich text through a QTextDocument, and finally fetched by
 * sending tooltip events to a table view and its header.
 */
#include "widgets/controls/helpers/ControlHelper.h"
#include "widgets/controls/helpers/CutTextTips.h"
#include "widgets/controls/table/TooltipText.h"

#include <QtGui/QStandardItemModel>
#include <QtGui/QTextDocument>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolTip>
#include <QtWidgets/QVBoxLayout>
#include <climits>

using namespace orvanta::widgets::controls::helpers;
using orvanta::common::binding::ObservableValue;
using orvanta::widgets::controls::table::TooltipText;

// Makes the enum known to Qt's type system so that it can be a test data column. It has to stand
// at global scope, ahead of its use.
Q_DECLARE_METATYPE(QValidator::State)

class ControlHelpersTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The expected states follow one rule: Acceptable for a number in range, Intermediate for a
    // text that more digits could bring into range, Invalid when no continuation can.
    void numberFormatterJudgesTheWholeText_data()
    {
        QTest::addColumn<qint64>("min");
        QTest::addColumn<qint64>("max");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QValidator::State>("state");
        const auto ok = QValidator::Acceptable;
        const auto typing = QValidator::Intermediate;
        const auto refused = QValidator::Invalid;
        // An empty text is acceptable even though min is 1, so a field can be cleared.
        QTest::newRow("empty") << 1LL << 10000LL << "" << ok;
        QTest::newRow("in range") << 1LL << 10000LL << "10" << ok;
        QTest::newRow("above max") << 1LL << 10000LL << "10001" << refused;
        QTest::newRow("lone minus, min positive") << 1LL << 10000LL << "-" << refused;
        QTest::newRow("zero grows into range") << 1LL << 10000LL << "0" << typing;
        QTest::newRow("leading zeros kept") << 1LL << 10000LL << "0012" << ok;
        // With 100 to 500, "5" can still grow to "500", which is just in range.
        QTest::newRow("first digit below min") << 100LL << 500LL << "5" << typing;
        // "7" grows to 70-79 and then 700-799, passing over the range altogether.
        QTest::newRow("digit that cannot grow into range") << 100LL << 500LL << "7" << refused;
        QTest::newRow("too long to come back into range") << 100LL << 500LL << "7000" << refused;
        QTest::newRow("lone minus, min negative") << -1LL << 5LL << "-" << typing;
        QTest::newRow("minus one") << -1LL << 5LL << "-1" << ok;
        // More digits only take a negative number further down, so nothing typed after "-5" gets
        // back to -1.
        QTest::newRow("below a negative min") << -1LL << 5LL << "-5" << refused;
        QTest::newRow("letters") << 1LL << 10000LL << "12a" << refused;
        QTest::newRow("blank before") << 1LL << 10000LL << " 12" << refused;
        QTest::newRow("plus sign") << 1LL << 10000LL << "+12" << refused;
        QTest::newRow("decimal") << 1LL << 10000LL << "1.5" << refused;
        // U+FF11 is a digit by Unicode's classification, yet the formatter takes ASCII digits
        // alone.
        QTest::newRow("full-width digit") << 0LL << 10LL << QString(QChar(0xFF11)) << refused;
        QTest::newRow("smallest 64-bit") << LLONG_MIN << LLONG_MAX << QString::number(LLONG_MIN) << ok;
        QTest::newRow("largest 64-bit") << LLONG_MIN << LLONG_MAX << QString::number(LLONG_MAX) << ok;
        // The largest 64-bit number has 19 digits, so this one overflows; it must be refused and
        // not wrap round to something in range.
        QTest::newRow("twenty nines") << LLONG_MIN << LLONG_MAX << QString(20, QLatin1Char('9')) << refused;
        QTest::newRow("lone minus, 64-bit min") << LLONG_MIN << LLONG_MAX << "-" << typing;
        // A positive 64-bit min with negative low 32 bits does not take a lone minus.
        QTest::newRow("lone minus, min 2^31") << (1LL << 31) << LLONG_MAX << "-" << refused;
        // Here the text is above max rather than below min: -5 exceeds -100, but "-50" and then
        // "-500" lead into the range.
        QTest::newRow("negative max, digits grow below") << -500LL << -100LL << "-5" << typing;
    }

    void numberFormatterJudgesTheWholeText()
    {
        QFETCH(qint64, min);
        QFETCH(qint64, max);
        QFETCH(QString, text);
        QFETCH(QValidator::State, state);
        NumberTextFormatter formatter(min, max);
        QCOMPARE(formatter.check(text), state);
    }

    void numberFieldRefusesChangesKeyByKey()
    {
        QLineEdit field;
        field.setValidator(ControlHelper::getNumberTextFormatter(1, 10000, &field));
        QTest::keyClicks(&field, "135");
        QCOMPARE(field.text(), QStringLiteral("135"));
        // Replacing the selected "3" by "0" is judged on "105".
        field.setSelection(1, 1);
        QTest::keyClicks(&field, "0");
        QCOMPARE(field.text(), QStringLiteral("105"));
        // The caret stands after the "0": "1095" fits, "10995" does not.
        QTest::keyClicks(&field, "99");
        QCOMPARE(field.text(), QStringLiteral("1095"));
        field.selectAll();
        // Deleting the selection yields an empty text, which passes. The minus typed next is
        // refused because min is 1, so the field stays empty.
        QTest::keyClick(&field, Qt::Key_Delete);
        QCOMPARE(field.text(), QString());
        QTest::keyClicks(&field, "-");
        QCOMPARE(field.text(), QString());
    }

    void managedVisibilityFollowsTheSwitchAndFreesTheRoom()
    {
        QWidget form;
        auto* layout = new QVBoxLayout(&form);
        auto* first = new QLabel(QStringLiteral("first"));
        auto* optional = new QLabel(QStringLiteral("optional"));
        auto* last = new QLabel(QStringLiteral("last"));
        layout->addWidget(first);
        layout->addWidget(optional);
        layout->addWidget(last);
        ObservableValue<bool> shown(false);
        // Takes effect at once with the current value, false, so the label is hidden before the
        // form is first shown.
        ControlHelper::bindManagedVisible(optional, ObservedValue(shown));
        form.show();
        // isVisible is true only when the ancestors are visible as well, so the checks need a form
        // that is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The baseline with two of three labels taking room. Showing the third must exceed it, and
        // hiding two later must fall below it.
        const int collapsedHeight = layout->sizeHint().height();
        QVERIFY(!optional->isVisible());
        // No events are processed before the next check, so the binding has to act within set().
        shown.set(true);
        QVERIFY(optional->isVisible());
        QVERIFY(layout->sizeHint().height() > collapsedHeight);

        ControlHelper::manageVisible(false, { first, last });
        QVERIFY(!first->isVisible());
        QVERIFY(!last->isVisible());
        QVERIFY(layout->sizeHint().height() < collapsedHeight);
    }

    void dialogButtonRunsItsActionWithoutClosing()
    {
        QDialog dialog;
        auto* box
            = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, &dialog);
        connect(box, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
        connect(box, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
        int runs = 0;
        // Ok is already wired to accept(), which would close the dialog. The action has to take
        // the place of that closing, while Cancel keeps its usual effect.
        ControlHelper::setAction(box, QDialogButtonBox::Ok, [&runs] { ++runs; });
        dialog.show();
        box->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(runs, 1);
        QVERIFY(dialog.isVisible());
        box->button(QDialogButtonBox::Cancel)->click();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    void longTooltipsAreCutBeforeTheyAreLaidOut_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        const QString ellipsis(QChar(0x2026));
        // Exactly as long as the limit allows, so one further character is enough to cause a cut.
        const QString full(TooltipText::kMaximumCharacters, u'a');
        // The rows below spell out 41 and 39, which fit a line limit of 40; changing kMaximumLines
        // means changing them too.
        QStringList forty;
        for (int i = 1; i <= TooltipText::kMaximumLines; ++i)
            forty << QString::number(i);
        QTest::newRow("short") << QStringLiteral("a <b>value</b>") << QStringLiteral("a <b>value</b>");
        QTest::newRow("at the character limit") << full << full;
        // The ellipsis comes on top of the limit: the "b" goes, the full run of "a" stays, and the
        // result is one character longer than the limit.
        QTest::newRow("one character more") << full + u'b' << full + ellipsis;
        QTest::newRow("at the line limit") << forty.join(u'\n') << forty.join(u'\n');
        QTest::newRow("one line more") << forty.join(u'\n') + QStringLiteral("\n41") << forty.join(u'\n') + ellipsis;
        // 39 line breaks separate 40 empty lines, so the cut leaves 39 of the 100 breaks.
        QTest::newRow("empty lines count") << QString(100, u'\n') << QString(39, u'\n') + ellipsis;
        // A character outside the basic plane is kept whole or not at all.
        QTest::newRow("pair at the cut") << QString(TooltipText::kMaximumCharacters - 1, u'a')
                + QString::fromUcs4(U"\U0001F600")
                + QStringLiteral("tail") << QString(TooltipText::kMaximumCharacters - 1, u'a') + ellipsis;
    }

    void longTooltipsAreCutBeforeTheyAreLaidOut()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(TooltipText::cut(text), expected);
        // Parsing the tip as HTML undoes the escaping, so markup in the text, as in the "short"
        // row, must come back as typed. Both sides are trimmed so that blank space at the ends
        // does not count.
        for (const QString& tip : { TooltipText::plain(text), TooltipText::wrapped(text, 200) }) {
            QTextDocument document;
            document.setHtml(tip);
            QCOMPARE(document.toPlainText().trimmed(), expected.trimmed());
        }
    }

    void megabyteTooltipStaysWithinTheCut()
    {
        // One text without a line break, which only the character limit can cut, and made of a
        // character that grows to four when escaped as "&lt;".
        const QString oneLine(1 << 20, u'<');
        QString manyLines;
        for (int i = 0; manyLines.size() < (1 << 20); ++i)
            manyLines += QStringLiteral("line %1\n").arg(i);
        for (const QString& text : { oneLine, manyLines }) {
            const QString tip = TooltipText::wrapped(text, 300);
            // Escaped and marked up, but the text cut first: a few times the cut at most.
            QVERIFY2(tip.size() < 6 * TooltipText::kMaximumCharacters, qPrintable(QString::number(tip.size())));
            QTextDocument document;
            document.setHtml(tip);
            const QString shown = document.toPlainText().trimmed();
            // One more than the limit, for the ellipsis.
            QVERIFY(shown.size() <= TooltipText::kMaximumCharacters + 1);
            QVERIFY(shown.count(u'\n') < TooltipText::kMaximumLines);
            QVERIFY(shown.endsWith(QChar(0x2026)));
            // Without its final ellipsis, what is shown must be an unaltered beginning of the
            // text.
            QVERIFY(text.startsWith(shown.chopped(1)));
        }
    }

    void cutTextsShowTheirWholeText()
    {
        CutTextTips::install(qApp);
        // A second install on the same application must leave the results below as they are.
        CutTextTips::install(qApp);
        QStandardItemModel model(3, 2);
        const QString longKey = QStringLiteral("listener.name.sasl_ssl.scram-sha-512.sasl.jaas.config");
        model.setHorizontalHeaderLabels({ QStringLiteral("A much longer column title"), QStringLiteral("B") });
        model.setItem(0, 0, new QStandardItem(longKey));
        model.setItem(1, 0, new QStandardItem(QStringLiteral("short")));
        // The text is as long as in row 0, but this item brings its own tooltip, which takes
        // precedence over the full text.
        auto* own = new QStandardItem(longKey);
        own->setToolTip(QStringLiteral("its own tip"));
        model.setItem(2, 0, own);
        QTableView view;
        view.setModel(&model);
        view.horizontalHeader()->setStretchLastSection(false);
        // Far too narrow for the long key, yet wide enough for "short".
        view.setColumnWidth(0, 80);
        view.resize(300, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        // Plays the hover event that Qt sends to a view's viewport and returns the text shown.
        // Hiding the tip before and after keeps one call from reading the tip of another.
        const auto tipAt = [](QWidget* viewport, const QPoint& at) {
            QToolTip::hideText();
            QHelpEvent help(QEvent::ToolTip, at, viewport->mapToGlobal(at));
            // sendEvent returns after the event has been handled, so the tooltip can be queried
            // right away.
            QCoreApplication::sendEvent(viewport, &help);
            const QString tip = QToolTip::isVisible() ? QToolTip::text() : QString();
            QToolTip::hideText();
            // What the tip shows: it is given as escaped rich text.
            QTextDocument shown;
            shown.setHtml(tip);
            // Rich text is decoded to what a reader sees. A plain tip is returned untouched, since
            // parsing it as HTML would collapse its white space.
            return Qt::mightBeRichText(tip) ? shown.toPlainText().trimmed() : tip;
        };
        // Gives the centre of the cell in column 0, in viewport coordinates, as the event and
        // cutCellText expect.
        const auto cell = [&view](int row) { return view.visualRect(view.model()->index(row, 0)).center(); };
        QCOMPARE(tipAt(view.viewport(), cell(0)), longKey);
        QCOMPARE(tipAt(view.viewport(), cell(2)), QStringLiteral("its own tip"));
        QCOMPARE(CutTextTips::cutCellText(view, cell(0)), longKey);
        // Empty for two different reasons: row 1 fits its column, and row 2 has a tip of its own.
        QCOMPARE(CutTextTips::cutCellText(view, cell(1)), QString());
        QCOMPARE(CutTextTips::cutCellText(view, cell(2)), QString());

        QHeaderView* header = view.horizontalHeader();
        const QPoint title(header->sectionViewportPosition(0) + 10, header->height() / 2);
        QCOMPARE(tipAt(header->viewport(), title), QStringLiteral("A much longer column title"));
        const QPoint wide(header->sectionViewportPosition(1) + 5, header->height() / 2);
        QCOMPARE(CutTextTips::cutSectionText(*header, wide), QString());

        // Wide enough, the text shows whole and needs no tooltip.
        view.resize(900, 200);
        // Same cell, new width: the answer follows the present column width, not the one at the
        // first query.
        view.setColumnWidth(0, 600);
        QCOMPARE(CutTextTips::cutCellText(view, cell(0)), QString());
    }
};

QTEST_MAIN(ControlHelpersTest)
#include "tst_ControlHelpers.moc"
