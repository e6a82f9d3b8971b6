/*
 * Builds one side panel: a header row with title and buttons above content made by the factory.
 * Button clicks go out through the command functions given at construction, and updateButtons asks
 * the same set whether moving up or down is possible. The health variant adds an information icon
 * to the finished header.
 */
#include "gui/shell/sidepane/SidePaneComponent.h"

#include "common/localization/Localization.h"
#include "gui/shell/sidepane/SidePaneContentFactory.h"
#include "gui/shell/sidepane/SidePaneTypeInfo.h"
#include "gui/util/ShellIcons.h"
#include "widgets/icon/LabelIcon.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace orvanta::gui::shell::sidepane {

using common::localization::Localization;

SidePaneComponent::SidePaneComponent(
    preferences::SidePaneType type, Commands commands, const SidePaneContentFactory& contentFactory, QWidget* parent)
    : QWidget(parent)
    , m_type(type)
    , m_commands(std::move(commands))
{
    // Must be set before createHeaderView, which derives the header's object name from it.
    setObjectName(SidePaneTypeInfo::componentId(type));
    setProperty("styleClass", QStringLiteral("sidePaneComponent"));
    setFocusPolicy(Qt::NoFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_header = createHeaderView();
    layout->addWidget(m_header);
    // The factory is used only here and no reference to it is kept. Its result is dereferenced at
    // once, so it must not be null; the panel then owns it as a child.
    m_content = contentFactory.create(type);
    m_content->setParent(this);
    // Stretch 1 gives the content the spare height, while the header keeps its own.
    layout->addWidget(m_content, 1);
    // Needs the buttons that createHeaderView made, so it comes after it.
    updateButtons();
}

QWidget* SidePaneComponent::createHeaderView()
{
    auto* header = new QWidget(this);
    header->setObjectName(objectName() + QStringLiteral("Header"));
    header->setProperty("styleClass", QStringLiteral("sidePaneComponentHeader"));
    auto makeButton = [header](const QString& icon, const QString& name, const QString& tooltip) {
        auto* button = new QToolButton(header);
        // These names are the same in every panel, so a lookup by name has to start from one
        // panel.
        button->setObjectName(name);
        button->setIcon(util::ShellIcons::icon(icon));
        button->setAutoRaise(true);
        button->setProperty("styleClass", QStringLiteral("table-row-button icon-button"));
        button->setToolTip(tooltip);
        return button;
    };
    m_hide = makeButton(QStringLiteral("WINDOW_MINIMIZE"), QStringLiteral("hidePanelButton"),
        Localization::lang(QStringLiteral("Hide panel")));
    m_up = makeButton(
        QStringLiteral("UP"), QStringLiteral("movePanelUpButton"), Localization::lang(QStringLiteral("Move panel up")));
    m_down = makeButton(QStringLiteral("DOWN"), QStringLiteral("movePanelDownButton"),
        Localization::lang(QStringLiteral("Move panel down")));
    // The three action commands are called without a check, so the creator must supply them;
    // calling an empty std::function throws.
    connect(m_hide, &QToolButton::clicked, this, [this] { m_commands.close(); });
    connect(m_up, &QToolButton::clicked, this, [this] { m_commands.moveUp(); });
    connect(m_down, &QToolButton::clicked, this, [this] { m_commands.moveDown(); });

    auto* title = new QLabel(SidePaneTypeInfo::getTitle(m_type), header);
    title->setObjectName(QStringLiteral("sidePaneTitle"));
    QFont font = title->font();
    font.setBold(true);
    title->setFont(font);
    m_titleLabel = title;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(6, 2, 2, 2);
    row->addWidget(title);
    // The stretch pushes the buttons to the right edge and leaves the title, and anything inserted
    // after it, on the left.
    row->addStretch();
    row->addWidget(m_up);
    row->addWidget(m_down);
    row->addWidget(m_hide);
    return header;
}

void SidePaneComponent::setInfoText(const QString& text)
{
    m_titleLabel->setToolTip(text);
    // Drawn again when the theme's colours change, so that it stays visible on a dark header.
    auto* info = new QLabel(m_header);
    widgets::icon::LabelIcon::set(info, util::ShellIcons::icon(QStringLiteral("INTEGRITY_INFO")), 14);
    info->setObjectName(QStringLiteral("sidePaneInfo"));
    info->setToolTip(text);
    // Index 1 lies between the title (0) and the stretch, so the icon sits right beside the title.
    // The cast relies on createHeaderView giving the header a QHBoxLayout. Each call inserts
    // another icon.
    static_cast<QHBoxLayout*>(m_header->layout())->insertWidget(1, info);
}

void SidePaneComponent::updateButtons()
{
    // A missing query counts as "no" and leaves its button disabled.
    m_up->setEnabled(m_commands.canMoveUp && m_commands.canMoveUp());
    m_down->setEnabled(m_commands.canMoveDown && m_commands.canMoveDown());
}

HealthSidePaneComponent::HealthSidePaneComponent(
    Commands commands, const SidePaneContentFactory& contentFactory, QWidget* parent)
    : SidePaneComponent(preferences::SidePaneType::HEALTH, std::move(commands), contentFactory, parent)
{
    // The base constructor has already built the header, so the title label and row layout that
    // setInfoText uses exist by now.
    setInfoText(Localization::lang(
        QStringLiteral("View outcome of periodic connectivity tests; pay attention to anything in red.")));
}

} // namespace orvanta::gui::shell::sidepane
