#pragma once

#include "engine/widgets/ListView.h"
#include "main/ServerData/TalkDataManager.h"

namespace velmora {

enum class TalkTab { Combined = 12, System, World, Country, Private };

const TalkDataManager::Lines& linesOf(TalkTab tab);

/// Shows a chat line in a list as a header row (channel, country, VIP level, sender) and, but for a voice message, a
/// content row. The header goes at `position` - 1 when a row stands there, which it fills again, and otherwise at the
/// end; the content comes right after it. A line of another country's channel adds nothing.
void createTalkMsgInfo(const TalkData& line, size_t position, engine::ListView& list);
/// The same at the end of the list.
void createTalkMsgInfo(const TalkData& line, engine::ListView& list);

/// The content row of a line that a player writes, drawn as it stands; the caller wraps it to the list's width.
engine::Owned<engine::Node> createTalkMsgContent(std::string_view text, engine::Color color);

} // namespace velmora
