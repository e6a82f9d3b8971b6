#pragma once

#include "gui/connection/properties/SecurityViewBase.h"

namespace Ui {
class SecurityProperties;
}

namespace orvanta::gui::connection::properties::security {

class SecurityPropertiesViewModel;

// How the clients reach the brokers (SecurityProperties.ui): the protocol,
// the TLS sections for the TLS protocols and the SASL section (mechanism,
// callback handler class, JAAS text and its examples) for the SASL ones.
class SecurityPropertiesView : public SecurityViewBase
{
    Q_OBJECT

public:
    explicit SecurityPropertiesView(SecurityPropertiesViewModel* viewModel, QWidget* parent = nullptr);
    ~SecurityPropertiesView() override;

    QString getTabName() const override;
    PropertiesTabViewModel* getViewModel() const override;
    void addShowInfoBoolean(const widgets::controls::helpers::ObservedValue& show) override;

    static QWidget* getSecurityTypesPopupNode();
    static QWidget* getSaslTypesPopupNode();

private:
    SecurityPropertiesViewModel* m_viewModel;
    std::unique_ptr<Ui::SecurityProperties> m_ui;
};

} // namespace orvanta::gui::connection::properties::security
