#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <atomic>
#include <functional>
#include <optional>

namespace orvanta::widgets::controls::codearea {

// One run of styled text: a style class (empty for none) over a number of
// UTF-16 code units. Runs follow each other from the offset they are set at.
struct StyleSpan
{
    QString styleClass;
    int length = 0;

    bool operator==(const StyleSpan&) const = default;
};

using StyleSpans = QList<StyleSpan>;

// Computes the spans of a text on an editor's worker thread. It reads only the
// text; when the flag turns true the result is no longer wanted and it may
// return early with nothing.
using HighlightFunction
    = std::function<std::optional<StyleSpans>(const QString& text, const std::atomic<bool>& cancelled)>;

} // namespace orvanta::widgets::controls::codearea
