#pragma once

#include "gui/util/BaseDialog.h"
#include "model/sr/SubjectWithCompatibilityLevel.h"

#include <memory>

namespace Ui {
class SchemaWindow;
}

namespace orvanta::gui::panels::registry {

// One schema version, read-only, in a window of its own: the subject in the
// title, schema id and version above, the text in a JSON editor with a
// search bar. It shows what it was given and stays open on a disconnect.
class SchemaWindowView : public util::BaseDialog
{
    Q_OBJECT

public:
    explicit SchemaWindowView(const pt::sr::model::SubjectWithCompatibilityLevel& schema, QWidget* parent = nullptr);
    ~SchemaWindowView() override;

private:
    std::unique_ptr<Ui::SchemaWindow> m_ui;
};

} // namespace orvanta::gui::panels::registry
