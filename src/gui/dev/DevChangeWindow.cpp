#include "gui/dev/DevChangeWindow.h"

#include "gui/dev/DevInspectorUtil.h"
#include "gui/dev/PropertyEditors.h"

#include <QtGui/QScreen>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>

namespace orvanta::gui::dev {

std::unique_ptr<ChoiceBase> DevChangeWindow::editorFor(QWidget* node, const QString& propertyName)
{
    if (propertyName == QLatin1String("padding"))
        return ChoiceBase::forContentsMargins(node);
    if (propertyName == QLatin1String("fill"))
        return std::make_unique<ColorChoice>(node, node->foregroundRole(), QStringLiteral("fill"));
    if (propertyName == QLatin1String("background"))
        return std::make_unique<BackgroundChoice>(node);
    if (propertyName == QLatin1String("styleClass"))
        return std::make_unique<ClassesChoice>(node);
    const int index = node->metaObject()->indexOfProperty(propertyName.toLatin1().constData());
    if (index < 0 || DevInspectorUtil::isSecretProperty(node, propertyName.toLatin1().constData()))
        return nullptr;
    return ChoiceBase::forProperty(node, node->metaObject()->property(index));
}

DevChangeWindow::DevChangeWindow(
    std::unique_ptr<ChoiceBase> editor, QWidget* popup, QObject* context, std::function<void()> onSet)
    : m_editor(std::move(editor))
{
    auto* window = new QWidget(popup, Qt::Tool);
    window->setObjectName(QStringLiteral("devChangeWindow"));
    DevInspectorUtil::markInspectorWidget(window);
    window->setWindowTitle(m_editor->contextLabel());
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(m_editor->choiceNode(window));
    auto* status = new QLabel(window);
    status->setObjectName(QStringLiteral("devChangeStatus"));
    status->setWordWrap(true);
    layout->addWidget(status);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(5);
    const bool bound = m_editor->isBound();
    auto* set = new QPushButton(bound ? QStringLiteral("Bound") : QStringLiteral("Set"), window);
    set->setObjectName(QStringLiteral("devChangeSet"));
    set->setDefault(true);
    set->setEnabled(!bound);
    if (bound)
        set->setToolTip(QStringLiteral("Cannot set a bound value..."));
    auto* close = new QPushButton(QStringLiteral("Close"), window);
    close->setObjectName(QStringLiteral("devChangeClose"));
    close->setAutoDefault(false);
    buttons->addStretch(1);
    buttons->addWidget(set);
    buttons->addWidget(close);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    QObject::connect(set, &QPushButton::clicked, context, std::move(onSet));
    QObject::connect(close, &QPushButton::clicked, window, &QWidget::hide);
    m_window = window;
    placeBeside(popup);
    window->show();
}

DevChangeWindow::~DevChangeWindow()
{
    m_editor.reset();
    delete m_window.data();
}

std::optional<QString> DevChangeWindow::apply()
{
    const std::optional<QString> failure = m_editor->setValue();
    if (auto* status = m_window ? m_window->findChild<QLabel*>(QStringLiteral("devChangeStatus")) : nullptr)
        status->setText(failure.value_or(QStringLiteral("Set.")));
    return failure;
}

void DevChangeWindow::placeBeside(QWidget* popup)
{
    m_window->adjustSize();
    const QRect frame = popup->frameGeometry();
    QRect wanted(QPoint(frame.right() + 8, frame.top()), m_window->size());
    if (QScreen* screen = popup->screen(); screen && wanted.right() > screen->availableGeometry().right())
        wanted.moveRight(frame.left() - 8);
    m_window->setGeometry(DevInspectorUtil::keptOnScreen(wanted));
}

} // namespace orvanta::gui::dev
