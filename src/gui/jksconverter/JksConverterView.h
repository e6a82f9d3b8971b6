#pragma once

#include "gui/jksconverter/JksConverterViewModel.h"
#include "gui/util/BaseDialog.h"

#include <memory>

namespace Ui {
class JksConverter;
}

namespace orvanta::gui::jksconverter {

// The key-store converter window: non-modal, it keeps its inputs after a
// conversion so several files can be converted in turn.
class JksConverterView : public util::BaseDialog
{
    Q_OBJECT

public:
    explicit JksConverterView(JksConverterServices services, QWidget* parent = nullptr);
    ~JksConverterView() override;

    JksConverterViewModel& getViewModel() const { return *m_viewModel; }

private:
    JksConverterViewModel* m_viewModel;
    std::unique_ptr<Ui::JksConverter> m_ui;
};

} // namespace orvanta::gui::jksconverter
