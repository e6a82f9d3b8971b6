#pragma once

#include "widgets/controls/codearea/HighlightWorker.h"
#include "widgets/controls/codearea/StyleSpans.h"

#include <QtCore/QTimer>
#include <QtGui/QTextCharFormat>
#include <QtWidgets/QPlainTextEdit>
#include <atomic>
#include <chrono>
#include <memory>

namespace orvanta::widgets::controls::codearea {

namespace contextmenu {
class ContextMenuBase;
}

// The code editor: wrapped lines with a line-number gutter, a right-click menu
// chosen by the editable flag, and highlighting computed on a worker thread of
// its own. The text is shown exactly as given.
//
// Two pipelines request highlighting after a burst of text changes ends: the
// initial one 1 ms after the first change (it ends when its first result is
// applied), and in editable editors the editing one 500 ms after the user stops
// typing. Every change of the text cancels the pending request of each
// pipeline, so no result for an older text is applied. Styles are kept per
// character outside the undo history; typed text takes no style until the next
// highlighting.
class BaseCodeArea : public QPlainTextEdit
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kInitialQuietPeriod { 1 };
    static constexpr std::chrono::milliseconds kEditQuietPeriod { 500 };
    // Texts of this many characters or more are prepared and loaded on the
    // worker; the editor stays empty and read-only until textLoaded.
    static constexpr qsizetype kBackgroundLoadChars = 512 * 1024;

    // Turns the given text into the text shown (lays it out, say); runs on the
    // worker for large texts.
    using TextPreparer = std::function<QString(const QString&)>;

    BaseCodeArea(const QString& text, bool editable, QWidget* parent = nullptr);
    BaseCodeArea(const QString& text, bool editable, const TextPreparer& prepare, QWidget* parent = nullptr);
    ~BaseCodeArea() override;

    bool isEditable() const { return m_editable; }
    bool isLoading() const { return m_loading; }
    contextmenu::ContextMenuBase* getContextMenu() const { return m_contextMenu; }

    // The style class at an offset of the text (empty for none).
    QString styleClassAt(int offset) const;
    // The runs of equal style over the whole text.
    StyleSpans styleSpans() const;
    // Sets runs from the offset on; text beyond the last run keeps its styles.
    void setStyleSpans(int from, const StyleSpans& spans);

    // Queues highlighting of the current text on the worker; the result comes
    // back through highlightingComputed on this thread.
    void computeHighlightingAsync();
    void applyHighlighting(const std::optional<StyleSpans>& spans, bool oneShot);

    bool isInitialHighlightingArmed() const;
    int lineNumberAreaWidth() const;
    int lineNumberAreaWidth(int lines) const;
    QWidget* lineNumberArea() const { return m_lineNumbers; }

Q_SIGNALS:
    // Styles of a computed result are in place on every line.
    void highlightingApplied();
    // The text changed (not its styles).
    void plainTextChanged();
    // A large text is in place.
    void textLoaded();

protected:
    // What the worker runs for this editor; none leaves the text unstyled.
    virtual HighlightFunction highlighter() const { return {}; }

    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Task
    {
        std::atomic<bool> cancelled { false };
    };
    struct Pipeline
    {
        QTimer timer;
        bool oneShot = false;
        bool active = false;
        std::shared_ptr<Task> current;
    };
    struct Outcome
    {
        std::optional<StyleSpans> spans;
        std::optional<QString> error;
    };

    struct LoadedDocument;
    friend class LineNumberArea;

    void loadInBackground(const QString& text, const TextPreparer& prepare);
    // The caret at the end of the text, the view at its start.
    void placeCaretAtEnd();
    void installDocument(const std::shared_ptr<LoadedDocument>& loaded);
    void startPipeline(Pipeline& pipeline, std::chrono::milliseconds quietPeriod, bool oneShot);
    void stopPipeline(Pipeline& pipeline);
    std::shared_ptr<Task> queueHighlighting(Pipeline* pipeline);
    void taskFinished(Pipeline* pipeline, const std::shared_ptr<Task>& task, const Outcome& outcome);
    void onContentsChange(int position, int removed, int added);
    void restyleBlocks(int fromPosition, int toPosition);
    void restyleNextSlice();
    void rebuildFormats();
    quint8 classIndex(const QString& styleClass);
    void paintLineNumbers(QPaintEvent* event);
    void updateLineNumberArea(const QRect& rect, int dy);

    bool m_editable;
    bool m_loading = false;
    // Until first shown: the base class brings the caret into view then.
    bool m_startOnShow = true;
    std::unique_ptr<HighlightWorker> m_worker;
    Pipeline m_initial;
    Pipeline m_editing;
    contextmenu::ContextMenuBase* m_contextMenu = nullptr;
    QWidget* m_lineNumbers = nullptr;
    QByteArray m_styles;
    QStringList m_classes;
    QList<QTextCharFormat> m_formats;
    bool m_applyingStyles = false;
    int m_restyleFrom = -1;
    int m_restyleTo = -1;
    bool m_notifyWhenRestyled = false;
    QTimer m_restyleTimer;
};

} // namespace orvanta::widgets::controls::codearea
