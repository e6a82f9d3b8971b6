#pragma once

#include <QtCore/QObject>

namespace orvanta::gui::util {

// The common base of the view models of panels, tabs and dialogs.
class AbstractViewModel : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
};

} // namespace orvanta::gui::util
