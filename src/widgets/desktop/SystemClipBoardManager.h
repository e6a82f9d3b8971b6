#pragma once

#include "common/desktop/ClipBoardManager.h"

namespace orvanta::widgets::desktop {

// The system clipboard of the GUI toolkit; used on the application thread.
class SystemClipBoardManager : public common::desktop::ClipBoardManager
{
public:
    void setContent(const QString& text) override;
};

} // namespace orvanta::widgets::desktop
