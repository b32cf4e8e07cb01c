/*
 * Runs the friends and blacklist tabs inside a panel that another class owns. start() fetches one
 * list from the server, splits it into _friends and _blacks and shows the friends tab; from then
 * on these vectors are the source from which the rows are redrawn. A tap on a row selects it and
 * opens a pop-up to chat, delete or block. Deleting and blocking change the vectors only after the
 * server agrees. The book holds references to the panel and its list views, so it must not outlive
 * them.
 */
#include "main/UI/Chat/FriendBook.h"

#include "main/UI/Chat/FriendFinder.h"
#include "main/UI/Chat/UITalk.h"
#include "main/UI/Framework/Formatting.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Toolkit/TalkTip.h"
#include "main/Utility/ArtResourceUtility.h"
#include "main/Utility/Utility.h"

namespace velmora {
namespace {

constexpr Color Grey{127, 127, 127};
constexpr Color ChosenCaption{250, 239, 205}, OtherCaption{160, 132, 105};
constexpr float RowGap = 8;

} // namespace

void sortFriends(std::vector<msg::FriendEntry>& entries) {
    // Online state and level are swapped between the two sides to sort them downwards, while the
    // id stays in place and sorts upwards. Of two online lords of level 30 with ids 7 and 9, id 7
    // comes first.
    std::ranges::sort(entries, [](const msg::FriendEntry& a, const msg::FriendEntry& b) {
        return std::tuple(b.online, b.level, a.id) < std::tuple(a.online, a.level, b.id);
    });
}

// The suffix lets one layout hold several cards: FriendFinder passes "1" and "2", which gives
// "_name1" and "_name2".
void showFriendCard(const View& card, const msg::FriendCandidate& lord, std::string_view suffix) {
    const auto name = [suffix](std::string_view stem) { return fmt::format("{}{}", stem, suffix); };
    auto& country = card.bind<Text>(name("_country"));
    country.setString(GetCountryChinese(lord.side).value_or(""));
    country.setColor(GetCityColor(lord.side));
    card.bind<Text>(name("_name")).setVerbatim(lord.name);
    card.setText(name("_vip"), fmt::format("VIP {}", lord.vip));
    card.setText(name("_level"), formatText("%d级", lord.level));
    // A head id of 0 or below, or one that the table lacks, hides the portrait.
    const auto* hero = lord.headid > 0 ? tables()._CharacterDataManager.find(lord.headid) : nullptr;
    card.setShown(name("_headImage"), hero != nullptr);
    if (hero) card.setImage(name("_headImage"), GetArmyIconName(*hero));
}

FriendBook::FriendBook(View& panel, FriendBookLook look, std::function<void()> close)
    : _panel(panel), _look(look), _close(std::move(close)), _friendListView(panel.bind<ListView>("_friendListView")),
      _blackListView(panel.bind<ListView>("_blackListView")) {
    panel.onTap("_friendButton", [this] { showTab(FriendsTab); });
    panel.onTap("_blackButton", [this] { showTab(BlacksTab); });
    panel.onTap("_addFriendButton", [this] { showAddList(); });
}

void FriendBook::start() {
    // Also sets _curTab back to 0; otherwise showTab() in the reply would return early for a panel
    // still on the friends tab.
    stop();
    // A refused list is an empty one.
    _panel.request<msg::FriendList>({}, [this](const msg::FriendList::Reply& reply) {
        if (reply.result == PacketState::Success)
            for (const msg::FriendEntry& entry : reply.entries)
                (entry.black == 0 ? _friends : _blacks).push_back(entry);
        sortFriends(_friends);
        sortFriends(_blacks);
        showTab(FriendsTab);
    });
}

void FriendBook::stop() {
    _friendListView.clearItems();
    _blackListView.clearItems();
    _selectFrame.remove();
    _friends.clear();
    _blacks.clear();
    _curTab = 0;
}

// Returns false if the tab was already current. A number other than the two here, such as 4 for
// the invite tab of Friend, hides both lists and leaves the rest to _tabShown.
bool FriendBook::showTab(int tab) {
    if (_curTab == tab) return false;
    // Set before the lists load and _tabShown runs, so that code reading currentTab() there sees
    // the new tab.
    _curTab = tab;
    const auto mark = [&](std::string_view button, std::string_view caption, bool chosen) {
        _panel.bind<Text>(caption).setColor(chosen ? ChosenCaption : OtherCaption);
        _panel.bind<Button>(button).setImages(chosen ? "#UI_gg_yeqian_1.png" : "#UI_gg_yeqian_2.png");
    };
    mark("_friendButton", "_friendBtnName", tab == FriendsTab);
    mark("_blackButton", "_blackBtnName", tab == BlacksTab);
    _friendListView.setVisible(tab == FriendsTab);
    _blackListView.setVisible(tab == BlacksTab);
    if (tab == FriendsTab) loadListFriends(_friends);
    if (tab == BlacksTab) loadListBlacks(_blacks);
    if (_tabShown) _tabShown(tab);
    return true;
}

void FriendBook::loadListFriends(const std::vector<msg::FriendEntry>& entries) {
    loadList(_friendListView, entries);
}

void FriendBook::loadListBlacks(const std::vector<msg::FriendEntry>& entries) {
    loadList(_blackListView, entries);
}

// Moves the single selection frame to this row: the old one is removed before a new one is added.
void FriendBook::select(View& row) {
    _selectFrame.remove();
    auto& frame = row.addChild(engine::make<Sprite>(_look.selectFrame), 1);
    frame.setPosition(_look.selectAt);
    _selectFrame = Handle<>(frame);
}

// Packs rowsAcross rows into each list item. With two across, five entries make three lines, and
// entry 3 stands second in its line at x = 1 * (252 + 8) = 260.
void FriendBook::loadList(ListView& view, const std::vector<msg::FriendEntry>& entries) {
    _selectFrame.remove();
    view.clearItems();
    Node* line = nullptr;
    const auto across = size_t(_look.rowsAcross);
    for (size_t i = 0; i < entries.size(); ++i) {
        // Copied for the tap handler, which runs later, when the vector behind entries may have
        // been changed.
        const msg::FriendEntry entry = entries[i];
        if (i % across == 0) {
            auto made = engine::make<Node>();
            made->setSize({view.size().width, _look.row.height});
            line = &view.addItem(std::move(made));
        }
        auto& row = line->addChild(engine::make<View>(_look.rowLayout));
        row.setPosition({float(i % across) * (_look.row.width + RowGap), 0});
        showFriendCard(row, entry);
        if (entry.online == 0) row.setTint(Grey);
        // The first entry starts out selected; an empty list has no frame.
        if (i == 0) select(row);
        onTap(row.bind<Widget>("_itemButton"), [this, &row, entry] {
            select(row);
            showFrienEvent(row, entry);
        });
    }
}

void FriendBook::showFrienEvent(View& row, const msg::FriendEntry& entry) {
    constexpr Vec2 BelowAnchor{60, 70};
    auto layer = CreateCancelScene();
    auto& actions = layer->addChild(engine::make<View>("FriendEvent.csb"));
    actions.setAnchor(engine::anchor::Top);
    actions.setPosition(row.bind("_addButton").toWorld({}) + BelowAnchor);
    // Taken while the layer is still owned here; the buttons use it to close the pop-up after the
    // layer has moved into the scene.
    const Handle<> cancel(*layer);
    // Fixed when the pop-up opens: on the friends tab Button_3 blocks the lord and Button_2 is
    // shown, otherwise Button_3 unblocks him.
    const bool friends = _curTab == FriendsTab;
    actions.setShown("Button_2", friends);
    actions.bind<Button>("Button_3").setTitleText(friends ? "屏蔽" : "取消屏蔽");
    actions.onTap("Button_1", [this, cancel, entry] {
        // An offline lord gives just a tip, and the pop-up stays open for the other actions.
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
    engine::director().scene().addChild(std::move(layer), layer::Tip - 1);
}

void FriendBook::chatWith(const msg::FriendEntry& entry) {
    TalkData partner = TalkDataManager::CreateTalk(entry.id);
    partner.name = entry.name;
    partner.country = entry.side;
    partner.vip = entry.vip;
    // In Friend this removes the panel that holds this book, so the next line uses nothing but the
    // local partner. The event follows OpenUI() and is sent only if the chat window opened.
    _close();
    if (OpenUI(UIType_TalkUI, {.tab = UITalk::SILIAO_BUTTON_TAG})) DispatchEvent(GameEvent_PrivateTalkChosen, partner);
}

void FriendBook::remove(const msg::FriendEntry& entry) {
    _panel.request<msg::DelFriend>({entry.id}, onSuccess([this, id = entry.id] {
                                       std::erase_if(_friends, [id](const auto& one) { return one.id == id; });
                                       loadListFriends(_friends);
                                   }));
}

void FriendBook::setBlocked(const msg::FriendEntry& entry, bool blocked) {
    // On success three lists have to change together: _blacks, the player's own _blackList of ids
    // and, when blocking, _friends. Blocking also drops the talk data with that lord. Unblocking
    // does not put him back into _friends. The event goes out last, when the lists are up to date.
    _panel.request<msg::SetBlack>({entry.id, uint8_t(blocked)}, onSuccess([this, entry, blocked] {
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
                                      DispatchEvent(GameEvent_BlockListChanged);
                                  }));
}

void FriendBook::showAddList() {
    // The finder asks this before each add request, so the limit is checked against the current
    // number of friends; at MostFriends it shows a tip and no request is sent.
    auto& finder = _panel.showPopup<FriendFinder>(
        [this](const msg::FriendCandidate&) {
            if (_friends.size() < MostFriends) return true;
            CreateTipAction("好友已达上限");
            return false;
        },
        _look.limitedSearch);
    finder.onAdded([this](const msg::FriendCandidate& lord) {
        msg::FriendEntry entry{lord};
        // A candidate becomes an entry that counts as online and goes to the front, without
        // sorting.
        entry.online = 1;
        _friends.insert(_friends.begin(), entry);
        // On another tab no redraw is needed, as showTab() loads _friends when the player returns.
        if (_curTab == FriendsTab) loadListFriends(_friends);
    });
}

} // namespace velmora
