/*
 * Provides a combo box for schema compatibility levels and a labelled row that contains it. Each
 * entry carries its level as an integer in the item data, and both reading and selecting go
 * through that data, not through the text or the position. An index of -1 stands for no known
 * level throughout. User choices leave through levelChosen, while setLevel changes the selection
 * silently.
 */
#include "gui/panels/registry/CompatibilityInfoCombo.h"

#include "common/localization/Localization.h"
#include "widgets/icon/VeStandardIcons.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace orvanta::gui::panels::registry {

using pt::sr::model::Compatibility;

CompatibilityInfoCombo::CompatibilityInfoCombo(QWidget* parent)
    : InfoComboBox(parent)
{
    QComboBox* combo = getComboBox();
    for (const Compatibility level : pt::sr::model::compatibilityValues()) {
        combo->addItem(pt::sr::model::toString(level), int(level));
    }
    combo->setPlaceholderText(common::localization::Localization::lang(QStringLiteral("unknown")));
    // Adding the first item to an empty combo selects it, so the selection is cleared after the
    // loop. Without this the first level would show as if it were known.
    combo->setCurrentIndex(-1);
    setContentForPopOver(infoPopupNode(), widgets::icon::VeStandardIcons::HELP_CIRCLE_OUTLINE.toIcon());
    // QComboBox emits activated only for a choice by the user, also when the same entry is picked
    // again. With currentIndexChanged, a call to setLevel would be reported as a user's choice
    // too.
    connect(combo, &QComboBox::activated, this, [this, combo](int index) {
        if (index >= 0) {
            Q_EMIT levelChosen(Compatibility(combo->itemData(index).toInt()));
        }
    });
}

std::optional<Compatibility> CompatibilityInfoCombo::level() const
{
    const int index = getComboBox()->currentIndex();
    if (index < 0) {
        return std::nullopt;
    }
    return Compatibility(getComboBox()->itemData(index).toInt());
}

void CompatibilityInfoCombo::setLevel(const std::optional<Compatibility>& level)
{
    // findData gives -1 for a level that is not in the list, so such a level also ends up as the
    // placeholder.
    getComboBox()->setCurrentIndex(level ? getComboBox()->findData(int(*level)) : -1);
}

// Returns a new widget without a parent, so the caller has to take ownership. The labels belong to
// the box and go with it.
QWidget* CompatibilityInfoCombo::infoPopupNode()
{
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setSpacing(4);
    for (const char* line : {
             "Schema Registry Compatibility Levels:",
             "1. BACKWARD: New schemas can read data written by all previous schemas. Older consumers can still read "
             "data produced by the new schema.",
             "2. FORWARD: Older schemas can read data written with the new schema. Ensures forward compatibility for "
             "older consumers reading new data.",
             "3. FULL: Combines both BACKWARD and FORWARD compatibility. New and old schemas can read data written "
             "with any schema version.",
             "4. BACKWARD_TRANSITIVE: Ensures compatibility with all previous schema versions, not just the most "
             "recent one.",
             "5. FORWARD_TRANSITIVE: Ensures compatibility with all future schema versions, not just the next one.",
             "6. FULL_TRANSITIVE: Ensures both backward and forward compatibility across all schema versions \u2014 "
             "past and future.",
             "7. NONE: No compatibility checks are performed. Any schema can be registered without validation "
             "against previous schemas.",
         }) {
        // One of the lines has a dash outside ASCII, hence the decoding as UTF-8.
        auto* label = new QLabel(QString::fromUtf8(line), box);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    return box;
}

CompatibilityHbox::CompatibilityHbox(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(5);
    layout->setAlignment(Qt::AlignCenter);
    layout->addWidget(new QLabel(QStringLiteral("Default Compatibility Level:"), this));
    m_combo = new CompatibilityInfoCombo(this);
    // The object name lets findChild and style sheets address this combo, so changing it can break
    // such lookups.
    m_combo->setObjectName(QStringLiteral("defaultCompatibilityComboBox"));
    layout->addWidget(m_combo);
}

} // namespace orvanta::gui::panels::registry
