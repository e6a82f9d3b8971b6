#pragma once

#include <QtCore/QString>

namespace orvanta::gui::panels::registry {

// The example schemas of the create/update dialog.
class Samples
{
public:
    static QString avro();
    static QString json();
    static QString protobuf();
};

} // namespace orvanta::gui::panels::registry
