#pragma once

#include "common/service/VeDialog.h"

#include <QtWidgets/QDialog>
#include <memory>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace Ui {
class AboutDialog;
}

namespace orvanta::gui::help {

class AboutDialogViewModel;

// Version, build date and platform of the running program, with links to
// its release notes, the donation page and the web site. Application-modal
// and not resizable; the command that opens it keeps and reuses it. The
// layout comes from AboutDialog.ui; the look from the style classes
// "about-top", "about-heading" (with the dynamic property "pressed" while
// the mouse holds it), "top-padding", "sub-heading", "donate-section",
// "space-after", "info-sections" and "logo".
class AboutDialogView : public QDialog, public common::service::VeDialog
{
    Q_OBJECT

public:
    // The logo's share of its height that the reflection beneath it shows.
    static constexpr double kReflectionFraction = 0.35;
    static constexpr double kReflectionTopOpacity = 0.5;

    // Takes ownership of the model.
    explicit AboutDialogView(AboutDialogViewModel* model, QWidget* parent = nullptr);
    ~AboutDialogView() override;

    AboutDialogViewModel* viewModel() const { return m_model; }
    QLabel* headingLabel() const;
    QLabel* whatsNewLink() const;
    QLabel* donationwareLink() const;
    QLabel* donateLink() const;
    QLabel* logo() const;
    QPlainTextEdit* versionsText() const;
    QPushButton* copyButton() const { return m_copy; }
    QPushButton* propertiesButton() const { return m_properties; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setHeadingPressed(bool pressed);

    AboutDialogViewModel* m_model;
    std::unique_ptr<Ui::AboutDialog> m_ui;
    QPushButton* m_copy = nullptr;
    QPushButton* m_properties = nullptr;
};

} // namespace orvanta::gui::help
