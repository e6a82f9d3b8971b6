#pragma once

#include "widgets/controls/codearea/BaseCodeArea.h"
#include "widgets/controls/codearea/JSONCodeArea.h"
#include "widgets/controls/codearea/XMLCodeArea.h"

namespace orvanta::widgets::controls::codearea {

// Builds the code editors of the views: plain, JSON and XML (both laid out
// for reading first), named "baseCodeArea", "jsonCodeArea" and "xmlCodeArea".
class CodeAreaUtil
{
public:
    static BaseCodeArea* getBaseCodeArea(const QString& text, bool editable, QWidget* parent = nullptr);
    // A text that cannot be laid out is shown as given, and the failure logged.
    // Large texts are laid out and loaded on the editor's worker.
    static JSONCodeArea* getJsonCodeArea(const QString& text, bool editable, QWidget* parent = nullptr);
    static XMLCodeArea* getXmlCodeArea(const QString& text, bool editable, QWidget* parent = nullptr);

    // Build the editor and make it the pane's only content.
    static BaseCodeArea* addBaseCodeAreaInPane(QWidget* pane, const QString& text, bool editable);
    static JSONCodeArea* addJsonCodeAreaInPane(QWidget* pane, const QString& text, bool editable);
    static XMLCodeArea* addXmlCodeAreaInPane(QWidget* pane, const QString& text, bool editable);
    // Makes the editor the pane's only content; the editor shown before is
    // deleted, which ends its worker.
    static void setInPane(QWidget* pane, BaseCodeArea* area);
};

} // namespace orvanta::widgets::controls::codearea
