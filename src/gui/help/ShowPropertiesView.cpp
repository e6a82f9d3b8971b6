#include "gui/help/ShowPropertiesView.h"

#include "common/localization/Localization.h"
#include "gui/help/PropertiesSource.h"
#include "ui_ShowProperties.h"
#include "widgets/controls/table/KeyValue.h"
#include "widgets/controls/table/KeyValueTableView.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

namespace orvanta::gui::help {

using common::localization::Localization;
using widgets::controls::table::KeyValue;
using widgets::controls::table::KeyValueTableOptions;
using widgets::controls::table::KeyValueTableView;

namespace {

KeyValueTableOptions<KeyValue> options(std::function<PropertiesSource::Entries()> source, bool allowRefresh)
{
    return KeyValueTableOptions<KeyValue>::builder()
        .columnKey(QStringLiteral("Property"))
        .columnValue(QStringLiteral("Value"))
        .nameFunction([](const KeyValue& row) { return row.key; })
        .valueFunction([](const KeyValue& row) { return row.value; })
        .searchFieldPromptText(QStringLiteral("Filter properties"))
        .tablePlaceholderText(QStringLiteral("No properties"))
        .retrieveLogic([source](common::binding::ObservableListProperty<KeyValue>& list) {
            QList<KeyValue> rows;
            for (const auto& [name, value] : source()) {
                rows.append(KeyValue { name, value });
            }
            list.list().setAll(rows);
        })
        .allowRefresh(allowRefresh)
        .build();
}

} // namespace

ShowPropertiesView::ShowPropertiesView(common::desktop::ClipBoardManager& clipboard, QWidget* parent)
    : BaseDialog(parent)
    , m_ui(std::make_unique<Ui::ShowProperties>())
{
    m_ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);

    m_tabs = m_ui->tabPane;
    m_properties = new KeyValueTableView(clipboard, options(&PropertiesSource::systemProperties, true), m_tabs);
    m_properties->setObjectName(QStringLiteral("propertiesTab"));
    m_environment = new KeyValueTableView(clipboard, options(&PropertiesSource::environmentVariables, false), m_tabs);
    m_environment->setObjectName(QStringLiteral("envvarsTab"));
    m_tabs->addTab(m_properties, QStringLiteral("Sys Properties"));
    m_tabs->addTab(m_environment, QStringLiteral("Environment Vars"));

    // Buttons are added after the parts built here so that they come last in the focus order.
    QPushButton* close = m_ui->buttons->addButton(QDialogButtonBox::Close);
    close->setText(Localization::lang("Close"));
    connect(m_ui->buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

ShowPropertiesView::ShowPropertiesView(const HelpServices& services, QWidget* parent)
    : ShowPropertiesView(*services.getClipBoardManager(), parent)
{ }

ShowPropertiesView::~ShowPropertiesView() = default;

} // namespace orvanta::gui::help
