#pragma once

#include <QtCore/QList>
#include <QtCore/QMultiHash>
#include <QtCore/QObject>
#include <QtCore/QPointer>

class QWidget;

namespace orvanta::gui::preferencesdialog {

class PreferencesTab;

// Finds settings by the words on the tabs: a search keeps the tabs that hold
// a label (or button text) containing the text, or whose name contains it,
// and highlights every matching label. The labels are indexed once.
class PreferencesSearchHandler : public QObject
{
    Q_OBJECT

public:
    explicit PreferencesSearchHandler(QList<PreferencesTab*> tabs, QObject* parent = nullptr);

    // The text is compared without regard to case; empty gives every tab.
    QList<PreferencesTab*> filterTabs(const QString& text);
    QList<QWidget*> highlightedLabels() const;

    static constexpr const char* kHighlightProperty = "searchHighlight";

private:
    void clearHighlights();

    QList<PreferencesTab*> m_tabs;
    QList<QPair<PreferencesTab*, QPointer<QWidget>>> m_labels;
    QList<QPointer<QWidget>> m_highlighted;
};

} // namespace orvanta::gui::preferencesdialog
