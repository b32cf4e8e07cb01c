#include "main/UI/Chat/TalkRows.h"

#include "main/UI/Chat/SystemChatText.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Toolkit/BroadcastText.h"
#include "main/UI/Toolkit/Formatting.h"
#include "main/UI/Toolkit/RichTexts.h"
#include "main/Utility/ArtResourceUtility.h"

namespace velmora {
namespace {

constexpr float FontSize = 14;
constexpr Color PublicColor{255, 234, 206}, PrivateColor{248, 107, 243};

struct Header {
    std::string_view channel;
    Color color;
    std::string sender; ///< empty for the system's own lines
};

bool isInvitation(const TalkData& line) {
    return isEscortInvitation(line);
}

Header headerOf(const TalkData& line) {
    const bool own = line.uid == session().gUid && line.name == GetPlayer()._UserName;
    const std::string sender = own ? "我:" : line.name + ":";
    if (line.channel == gWorldChannel) return {"[世界]", {7, 164, 246}, sender};
    if (line.channel == gCountryChannel) return {"[国家]", {246, 251, 251}, sender};
    if (line.channel != gSiliaoChannel) return {"[系统]", {203, 22, 22}, isInvitation(line) ? sender : ""};
    if (line.siliaoId != session().gUid) return {"你对", PrivateColor, formatText(" %s 说:", line.name)};
    if (isInvitation(line)) return {"[系统]", {250, 0, 0}, line.name};
    return {"[私聊]", PrivateColor, formatText("  %s对你说:", line.name)};
}

Owned<RichText> emptyRow() {
    auto row = engine::make<RichText>();
    row->setFontSize(FontSize);
    return row;
}

Owned<RichText> createTalkMsgUi(const TalkData& line) {
    const Header header = headerOf(line);
    auto row = emptyRow();
    row->addText(header.channel, header.color);
    if (header.sender.empty()) return row;
    if (line.country >= 0 && line.country <= CountryType_Wu) row->addImage(GetSideIcon(line.country), FontSize + 3);
    row->addText(fmt::format("VIP {} ", line.vip), Color::rgb(0xffd87b)).addText(header.sender);
    return row;
}

Owned<RichText> createMsgRichText(const TalkData& line) {
    if (line.msgType == MSGTEXT) {
        const auto parsed = SystemChatText::parse(line.text);
        return parsed ? createColorLabel(parsed->text, {}, FontSize, parsed->colors) : emptyRow();
    }
    const BroadcastRecord record = line.broadcast.value_or(BroadcastRecord{});
    const auto* pattern = line.msgType == -1 ? tables()._BroadcastDataManager.find(record.guid) : nullptr;
    return SplitBroad(pattern ? pattern->des : line.text, record, FontSize);
}

Owned<RichText> createTalkMsgContent(const TalkData& line) {
    if (isInvitation(line)) return createMarkedText(invitationText(line), {}, FontSize);
    if (line.channel == gSystemChannel) return createMsgRichText(line);
    auto row = emptyRow();
    if (line.msgType == MSGTEXT) row->addText(line.text, line.channel == gSiliaoChannel ? PrivateColor : PublicColor);
    return row;
}

} // namespace

const TalkDataManager::Lines& linesOf(TalkTab tab) {
    const TalkDataManager& talk = GetTalkDataManager();
    switch (tab) {
    case TalkTab::System: return talk._SystemList;
    case TalkTab::World: return talk._WorldList;
    case TalkTab::Country: return talk._CountryList;
    case TalkTab::Private: return talk._SiliaoList;
    case TalkTab::Combined: break;
    }
    return talk._ZongHeList;
}

void createTalkMsgInfo(const TalkData& line, ListView& list) {
    if (line.channel == gCountryChannel && line.country != GetPlayer()._Country) return;
    for (const auto makeRow : {createTalkMsgUi, createTalkMsgContent}) {
        auto row = makeRow(line);
        row->setBox({list.size().width, 0});
        list.addItem(std::move(row));
    }
}

} // namespace velmora
