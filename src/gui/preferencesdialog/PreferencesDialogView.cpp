/*
 * Builds the preferences dialog around three tabs and a view model that loads and stores their
 * values. The side list decides which tab's page is shown: a search refills the list, and the
 * change of its current row switches the page. Save starts a store in the view model and returns;
 * the dialog closes later, when the model's storeFinished signal reports success. The
 * constructor's steps build on one another, since later ones use the tabs, widgets and model that
 * earlier ones put into members.
 */
#include "gui/preferencesdialog/PreferencesDialogView.h"

#include "common/buildinfo/BuildInfo.h"
#include "common/localization/Localization.h"
#include "common/service/VeDialogService.h"
#include "gui/async/ViewTask.h"
#include "gui/icon/OrvantaIcons.h"
#include "gui/preferencesdialog/GeneralTab.h"
#include "gui/preferencesdialog/KafkaTab.h"
#include "gui/preferencesdialog/MemoryStickDialogView.h"
#include "gui/preferencesdialog/NetworkTab.h"
#include "gui/preferencesdialog/PreferencesDialogViewModel.h"
#include "gui/preferencesdialog/PreferencesFilterDialog.h"
#include "gui/preferencesdialog/PreferencesSearchHandler.h"
#include "logic/util/KeyringAvailability.h"
#include "preferences/OrvantaPreferences.h"
#include "ui_PreferencesDialog.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>
#include <utility>

namespace orvanta::gui::preferencesdialog {

using common::localization::Localization;

namespace {

// The address the proxy test reaches: the maker's site, which the update
// check uses too.
QUrl proxyTestAddress(const PreferencesServices& services)
{
    // Missing build info and build info without a base URL both end in the fixed address, so the
    // proxy test has a target either way.
    const common::buildinfo::BuildInfo* info = services.getBuildInfo();
    const std::optional<QString> base = info ? info->getBaseUrl() : std::nullopt;
    return QUrl(base.value_or(QStringLiteral("https://www.example.com/")));
}

// Enter in the search box must not press the dialog's default button.
class EnterSwallower : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Returning true ends the event here, so the line edit does not see the key either. Qt
        // reports the main key as Key_Return and the keypad's as Key_Enter, hence the two checks.
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

// createTabs comes first because it fills m_tabs and m_viewModel, which the content, the search
// and the bindings use. bindSearch must precede showTabs: selecting row 0 brings up the first page
// through the connection made there. Both services dereferenced in createTabs must be present.
PreferencesDialogView::PreferencesDialogView(const PreferencesServices& services, QWidget* parent)
    : util::BaseDialog(parent)
    , m_ui(std::make_unique<Ui::PreferencesDialog>())
{
    m_ui->setupUi(this);
    resize(1100, 700);
    createTabs(services);
    setUpSidePane();
    setUpContent();
    addButtons();
    bindSearch();
    bindSidePaneButtons(services);
    bindViewModel(services);
    showTabs(m_tabs);
    m_viewModel->setValues();
    pullMemoryStick();
}

void PreferencesDialogView::createTabs(const PreferencesServices& services)
{
    auto& dialogs = *services.getDialogService();
    auto& store = *services.getPreferencesService();
    // The probe captures this shared pointer by value, so the keyring lives as long as the probe,
    // which is run on a worker. Without a keyring the probe answers false.
    std::shared_ptr<::orvanta::preferences::Keyring> keyring = store.environment().keyring;
    NetworkTabViewModel::KeyringProbe probe;
    if (keyring)
        probe = [keyring] { return logic::util::KeyringAvailability::isKeyringAvailable(*keyring); };
    else
        probe = [] { return false; };

    m_general = new GeneralTab(dialogs, store.getWorkspacePreferences());
    m_network = new NetworkTab(services, probe, proxyTestAddress(services));
    m_kafka = new KafkaTab(dialogs, store.getKafkaPreferences());
    // This order is also the order of the side list while no search narrows it.
    m_tabs = { m_general, m_network, m_kafka };
    // A save masks the dialog and shows in the task indicator while it writes.
    m_viewModel = new PreferencesDialogViewModel(
        async::TaskRunner(services.tasks(), async::Mask::OwnWindow, this).shownToUser(), dialogs, store,
        { &m_general->getViewModel(), &m_network->getViewModel(), &m_kafka->getViewModel() }, this);
}

void PreferencesDialogView::setUpSidePane()
{
    Ui::PreferencesDialog& ui = *m_ui;
    ui.sidepane->setAttribute(Qt::WA_StyledBackground);
    m_searchBox = ui.searchBox;
    m_searchBox->setPlaceholderText(Localization::lang("Search") + QStringLiteral("..."));
    m_searchBox->addAction(icon::OrvantaIcons::SEARCH.toIcon(), QLineEdit::LeadingPosition);
    // The search box is the filter's parent and deletes it with itself.
    m_searchBox->installEventFilter(new EnterSwallower(m_searchBox));
    m_tabList = ui.preferenceTabList;
}

void PreferencesDialogView::setUpContent()
{
    m_content = m_ui->preferencesContent;
    for (PreferencesTab* tab : m_tabs) {
        tab->getBuilder()->setProperty("styleClass", QStringLiteral("preferencesTab"));
        m_content->addWidget(tab->getBuilder());
    }
    // The factors 2 and 8 share out later resizing one to four, the same ratio as the starting
    // sizes: 220 + 880 makes up the 1100 the constructor gives the dialog.
    m_ui->preferencesSplitter->setStretchFactor(0, 2);
    m_ui->preferencesSplitter->setStretchFactor(1, 8);
    m_ui->preferencesSplitter->setSizes({ 220, 880 });
}

void PreferencesDialogView::addButtons()
{
    QPushButton* save = m_ui->buttonBox->addButton(Localization::lang("Save"), QDialogButtonBox::AcceptRole);
    save->setObjectName(QStringLiteral("saveButton"));
    save->setDefault(true);
    QPushButton* cancel = m_ui->buttonBox->addButton(QDialogButtonBox::Cancel);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    // Save stores and closes only on success; the button box must not close
    // the dialog by itself.
    connect(save, &QPushButton::clicked, this, [this] { savePreferencesAndCloseDialog(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void PreferencesDialogView::bindSearch()
{
    m_search = new PreferencesSearchHandler(m_tabs, this);
    connect(m_searchBox, &QLineEdit::textChanged, this,
        [this](const QString& text) { showTabs(m_search->filterTabs(text)); });
    connect(m_tabList, &QListWidget::currentRowChanged, this, &PreferencesDialogView::showTabAt);
}

// The row counts within the list as filtered, not within m_tabs. If a search leaves just the Kafka
// tab, row 0 is that tab although m_tabs starts with the general one, so the tab is read from the
// item's data. Row -1 means no current item, and the content is hidden.
void PreferencesDialogView::showTabAt(int row)
{
    if (row < 0) {
        m_content->setVisible(false);
        return;
    }
    auto* tab = static_cast<PreferencesTab*>(m_tabList->item(row)->data(Qt::UserRole).value<void*>());
    // Only the shown tab counts for the content's size, so a short tab
    // gets no scroll bar because of a long one.
    for (PreferencesTab* each : m_tabs) {
        each->getBuilder()->setSizePolicy(each == tab ? QSizePolicy::Preferred : QSizePolicy::Ignored,
            each == tab ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    }
    for (int i = 0; i < m_tabList->count(); ++i) {
        QFont font = m_tabList->font();
        // Setting the font on each item also takes the bold off the row shown before.
        font.setBold(i == row);
        m_tabList->item(i)->setFont(font);
    }
    m_content->setCurrentWidget(tab->getBuilder());
    // Has to follow the size policies set above, as the new size is worked out from them.
    m_content->adjustSize();
    m_content->setVisible(true);
}

// The lambda for the settings list keeps references to the dialog service and the preferences
// store, so both must outlive this dialog.
void PreferencesDialogView::bindSidePaneButtons(const PreferencesServices& services)
{
    Ui::PreferencesDialog& ui = *m_ui;
    connect(ui.importButton, &QToolButton::clicked, m_viewModel, &PreferencesDialogViewModel::importPreferences);
    connect(ui.exportButton, &QToolButton::clicked, m_viewModel, &PreferencesDialogViewModel::exportPreferences);
    // The list of all stored settings beside their defaults.
    connect(ui.showPreferences, &QToolButton::clicked, this,
        [this, &dialogs = *services.getDialogService(), &store = *services.getPreferencesService()] {
            auto* list = new PreferencesFilterDialog(store, this);
            list->setAttribute(Qt::WA_DeleteOnClose);
            list->setWindowModality(Qt::ApplicationModal);
            dialogs.showCustomDialog(*list);
        });
    connect(ui.resetPreferences, &QToolButton::clicked, m_viewModel, &PreferencesDialogViewModel::resetPreferences);
    connect(m_viewModel, &PreferencesDialogViewModel::memoryStickChanged, ui.memoryStickMode,
        [this] { pullMemoryStick(); });
    // clicked is sent for a user's click but not for setChecked, so pullMemoryStick can update the
    // button without calling setMemoryStick again.
    connect(ui.memoryStickMode, &QToolButton::clicked, m_viewModel, &PreferencesDialogViewModel::setMemoryStick);
    connect(m_viewModel, &PreferencesDialogViewModel::isNotMacChanged, this, [this] { pullPlatform(); });
    pullPlatform();
}

void PreferencesDialogView::bindViewModel(const PreferencesServices& services)
{
    m_viewModel->setClusterServices(services.getClusterConfigService(), services.getStateManager());
    // The lambda holds its own copy of the services, because it runs after this method's reference
    // parameter is gone.
    m_viewModel->setSwitchConfirmation(
        [this, services, dialogs = services.getDialogService()](
            logic::cluster::PortableModeSwitch& modeSwitch, std::function<void(bool)> answer) {
            auto* question = new MemoryStickDialogView(modeSwitch, services, this);
            question->setAttribute(Qt::WA_DeleteOnClose);
            question->setWindowModality(Qt::ApplicationModal);
            // finished also comes when the question is dismissed, so the caller gets an answer
            // then too: anything but Accepted counts as false.
            connect(question, &QDialog::finished, this,
                [answer = std::move(answer)](int result) { answer(result == QDialog::Accepted); });
            dialogs->showCustomDialog(*question);
        });
    // Save closes the dialog once everything was stored.
    connect(m_viewModel, &PreferencesDialogViewModel::storeFinished, this, [this](bool stored) {
        // The exchange stands left of && so that the flag is cleared whatever the outcome. After a
        // failed save the dialog stays open, and a later storeFinished does not close it unless
        // Save was pressed again.
        if (std::exchange(m_closeWhenStored, false) && stored)
            accept();
    });
}

void PreferencesDialogView::pullPlatform()
{
    // macOS has no place for these four: hidden, they take no room.
    for (QWidget* button : { static_cast<QWidget*>(m_ui->importButton), static_cast<QWidget*>(m_ui->exportButton),
             static_cast<QWidget*>(m_ui->showPreferences), static_cast<QWidget*>(m_ui->memoryStickMode) })
        button->setVisible(m_viewModel->isNotMac());
}

// Copies the model's state to the button: called once at the end of construction, then at each
// memoryStickChanged.
void PreferencesDialogView::pullMemoryStick()
{
    m_ui->memoryStickMode->setChecked(m_viewModel->memoryStick());
    m_ui->memoryStickMode->setEnabled(m_viewModel->memoryStickModeAllowed());
}

// Defined here because deleting m_ui needs the complete Ui::PreferencesDialog type, which the
// generated header included above provides.
PreferencesDialogView::~PreferencesDialogView() = default;

void PreferencesDialogView::showTabs(const QList<PreferencesTab*>& tabs)
{
    // Deletes the items but not the tabs, as an item holds just a plain pointer to its tab.
    m_tabList->clear();
    for (PreferencesTab* tab : tabs) {
        auto* item = new QListWidgetItem(tab->getTabName(), m_tabList);
        // The pointer is stored as void* made from PreferencesTab*; showTabAt must cast back to
        // exactly that type.
        item->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(tab)));
    }
    // With no match there is no row to select, so the content is hidden directly.
    if (tabs.isEmpty())
        m_content->setVisible(false);
    else
        m_tabList->setCurrentRow(0);
}

void PreferencesDialogView::savePreferencesAndCloseDialog()
{
    // A second press during a running store is ignored.
    if (m_viewModel->storing())
        return;
    // Set before the store starts, so the flag is already in place should storeFinished arrive
    // before the call returns.
    m_closeWhenStored = true;
    m_viewModel->storeAllSettings();
}

} // namespace orvanta::gui::preferencesdialog
