#pragma once

#include "gui/preferencesdialog/PreferencesServices.h"
#include "gui/util/BaseDialog.h"

#include <QtCore/QList>
#include <memory>

class QLineEdit;
class QListWidget;
class QStackedWidget;

namespace Ui {
class PreferencesDialog;
}

namespace orvanta::gui::preferencesdialog {

class GeneralTab;
class KafkaTab;
class NetworkTab;
class PreferencesDialogViewModel;
class PreferencesSearchHandler;
class PreferencesTab;

// The preferences dialog: a search box, the list of tabs (General, Network,
// Kafka) and the import, export and reset buttons on the left, the chosen tab
// on the right. "Save" stores every tab and closes only when all was stored;
// the dialog is masked while the files are written.
class PreferencesDialogView : public util::BaseDialog
{
    Q_OBJECT

public:
    explicit PreferencesDialogView(const PreferencesServices& services, QWidget* parent = nullptr);
    ~PreferencesDialogView() override;

    PreferencesDialogViewModel& getViewModel() const { return *m_viewModel; }
    GeneralTab& generalTab() const { return *m_general; }
    NetworkTab& networkTab() const { return *m_network; }
    KafkaTab& kafkaTab() const { return *m_kafka; }

    // Starts a save, unless one runs; the dialog closes when it succeeds.
    void savePreferencesAndCloseDialog();

private:
    // The steps of the constructor, in order.
    void createTabs(const PreferencesServices& services);
    void setUpSidePane();
    void setUpContent();
    void addButtons();
    void bindSearch();
    void bindSidePaneButtons(const PreferencesServices& services);
    void bindViewModel(const PreferencesServices& services);

    void showTabs(const QList<PreferencesTab*>& tabs);
    // Shows the tab of the list's row; none for -1.
    void showTabAt(int row);
    // The side pane's buttons follow the view model.
    void pullPlatform();
    void pullMemoryStick();

    GeneralTab* m_general;
    NetworkTab* m_network;
    KafkaTab* m_kafka;
    QList<PreferencesTab*> m_tabs;
    PreferencesDialogViewModel* m_viewModel;
    PreferencesSearchHandler* m_search;
    QLineEdit* m_searchBox;
    QListWidget* m_tabList;
    QStackedWidget* m_content;
    bool m_closeWhenStored = false;
    std::unique_ptr<Ui::PreferencesDialog> m_ui;
};

} // namespace orvanta::gui::preferencesdialog
