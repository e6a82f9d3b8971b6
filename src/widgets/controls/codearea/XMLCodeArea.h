#pragma once

#include "widgets/controls/codearea/BaseCodeArea.h"

namespace orvanta::widgets::controls::codearea {

// A code editor that marks XML tags, attributes and comments.
class XMLCodeArea : public BaseCodeArea
{
    Q_OBJECT

public:
    // What the scanner finds, written as the regular expressions it follows.
    static const QString XML_TAG_PATTERN;
    static const QString XML_ATTRIBUTE_PATTERN;

    XMLCodeArea(const QString& text, bool editable, QWidget* parent = nullptr);
    XMLCodeArea(const QString& text, bool editable, const TextPreparer& prepare, QWidget* parent = nullptr);

    // The spans of the text, covering all of it. Tags are found as by
    // XML_TAG_PATTERN and attributes inside them as by XML_ATTRIBUTE_PATTERN,
    // by a scanner that reads the text in linear time.
    static std::optional<StyleSpans> computeHighlighting(const QString& text);

protected:
    HighlightFunction highlighter() const override;
};

} // namespace orvanta::widgets::controls::codearea
