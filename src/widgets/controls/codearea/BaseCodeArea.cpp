/*
 * A plain text editor with a line-number gutter and highlighting computed on a worker thread. An
 * edit cancels the pipelines' outdated computations and restarts their quiet timers; on timeout
 * queueHighlighting() sends a copy of the text to the worker, and the spans return through
 * taskFinished() to setStyleSpans(). m_styles holds one byte per character, an index into
 * m_classes and m_formats, and restyleNextSlice() turns it into block formats in short slices.
 * Large texts are also built as documents on the worker and swapped in by installDocument().
 * Widgets and members are used on the editor's own thread; the worker gets copies and shared task
 * objects.
 */
#include "widgets/controls/codearea/BaseCodeArea.h"

#include "common/logging/Logger.h"
#include "widgets/controls/codearea/CodeAreaColors.h"
#include "widgets/controls/codearea/contextmenu/CanEditContextMenu.h"
#include "widgets/controls/codearea/contextmenu/ReadOnlyTextContextMenu.h"
#include "widgets/util/NodeUtils.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QThread>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QPainter>
#include <QtGui/QTextBlock>
#include <QtGui/QTextLayout>
#include <QtWidgets/QPlainTextDocumentLayout>
#include <QtWidgets/QScrollBar>

namespace orvanta::widgets::controls::codearea {

namespace {

// Restyling a large text runs in slices of about this long, so the user
// interface keeps answering.
constexpr qint64 kSliceBudgetMs = 8;
constexpr int kGutterPadding = 6;

} // namespace

// Fills the strip left free by the editor's viewport margin. It keeps nothing but the editor,
// which supplies both its width and its painting.
class LineNumberArea : public QWidget
{
public:
    explicit LineNumberArea(BaseCodeArea* area)
        : QWidget(area)
        , m_area(area)
    {
        setObjectName(QStringLiteral("lineno"));
        util::NodeUtils::addStyleClass(this, QStringLiteral("lineno"));
    }

    QSize sizeHint() const override { return { m_area->lineNumberAreaWidth(), 0 }; }

protected:
    void paintEvent(QPaintEvent* event) override { m_area->paintLineNumbers(event); }

private:
    BaseCodeArea* m_area;
};

// A document built on the worker; deleted unless an editor took it.
struct BaseCodeArea::LoadedDocument
{
    QTextDocument* document = nullptr;
    // installDocument() empties the pointer when it takes the document, which leaves nothing to
    // delete here.
    ~LoadedDocument() { delete document; }
};

BaseCodeArea::BaseCodeArea(const QString& text, bool editable, QWidget* parent)
    : BaseCodeArea(text, editable, TextPreparer(), parent)
{ }

BaseCodeArea::BaseCodeArea(const QString& text, bool editable, const TextPreparer& prepare, QWidget* parent)
    : QPlainTextEdit(parent)
    , m_editable(editable)
    , m_worker(std::make_unique<HighlightWorker>())
{
    util::NodeUtils::addStyleClass(this, QStringLiteral("code-area"));
    // Index 0 must be the empty class, because zero bytes in m_styles stand for unstyled text.
    m_classes << QString();
    rebuildFormats();
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_lineNumbers = new LineNumberArea(this);
    connect(
        this, &QPlainTextEdit::blockCountChanged, this, [this] { setViewportMargins(lineNumberAreaWidth(), 0, 0, 0); });
    connect(this, &QPlainTextEdit::updateRequest, this, &BaseCodeArea::updateLineNumberArea);
    setViewportMargins(lineNumberAreaWidth(), 0, 0, 0);

    setReadOnly(!editable);
    if (!editable) {
        // Set after setReadOnly(), which resets the interaction flags and would drop selection by
        // keyboard.
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    }
    // Connected before the text is set, so that m_styles grows along with it.
    connect(document(), &QTextDocument::contentsChange, this, &BaseCodeArea::onContentsChange);
    m_restyleTimer.setSingleShot(true);
    // An interval of zero runs the next slice as soon as control is back in the event loop, which
    // lets input be handled between slices.
    m_restyleTimer.setInterval(0);
    connect(&m_restyleTimer, &QTimer::timeout, this, &BaseCodeArea::restyleNextSlice);
    connect(CodeAreaColors::instance(), &CodeAreaColors::changed, this, [this] {
        rebuildFormats();
        restyleBlocks(0, int(m_styles.size()));
    });

    // Started before the text is set, so that loading counts as its first change. The editing
    // pipeline starts only after a direct load and therefore answers to later changes alone.
    startPipeline(m_initial, kInitialQuietPeriod, true);
    if (text.size() >= kBackgroundLoadChars) {
        loadInBackground(text, prepare);
    } else {
        setPlainText(prepare ? prepare(text) : text);
        placeCaretAtEnd();
    }
    if (editable) {
        startPipeline(m_editing, kEditQuietPeriod, false);
        m_contextMenu = new contextmenu::CanEditContextMenu(this);
    } else {
        m_contextMenu = new contextmenu::ReadOnlyTextContextMenu(this);
    }
    // The initial text is not an edit: undo must not empty the editor.
    document()->clearUndoRedoStacks();
    document()->setModified(false);
}

BaseCodeArea::~BaseCodeArea()
{
    // Cancelling first lets a computation that watches its flag stop early, which shortens the
    // wait for the worker.
    stopPipeline(m_initial);
    stopPipeline(m_editing);
    // Waits for a running computation; its result is dropped with this object.
    m_worker.reset();
}

void BaseCodeArea::loadInBackground(const QString& text, const TextPreparer& prepare)
{
    m_loading = true;
    // Typing is blocked meanwhile, since the present document is about to be replaced and its text
    // would be lost.
    setReadOnly(true);
    auto loaded = std::make_shared<LoadedDocument>();
    QThread* gui = thread();
    // Font and thread are read here because the worker must not touch the widget. The prepare
    // function runs on the worker in this case, so it must not use widgets either.
    const QFont shownFont = font();
    m_worker->post([this, loaded, text, prepare, gui, shownFont] {
        auto* document = new QTextDocument;
        document->setDefaultFont(shownFont);
        document->setUndoRedoEnabled(false);
        document->setPlainText(prepare ? prepare(text) : text);
        // QPlainTextEdit accepts only documents with this kind of layout.
        document->setDocumentLayout(new QPlainTextDocumentLayout(document));
        // Only the thread an object lives in can move it elsewhere, so the worker gives the
        // document away itself. It has no parent, as an object with one cannot be moved.
        document->moveToThread(gui);
        loaded->document = document;
        // Dropped with this editor when it is gone first; the document goes with it.
        QMetaObject::invokeMethod(
            this, [this, loaded] { installDocument(loaded); }, Qt::QueuedConnection);
    });
}

void BaseCodeArea::placeCaretAtEnd()
{
    // The caret goes to the end, but the view is put back to the top.
    moveCursor(QTextCursor::End);
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
}

void BaseCodeArea::installDocument(const std::shared_ptr<LoadedDocument>& loaded)
{
    // Takes the document out of the shared holder, so that the holder's destructor does not delete
    // it.
    QTextDocument* document = std::exchange(loaded->document, nullptr);
    // The editor's own first document goes when it is replaced; one left alive goes later.
    QPointer<QTextDocument> previous = this->document();
    disconnect(previous, &QTextDocument::contentsChange, this, &BaseCodeArea::onContentsChange);
    document->setParent(this);
    document->setUndoRedoEnabled(true);
    document->setModified(false);
    // The gutter's width first: changing it later would lay every line out again.
    setViewportMargins(lineNumberAreaWidth(document->blockCount()), 0, 0, 0);
    setDocument(document);
    if (previous) {
        previous->deleteLater();
    }
    // The signal belongs to the document, not the editor, so it has to be connected again for the
    // new one. As this follows setDocument(), the swap itself is not treated as an edit.
    connect(document, &QTextDocument::contentsChange, this, &BaseCodeArea::onContentsChange);
    // All text starts unstyled. The count includes the closing separator: "ab" and "c" on two
    // lines count as 5 and get 4 bytes.
    m_styles = QByteArray(std::max(0, document->characterCount() - 1), '\0');
    m_loading = false;
    setReadOnly(!m_editable);
    if (!m_editable) {
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    }
    placeCaretAtEnd();
    // Loading is the first change for the initial highlighting only.
    if (m_initial.active) {
        m_initial.timer.start();
    }
    Q_EMIT textLoaded();
}

void BaseCodeArea::startPipeline(Pipeline& pipeline, std::chrono::milliseconds quietPeriod, bool oneShot)
{
    pipeline.oneShot = oneShot;
    pipeline.active = true;
    pipeline.timer.setSingleShot(true);
    pipeline.timer.setInterval(quietPeriod);
    // The pointer stays valid because the pipelines are members of this editor. The timer is not
    // started here; a change of the text does that.
    Pipeline* target = &pipeline;
    connect(&pipeline.timer, &QTimer::timeout, this, [this, target] {
        if (target->active) {
            target->current = queueHighlighting(target);
        }
    });
}

void BaseCodeArea::stopPipeline(Pipeline& pipeline)
{
    pipeline.active = false;
    pipeline.timer.stop();
    if (pipeline.current) {
        // The worker holds its own reference to the task, so the flag still reaches it after the
        // pipeline lets go.
        pipeline.current->cancelled = true;
        pipeline.current.reset();
    }
}

bool BaseCodeArea::isInitialHighlightingArmed() const
{
    return m_initial.active;
}

void BaseCodeArea::computeHighlightingAsync()
{
    // Without a pipeline there is no quiet period, and the result does not end the initial
    // highlighting.
    queueHighlighting(nullptr);
}

std::shared_ptr<BaseCodeArea::Task> BaseCodeArea::queueHighlighting(Pipeline* pipeline)
{
    auto task = std::make_shared<Task>();
    const HighlightFunction compute = highlighter();
    // The task is returned even if nothing is queued, so a pipeline always has an object to
    // cancel.
    if (!compute || !m_worker) {
        return task;
    }
    // Copied on the editor's thread, since the document must not be read from the worker.
    const QString snapshot = toPlainText();
    m_worker->post([this, pipeline, task, snapshot, compute] {
        if (task->cancelled) {
            return;
        }
        Outcome outcome;
        // Exceptions end here and travel back as text, so that they do not escape into the worker
        // and are logged on the editor's thread.
        try {
            outcome.spans = compute(snapshot, task->cancelled);
        } catch (const std::exception& e) {
            outcome.error = QString::fromUtf8(e.what());
        } catch (...) {
            outcome.error = QStringLiteral("unknown error");
        }
        if (task->cancelled) {
            return;
        }
        auto shared = std::make_shared<Outcome>(std::move(outcome));
        QMetaObject::invokeMethod(
            this, [this, pipeline, task, shared] { taskFinished(pipeline, task, *shared); }, Qt::QueuedConnection);
    });
    return task;
}

void BaseCodeArea::taskFinished(Pipeline* pipeline, const std::shared_ptr<Task>& task, const Outcome& outcome)
{
    // Checked again because an edit may come between the worker's last check and this queued call;
    // the spans would then be offsets into an older text.
    if (task->cancelled) {
        return;
    }
    if (pipeline != nullptr) {
        // A pipeline accepts the result of its latest task only.
        if (!pipeline->active || pipeline->current != task) {
            return;
        }
        pipeline->current.reset();
    }
    if (outcome.error) {
        common::logging::logger("BaseCodeArea")->error("Error computing highlighting: {}", *outcome.error);
        return;
    }
    if (outcome.spans) {
        applyHighlighting(outcome.spans, pipeline != nullptr && pipeline->oneShot);
    }
}

void BaseCodeArea::applyHighlighting(const std::optional<StyleSpans>& spans, bool oneShot)
{
    if (oneShot) {
        stopPipeline(m_initial);
    }
    if (spans) {
        // Set before the spans are applied, because a short text is restyled completely within
        // that call.
        m_notifyWhenRestyled = true;
        setStyleSpans(0, *spans);
    }
}

quint8 BaseCodeArea::classIndex(const QString& styleClass)
{
    if (styleClass.isEmpty()) {
        return 0;
    }
    qsizetype index = m_classes.indexOf(styleClass);
    if (index < 0) {
        // Indexes are stored in one byte. Classes are only appended, so the bytes already in
        // m_styles keep their meaning.
        Q_ASSERT(m_classes.size() < 255);
        m_classes << styleClass;
        index = m_classes.size() - 1;
        rebuildFormats();
    }
    return quint8(index);
}

void BaseCodeArea::rebuildFormats()
{
    m_formats.clear();
    const CodeAreaColors* colors = CodeAreaColors::instance();
    for (const QString& name : std::as_const(m_classes)) {
        QTextCharFormat format;
        const QColor color = colors->color(name);
        if (color.isValid()) {
            format.setForeground(color);
        }
        // A class without a colour still gets an empty format, which keeps m_formats in step with
        // m_classes.
        m_formats << format;
    }
}

QString BaseCodeArea::styleClassAt(int offset) const
{
    if (offset < 0 || offset >= m_styles.size()) {
        return {};
    }
    // Where char is signed, index 200 is stored as -56; the cast brings it back to 200.
    return m_classes.value(quint8(m_styles.at(offset)));
}

StyleSpans BaseCodeArea::styleSpans() const
{
    StyleSpans spans;
    for (qsizetype i = 0; i < m_styles.size();) {
        // Collects a run of equal bytes: 0 0 1 1 1 becomes an unstyled span of 2 and a span of 3
        // in class 1.
        qsizetype j = i;
        while (j < m_styles.size() && m_styles.at(j) == m_styles.at(i)) {
            ++j;
        }
        spans.append({ m_classes.value(quint8(m_styles.at(i))), int(j - i) });
        i = j;
    }
    return spans;
}

void BaseCodeArea::setStyleSpans(int from, const StyleSpans& spans)
{
    const int size = int(m_styles.size());
    int position = std::clamp(from, 0, size);
    char* styles = m_styles.data();
    for (const StyleSpan& span : spans) {
        if (position >= size) {
            break;
        }
        // Spans follow one another from the start position and are clipped to the text: with 10
        // characters, a span of 5 from 8 covers 8 and 9. A negative length counts as 0.
        const int end = std::min(size, position + std::max(0, span.length));
        const char index = char(classIndex(span.styleClass));
        std::fill(styles + position, styles + end, index);
        position = end;
    }
    // Text behind the last span keeps its styles and is not restyled.
    restyleBlocks(std::clamp(from, 0, size), position);
}

void BaseCodeArea::onContentsChange(int position, int removed, int added)
{
    // Restyling marks the document dirty, which is reported as a change although the text is the
    // same. Handling it as an edit would wipe the styles just shown.
    if (m_applyingStyles) {
        return;
    }
    const int size = int(m_styles.size());
    const int at = std::clamp(position, 0, size);
    // Replacing 2 characters at 10 by 5 drops bytes 10 and 11, inserts five zeros and moves the
    // rest by 3, so later text keeps its colours until new spans arrive.
    m_styles.remove(at, std::clamp(removed, 0, size - at));
    m_styles.insert(at, qsizetype(std::max(0, added)), '\0');
    const qsizetype length = std::max(0, document()->characterCount() - 1);
    // The reported counts can include the closing separator, so the table is brought back to
    // exactly one byte per character.
    m_styles.resize(length, '\0');
    if (m_restyleTo >= at) {
        // A pending restyle shifts with the text: an end of 100 becomes 90 when 10 characters
        // before it are removed. With none pending the end is -1 and fails the test.
        m_restyleTo = std::max(at, m_restyleTo + added - removed);
    }
    // The edited lines take their styles from the shifted table at once.
    const bool notify = m_notifyWhenRestyled;
    // Held back for the call, so that restyling an edited line does not announce a finished
    // highlighting.
    m_notifyWhenRestyled = false;
    restyleBlocks(at, std::min(int(length), at + std::max(0, added)));
    m_notifyWhenRestyled = notify;
    if (removed == 0 && added == 0) {
        return;
    }
    for (Pipeline* pipeline : { &m_initial, &m_editing }) {
        if (!pipeline->active) {
            continue;
        }
        if (pipeline->current) {
            pipeline->current->cancelled = true;
            pipeline->current.reset();
        }
        // Starting a running timer restarts it, so the quiet period counts from the last edit.
        pipeline->timer.start();
    }
    Q_EMIT plainTextChanged();
}

void BaseCodeArea::restyleBlocks(int fromPosition, int toPosition)
{
    if (m_restyleFrom < 0) {
        m_restyleFrom = fromPosition;
        m_restyleTo = toPosition;
    } else {
        // There is one pending range, so two requests are joined with the gap between them: 50 to
        // 80 and 200 to 210 become 50 to 210.
        m_restyleFrom = std::min(m_restyleFrom, fromPosition);
        m_restyleTo = std::max(m_restyleTo, toPosition);
    }
    restyleNextSlice();
}

void BaseCodeArea::restyleNextSlice()
{
    if (m_restyleFrom < 0) {
        return;
    }
    QElapsedTimer clock;
    clock.start();
    QTextDocument* doc = document();
    QTextBlock block = doc->findBlock(m_restyleFrom);
    if (!block.isValid()) {
        block = doc->lastBlock();
    }
    const int sliceStart = block.position();
    int sliceEnd = sliceStart;
    const char* styles = m_styles.constData();
    const int size = int(m_styles.size());
    int blocks = 0;
    m_applyingStyles = true;
    while (block.isValid() && (block.position() <= m_restyleTo)) {
        const int start = block.position();
        // A block's length includes its line separator, which gets no format.
        const int end = std::min(size, start + block.length() - 1);
        QList<QTextLayout::FormatRange> ranges;
        for (int i = start; i < end;) {
            int j = i + 1;
            while (j < end && styles[j] == styles[i]) {
                ++j;
            }
            const quint8 index = quint8(styles[i]);
            if (index != 0 && index < m_formats.size()) {
                ranges.append({ i - start, j - i, m_formats.at(index) });
            }
            i = j;
        }
        QTextLayout* layout = block.layout();
        // Lines without formats before and after are left alone.
        if (!(ranges.isEmpty() && layout->formats().isEmpty())) {
            layout->setFormats(ranges);
        }
        sliceEnd = start + block.length();
        block = block.next();
        // The clock is read only after every 64 blocks, so a slice with long lines can exceed its
        // budget.
        if ((++blocks & 63) == 0 && clock.elapsed() >= kSliceBudgetMs) {
            break;
        }
    }
    if (sliceEnd > sliceStart) {
        // Marked once for the whole slice, while m_applyingStyles is still set, so that
        // onContentsChange() ignores the report.
        doc->markContentsDirty(sliceStart, std::min(sliceEnd, doc->characterCount()) - sliceStart);
    }
    m_applyingStyles = false;
    if (block.isValid() && block.position() <= m_restyleTo) {
        m_restyleFrom = block.position();
        m_restyleTimer.start();
        return;
    }
    m_restyleFrom = -1;
    m_restyleTo = -1;
    if (m_notifyWhenRestyled) {
        // Cleared before the signal, so a receiver that causes more restyling does not set it off
        // again.
        m_notifyWhenRestyled = false;
        Q_EMIT highlightingApplied();
    }
}

int BaseCodeArea::lineNumberAreaWidth() const
{
    return lineNumberAreaWidth(blockCount());
}

int BaseCodeArea::lineNumberAreaWidth(int lines) const
{
    int digits = 1;
    // For 1234 lines the loop runs at 1234, 123 and 12, which gives 4 digits.
    for (int max = std::max(1, lines); max >= 10; max /= 10) {
        ++digits;
    }
    return kGutterPadding * 2 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * digits;
}

void BaseCodeArea::updateLineNumberArea(const QRect& rect, int dy)
{
    if (dy != 0) {
        // On scrolling, the painted numbers are moved along; otherwise just the strip beside the
        // changed area is repainted.
        m_lineNumbers->scroll(0, dy);
    } else {
        m_lineNumbers->update(0, rect.y(), m_lineNumbers->width(), rect.height());
    }
}

void BaseCodeArea::resizeEvent(QResizeEvent* event)
{
    QPlainTextEdit::resizeEvent(event);
    const QRect contents = contentsRect();
    m_lineNumbers->setGeometry(QRect(contents.left(), contents.top(), lineNumberAreaWidth(), contents.height()));
}

void BaseCodeArea::showEvent(QShowEvent* event)
{
    QPlainTextEdit::showEvent(event);
    // The exchange makes this happen on one showing only; later ones keep the user's scroll
    // position.
    if (std::exchange(m_startOnShow, false)) {
        verticalScrollBar()->setValue(0);
        horizontalScrollBar()->setValue(0);
    }
}

void BaseCodeArea::changeEvent(QEvent* event)
{
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // The gutter's width depends on the width of a digit in the current font.
        setViewportMargins(lineNumberAreaWidth(), 0, 0, 0);
    }
}

void BaseCodeArea::paintLineNumbers(QPaintEvent* event)
{
    QPainter painter(m_lineNumbers);
    const QPalette& colors = palette();
    painter.fillRect(event->rect(), colors.color(QPalette::Window));
    painter.setPen(colors.color(QPalette::Mid));
    painter.drawLine(
        m_lineNumbers->width() - 1, event->rect().top(), m_lineNumbers->width() - 1, event->rect().bottom());
    painter.setPen(colors.color(QPalette::PlaceholderText));
    QTextBlock block = firstVisibleBlock();
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    const int lineHeight = fontMetrics().height();
    while (block.isValid() && top <= event->rect().bottom()) {
        const int bottom = top + qRound(blockBoundingRect(block).height());
        if (block.isVisible() && bottom >= event->rect().top()) {
            // The number takes one line's height at the block's top, so a wrapped line is numbered
            // once, at its first row. Block numbers start at 0.
            painter.drawText(0, top, m_lineNumbers->width() - kGutterPadding, lineHeight, Qt::AlignRight,
                QString::number(block.blockNumber() + 1));
        }
        block = block.next();
        top = bottom;
    }
}

void BaseCodeArea::contextMenuEvent(QContextMenuEvent* event)
{
    // The base class is not called, so its standard menu does not open as well.
    m_contextMenu->popupFor(this, event->globalPos());
    event->accept();
}

} // namespace orvanta::widgets::controls::codearea
