/*
 * Declares the form widget that creates its own view model and offers both through the
 * PreferencesTab interface.
 */
#pragma once

#include "gui/preferencesdialog/KafkaTabViewModel.h"
#include "gui/preferencesdialog/PreferencesTab.h"

#include <QtWidgets/QFrame>
#include <memory>

namespace Ui {
class KafkaTab;
}

namespace orvanta::gui::preferencesdialog {

// The Kafka tab's four time-out fields, bound to its view model.
class KafkaTab : public QFrame, public PreferencesTab
{
    Q_OBJECT

public:
    KafkaTab(common::service::VeDialogService& dialogService, ::orvanta::preferences::KafkaPreferences& kafka,
        QWidget* parent = nullptr);
    // Defined in the source file, where Ui::KafkaTab is complete; unique_ptr cannot delete a type
    // that is only forward declared.
    ~KafkaTab() override;

    QString getTabName() const override;
    QWidget* getBuilder() override { return this; }
    PreferenceTabViewModel& getViewModel() override { return *m_viewModel; }
    KafkaTabViewModel& viewModel() const { return *m_viewModel; }

private:
    // A QObject child of this widget, so Qt deletes it.
    KafkaTabViewModel* m_viewModel;
    std::unique_ptr<Ui::KafkaTab> m_ui;
};

} // namespace orvanta::gui::preferencesdialog
