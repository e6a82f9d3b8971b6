#pragma once

#include "gui/help/HelpServices.h"
#include "gui/util/BaseDialog.h"

#include <memory>

class QTabWidget;

namespace Ui {
class ShowProperties;
}

namespace orvanta::common::desktop {
class ClipBoardManager;
}
namespace orvanta::widgets::controls::table {
class KeyValueTableView;
}

namespace orvanta::gui::help {

// The process's properties and environment variables, each a filterable,
// sortable table; secret values are masked in the table and in Copy.
class ShowPropertiesView : public util::BaseDialog
{
    Q_OBJECT

public:
    explicit ShowPropertiesView(common::desktop::ClipBoardManager& clipboard, QWidget* parent = nullptr);
    // Copy goes to the bundle's clipboard.
    explicit ShowPropertiesView(const HelpServices& services, QWidget* parent = nullptr);
    ~ShowPropertiesView() override;

    QTabWidget* tabPane() const { return m_tabs; }
    widgets::controls::table::KeyValueTableView* propertiesTable() const { return m_properties; }
    widgets::controls::table::KeyValueTableView* environmentTable() const { return m_environment; }

private:
    std::unique_ptr<Ui::ShowProperties> m_ui;
    QTabWidget* m_tabs = nullptr;
    widgets::controls::table::KeyValueTableView* m_properties = nullptr;
    widgets::controls::table::KeyValueTableView* m_environment = nullptr;
};

} // namespace orvanta::gui::help
