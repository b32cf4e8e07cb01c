/*
 * Carries the notices to show and whether the group button appears.
 */
#pragma once

#include "app/config/LaunchState.h"

namespace velmora {

struct UINoticeArgs {
    std::vector<NoticeEntry> notices = {};
    bool showsGroupButton = false;
};

} // namespace velmora
