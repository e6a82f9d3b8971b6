#pragma once

#include "common/service/VeDialog.h"

#include <QtWidgets/QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace orvanta::gui::help {

class AboutDialogViewModel;

// Version, build date and platform of the running program, with links to
// its release notes, the donation page and the web site. Application-modal
// and not resizable; the command that opens it keeps and reuses it.
class AboutDialogView : public QDialog, public common::service::VeDialog
{
    Q_OBJECT

public:
    // Takes ownership of the model.
    explicit AboutDialogView(AboutDialogViewModel* model, QWidget* parent = nullptr);

    AboutDialogViewModel* viewModel() const { return m_model; }
    QLabel* headingLabel() const { return m_heading; }
    QLabel* whatsNewLink() const { return m_whatsNew; }
    QLabel* donateLink() const { return m_donate; }
    QLabel* logo() const { return m_logo; }
    QPlainTextEdit* versionsText() const { return m_versions; }
    QPushButton* copyButton() const { return m_copy; }
    QPushButton* propertiesButton() const { return m_properties; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AboutDialogViewModel* m_model;
    QLabel* m_heading = nullptr;
    QLabel* m_whatsNew = nullptr;
    QLabel* m_donate = nullptr;
    QLabel* m_logo = nullptr;
    QPlainTextEdit* m_versions = nullptr;
    QPushButton* m_copy = nullptr;
    QPushButton* m_properties = nullptr;
};

} // namespace orvanta::gui::help
