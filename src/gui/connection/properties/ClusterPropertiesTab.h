#pragma once

#include "widgets/controls/helpers/ObservedValue.h"

#include <QtCore/QString>
#include <QtWidgets/QWidget>

namespace orvanta::gui::connection::properties {

class PropertiesTabViewModel;

// A tab of the cluster properties dialog: the view of one tab view model,
// which holds the tab's values and validity.
class ClusterPropertiesTab : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    virtual QString getTabName() const = 0;
    virtual PropertiesTabViewModel* getViewModel() const = 0;
    // Information icons and tips follow the switch (the advanced-hints preference).
    virtual void addShowInfoBoolean(const widgets::controls::helpers::ObservedValue& show) = 0;
};

} // namespace orvanta::gui::connection::properties
