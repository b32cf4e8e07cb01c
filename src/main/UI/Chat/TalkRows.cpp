/*
 * Turns chat lines into list rows: a View built from a layout as the header, then a content node
 * of another type. That difference in type is how createTalkMsgInfo tells headers from contents
 * when it fills a place again. headerOf and contentOf choose wording and colours by channel and
 * message type, with escort invitations as a special case in both. The tab lists come straight
 * from the chat model, and drawing a private line to someone else also updates the chat window's
 * partner buttons.
 */
#include "main/UI/Chat/TalkRows.h"

#include "app/config/Edition.h"
#include "main/Config/DataConstDefine.h"
#include "main/UI/Chat/SystemChatText.h"
#include "main/UI/Chat/UITalk.h"
#include "main/UI/Framework/BroadcastText.h"
#include "main/UI/Framework/Formatting.h"
#include "main/UI/Framework/Labels.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Framework/RichTexts.h"
#include "main/UI/Toolkit/Escort.h"
#include "main/UI/Toolkit/TalkTip.h"
#include "main/Utility/Utility.h"

namespace velmora {
namespace {

constexpr float FontSize = 14;
constexpr Color PublicColor{255, 234, 206}, PrivateColor{248, 107, 243};

struct Header {
    std::string_view channel;
    Color color;
    std::string sender;
    bool showsSender = true; ///< with country and VIP level
};

// Both id and name must match. The echo that UITalk::send makes of a private line carries the
// partner's name, so it is normally not taken as own, and its header keeps the country and VIP
// level stored in the line.
bool isOwn(const TalkData& line) {
    return line.uid == session().gUid && line.name == GetPlayer()._UserName;
}

Header headerOf(const TalkData& line) {
    const std::string sender = isOwn(line) ? "我:" : line.name + ":";
    switch (line.channel) {
    case gWorldChannel: return {"[世界]", {7, 164, 246}, sender};
    case gCountryChannel: return {"[国家]", {246, 251, 251}, sender};
    case gSiliaoChannel:
        // A private line addressed to someone else is one the player sent. Its name is then the
        // partner's, which is why the wording turns round to "you say to them".
        if (line.siliaoId != session().gUid) return {"你对", PrivateColor, formatText(" %s 说:", line.name)};
        if (isEscortInvitation(line)) return {"[系统]", {250, 0, 0}, line.name};
        return {"[私聊]", PrivateColor, formatText("  %s对你说:", line.name)};
    // Plain system lines have no sender to show; an invitation does, so the sender's parts stay
    // visible for it.
    default: return {"[系统]", {203, 22, 22}, sender, isEscortInvitation(line)};
    }
}

void tapped(const Node& row, const TalkData& line) {
    if (isEscortInvitation(line))
        showEscortDialog(line);
    else if (line.channel != gSystemChannel && line.msgType < FirstEscortMessageType)
        showTalkTip(row, line);
}

void initTalkMsgUi(View& row, const TalkData& line) {
    const Header header = headerOf(line);
    auto& channel = row.bind<Text>("_channelText");
    channel.setString(header.channel);
    channel.setColor(header.color);
    const bool own = isOwn(line);
    // For an own line the country and VIP level come from the player's present data, not from the
    // values stored in the line.
    const int country = own ? GetPlayer()._Country : line.country;
    const bool knownCountry = country >= CountryType_Shu && country <= CountryType_Wu;
    row.setShown("_countryImage", header.showsSender && knownCountry);
    // The image is looked up for a known country alone; a value such as -1, the default of
    // TalkPartner::side, leaves it hidden.
    if (knownCountry) row.setImage("_countryImage", GetPlayerBelongImage(country));
    row.setShown("_vipLevel", header.showsSender);
    row.bind<Text>("_vipLevel").setVerbatim(fmt::format("VIP {}", own ? GetPlayer()._VIPLevel : line.vip));
    row.setShown("_playerName", header.showsSender && !header.sender.empty());
    // Names are the players' own: drawn as they stand.
    row.bind<Text>("_playerName").setVerbatim(header.sender);

    // A header row can be filled again with a different line, so a handler is set on both paths.
    auto& panel = row.bind<Widget>("_panelRoot");
    if (own) {
        onTap(panel, [] {}); // an own line answers no tap
        return;
    }
    // The line is copied into the handler because the tap comes long after this call has returned.
    onTap(panel, [&row, line] { tapped(row, line); });
}

Owned<Node> plainRow(std::string_view text, Color color) {
    return createTalkMsgContent(text, color);
}

Owned<Node> createMsgRichText(const TalkData& line) {
    if (line.msgType == MSGTEXT) {
        const auto parsed = SystemChatText::parse(line.text);
        // Text of another form still yields an empty node, so the header keeps a content row
        // beneath it.
        if (!parsed) return engine::make<Node>();
        return createColorLabel(parsed->text, {}, FontSize, parsed->colors);
    }
    const BroadcastRecord record = line.broadcast.value_or(BroadcastRecord{});
    // Type -1 takes its template from the broadcast table by guid. When no template is found, the
    // line's own text goes through SplitBroad instead.
    const auto* pattern = line.msgType == -1 ? tables()._BroadcastDataManager.find(record.guid) : nullptr;
    // A template is ours to translate; a line that a player wrote is shown as it came.
    return SplitBroad(pattern ? _T(pattern->des) : line.text, record, FontSize);
}

/// Absent for a voice message, which has its header alone.
Owned<Node> contentOf(const TalkData& line) {
    // Tested before the channel, since an invitation gets the same marked text whichever channel
    // brought it.
    if (isEscortInvitation(line)) return createMarkedText(invitationText(line), {230, 0}, FontSize);
    if (line.channel == gSystemChannel) return createMsgRichText(line);
    if (line.msgType == MSGTEXT)
        return plainRow(line.text, line.channel == gSiliaoChannel ? PrivateColor : PublicColor);
    return nullptr;
}

bool shows(const TalkData& line) {
    return line.channel != gCountryChannel || line.country == GetPlayer()._Country;
}

} // namespace

// The values of TalkTab equal UITalk's tab tags, 12 to 16, which lets drawTab cast one to the
// other. A value outside them gets the combined list.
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

Owned<Node> createTalkMsgContent(std::string_view text, Color color) {
    auto row = engine::make<Text>();
    row->setFont(FONT_MSYH);
    row->setFontSize(FontSize);
    row->setColor(color);
    row->setOutline({26, 14, 8});
    row->setVerbatim(std::string(text));
    return row;
}

void createTalkMsgInfo(const TalkData& line, size_t position, ListView& list) {
    if (!shows(line)) return;
    // Positions count from 1. Appending to a list of 4 rows passes 5, so headerAt is 4, past the
    // last row, and a new header is made there.
    const size_t headerAt = position - 1;
    View* header = headerAt < list.itemCount() ? dynamic_cast<View*>(&list.item(headerAt)) : nullptr;
    if (!header) {
        auto made = engine::make<View>("UITalkItem.csb");
        made->setSize({list.size().width, made->size().height});
        header = &list.insertItem(std::min(headerAt, list.itemCount()), std::move(made));
    }
    initTalkMsgUi(*header, line);

    // Goes on from the header's actual place: in the example with 4 rows the header is now row 4
    // of 5, so the content goes to 5.
    const size_t contentAt = std::min(headerAt, list.itemCount() - 1) + 1;
    // A row that is not a View is the old content of this header and is replaced. A View there is
    // the next line's header and must stay.
    const bool contentFollows = contentAt < list.itemCount() && !dynamic_cast<View*>(&list.item(contentAt));
    if (contentFollows) list.removeItem(contentAt);
    if (auto content = contentOf(line)) {
        // Every content row takes the list's width, so that it starts at the left under its header.
        if (auto* text = dynamic_cast<Text*>(content.get())) {
            text->setBox({list.size().width - 8, 0});
            text->setAlign(engine::Align::Start);
        }
        list.insertItem(contentAt, std::move(content));
    }
    // This is how a new partner reaches the name buttons: the echo of a private send is drawn
    // here, and the window then adds its current partner.
    if (line.channel == gSiliaoChannel && line.siliaoId != session().gUid)
        if (const auto window = GetUIInstance(UIType_TalkUI)) window->refreshSiLiaoNameList();
}

void createTalkMsgInfo(const TalkData& line, ListView& list) {
    createTalkMsgInfo(line, list.itemCount() + 1, list);
}

} // namespace velmora
