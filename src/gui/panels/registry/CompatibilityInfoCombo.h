#pragma once

#include "model/sr/Compatibility.h"
#include "widgets/controls/InfoComboBox.h"

#include <QtWidgets/QWidget>
#include <optional>

namespace orvanta::gui::panels::registry {

// A combo of the seven compatibility levels with an explanatory pop-over.
// A level that is not known shows as "unknown", never as one of the levels.
class CompatibilityInfoCombo : public widgets::controls::InfoComboBox
{
    Q_OBJECT

public:
    explicit CompatibilityInfoCombo(QWidget* parent = nullptr);

    std::optional<pt::sr::model::Compatibility> level() const;
    // Selects the level; none shows "unknown".
    void setLevel(const std::optional<pt::sr::model::Compatibility>& level);

    static QWidget* infoPopupNode();

Q_SIGNALS:
    // The user picked a level (not emitted for setLevel).
    void levelChosen(pt::sr::model::Compatibility level);
};

// "Default Compatibility Level:" and the combo.
class CompatibilityHbox : public QWidget
{
    Q_OBJECT

public:
    explicit CompatibilityHbox(QWidget* parent = nullptr);
    CompatibilityInfoCombo* compatibilityCombo() const { return m_combo; }

private:
    CompatibilityInfoCombo* m_combo;
};

} // namespace orvanta::gui::panels::registry
