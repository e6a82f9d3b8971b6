/*
 * Builds the preferences window: a searchable list of tabs with tool buttons, the stacked pages,
 * and a bar with Save and Cancel. Text in the search box goes through the search handler to
 * showTabs, which refills the list; the row that becomes current then decides which page is
 * visible. Storing, importing, exporting and resetting are left to PreferencesDialogViewModel,
 * which works on the models of the same tabs. The constructor depends on its order: the tabs exist
 * before that model, the handlers are connected before the list is filled, and the values are
 * loaded last.
 */
#include "gui/preferences/PreferencesDialogView.h"

#include "common/buildinfo/BuildInfo.h"
#include "common/localization/Localization.h"
#include "common/service/VeDialogService.h"
#include "gui/icon/OrvantaIcons.h"
#include "gui/preferences/GeneralTab.h"
#include "gui/preferences/KafkaTab.h"
#include "gui/preferences/MemoryStickDialogView.h"
#include "gui/preferences/NetworkTab.h"
#include "gui/preferences/PreferencesDialogViewModel.h"
#include "gui/preferences/PreferencesFilterDialog.h"
#include "gui/preferences/PreferencesSearchHandler.h"
#include "logic/injector/CoreServices.h"
#include "logic/util/KeyringAvailability.h"
#include "preferences/OrvantaPreferences.h"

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

namespace orvanta::gui::preferencesdialog {

using common::localization::Localization;

namespace {

// The address the proxy test reaches: the maker's site, which the update
// check uses too.
QUrl proxyTestAddress(const logic::injector::CoreServices& core)
{
    // The fallback address covers two cases: no build information at all, and build information
    // without a base address.
    const common::buildinfo::BuildInfo* info = core.getBuildInfo();
    const std::optional<QString> base = info ? info->getBaseUrl() : std::nullopt;
    return QUrl(base.value_or(QStringLiteral("https://www.example.com/")));
}

// Enter in the search box must not press the dialog's default button.
class EnterSwallower : public QObject
{
public:
    using QObject::QObject;
    // Returning true ends the event here, so neither the search box nor the dialog behind it sees
    // the key. Everything else takes the normal route.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Qt reports the main key as Key_Return and the one on the number pad as Key_Enter, so
            // both have to be tested.
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

// The dialog and preferences services must be present in core and must outlive this window,
// because handlers connected below keep references to them.
PreferencesDialogView::PreferencesDialogView(const logic::injector::CoreServices& core, QWidget* parent)
    : util::BaseDialog(parent)
{
    setObjectName(QStringLiteral("preferencesDialog"));
    setWindowTitle(Localization::lang("Orvanta preferences"));
    resize(1100, 700);
    setMinimumSize(600, 400);
    auto& dialogs = *core.getDialogService();
    auto& store = *core.getPreferencesService();
    std::shared_ptr<::orvanta::preferences::Keyring> keyring = store.environment().keyring;
    NetworkTabViewModel::KeyringProbe probe;
    // The probe holds its own share of the keyring, which keeps it alive for as long as the
    // network tab may ask. Without a keyring the probe answers no, so the tab never has to deal
    // with a null pointer.
    if (keyring)
        probe = [keyring] { return logic::util::KeyringAvailability::isKeyringAvailable(*keyring); };
    else
        probe = [] { return false; };

    // The tabs get no parent here; adding each one's getBuilder() widget to the stack further down
    // gives that widget its parent.
    m_general = new GeneralTab(dialogs, store.getWorkspacePreferences());
    m_network = new NetworkTab(core, probe, proxyTestAddress(core));
    m_kafka = new KafkaTab(dialogs, store.getKafkaPreferences());
    // This order is the order of the side list, and its first entry is the page shown on opening.
    // The models are passed on in the same order, so validation and storing also begin with the
    // general tab.
    m_tabs = { m_general, m_network, m_kafka };
    m_viewModel = new PreferencesDialogViewModel(
        dialogs, store, { &m_general->getViewModel(), &m_network->getViewModel(), &m_kafka->getViewModel() }, this);

    auto* root = new QVBoxLayout(this);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    root->addWidget(splitter, 1);

    auto* side = new QWidget(splitter);
    side->setObjectName(QStringLiteral("sidepane"));
    side->setAttribute(Qt::WA_StyledBackground);
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(3, 3, 3, 3);
    m_searchBox = new QLineEdit(side);
    m_searchBox->setObjectName(QStringLiteral("searchBox"));
    m_searchBox->setPlaceholderText(Localization::lang("Search") + QStringLiteral("..."));
    m_searchBox->addAction(icon::OrvantaIcons::SEARCH.toIcon(), QLineEdit::LeadingPosition);
    m_searchBox->installEventFilter(new EnterSwallower(m_searchBox));
    m_tabList = new QListWidget(side);
    m_tabList->setObjectName(QStringLiteral("preferenceTabList"));
    sideLayout->addWidget(m_searchBox);
    sideLayout->addWidget(m_tabList, 1);
    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(8);
    // Creates one button of the row under the list. The expanding width policy lets the visible
    // buttons share the row, so hiding some of them leaves no gap. A null name leaves the button
    // without an object name.
    const auto toolButton = [side, buttons](const char* name, const icon::OrvantaIcons& glyph, const QString& tip) {
        auto* button = new QToolButton(side);
        if (name != nullptr)
            button->setObjectName(QString::fromLatin1(name));
        button->setIcon(glyph.toIcon());
        button->setToolTip(tip);
        button->setProperty("styleClass", QStringLiteral("icon-button"));
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        buttons->addWidget(button);
        return button;
    };
    QToolButton* importButton
        = toolButton("importButton", icon::OrvantaIcons::IMPORT, Localization::lang("Import preferences from file"));
    QToolButton* exportButton
        = toolButton("exportButton", icon::OrvantaIcons::EXPORT, Localization::lang("Export preferences to file"));
    QToolButton* showButton = toolButton(
        "showPreferences", icon::OrvantaIcons::SHOW_PREFERENCES_LIST, Localization::lang("Show preferences"));
    QToolButton* resetButton
        = toolButton("resetPreferences", icon::OrvantaIcons::REFRESH, Localization::lang("Reset preferences"));
    auto* memoryStick = toolButton("memoryStickMode", icon::OrvantaIcons::MEMORYSTICK,
        Localization::lang("Memory stick mode stores preferences and configuration in the app folder"));
    memoryStick->setCheckable(true);
    sideLayout->addLayout(buttons);
    // macOS has no place for these four: hidden, they take no room.
    const auto pullPlatform = [this, hidden = QList<QWidget*> { importButton, exportButton, showButton, memoryStick }] {
        // The reset button is not in this list and therefore stays visible on every platform.
        for (QWidget* button : hidden)
            button->setVisible(m_viewModel->isNotMac());
    };

    auto* scroll = new QScrollArea(splitter);
    scroll->setObjectName(QStringLiteral("preferencesContainer"));
    scroll->setWidgetResizable(true);
    m_content = new QStackedWidget(scroll);
    for (PreferencesTab* tab : m_tabs) {
        tab->getBuilder()->setProperty("styleClass", QStringLiteral("preferencesTab"));
        m_content->addWidget(tab->getBuilder());
    }
    scroll->setWidget(m_content);
    splitter->addWidget(side);
    splitter->addWidget(scroll);
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 8);
    // The two widths add up to the 1100 the window opens with.
    splitter->setSizes({ 220, 880 });

    // The button bar's frame carries its top border.
    auto* bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("preferencesButtonBar"));
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(0, 6, 0, 0);
    auto* box = new QDialogButtonBox(bar);
    barLayout->addWidget(box);
    QPushButton* save = box->addButton(Localization::lang("Save"), QDialogButtonBox::AcceptRole);
    save->setObjectName(QStringLiteral("saveButton"));
    // As the default button, Save also reacts to Enter pressed elsewhere in the dialog, which is
    // why the search box has its key filter.
    save->setDefault(true);
    QPushButton* cancel = box->addButton(QDialogButtonBox::Cancel);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    root->addWidget(bar);

    m_search = new PreferencesSearchHandler(m_tabs, this);
    connect(m_searchBox, &QLineEdit::textChanged, this,
        [this](const QString& text) { showTabs(m_search->filterTabs(text)); });
    // A negative row means that nothing is current, as happens when showTabs clears the list. The
    // page is hidden then, so no page remains visible without an entry of its own.
    connect(m_tabList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row < 0) {
            m_content->setVisible(false);
            return;
        }
        // The row cannot serve as an index into m_tabs, because a search may have left entries
        // out. The item therefore carries its tab as a void pointer, which must be cast back to
        // exactly the type showTabs stored, PreferencesTab.
        auto* tab = static_cast<PreferencesTab*>(m_tabList->item(row)->data(Qt::UserRole).value<void*>());
        // Only the shown tab counts for the content's size, so a short tab
        // gets no scroll bar because of a long one.
        for (PreferencesTab* each : m_tabs) {
            each->getBuilder()->setSizePolicy(each == tab ? QSizePolicy::Preferred : QSizePolicy::Ignored,
                each == tab ? QSizePolicy::Preferred : QSizePolicy::Ignored);
        }
        // Each font starts from the list's own, so the entry that was bold before returns to
        // normal when another row becomes current.
        for (int i = 0; i < m_tabList->count(); ++i) {
            QFont font = m_tabList->font();
            font.setBold(i == row);
            m_tabList->item(i)->setFont(font);
        }
        m_content->setCurrentWidget(tab->getBuilder());
        // The size is worked out from the current page and the policies set above, so this has to
        // follow both.
        m_content->adjustSize();
        m_content->setVisible(true);
    });
    // Save stores and closes only on success; the button box must not close
    // the dialog by itself.
    connect(save, &QPushButton::clicked, this, [this] { savePreferencesAndCloseDialog(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(importButton, &QToolButton::clicked, m_viewModel, &PreferencesDialogViewModel::importPreferences);
    connect(exportButton, &QToolButton::clicked, m_viewModel, &PreferencesDialogViewModel::exportPreferences);
    // The list of all stored settings beside their defaults.
    connect(showButton, &QToolButton::clicked, this, [this, &dialogs, &store] {
        PreferencesFilterDialog list(store, this);
        dialogs.showCustomDialogAndWait(list);
    });
    connect(resetButton, &QToolButton::clicked, m_viewModel, &PreferencesDialogViewModel::resetPreferences);

    // This must come before the button state is pulled below: without a cluster service the model
    // reports memory stick mode as not allowed, and the button would start out disabled.
    m_viewModel->setClusterServices(core.getClusterConfigService(), core.getStateManager());
    // The model calls this in the middle of a save, when the mode is about to change. The question
    // writes its ticks into modeSwitch while it is open, so only yes or no has to be returned;
    // closing the window counts as no.
    m_viewModel->setSwitchConfirmation(
        [this, service = core.getDialogService()](logic::cluster::PortableModeSwitch& modeSwitch) {
            MemoryStickDialogView question(modeSwitch, this);
            return service->showCustomDialogAndWait(question) == QDialog::Accepted;
        });
    const auto pullMemoryStick = [this, memoryStick] {
        memoryStick->setChecked(m_viewModel->memoryStick());
        memoryStick->setEnabled(m_viewModel->memoryStickModeAllowed());
    };
    connect(m_viewModel, &PreferencesDialogViewModel::memoryStickChanged, memoryStick, pullMemoryStick);
    // It listens to clicked and not to toggled, because setChecked in the function above raises
    // toggled but not clicked. An update coming from the model is thus not sent back as if the
    // user had made it.
    connect(memoryStick, &QToolButton::clicked, m_viewModel, &PreferencesDialogViewModel::setMemoryStick);

    connect(m_viewModel, &PreferencesDialogViewModel::isNotMacChanged, this, pullPlatform);
    pullPlatform();

    // Filling the list selects its first row, which must happen after the row handler is
    // connected, or no page would be chosen.
    showTabs(m_tabs);
    m_viewModel->setValues();
    // Loading the values signals only when the mode actually changes, and that signal is the only
    // other trigger for this function. The direct call makes sure the button's enabled state is
    // set in every case.
    pullMemoryStick();
}

PreferencesDialogView::~PreferencesDialogView() = default;

// Refills the side list with the given tabs, either all of them or those a search left over.
// Selecting the first row triggers the handler that displays its page; with no match there is no
// row to select, so the content is hidden directly.
void PreferencesDialogView::showTabs(const QList<PreferencesTab*>& tabs)
{
    m_tabList->clear();
    for (PreferencesTab* tab : tabs) {
        auto* item = new QListWidgetItem(tab->getTabName(), m_tabList);
        item->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(tab)));
    }
    if (tabs.isEmpty())
        m_content->setVisible(false);
    else
        m_tabList->setCurrentRow(0);
}

void PreferencesDialogView::savePreferencesAndCloseDialog()
{
    // On false the window stays open with the entries in place, so the user can correct them or
    // try again. The model has already shown its message, unless the user declined the switch.
    if (m_viewModel->storeAllSettings())
        accept();
}

} // namespace orvanta::gui::preferencesdialog
