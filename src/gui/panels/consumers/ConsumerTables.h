#pragma once

#include "widgets/controls/helpers/ObservedValue.h"

#include <QtCore/QHash>
#include <QtCore/QString>

class QAbstractItemModel;
class QAbstractItemView;
class QLabel;
class QLineEdit;
class QTreeView;

namespace orvanta::gui::panels::consumers {

// What the tables of the consumer-group views share: single-row selection,
// sorting by header (no column sorted at first), the last column flexing,
// a placeholder shown while the view has no rows, and information texts in
// the header's tooltips while hints are switched on.
class ConsumerTables
{
public:
    static void configure(QTreeView* view);
    // The label shows over the viewport while the model has no rows.
    static QLabel* addPlaceholder(QAbstractItemView* view, const QString& text);
    // Header tooltips: the title, and below it the column's information text
    // while showHints is true.
    static void addHeaderInfo(
        QTreeView* view, QHash<int, QString> infoTexts, const widgets::controls::helpers::ObservedValue& showHints);
    // A filter field with a clear button whose text applies 200 ms after the
    // last change.
    static QLineEdit* createFilterField(
        QWidget* parent, const QString& prompt, std::function<void(const QString&)> apply);
};

} // namespace orvanta::gui::panels::consumers
