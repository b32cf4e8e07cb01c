#include "main/UI/Chat/UIFriends.h"

#include "main/UI/Chat/FriendFinder.h"
#include "main/UI/Chat/UITalk.h"
#include "main/UI/City/UIBottomList.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Toolkit/Formatting.h"
#include "main/UI/Toolkit/TalkTip.h"
#include "main/Utility/ArtResourceUtility.h"
#include "main/Utility/Utility.h"

#include <charconv>

namespace velmora {

REGISTER_SCREEN(UIType_Friends);

namespace {

constexpr Color Grey{127, 127, 127};
constexpr Color ChosenCaption{250, 239, 205}, OtherCaption{160, 132, 105};
constexpr float RowWidth = 252, RowHeight = 81;

/// Online lords first, then the higher level, then the lower id.
void sortEntries(std::vector<msg::FriendEntry>& entries) {
    std::ranges::sort(entries, [](const msg::FriendEntry& a, const msg::FriendEntry& b) {
        return std::tuple(b.online, b.level, a.id) < std::tuple(a.online, a.level, b.id);
    });
}

} // namespace

msg::FriendSearch::Request searchRequestOf(std::string_view text) {
    constexpr size_t MostDigits = 10;
    const bool digits = !text.empty() && text.size() <= MostDigits &&
                        std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
    int32_t id = 0;
    if (digits) {
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
        if (error == std::errc{} && end == text.data() + text.size()) return {id, ""};
    }
    return {0, std::string(text)};
}

void showFriendCard(const View& card, const msg::FriendCandidate& lord, std::string_view suffix) {
    const auto name = [suffix](std::string_view stem) { return fmt::format("{}{}", stem, suffix); };
    auto& country = card.bind<Text>(name("_country"));
    country.setString(GetCountryChinese(lord.side).value_or(""));
    country.setColor(GetCityColor(lord.side));
    card.bind<Text>(name("_name")).setVerbatim(lord.name);
    card.setText(name("_vip"), fmt::format("VIP {}", lord.vip));
    card.setText(name("_level"), formatText("%d级", lord.level));
    const auto* hero = lord.headid > 0 ? tables()._CharacterDataManager.find(lord.headid) : nullptr;
    card.setShown(name("_headImage"), hero != nullptr);
    if (hero) card.setImage(name("_headImage"), GetArmyIconName(*hero));
}

UIFriends::UIFriends() : UIBase("UIFriend.csb") {
    onTap("_friendButton", [this] { showFriensList(1); });
    onTap("_blackButton", [this] { showBlackList(2); });
    onTap("_addFriendButton", [this] { showAddList(); });
    onTap("_closeButton", [this] { closeUI(); });
    onTap("_panelRoot", [this] { closeUI(); });
}

void UIFriends::Open() {
    _curTab = 0;
    _friends.clear();
    _blacks.clear();
    _friendListView.clearItems();
    _blackListView.clearItems();
    addUIAction("_window", UIActionType::Pop);
    request<msg::FriendList>({}, onSuccess([this](const msg::FriendList::Reply& reply) {
                                 for (const msg::FriendEntry& entry : reply.entries)
                                     (entry.black == 0 ? _friends : _blacks).push_back(entry);
                                 sortEntries(_friends);
                                 sortEntries(_blacks);
                                 showFriensList(1);
                             }));
}

void UIFriends::Close() {
    _friendListView.clearItems();
    _blackListView.clearItems();
    _selectFrame.remove();
    _friends.clear();
    _blacks.clear();
    _curTab = 0;
}

void UIFriends::showFriensList(int tab) {
    showTab(tab);
}

void UIFriends::showBlackList(int tab) {
    showTab(tab);
}

void UIFriends::showTab(int tab) {
    if (_curTab == tab) return;
    const bool friends = tab == 1;
    bind<Text>("_friendBtnName").setColor(friends ? ChosenCaption : OtherCaption);
    bind<Text>("_blackBtnName").setColor(friends ? OtherCaption : ChosenCaption);
    bind<Button>("_friendButton").setImages(friends ? "#UI_gg_yeqian_1.png" : "#UI_gg_yeqian_2.png");
    bind<Button>("_blackButton").setImages(friends ? "#UI_gg_yeqian_2.png" : "#UI_gg_yeqian_1.png");
    _friendListView.setVisible(friends);
    _blackListView.setVisible(!friends);
    _curTab = tab;
    if (friends)
        loadListFriends(_friends);
    else
        loadListBlacks(_blacks);
}

void UIFriends::loadListFriends(const std::vector<msg::FriendEntry>& entries) {
    loadList(_friendListView, entries);
}

void UIFriends::loadListBlacks(const std::vector<msg::FriendEntry>& entries) {
    loadList(_blackListView, entries);
}

void UIFriends::loadList(ListView& view, const std::vector<msg::FriendEntry>& entries) {
    _selectFrame.remove();
    view.clearItems();
    Node* pair = nullptr;
    for (size_t i = 0; i < entries.size(); ++i) {
        const msg::FriendEntry entry = entries[i];
        if (i % 2 == 0) {
            auto row = engine::make<Node>();
            row->setSize({view.size().width, RowHeight});
            pair = &view.addItem(std::move(row));
        }
        auto& row = pair->addChild(engine::make<View>("UIFriendItem.csb"));
        row.setPosition({float(i % 2) * (RowWidth + 8), 0});
        showFriendCard(row, entry);
        if (entry.online == 0) row.setTint(Grey);
        if (i == 0) _selectFrame = Handle<>(row.addChild(engine::make<Sprite>("#UI_hy_xuanzhong.png"), 1));
        if (i == 0) _selectFrame->setPosition({RowWidth / 2, RowHeight / 2});
        onTap(row.bind<Widget>("_itemButton"), [this, &row, entry] {
            _selectFrame.remove();
            auto& frame = row.addChild(engine::make<Sprite>("#UI_hy_xuanzhong.png"), 1);
            frame.setPosition({RowWidth / 2, RowHeight / 2});
            _selectFrame = Handle<>(frame);
            showFrienEvent(row, entry);
        });
    }
}

void UIFriends::showFrienEvent(View& row, const msg::FriendEntry& entry) {
    auto layer = CreateCancelScene();
    auto& actions = layer->addChild(engine::make<View>("FriendEvent.csb"));
    actions.setAnchor(engine::anchor::Top);
    actions.setPosition(row.bind("_addButton").toWorld({}) + Vec2{60, 70});
    const Handle<> cancel(*layer);
    const bool friends = _curTab == 1;
    actions.setShown("Button_2", friends);
    actions.bind<Button>("Button_3").setTitleText(friends ? "屏蔽" : "取消屏蔽");
    actions.onTap("Button_1", [this, cancel, entry] {
        if (entry.online == 0) return CreateTipAction("玩家不在线！");
        cancel.remove();
        chatWith(entry);
    });
    actions.onTap("Button_2", [this, cancel, entry] {
        cancel.remove();
        remove(entry);
    });
    actions.onTap("Button_3", [this, cancel, entry, friends] {
        cancel.remove();
        setBlocked(entry, friends);
    });
    engine::director().scene().addChild(std::move(layer), 50);
}

void UIFriends::chatWith(const msg::FriendEntry& entry) {
    closeUI(Closing::AtOnce);
    TalkData partner = TalkDataManager::CreateTalk(entry.id);
    partner.name = entry.name;
    partner.country = entry.side;
    partner.vip = entry.vip;
    if (OpenUI(UIType_TalkUI, {.tab = UITalk::SILIAO_BUTTON_TAG})) DispatchEvent(GameEvent_PrivateTalkChosen, partner);
}

void UIFriends::remove(const msg::FriendEntry& entry) {
    request<msg::DelFriend>({entry.id}, onSuccess([this, id = entry.id] {
                                std::erase_if(_friends, [id](const auto& one) { return one.id == id; });
                                loadListFriends(_friends);
                            }));
}

void UIFriends::setBlocked(const msg::FriendEntry& entry, bool blocked) {
    request<msg::SetBlack>({entry.id, uint8_t(blocked)}, onSuccess([this, entry, blocked] {
                               auto& list = GetPlayer()._blackList;
                               const auto same = [id = entry.id](const auto& one) { return one.id == id; };
                               if (blocked) {
                                   _blacks.push_back(entry);
                                   list.push_back(entry.id);
                                   std::erase_if(_friends, same);
                                   loadListFriends(_friends);
                                   GetTalkDataManager().removeTalkData(entry.id);
                               } else {
                                   std::erase_if(_blacks, same);
                                   loadListBlacks(_blacks);
                                   std::erase(list, entry.id);
                               }
                               redrawChats();
                           }));
}

void UIFriends::redrawChats() {
    if (const auto talk = GetUIInstance(UIType_TalkUI)) talk->refreshChannelListView();
    if (const auto hud = GetUIInstance(UIType_BottomList)) hud->refreshChannelListView(hud->_curChannelIndex);
}

void UIFriends::showAddList() {
    auto& finder = showPopup<FriendFinder>([this](const msg::FriendCandidate&) -> bool {
        if (_friends.size() >= MostFriends) {
            CreateTipAction("好友已达上限");
            return false;
        }
        return true;
    });
    finder.onAdded([this](const msg::FriendCandidate& lord) {
        msg::FriendEntry entry{lord};
        entry.online = 1;
        _friends.insert(_friends.begin(), entry);
        if (_curTab == 1) loadListFriends(_friends);
    });
}

} // namespace velmora
