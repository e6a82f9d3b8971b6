#pragma once

#include "widgets/controls/codearea/BaseCodeArea.h"
#include "widgets/controls/codearea/JsonTokenizer.h"

namespace orvanta::widgets::controls::codearea {

// A code editor that marks JSON field names, string values and numbers.
class JSONCodeArea : public BaseCodeArea
{
    Q_OBJECT

public:
    // One styled token: its style class and where it starts and ends.
    struct Match
    {
        QString kind;
        int start = 0;
        int end = 0;

        QString toString() const;
        bool operator<(const Match& other) const { return start < other.start; }
    };

    JSONCodeArea(const QString& text, bool editable, QWidget* parent = nullptr);
    JSONCodeArea(const QString& text, bool editable, const TextPreparer& prepare, QWidget* parent = nullptr);

    // The spans of the text: runs for the styled tokens and unstyled runs
    // between them; reading stops quietly at the first malformed part. Without
    // any styled token, one unstyled run covers the whole text; otherwise the
    // runs end with the last styled token.
    static std::optional<StyleSpans> computeHighlighting(
        const QString& text, const std::atomic<bool>* cancelled = nullptr);
    static QString jsonTokenToClassName(std::optional<JsonTokenizer::Kind> token);

protected:
    HighlightFunction highlighter() const override;
};

} // namespace orvanta::widgets::controls::codearea
