/*
 * Sorts incoming chat lines into capped lists, one per tab, and recognises escort invitations by
 * their type and text. A line is dropped if its sender is blocked; otherwise it goes to the
 * combined list, then to the tabs that its kind and channel call for. The lists hold separate
 * copies, so a removal has to visit all five.
 */
#include "main/ServerData/TalkDataManager.h"

#include "main/Config/TableDataManager.h"
#include "main/ServerData/ModelEvents.h"
#include "main/ServerData/PlayerSelfData.h"

#include <charconv>

namespace velmora {
namespace {

// Adds at the back and trims from the front, so a full list loses its oldest line.
void append(const TalkData& line, std::initializer_list<TalkDataManager::Lines*> lists) {
    for (auto* list : lists) {
        list->push_back(line);
        while (list->size() > TalkDataManager::MaxLines)
            list->pop_front();
    }
}

} // namespace

int invitationLevel(const TalkData& line) {
    const std::string_view text = line.text;
    const size_t bar = text.find(msg::ChatLine::LevelMark);
    // The type must be above 11 and at most 14, and the text must have a mark.
    if (line.msgType <= FirstEscortMessageType || line.msgType > FirstEscortMessageType + ConvoyKinds ||
        bar == text.npos)
        return 0;
    int level = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data() + bar + 1, end, level);
    // The whole rest of the text must be a number that the convoy table knows: "Join|30" gives 30
    // if that row exists, "Join|30x" gives 0.
    if (error != std::errc{} || stop != end || !tables()._convoyGoldDataManager.contains(level)) return 0;
    return level;
}

bool isEscortInvitation(const TalkData& line) {
    return invitationLevel(line) > 0;
}

// The view points into `line.text`, so the line must outlive it. Without a mark the whole text is
// returned.
std::string_view invitationText(const TalkData& line) {
    return std::string_view(line.text).substr(0, line.text.find(msg::ChatLine::LevelMark));
}

TalkData TalkData::of(const BroadcastRecord& record) {
    TalkData line = TalkDataManager::CreateTalk(record.uid);
    line.name = record.name;
    line.vip = record.vip;
    line.headId = record.id;
    line.country = record.country;
    line.channel = record.channel;
    line.msgType = record.msgType;
    line.stamp = record.stamp;
    line.broadcast = record;
    return line;
}

TalkData TalkDataManager::CreateTalk(int32_t uid) {
    TalkData line;
    line.uid = uid;
    return line;
}

void TalkDataManager::insertTalkData(const TalkData& line, Origin origin) {
    if (GetPlayer().hasBlocked(line.uid)) return;
    append(line, {&_ZongHeList});

    if (isEscortInvitation(line)) {
        TalkData notice = line;
        // The system tab's copy carries the country that the sender named in place of the line's
        // own.
        notice.country = line.magic;
        notice.channel = gSystemChannel;
        append(line, {&_WorldList, &_CountryList});
        append(notice, {&_SystemList});
        DispatchEvent(GameEvent_EscortInvitation, notice);
    }

    switch (line.channel) {
    case gWorldChannel: append(line, {&_WorldList}); break;
    case gCountryChannel:
        // A live line of another country is left out here; history lines skip that check.
        if (origin == Origin::History || line.country == GetPlayer()._Country) append(line, {&_CountryList});
        break;
    case gSiliaoChannel: append(line, {&_SiliaoList}); break;
    case gSystemChannel:
        append(line, {&_SystemList});
        // Plain system text is shown on the other tabs too; other system types stay on the system
        // tab.
        if (line.msgType == MSGTEXT) append(line, {&_WorldList, &_CountryList, &_SiliaoList});
        break;
    }
}

void TalkDataManager::removeTalkData(int32_t playerId) {
    for (Lines* list : {&_ZongHeList, &_SystemList, &_WorldList, &_CountryList, &_SiliaoList})
        std::erase_if(*list, [&](const TalkData& line) { return line.uid == playerId; });
}

} // namespace velmora
