#include "gui/help/ShowPropertiesView.h"

#include "common/localization/Localization.h"
#include "gui/help/PropertiesSource.h"
#include "widgets/controls/table/KeyValue.h"
#include "widgets/controls/table/KeyValueTableView.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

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
{
    setObjectName(QStringLiteral("showPropertiesView"));
    setWindowTitle(Localization::lang("System Properties & Environment Variables"));
    setSizeGripEnabled(true);
    setAttribute(Qt::WA_DeleteOnClose);
    resize(600, 800);

    auto* layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabPane"));
    m_tabs->setMinimumHeight(70);
    m_properties = new KeyValueTableView(clipboard, options(&PropertiesSource::systemProperties, true), m_tabs);
    m_properties->setObjectName(QStringLiteral("propertiesTab"));
    m_environment = new KeyValueTableView(clipboard, options(&PropertiesSource::environmentVariables, false), m_tabs);
    m_environment->setObjectName(QStringLiteral("envvarsTab"));
    m_tabs->addTab(m_properties, QStringLiteral("Sys Properties"));
    m_tabs->addTab(m_environment, QStringLiteral("Environment Vars"));
    layout->addWidget(m_tabs, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(Localization::lang("Close"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

} // namespace orvanta::gui::help
