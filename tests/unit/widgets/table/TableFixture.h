/*
 * Provides the row type, the columns and a ready model for tests that need a real table. The model
 * asks topicColumn for a definition of each column, and columnType supplies the column's id and
 * header text. topicModel ties these to a list the caller shares, so later changes to that list
 * show up in the model.
 */
#pragma once

// A small table of topics shared by the table tests.

#include "widgets/controls/table/ColumnTableModel.h"

namespace orvanta::tests::table {

using namespace orvanta::widgets::controls::table;

struct Topic
{
    QString name;
    // Empty when the count is not known.
    std::optional<qint64> messages;
    friend bool operator==(const Topic&, const Topic&) = default;
};

// ColumnCount has to stay last, since its value is the number of real columns before it, here 3.
enum class TopicColumn { Expander, Name, Messages, ColumnCount };

inline TableColumnType columnType(TopicColumn column)
{
    switch (column) {
    case TopicColumn::Expander:
        return { QStringLiteral("expander"), QString() };
    case TopicColumn::Name:
        return { QStringLiteral("name"), QStringLiteral("Name") };
    default:
        return { QStringLiteral("messages"), QStringLiteral("Messages") };
    }
}

using TopicModel = ColumnTableModel<Topic, TopicColumn>;

inline ColumnDefinition<Topic> topicColumn(const TableColumnModelBase<TopicColumn>& column)
{
    ColumnDefinition<Topic> definition;
    switch (column.getType()) {
    case TopicColumn::Expander:
        definition.text = [](const Topic&) { return QString(); };
        break;
    case TopicColumn::Name:
        definition.value = [](const Topic& topic) { return QVariant(topic.name); };
        break;
    default:
        definition = ColumnDefinition<Topic>::numeric(
            [](const Topic& topic) { return ColumnFactoryHelper::getReadonlyNumberWrapper(topic.messages); });
        break;
    }
    return definition;
}

inline std::unique_ptr<TopicModel> topicModel(const std::shared_ptr<TopicModel::List>& list)
{
    auto model = std::make_unique<TopicModel>(topicColumn);
    // The name identifies a row when the list is replaced, so names must be unique within a list.
    model->setRowKey([](const Topic& topic) { return topic.name; });
    model->setSource(list);
    return model;
}

} // namespace orvanta::tests::table
