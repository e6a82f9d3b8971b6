/*
 * Builds an index of labels and buttons once, by walking each tab's widget tree, then answers
 * searches from it. Every search first removes the marks of the one before, then marks its own
 * matches and remembers them in m_highlighted for the next clearing. Widgets are held through
 * QPointer and skipped once destroyed, but tabs are plain pointers and must outlive their use
 * here.
 */
#include "gui/preferencesdialog/PreferencesSearchHandler.h"

#include "gui/preferencesdialog/PreferencesTab.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStyle>
#include <QtWidgets/QWidget>

namespace orvanta::gui::preferencesdialog {

namespace {

QString textOf(QWidget* widget)
{
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->text();
    return {};
}

// Goes depth first through the descendants of node; node itself is not tested. Widgets without
// text at this moment stay out of the index, even if they get text later.
void scan(QWidget* node, PreferencesTab* tab, QList<QPair<PreferencesTab*, QPointer<QWidget>>>& into)
{
    for (QObject* child : node->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget == nullptr)
            continue;
        if (qobject_cast<QLabel*>(widget) || qobject_cast<QAbstractButton*>(widget)) {
            if (!textOf(widget).isEmpty())
                into.append({ tab, widget });
            // A label or button counts as a leaf, so nothing inside it is indexed.
            continue;
        }
        scan(widget, tab, into);
    }
}

void setHighlight(QWidget* widget, bool on)
{
    // The style sheet paints the mark from the palette.
    widget->setProperty(PreferencesSearchHandler::kHighlightProperty, on);
    // A style sheet does not re-evaluate its property selectors when a dynamic property changes;
    // unpolishing and polishing makes it do so.
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

} // namespace

PreferencesSearchHandler::PreferencesSearchHandler(QList<PreferencesTab*> tabs, QObject* parent)
    : QObject(parent)
    , m_tabs(std::move(tabs))
{
    for (PreferencesTab* tab : m_tabs)
        scan(tab->getBuilder(), tab, m_labels);
}

void PreferencesSearchHandler::clearHighlights()
{
    for (const QPointer<QWidget>& label : m_highlighted) {
        if (label)
            setHighlight(label, false);
    }
    m_highlighted.clear();
}

QList<PreferencesTab*> PreferencesSearchHandler::filterTabs(const QString& text)
{
    // Runs before the empty check so that clearing the search text also removes the marks.
    clearHighlights();
    if (text.isEmpty())
        return m_tabs;
    const QString wanted = text.toLower();
    QList<PreferencesTab*> found;
    for (PreferencesTab* tab : m_tabs) {
        bool matched = false;
        for (const auto& [owner, label] : m_labels) {
            if (owner != tab || !label)
                continue;
            // The text is read afresh, so a relabelled widget matches by its present words: "ssl"
            // finds "Use SSL".
            if (textOf(label).toLower().contains(wanted)) {
                setHighlight(label, true);
                m_highlighted.append(label);
                matched = true;
            }
        }
        // A tab matched by name alone is kept without any highlight.
        if (matched || tab->getTabName().toLower().contains(wanted))
            found.append(tab);
    }
    return found;
}

QList<QWidget*> PreferencesSearchHandler::highlightedLabels() const
{
    QList<QWidget*> out;
    for (const QPointer<QWidget>& label : m_highlighted) {
        if (label)
            out.append(label);
    }
    return out;
}

} // namespace orvanta::gui::preferencesdialog
