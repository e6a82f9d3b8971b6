// Opening a 5 MB JSON value (and a 5 MB XML value) in a code editor: the time
// the GUI thread spends building the editor, the longest stall of the GUI
// thread until the highlighting is in place, and the time to full highlighting.
// Run offscreen: QT_QPA_PLATFORM=offscreen bench_Highlighting
#include "common/json/VeKnownTypeFormatUtils.h"
#include "widgets/controls/codearea/CodeAreaUtil.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPlainTextEdit>
#include <cstdio>
#include <memory>

using namespace orvanta::widgets::controls::codearea;

namespace {

// Builds one array on a single line. The length is tested before an element is added, so the text
// ends at most one element and a bracket past the wanted size. Element 3 has id 3, name "customer
// 3" and score 0.75.
QString bigJson(qsizetype bytes)
{
    QString text = QStringLiteral("[");
    for (int i = 0; text.size() < bytes; ++i) {
        if (i > 0) {
            text += QLatin1Char(',');
        }
        text += QStringLiteral(
            "{\"id\":%1,\"name\":\"customer %1\",\"score\":%2,\"tags\":[\"a\",\"b\"],\"active\":true}")
                    .arg(i)
                    .arg(i * 0.25);
    }
    return text + QLatin1Char(']');
}

// Builds one line of orders. A single arg call fills all three places of %1, and each order mixes
// tags, attributes, a comment and text, so the highlighter meets different kinds of token.
QString bigXml(qsizetype bytes)
{
    QString text = QStringLiteral("<orders>");
    for (int i = 0; text.size() < bytes; ++i) {
        text += QStringLiteral("<order id=\"%1\" state=\"paid\"><!-- n %1 --><name>customer %1</name></order>").arg(i);
    }
    return text + QStringLiteral("</orders>");
}

// Measures one editor from the moment the factory is called.
template <typename Make> void measure(const char* label, Make make)
{
    qint64 longestStall = 0;
    QElapsedTimer sinceTick;
    QTimer ticker;
    ticker.setInterval(1);
    // The ticker can fire only while the GUI thread is back in its event loop, so the gap between
    // two ticks shows how long the thread was busy. The longest gap is kept, in whole
    // milliseconds.
    QObject::connect(&ticker, &QTimer::timeout, [&] { longestStall = std::max(longestStall, sinceTick.restart()); });

    QElapsedTimer total;
    total.start();
    // Takes ownership of the editor the factory returns, so the factories may pass a bare new.
    std::unique_ptr<BaseCodeArea> area(make());
    const qint64 built = total.elapsed();
    area->resize(900, 700);
    area->show();
    QEventLoop loop;
    // The signal must arrive after this connection, through the loop below, to end the wait.
    QObject::connect(area.get(), &BaseCodeArea::highlightingApplied, &loop, &QEventLoop::quit);
    // Ends the wait after two minutes if the signal does not come; the full highlighting figure
    // then reads about 120000 ms. With the loop as context, the timer is dropped once this
    // function returns and cannot disturb the next measurement.
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    // Started after show(), so building and showing are left out of the stall figure, and before
    // the ticker, whose first tick already restarts this timer.
    sinceTick.start();
    ticker.start();
    loop.exec();
    ticker.stop();
    const qint64 highlighted = total.elapsed();

    // One keystroke in the middle of the text.
    QElapsedTimer keystroke;
    // Times the edit itself and whatever the editor does at once in answer to it; work it leaves
    // for the event loop is not counted, as the loop no longer runs here.
    keystroke.start();
    QTextCursor cursor(area->document());
    cursor.setPosition(area->document()->characterCount() / 2);
    cursor.insertText(QStringLiteral(" "));
    const qint64 typed = keystroke.elapsed();

    std::printf("%-28s %8lld chars  build %6lld ms  longest stall after build %5lld ms  full highlighting %6lld ms  "
                "keystroke %4lld ms\n",
        label, static_cast<long long>(area->document()->characterCount()), static_cast<long long>(built),
        static_cast<long long>(longestStall), static_cast<long long>(highlighted), static_cast<long long>(typed));
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const qsizetype size = 5 * 1024 * 1024;
    const QString json = bigJson(size);
    const QString xml = bigXml(size);

    QElapsedTimer clock;
    clock.start();
    // The laid-out text is kept for the span and plain editor figures below, while the editors get
    // the one-line text.
    const QString pretty = orvanta::common::json::VeKnownTypeFormatUtils::prettyPrintJson(json);
    std::printf("%-28s %8lld chars  %6lld ms\n", "JSON layout (prettyPrintJson)", static_cast<long long>(pretty.size()),
        static_cast<long long>(clock.elapsed()));
    clock.restart();
    // Called directly on this thread, so the figure is the bare computing time without any
    // hand-over between threads.
    const auto spans = JSONCodeArea::computeHighlighting(pretty);
    std::printf("%-28s %8lld runs   %6lld ms (worker thread)\n", "JSON spans", static_cast<long long>(spans->size()),
        static_cast<long long>(clock.elapsed()));
    clock.restart();
    const auto xmlSpans = XMLCodeArea::computeHighlighting(xml);
    std::printf("%-28s %8lld runs   %6lld ms (worker thread)\n", "XML spans", static_cast<long long>(xmlSpans->size()),
        static_cast<long long>(clock.elapsed()));

    // The clock starts before the widget is made and is read before it is destroyed, so
    // construction and setting the text count and the teardown does not.
    clock.restart();
    {
        QPlainTextEdit plain;
        plain.setPlainText(pretty);
        std::printf("%-28s %8lld chars  %6lld ms (Qt's own text edit, for comparison)\n", "plain text edit, laid out",
            static_cast<long long>(pretty.size()), static_cast<long long>(clock.elapsed()));
    }
    // The factory receives the one-line text, so any layout it does falls into the build time.
    measure("JSON editor, laid out", [&] { return CodeAreaUtil::getJsonCodeArea(json, false); });
    measure("JSON editor, one line", [&] { return new JSONCodeArea(json, false); });
    measure("XML editor, one line", [&] { return new XMLCodeArea(xml, false); });
    return 0;
}
