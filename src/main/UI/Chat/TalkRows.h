#pragma once

#include "engine/widgets/ListView.h"
#include "main/ServerData/TalkDataManager.h"

namespace velmora {

enum class TalkTab { Combined = 12, System, World, Country, Private };

const TalkDataManager::Lines& linesOf(TalkTab tab);

/// Appends a chat line to a list as two rows: who speaks on which channel, and what is said.
void createTalkMsgInfo(const TalkData& line, engine::ListView& list);

} // namespace velmora
