#pragma once

#include <QtGui/QIcon>
#include <functional>

namespace orvanta::widgets::util {

// The standard icons the foundation's controls show, by name ("ERROR",
// "WARNING", "REFRESH", "DOWNLOAD"): the VeStandardIcons constant of that
// name unless another provider is set.
class StandardIconProvider
{
public:
    using Provider = std::function<QIcon(const QString& name)>;
    static QIcon icon(const QString& name);
    static void setProvider(Provider provider);
};

} // namespace orvanta::widgets::util
