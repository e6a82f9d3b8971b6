#pragma once

#include "model/dto/SerdeDescriptionDTO.h"
#include "pt/serdes/api/Serde.h"
#include "pt/util/PreferredSerde.h"

#include <QtCore/QList>
#include <optional>

namespace orvanta::gui::panels::messages {

// The serdes offered for a message's key and for its value, and the one
// chosen of each. A new list chooses its preferred serde.
class SerdeChoices
{
public:
    using Serde = pt::model::SerdeDescriptionDTO;
    using Target = pt::serdes::api::Serde::Target;

    const QList<Serde>& offered(Target target) const { return target == Target::KEY ? m_keyOffered : m_valueOffered; }
    const std::optional<Serde>& chosen(Target target) const
    {
        return target == Target::KEY ? m_keyChosen : m_valueChosen;
    }
    void choose(Target target, std::optional<Serde> serde)
    {
        (target == Target::KEY ? m_keyChosen : m_valueChosen) = std::move(serde);
    }
    void offer(Target target, const QList<Serde>& serdes)
    {
        (target == Target::KEY ? m_keyOffered : m_valueOffered) = serdes;
        choose(target, pt::util::preferredSerde(serdes));
    }

private:
    QList<Serde> m_keyOffered;
    QList<Serde> m_valueOffered;
    std::optional<Serde> m_keyChosen;
    std::optional<Serde> m_valueChosen;
};

} // namespace orvanta::gui::panels::messages
