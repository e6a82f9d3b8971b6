#pragma once

#include "common/file/FileDialogConfiguration.h"
#include "widgets/controls/CustomTextField.h"
#include "widgets/validation/ValidationSupport.h"

#include <QtWidgets/QToolButton>
#include <functional>
#include <optional>

namespace orvanta::widgets::controls {

// A field for the path of a file or folder: a clearable text field and a
// browse button. The button runs the owner's action (which opens a file
// dialog and sets the path); the control opens no dialog itself. On request
// it marks the text field while the path names no existing file (or folder).
class FileChooserTextField : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString filePath READ getFilePath WRITE setFilePath NOTIFY filePathChanged)

public:
    explicit FileChooserTextField(QWidget* parent = nullptr);
    explicit FileChooserTextField(const QStringList& styleClasses, QWidget* parent = nullptr);

    QString getFilePath() const { return m_textField->text(); }
    void setFilePath(const QString& path);

    std::function<void()> getOnAction() const { return m_onAction; }
    void setOnAction(std::function<void()> action);
    // The handler the browse button runs, held by the field: it follows later
    // setOnAction calls (onActionChanged tells of them).
    const std::function<void()>& onActionProperty() const { return m_onAction; }

    CustomTextField* getTextField() const { return m_textField; }
    QToolButton* getSelectFileBtn() const { return m_selectFileBtn; }

    // The settings of the file dialog that the owner's action opens.
    void setFileDialogConfiguration(const common::file::FileDialogConfiguration& configuration)
    {
        m_fileDialogConfiguration = configuration;
    }
    const std::optional<common::file::FileDialogConfiguration>& getFileDialogConfiguration() const
    {
        return m_fileDialogConfiguration;
    }

    // Installs the existence check (once; a second call throws
    // std::logic_error "Validator is already set"). An empty path passes when
    // emptyAllowed; otherwise the path must name an existing regular file
    // (isFile) or folder, links followed, relative to the working folder.
    void validateFileExistsWithMessage(bool emptyAllowed, bool isFile);
    QList<validation::Validator*> getValidators() const;
    validation::ValidationResult fileMustExistValidatorValidationStatus() const;
    // True without a check; otherwise whether the check passes now.
    bool validateSettings() const;

    // Whether the text names what the check asks for.
    static bool pathExists(const QString& text, bool emptyAllowed, bool isFile);

Q_SIGNALS:
    void filePathChanged(const QString& path);
    void onActionChanged();

private:
    void initGraphics();

    CustomTextField* m_textField = nullptr;
    QToolButton* m_selectFileBtn = nullptr;
    std::function<void()> m_onAction;
    std::optional<common::file::FileDialogConfiguration> m_fileDialogConfiguration;
    QPointer<validation::Validator> m_fileMustExistValidator;
    validation::ValidationSupport* m_visualizer = nullptr;
};

} // namespace orvanta::widgets::controls
