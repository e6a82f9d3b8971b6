#pragma once

#include "widgets/controls/helpers/Card.h"
#include "widgets/controls/helpers/ObservedValue.h"

#include <optional>

namespace orvanta::widgets::controls::helpers {

class VeCardHelper
{
public:
    // Fills the card: an information label of the title in the header (with
    // the information text and its show switch, and the title's style class)
    // and the value in the body, cut with an ellipsis and shown whole in a
    // tooltip; both follow later values. Returns the card.
    static Card* _setup(Card* card, const QString& title, const QString& titleStyleClass,
        const std::optional<QString>& infoText, const std::optional<ObservedValue>& showInfo,
        const ObservedValue& value, const std::optional<QString>& cardStyleClass);
};

} // namespace orvanta::widgets::controls::helpers
