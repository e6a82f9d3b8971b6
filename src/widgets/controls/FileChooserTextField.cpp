#include "widgets/controls/FileChooserTextField.h"

#include "widgets/controls/ControlIcons.h"
#include "widgets/util/NodeUtils.h"

#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtWidgets/QHBoxLayout>
#include <stdexcept>

namespace orvanta::widgets::controls {

FileChooserTextField::FileChooserTextField(QWidget* parent)
    : FileChooserTextField(QStringList(), parent)
{ }

FileChooserTextField::FileChooserTextField(const QStringList& styleClasses, QWidget* parent)
    : QWidget(parent)
{
    for (const QString& styleClass : styleClasses) {
        util::NodeUtils::addStyleClass(this, styleClass);
    }
    initGraphics();
}

void FileChooserTextField::initGraphics()
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_textField = new CustomTextField(true);
    m_textField->setFocusPolicy(Qt::ClickFocus);
    m_selectFileBtn = new QToolButton;
    m_selectFileBtn->setObjectName(QStringLiteral("selectFileBtn"));
    m_selectFileBtn->setIcon(ControlIcons::icon(QStringLiteral("OPEN_LIST")));
    m_selectFileBtn->setAutoRaise(true);
    util::NodeUtils::addStyleClass(m_selectFileBtn, QStringLiteral("icon-button"));
    layout->addWidget(m_textField, 1);
    layout->addWidget(m_selectFileBtn);
    connect(m_textField, &QLineEdit::textChanged, this, &FileChooserTextField::filePathChanged);
    connect(m_selectFileBtn, &QToolButton::clicked, this, [this] {
        if (m_onAction) {
            m_onAction();
        }
    });
}

void FileChooserTextField::setOnAction(std::function<void()> action)
{
    m_onAction = std::move(action);
    Q_EMIT onActionChanged();
}

void FileChooserTextField::setFilePath(const QString& path)
{
    if (path != m_textField->text()) {
        m_textField->setText(path);
    }
}

bool FileChooserTextField::pathExists(const QString& text, bool emptyAllowed, bool isFile)
{
    if (text.isEmpty()) {
        return emptyAllowed;
    }
    if (text.contains(QChar(u'\0'))) {
        return false;
    }
    const QFileInfo info(text);
    if (!info.exists()) {
        return false;
    }
    return isFile ? info.isFile() : info.isDir();
}

void FileChooserTextField::validateFileExistsWithMessage(bool emptyAllowed, bool isFile)
{
    if (m_fileMustExistValidator) {
        throw std::logic_error("Validator is already set");
    }
    const validation::ValidationMessage message { isFile ? QStringLiteral("The specified file does not exist")
                                                         : QStringLiteral("The specified directory does not exist"),
        validation::ValidationMessage::Severity::ERROR };
    CustomTextField* field = m_textField;
    m_fileMustExistValidator = validation::Validator::watching(
        m_textField, &QLineEdit::textChanged,
        [field, emptyAllowed, isFile, message]() -> std::optional<validation::ValidationMessage> {
            if (pathExists(field->text(), emptyAllowed, isFile)) {
                return std::nullopt;
            }
            return message;
        },
        this);
    // The marker is attached once the owner has finished building its view.
    QPointer<FileChooserTextField> self(this);
    QTimer::singleShot(0, this, [self] {
        if (!self || !self->m_fileMustExistValidator) {
            return;
        }
        self->m_visualizer = new validation::ValidationSupport(self);
        self->m_visualizer->registerValidator(self->m_textField, self->m_fileMustExistValidator);
    });
}

QList<validation::Validator*> FileChooserTextField::getValidators() const
{
    if (!m_fileMustExistValidator) {
        return {};
    }
    return { m_fileMustExistValidator.data() };
}

validation::ValidationResult FileChooserTextField::fileMustExistValidatorValidationStatus() const
{
    return m_fileMustExistValidator ? m_fileMustExistValidator->getValidationStatus() : validation::ValidationResult();
}

bool FileChooserTextField::validateSettings() const
{
    return !m_fileMustExistValidator || m_fileMustExistValidator->isValid();
}

} // namespace orvanta::widgets::controls
