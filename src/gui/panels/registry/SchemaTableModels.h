#pragma once

#include "model/sr/SubjectWithCompatibilityLevel.h"
#include "widgets/controls/table/ColumnTableModel.h"
#include "widgets/controls/table/TableColumnType.h"

#include <QtCore/QSortFilterProxyModel>

namespace orvanta::gui::panels::registry {

using SchemaRow = pt::sr::model::SubjectWithCompatibilityLevel;

// The columns of the subjects table and of the versions table.
enum class SchemasColumn { SUBJECT, SCHEMA_ID, TYPE, VERSION, COMPATIBILITY, ColumnCount };
enum class SchemaVersionsColumn { VIEW, SCHEMA_ID, TYPE, VERSION, COMPATIBILITY, ColumnCount };

widgets::controls::table::TableColumnType columnType(SchemasColumn column);
widgets::controls::table::TableColumnType columnType(SchemaVersionsColumn column);

using SchemasTableModel = widgets::controls::table::ColumnTableModel<SchemaRow, SchemasColumn>;
using SchemaVersionsTableModel = widgets::controls::table::ColumnTableModel<SchemaRow, SchemaVersionsColumn>;

// What the cells show and sort by: the subject, the schema id (numeric),
// the type ("NULL" without one), the version read as a number ("N/A" and -1
// when it is none) and the compatibility level ("unknown" without one).
class SchemaColumns
{
public:
    static widgets::controls::table::ColumnDefinition<SchemaRow> subjects(
        const widgets::controls::table::TableColumnModelBase<SchemasColumn>& model);
    static widgets::controls::table::ColumnDefinition<SchemaRow> versions(
        const widgets::controls::table::TableColumnModelBase<SchemaVersionsColumn>& model);

    static QString typeText(const SchemaRow& row);
    static QString compatibilityText(const SchemaRow& row);
    static int versionNumber(const SchemaRow& row);
};

// The subject filter: no filter for an empty text, else the subject name,
// lower-cased, contains the lower-cased text (blanks included).
class SchemaSubjectFilter : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit SchemaSubjectFilter(QObject* parent = nullptr);
    void setFilterText(const QString& text);
    const QString& filterText() const { return m_filter; }
    static bool matches(const QString& subject, const QString& filter);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    QString m_filter;
};

} // namespace orvanta::gui::panels::registry
