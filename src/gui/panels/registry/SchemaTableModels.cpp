/*
 * Defines what the subjects table and the versions table show for a schema, and how the subjects
 * are sorted and filtered. Each column type maps to an id with a localized title, and to a
 * definition with functions that take a row and give its raw value, text or tooltip. Both tables
 * build their cells from the same helpers, so an id, type, version or compatibility level reads
 * alike in each. The filter proxy works on the raw values, not on the displayed text.
 */
#include "gui/panels/registry/SchemaTableModels.h"

#include "common/localization/Localization.h"
#include "common/logging/Logger.h"
#include "widgets/controls/table/ItemDataRole.h"

namespace orvanta::gui::panels::registry {

using common::localization::Localization;
using widgets::controls::table::ColumnDefinition;
using widgets::controls::table::TableColumnType;

// The first string is a fixed id and is not translated; only the title is. The default branch
// serves the compatibility column.
TableColumnType columnType(SchemasColumn column)
{
    switch (column) {
    case SchemasColumn::SUBJECT:
        return { QStringLiteral("subject"), Localization::lang(QStringLiteral("Subject")) };
    case SchemasColumn::SCHEMA_ID:
        return { QStringLiteral("schema_id"), Localization::lang(QStringLiteral("Schema ID")) };
    case SchemasColumn::TYPE:
        return { QStringLiteral("type"), Localization::lang(QStringLiteral("Type")) };
    case SchemasColumn::VERSION:
        return { QStringLiteral("version"), Localization::lang(QStringLiteral("Latest Version")) };
    default:
        return { QStringLiteral("compatibility"), Localization::lang(QStringLiteral("Compatibility")) };
    }
}

TableColumnType columnType(SchemaVersionsColumn column)
{
    switch (column) {
    case SchemaVersionsColumn::VIEW:
        // The column has no title; its cells only offer a tooltip.
        return { QStringLiteral("view"), QString() };
    case SchemaVersionsColumn::SCHEMA_ID:
        return { QStringLiteral("schema_id"), Localization::lang(QStringLiteral("Schema ID")) };
    case SchemaVersionsColumn::TYPE:
        return { QStringLiteral("type"), Localization::lang(QStringLiteral("Type")) };
    case SchemaVersionsColumn::VERSION:
        return { QStringLiteral("version"), Localization::lang(QStringLiteral("Version")) };
    default:
        return { QStringLiteral("compatibility"), Localization::lang(QStringLiteral("Compatibility")) };
    }
}

// A schema without a type shows the literal "NULL", which is not localized, unlike the "unknown"
// of a missing compatibility level.
QString SchemaColumns::typeText(const SchemaRow& row)
{
    const auto type = row.schemaSubject.getSchemaType();
    return type ? pt::sr::model::toString(*type) : QStringLiteral("NULL");
}

QString SchemaColumns::compatibilityText(const SchemaRow& row)
{
    return row.compatibilityLevel ? pt::sr::model::toString(*row.compatibilityLevel)
                                  : Localization::lang(QStringLiteral("unknown"));
}

// The store keeps versions as text, and this makes them comparable as numbers: "12" gives 12,
// while a missing or empty version gives -1.
int SchemaColumns::versionNumber(const SchemaRow& row)
{
    const QString text = row.schemaSubject.getVersion().value_or(QString());
    if (text.isEmpty()) {
        return -1;
    }
    bool ok = false;
    // Fails for text such as "abc" and also for numbers beyond the range of int, such as
    // "3000000000". Both are logged and give -1.
    const int number = text.toInt(&ok);
    if (!ok) {
        common::logging::logger("SchemaColumns")->warn("Couldn't parse {} as a number.", text.toStdString());
        return -1;
    }
    return number;
}

namespace {

ColumnDefinition<SchemaRow> idColumn()
{
    ColumnDefinition<SchemaRow> definition;
    // Kept as a number, because as text 10 would sort before 9. A missing id gives an invalid
    // QVariant and an empty cell.
    definition.value = [](const SchemaRow& row) {
        const auto id = row.schemaSubject.getId();
        return id ? QVariant(qlonglong(*id)) : QVariant();
    };
    definition.text = [](const SchemaRow& row) {
        const auto id = row.schemaSubject.getId();
        return id ? QString::number(*id) : QString();
    };
    return definition;
}

ColumnDefinition<SchemaRow> versionColumn()
{
    ColumnDefinition<SchemaRow> definition;
    // A missing or unreadable version has the value -1 and so ranks below version 1.
    definition.value = [](const SchemaRow& row) { return QVariant(SchemaColumns::versionNumber(row)); };
    definition.text = [](const SchemaRow& row) {
        const int number = SchemaColumns::versionNumber(row);
        // Uses the locale's digit grouping, so 1234 may show as "1,234", whereas ids are shown as
        // plain digits.
        return number < 0 ? QStringLiteral("N/A") : QLocale().toString(number);
    };
    return definition;
}

// Sets only the value, as the text itself is what these columns sort by. The function is captured
// by copy because the definition outlives this call.
ColumnDefinition<SchemaRow> textColumn(std::function<QString(const SchemaRow&)> text)
{
    ColumnDefinition<SchemaRow> definition;
    definition.value = [text](const SchemaRow& row) { return QVariant(text(row)); };
    return definition;
}

} // namespace

ColumnDefinition<SchemaRow> SchemaColumns::subjects(
    const widgets::controls::table::TableColumnModelBase<SchemasColumn>& model)
{
    switch (model.getType()) {
    case SchemasColumn::SUBJECT:
        // A missing subject becomes an empty string, which no filter text can match.
        return textColumn([](const SchemaRow& row) { return row.schemaSubject.getSubject().value_or(QString()); });
    case SchemasColumn::SCHEMA_ID:
        return idColumn();
    case SchemasColumn::TYPE:
        return textColumn(&SchemaColumns::typeText);
    case SchemasColumn::VERSION:
        return versionColumn();
    default:
        return textColumn(&SchemaColumns::compatibilityText);
    }
}

ColumnDefinition<SchemaRow> SchemaColumns::versions(
    const widgets::controls::table::TableColumnModelBase<SchemaVersionsColumn>& model)
{
    switch (model.getType()) {
    case SchemaVersionsColumn::VIEW: {
        // Sets no value, since the cell stands for an action and has no data of its own.
        ColumnDefinition<SchemaRow> definition;
        definition.text = [](const SchemaRow&) { return QString(); };
        definition.tooltip = [](const SchemaRow&) { return Localization::lang(QStringLiteral("View")); };
        return definition;
    }
    case SchemaVersionsColumn::SCHEMA_ID:
        return idColumn();
    case SchemaVersionsColumn::TYPE:
        return textColumn(&SchemaColumns::typeText);
    case SchemaVersionsColumn::VERSION:
        return versionColumn();
    default:
        return textColumn(&SchemaColumns::compatibilityText);
    }
}

SchemaSubjectFilter::SchemaSubjectFilter(QObject* parent)
    : QSortFilterProxyModel(parent)
{
    // Sorts by the raw value instead of the displayed text, so ids and versions compare as
    // numbers. The locale and case settings below matter only for the text columns.
    setSortRole(widgets::controls::table::RawValueRole);
    setSortLocaleAware(true);
    setSortCaseSensitivity(Qt::CaseInsensitive);
}

void SchemaSubjectFilter::setFilterText(const QString& text)
{
    // Unchanged text returns early and spares testing every row again.
    if (text == m_filter) {
        return;
    }
    m_filter = text;
    // Must follow the assignment, since the rows are tested against m_filter.
    invalidateFilter();
}

// Finds the filter anywhere in the subject, ignoring case: "ORD" matches "my-orders". An empty
// filter matches every subject.
bool SchemaSubjectFilter::matches(const QString& subject, const QString& filter)
{
    return filter.isEmpty() || subject.toLower().contains(filter.toLower());
}

bool SchemaSubjectFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (m_filter.isEmpty()) {
        return true;
    }
    // The enum value is used as the column number, so the source model has to keep the subject at
    // that position. Only the subject is searched; text in other columns has no effect.
    const QModelIndex index = sourceModel()->index(sourceRow, int(SchemasColumn::SUBJECT), sourceParent);
    return matches(index.data(widgets::controls::table::RawValueRole).toString(), m_filter);
}

} // namespace orvanta::gui::panels::registry
