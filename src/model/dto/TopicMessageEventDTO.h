#pragma once

#include "model/dto/TopicMessageConsumingDTO.h"
#include "model/dto/TopicMessageDTO.h"
#include "model/dto/TopicMessageNextPageCursorDTO.h"
#include "model/dto/TopicMessagePhaseDTO.h"
#include "model/support/EnumNames.h"
#include "model/support/ModelShapes.h"

#include <memory>
#include <optional>

namespace orvanta::pt::model {

// One event of a message query's stream. Most events carry one message; the
// phase, totals and cursor of the other events live in a block of their own, so a
// message event does not pay for them.
class TopicMessageEventDTO
{
public:
    ORVANTA_NESTED_ENUM(TypeEnum, PHASE, MESSAGE, CONSUMING, DONE)

    const std::optional<TypeEnum>& getType() const { return m_type; }
    const std::optional<TopicMessageDTO>& getMessage() const { return m_message; }
    const std::optional<TopicMessagePhaseDTO>& getPhase() const { return m_side ? m_side->phase : noSide().phase; }
    const std::optional<TopicMessageConsumingDTO>& getConsuming() const
    {
        return m_side ? m_side->consuming : noSide().consuming;
    }
    const std::optional<TopicMessageNextPageCursorDTO>& getCursor() const
    {
        return m_side ? m_side->cursor : noSide().cursor;
    }

    void setType(std::optional<TypeEnum> value) { m_type = value; }
    void setMessage(std::optional<TopicMessageDTO> value) { m_message = std::move(value); }
    // A new empty message in the event, to be filled in place.
    TopicMessageDTO& emplaceMessage() { return m_message.emplace(); }
    void setPhase(std::optional<TopicMessagePhaseDTO> value) { side().phase = std::move(value); }
    void setConsuming(std::optional<TopicMessageConsumingDTO> value) { side().consuming = std::move(value); }
    void setCursor(std::optional<TopicMessageNextPageCursorDTO> value) { side().cursor = std::move(value); }

    friend bool operator==(const TopicMessageEventDTO& a, const TopicMessageEventDTO& b)
    {
        return a.getType() == b.getType() && a.getMessage() == b.getMessage() && a.getPhase() == b.getPhase()
            && a.getConsuming() == b.getConsuming() && a.getCursor() == b.getCursor();
    }
    size_t hashValue() const
    {
        return ::orvanta::model::support::HashBuilder()
            .add(getType())
            .add(getMessage())
            .add(getPhase())
            .add(getConsuming())
            .add(getCursor())
            .result();
    }
    friend size_t qHash(const TopicMessageEventDTO& value, size_t seed = 0) { return value.hashValue() ^ seed; }
    QString toString() const
    {
        return ::orvanta::model::support::DtoTextWriter(QStringLiteral("TopicMessageEventDTO"))
            .field("type", getType())
            .field("message", getMessage())
            .field("phase", getPhase())
            .field("consuming", getConsuming())
            .field("cursor", getCursor())
            .result();
    }

private:
    struct Side
    {
        std::optional<TopicMessagePhaseDTO> phase;
        std::optional<TopicMessageConsumingDTO> consuming;
        std::optional<TopicMessageNextPageCursorDTO> cursor;
    };

    static const Side& noSide()
    {
        static const Side none;
        return none;
    }
    Side& side()
    {
        // Copy on write: copies of an event share the block until one of them changes it.
        if (!m_side)
            m_side = std::make_shared<Side>();
        else if (m_side.use_count() > 1)
            m_side = std::make_shared<Side>(*m_side);
        return const_cast<Side&>(*m_side);
    }

    std::optional<TypeEnum> m_type;
    std::optional<TopicMessageDTO> m_message;
    std::shared_ptr<const Side> m_side;
};

} // namespace orvanta::pt::model
