#pragma once

#include "preferences/SidePaneType.h"

#include <QtWidgets/QWidget>
#include <functional>

class QToolButton;

namespace orvanta::gui::shell::sidepane {

class SidePaneContentFactory;

// One panel of the side pane: a header with the title and the up, down and
// hide buttons, and the panel's content below.
class SidePaneComponent : public QWidget
{
    Q_OBJECT

public:
    struct Commands
    {
        std::function<void()> close;
        std::function<void()> moveUp;
        std::function<void()> moveDown;
        std::function<bool()> canMoveUp;
        std::function<bool()> canMoveDown;
    };

    SidePaneComponent(preferences::SidePaneType type, Commands commands, const SidePaneContentFactory& contentFactory,
        QWidget* parent = nullptr);

    preferences::SidePaneType sidePaneType() const { return m_type; }
    QWidget* content() const { return m_content; }
    QToolButton* hideButton() const { return m_hide; }
    QToolButton* upButton() const { return m_up; }
    QToolButton* downButton() const { return m_down; }
    // Follows the move commands' executable state.
    void updateButtons();

protected:
    // Set on the health panel: the information text beside the title.
    void setInfoText(const QString& text);

private:
    QWidget* createHeaderView();

    preferences::SidePaneType m_type;
    Commands m_commands;
    QWidget* m_header = nullptr;
    QWidget* m_content = nullptr;
    QToolButton* m_hide = nullptr;
    QToolButton* m_up = nullptr;
    QToolButton* m_down = nullptr;
    QWidget* m_titleLabel = nullptr;
};

// The health log's panel, with its explanation beside the title.
class HealthSidePaneComponent : public SidePaneComponent
{
    Q_OBJECT

public:
    HealthSidePaneComponent(Commands commands, const SidePaneContentFactory& contentFactory, QWidget* parent = nullptr);
};

} // namespace orvanta::gui::shell::sidepane
