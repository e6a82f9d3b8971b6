#pragma once

#include "model/dto/SerdeDescriptionDTO.h"

#include <QtCore/QList>
#include <QtWidgets/QComboBox>
#include <optional>

namespace orvanta::gui::util {

// Lists the serdes' names in the box and shows the chosen one (none: no
// current entry), without announcing the change.
inline void fillSerdeBox(QComboBox* box, const QList<pt::model::SerdeDescriptionDTO>& serdes,
    const std::optional<pt::model::SerdeDescriptionDTO>& chosen)
{
    const QSignalBlocker block(box);
    box->clear();
    int current = -1;
    for (qsizetype i = 0; i < serdes.size(); ++i) {
        box->addItem(serdes[i].getName());
        if (current < 0 && chosen && serdes[i].getName() == chosen->getName()) {
            current = int(i);
        }
    }
    box->setCurrentIndex(current);
}

} // namespace orvanta::gui::util
