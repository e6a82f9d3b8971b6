/*
 * Carries the parameters of one message query from the caller to the code that runs it.
 * SeekOptions::builder() gives a builder that already holds a SeekOptions with its defaults; each
 * builder setter overwrites one field and returns the builder, so calls can be chained, and
 * build() hands out a copy. The finished options have getters but no setters. No value is checked
 * on the way, so ranges and combinations are for the reader of the options to judge.
 */
#pragma once

#include "model/dto/InternalPartition.h"
#include "model/dto/PollingModeDTO.h"
#include "model/dto/SerdeDescriptionDTO.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <cstdint>
#include <optional>

namespace orvanta::logic::kafka {

// The options of one message query; a cursor id, when set, overrides the rest.
class SeekOptions
{
public:
    class SeekOptionsBuilder;

    static SeekOptionsBuilder builder();

    pt::model::PollingModeDTO getPollingModeType() const { return m_pollingModeType; }
    // Absent only when the caller set it so; a missing list fails a new query.
    const std::optional<QList<pt::model::InternalPartition>>& getPartitions() const { return m_partitions; }
    const std::optional<pt::model::SerdeDescriptionDTO>& getKeySerde() const { return m_keySerde; }
    const std::optional<pt::model::SerdeDescriptionDTO>& getValueSerde() const { return m_valueSerde; }
    const std::optional<QString>& getContainsStringFilter() const { return m_containsStringFilter; }
    std::optional<std::int64_t> getTimestamp() const { return m_timestamp; }
    std::optional<std::int64_t> getOffset() const { return m_offset; }
    const std::optional<QString>& getCursorId() const { return m_cursorId; }
    std::int64_t getStartOffset() const { return m_startOffset; }
    std::int64_t getTimeoutMillis() const { return m_timeoutMillis; }
    int getMaxRowsPerPartition() const { return m_maxRowsPerPartition; }

private:
    friend class SeekOptionsBuilder;
    // Private, so that outside code gets its first instance from a builder, which creates one as
    // its member.
    SeekOptions() = default;

    pt::model::PollingModeDTO m_pollingModeType = pt::model::PollingModeDTO::LATEST;
    // Starts as a present but empty list, so a caller who leaves the partitions alone passes "no
    // entries", which is not the same as passing nullopt.
    std::optional<QList<pt::model::InternalPartition>> m_partitions = QList<pt::model::InternalPartition> {};
    std::optional<pt::model::SerdeDescriptionDTO> m_keySerde;
    std::optional<pt::model::SerdeDescriptionDTO> m_valueSerde;
    std::optional<QString> m_containsStringFilter;
    std::optional<std::int64_t> m_timestamp;
    std::optional<std::int64_t> m_offset;
    std::optional<QString> m_cursorId;
    // A plain number, unlike m_offset: when the caller sets nothing the reader sees -1, not an
    // absent value.
    std::int64_t m_startOffset = -1;
    std::int64_t m_timeoutMillis = 1000;
    int m_maxRowsPerPartition = 5000;
};

// Defined after SeekOptions is complete, because it holds one by value.
class SeekOptions::SeekOptionsBuilder
{
public:
    SeekOptionsBuilder& pollingModeType(pt::model::PollingModeDTO value)
    {
        m_o.m_pollingModeType = value;
        return *this;
    }
    SeekOptionsBuilder& partitions(std::optional<QList<pt::model::InternalPartition>> value)
    {
        m_o.m_partitions = std::move(value);
        return *this;
    }
    SeekOptionsBuilder& keySerde(std::optional<pt::model::SerdeDescriptionDTO> value)
    {
        m_o.m_keySerde = std::move(value);
        return *this;
    }
    SeekOptionsBuilder& valueSerde(std::optional<pt::model::SerdeDescriptionDTO> value)
    {
        m_o.m_valueSerde = std::move(value);
        return *this;
    }
    SeekOptionsBuilder& containsStringFilter(std::optional<QString> value)
    {
        m_o.m_containsStringFilter = std::move(value);
        return *this;
    }
    SeekOptionsBuilder& timestamp(std::optional<std::int64_t> value)
    {
        m_o.m_timestamp = value;
        return *this;
    }
    SeekOptionsBuilder& offset(std::optional<std::int64_t> value)
    {
        m_o.m_offset = value;
        return *this;
    }
    SeekOptionsBuilder& cursorId(std::optional<QString> value)
    {
        m_o.m_cursorId = std::move(value);
        return *this;
    }
    SeekOptionsBuilder& startOffset(std::int64_t value)
    {
        m_o.m_startOffset = value;
        return *this;
    }
    SeekOptionsBuilder& timeout(std::int64_t millis)
    {
        m_o.m_timeoutMillis = millis;
        return *this;
    }
    SeekOptionsBuilder& maxRowsPerPartition(int value)
    {
        m_o.m_maxRowsPerPartition = value;
        return *this;
    }
    // Copies the options, so the builder can go on being used: after maxRowsPerPartition(10) and
    // build(), a further maxRowsPerPartition(20) and build() gives 20, while the first result
    // keeps 10.
    SeekOptions build() const { return m_o; }

private:
    SeekOptions m_o;
};

// Defined down here because returning the builder by value needs its full definition; inline lets
// several sources include this header.
inline SeekOptions::SeekOptionsBuilder SeekOptions::builder()
{
    return {};
}

} // namespace orvanta::logic::kafka
