/*
 * Builds the editors and puts them into panes. The JSON and XML builders hand their editor a
 * preparer that lays the text out through laidOut, which turns a failed layout into a log entry
 * and the unchanged text. The pane variants build an editor without a parent and pass it to
 * setInPane, whose layout gives it to the pane.
 */
#include "widgets/controls/codearea/CodeAreaUtil.h"

#include "common/json/VeKnownTypeFormatUtils.h"
#include "common/logging/Logger.h"

#include <QtWidgets/QVBoxLayout>

namespace orvanta::widgets::controls::codearea {

namespace {

template <typename Format> QString laidOut(const QString& text, Format format, const char* message)
{
    try {
        return format(text);
    } catch (const std::exception& e) {
        // The pattern is a parameter, not a compile-time constant, so fmt needs the runtime
        // wrapper; its {} receives the exception's text.
        log()->error(fmt::runtime(message), e.what());
        return text;
    }
}

} // namespace

BaseCodeArea* CodeAreaUtil::getBaseCodeArea(const QString& text, bool editable, QWidget* parent)
{
    auto* area = new BaseCodeArea(text, editable, parent);
    area->setObjectName(QStringLiteral("baseCodeArea"));
    return area;
}

JSONCodeArea* CodeAreaUtil::getJsonCodeArea(const QString& text, bool editable, QWidget* parent)
{
    // The preparer captures nothing, since it may run on the worker thread. Empty text is returned
    // before the formatter sees it.
    auto* area = new JSONCodeArea(
        text, editable,
        [](const QString& given) {
            return given.isEmpty()
                ? given
                : laidOut(given, &common::json::VeKnownTypeFormatUtils::prettyPrintJson, "Could not parse JSON: {}");
        },
        parent);
    area->setObjectName(QStringLiteral("jsonCodeArea"));
    return area;
}

XMLCodeArea* CodeAreaUtil::getXmlCodeArea(const QString& text, bool editable, QWidget* parent)
{
    auto* area = new XMLCodeArea(
        text, editable,
        [](const QString& given) {
            return given.isEmpty()
                ? given
                : laidOut(given, &common::json::VeKnownTypeFormatUtils::prettyPrintXml, "Could not parse XML: {}");
        },
        parent);
    area->setObjectName(QStringLiteral("xmlCodeArea"));
    return area;
}

BaseCodeArea* CodeAreaUtil::addBaseCodeAreaInPane(QWidget* pane, const QString& text, bool editable)
{
    BaseCodeArea* area = getBaseCodeArea(text, editable);
    setInPane(pane, area);
    return area;
}

JSONCodeArea* CodeAreaUtil::addJsonCodeAreaInPane(QWidget* pane, const QString& text, bool editable)
{
    JSONCodeArea* area = getJsonCodeArea(text, editable);
    setInPane(pane, area);
    return area;
}

XMLCodeArea* CodeAreaUtil::addXmlCodeAreaInPane(QWidget* pane, const QString& text, bool editable)
{
    XMLCodeArea* area = getXmlCodeArea(text, editable);
    setInPane(pane, area);
    return area;
}

void CodeAreaUtil::setInPane(QWidget* pane, BaseCodeArea* area)
{
    QLayout* layout = pane->layout();
    if (layout == nullptr) {
        layout = new QVBoxLayout(pane);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* old = item->widget()) {
            // The old widget stays a child of the pane until the event loop deletes it, so it is
            // hidden at once to keep it from showing beside the new one.
            old->hide();
            old->deleteLater();
        }
        // Deleting the item frees the layout's entry, not the widget it held.
        delete item;
    }
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    layout->addWidget(area);
}

} // namespace orvanta::widgets::controls::codearea
