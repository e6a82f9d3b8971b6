#pragma once

#include "gui/dev/DevInspectorUtil.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <functional>

class QColor;
class QGridLayout;
class QVBoxLayout;
class QWidget;

namespace orvanta::gui::dev {

// The content of the inspector's pop-up for one widget: two help lines, the
// grid of facts (name, value, a "+" where it can be changed) and one line per
// meta-object property, sorted by name. Built at once; the inspector takes
// the widget into its scroll area and makes a new content on every refresh.
// A value that cannot be read shows why, and the rest still builds.
class DevNodeContent
{
public:
    using Row = DevNodeRow;

    // What the content's clicks ask of the inspector; they run later, in
    // the event loop of `context`, which outlives the content.
    struct Actions
    {
        QObject* context = nullptr;
        // A primary click on a parent or a child.
        std::function<void(QWidget*)> select;
        // A click on a "+": the row's editor name.
        std::function<void(const QString&)> edit;
    };

    // `window` is the window that shows the inspector's root (the window rows).
    DevNodeContent(QWidget* node, const QWidget* window, Actions actions);

    // Parentless until the inspector takes it.
    QWidget* widget() const { return m_widget; }
    QList<Row> factRows() const { return m_factRows; }
    // The property rows the last filter kept.
    QList<Row> propertyRows() const;
    // Keeps the property lines whose name or value holds the trimmed text,
    // ignoring case; an empty text keeps every line.
    void filter(const QString& text);

private:
    struct PropertyLine
    {
        Row row;
        QWidget* widget = nullptr;
    };

    void addHelp(QVBoxLayout* box);
    void addFactRows(QGridLayout* grid);
    void addWindowRows(QGridLayout* grid);
    void addPropertyLines(QVBoxLayout* box);
    void addLinks(QGridLayout* grid, const QString& label, const QList<QWidget*>& nodes, bool indented);
    void addRow(QGridLayout* grid, const QString& name, const std::function<QString()>& value,
        const QString& editorName = QString());
    void addColourRow(QGridLayout* grid, const QString& name, const QColor& colour, const QString& editorName);
    void addEditButton(QGridLayout* grid, const QString& editorName);

    QWidget* m_node;
    const QWidget* m_window;
    Actions m_actions;
    QWidget* m_widget = nullptr;
    int m_row = 0;
    QList<Row> m_factRows;
    QList<PropertyLine> m_propertyLines;
};

} // namespace orvanta::gui::dev
