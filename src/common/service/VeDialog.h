#pragma once

namespace orvanta::common::service {

// Marker of the application's dialog views, which the dialog service shows.
class VeDialog
{
public:
    virtual ~VeDialog() = default;
};

} // namespace orvanta::common::service
