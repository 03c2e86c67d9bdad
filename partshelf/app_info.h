#pragma once
// What partshelf knows about itself: its title (shown in the window title and the debug views)
// and its version.
#include "toolkit/app.h"

namespace partshelf {

inline const toolkit::AppInfo kAppInfo{QStringLiteral("Orvaneﾗｲﾌﾞﾗﾘﾏﾈｰｼﾞｬ"), 2, 0, 0};

}  // namespace partshelf
