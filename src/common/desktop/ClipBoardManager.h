#pragma once

#include <QtCore/QString>

namespace orvanta::common::desktop {

// Puts text on the system clipboard. The GUI layer supplies the
// implementation (the clipboard belongs to the GUI toolkit); called on the
// application thread.
class ClipBoardManager
{
public:
    virtual ~ClipBoardManager() = default;
    virtual void setContent(const QString& text) = 0;
};

} // namespace orvanta::common::desktop
