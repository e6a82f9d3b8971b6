#pragma once

#include <QtCore/QString>

class QWidget;

namespace orvanta::gui::preferencesdialog {

class PreferenceTabViewModel;

// A tab of the preferences dialog: its name in the list, the widget that
// shows it (searched for labels) and its model.
class PreferencesTab
{
public:
    virtual ~PreferencesTab() = default;

    virtual QString getTabName() const = 0;
    virtual QWidget* getBuilder() = 0;
    virtual PreferenceTabViewModel& getViewModel() = 0;
};

} // namespace orvanta::gui::preferencesdialog
