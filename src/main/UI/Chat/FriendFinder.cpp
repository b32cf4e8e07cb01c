/*
 * Finds lords to befriend, either from the server's suggestions or by a search, and lists them two
 * to a row. The constructor asks for suggestions at once; refresh and search replies both end in
 * show(), which replaces the whole list. Adding passes through two callbacks of the owner: _mayAdd
 * can stop it before the request, and _added hears of it after success.
 */
#include "main/UI/Chat/FriendFinder.h"

#include "main/UI/Chat/UIFriends.h"
#include "main/UI/Framework/Prelude.h"

namespace velmora {
namespace {

constexpr int LowestLevel = msg::FriendCandidate::LowestLevel;
constexpr engine::Color Grey{127, 127, 127};

} // namespace

FriendFinder::FriendFinder(std::function<bool(const msg::FriendCandidate&)> mayAdd, bool limitedInput)
    : Popup("UIFriendFind.csb"), _mayAdd(std::move(mayAdd)) {
    // Lifts the length limit of the input field for panels that ask for it.
    if (!limitedInput) bind<TextField>("_inputText").setMaxLength(std::numeric_limits<size_t>::max());
    onTap("_closeButton", [this] { close(); });
    onTap("_refreshButton", [this] {
        createWaitScene(1);
        refresh();
    });
    onTap("_searchButton", [this] {
        const std::string text = bind<TextField>("_inputText").string();
        if (text.empty()) return;
        request<msg::FriendSearch>(searchRequestOf(text), [this](const msg::FriendSearch::Reply& reply) {
            // A search finds at most one lord, wrapped in a vector so that show() serves both
            // cases.
            show(reply.result == PacketState::Success ? std::vector{reply.found} : std::vector<msg::FriendCandidate>{});
        });
    });
    addUIAction("_findWindow", UIActionType::Pop);
    refresh();
}

void FriendFinder::refresh() {
    // A refusal lists nobody.
    request<msg::FriendRefresh>({}, [this](const msg::FriendRefresh::Reply& reply) {
        show(reply.result == PacketState::Success ? reply.candidates : std::vector<msg::FriendCandidate>{});
    });
}

void FriendFinder::show(std::vector<msg::FriendCandidate> candidates) {
    auto& list = bind<ListView>("_addFriendListView");
    list.clearItems();
    if (candidates.empty()) return CreateTipAction("未搜索到可添加玩家");
    // Five candidates make three rows, the last with its second slot hidden.
    for (size_t i = 0; i < candidates.size(); i += 2) {
        auto& row = list.addItem(engine::make<View>("UIFriendItems.csb"));
        for (size_t side = 0; side < 2; ++side) {
            const std::string slot = fmt::format("_slot{}", side + 1);
            const bool present = i + side < candidates.size();
            row.setShown(slot, present);
            if (!present) continue;
            const msg::FriendCandidate lord = candidates[i + side];
            showFriendCard(row, lord, std::to_string(side + 1));
            auto& add = row.bind<Button>(fmt::format("_addButton{}", side + 1));
            // A lord exactly at LowestLevel can be added; below it he is listed without a button.
            add.setVisible(lord.level >= LowestLevel);
            onTap(add, [this, &row, &add, slot, lord] {
                // Asked at the tap and not while listing, because earlier adds may have filled the
                // friend list meanwhile.
                if (!_mayAdd(lord)) return;
                request<msg::AddFriend>({lord.id}, onSuccess([this, &row, &add, slot, lord] {
                                            // The lord stays listed but grey, and his button takes
                                            // no second request.
                                            add.setEnabled(false);
                                            row.bind(slot).setTint(Grey);
                                            if (_added) _added(lord);
                                        }));
            });
        }
    }
}

} // namespace velmora
