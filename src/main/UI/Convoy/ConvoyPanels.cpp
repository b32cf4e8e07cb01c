/*
 * Fills the convoy screen's popups from lists handed to them and reports choices through
 * callbacks. The lookup panel alone keeps following the map: pushes update its own copy of the
 * carts, from which the rows of the current tab are built again. The history panel turns each
 * record into a sentence first and then picks a plain or a marked text for it.
 */
#include "main/UI/Convoy/ConvoyPanels.h"

#include "engine/base/Clock.h"
#include "engine/base/Utf8.h"
#include "engine/widgets/ListView.h"
#include "main/ServerData/GuoZhanServerDataManager.h"
#include "main/ServerData/MapEvents.h"
#include "main/UI/Convoy/ConvoyRules.h"
#include "main/UI/Framework/Formatting.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Framework/RichTexts.h"
#include "main/UI/Framework/Tabs.h"
#include "main/Utility/Utility.h"
#include "protocol/messages/Map.h"

namespace velmora {

InvitePanel::InvitePanel(std::vector<msg::EscortCandidate> candidates,
                         std::function<void(const msg::EscortCandidate&)> invited, std::function<bool()> waiting)
    : Popup("UIBiaoCheInvite.csb"), _rows{bind<TableView>("_inviteView"), "InviteItem.csb",
                                          [this, invited, waiting](View& row, const msg::EscortCandidate& candidate) {
                                              row.setText("_name", candidate.name);
                                              row.setText("_level", formatText(_T("%d级"), candidate.level));
                                              row.setText("_times",
                                                          fmt::format("{}/{}", candidate.times, ConvoyEscortsPerDay));
                                              // A candidate who has used up the day's escorts
                                              // stays listed, but without the button.
                                              row.setShown("_husongButton", candidate.times < ConvoyEscortsPerDay);
                                              row.onTap("_husongButton", [this, invited, waiting, candidate] {
                                                  // Asked at the tap, not when the row is filled,
                                                  // since an invitation may have gone out in between.
                                                  if (waiting()) return;
                                                  close();
                                                  invited(candidate);
                                              });
                                          }} {
    onTap("_closeButton", [this] { close(); });
    // Has to come before the list is moved away in the next step.
    setShown("_emptyText", candidates.empty());
    _rows.show(std::move(candidates));
}

namespace {

/// Where a listed cart stands now, as the map's pushes have moved it since the list came.
int32_t placeNow(const WagonEntry& cart) {
    const auto& places = GetMapData().gWagonPlayer;
    const auto now = places.find(cart.id);
    // A cart that the map does not list falls back to the city stored in its entry.
    return now != places.end() ? now->second : cart.city;
}

} // namespace

LookupPanel::LookupPanel(std::vector<WagonEntry> carts, std::function<void(int32_t cart, int32_t city)> go)
    : Popup("UIBiaoCheLookUp.csb"), _carts(std::move(carts)),
      _go(std::move(go)), _rows{bind<TableView>("_lookupView"), "LookupItem.csb",
                                [this](View& row, const WagonEntry& cart) {
                                    row.setText("_level", std::to_string(cart.level));
                                    // Shows the robberies left, and 0 when a cart has been robbed
                                    // more often than the limit.
                                    row.setText("_times", std::to_string(std::max(0, CartRobberies - cart.times)));
                                    const std::string place = convoyCityName(placeNow(cart));
                                    row.setText("_position", place);
                                    // Counts characters, not bytes, as a Chinese character takes
                                    // three bytes in UTF-8. The flag is half as wide in scale as
                                    // the name is long, up to 2.5: three characters give 1.5, five
                                    // or more give 2.5, an empty name 0.5.
                                    const auto characters = float(std::max<size_t>(1, engine::utf8::length(place)));
                                    row.bind("_positionFlag").setScale({std::min(characters / 2, 2.5f), 1});
                                    row.setText("_name", cart.name);
                                    row.onTap("_position", [this, cart] {
                                        // Looked up again at the tap, so the callback gets the
                                        // city where the cart stands by then.
                                        const int32_t city = placeNow(cart);
                                        close();
                                        _go(cart.id, city);
                                    });
                                }} {
    onTap("_closeButton", [this] { close(); });
    addEvent(GameEvent_UIMap_Move, [this](const MapMarch& march) {
        if (march.type == ConvoyMarcher) followPlaces();
    });
    addEvent(GameEvent_CartsPlaced, [this] { followPlaces(); });
    // Tabs count from 1 and cart types from 0, so this shows type 0.
    _tabs.select(1);
}

/// A listed cart is named by the city where the map's pushes put it as they come, and keeps the last one once it has
/// gone from the map.
void LookupPanel::followPlaces() {
    // Stored before the rows are built, so that they carry the new city and it remains known if
    // the map later drops the cart.
    for (WagonEntry& cart : _carts)
        cart.city = placeNow(cart);
    _rows.show(cartsOf(_type));
}

std::vector<WagonEntry> LookupPanel::cartsOf(int type) const {
    // Returns copies and leaves _carts whole, because the other tabs draw on it too.
    std::vector<WagonEntry> shown;
    std::ranges::copy_if(_carts, std::back_inserter(shown),
                         [type](const WagonEntry& cart) { return cart.type == type; });
    return shown;
}

void LookupPanel::showType(int type) {
    _type = type;
    for (int tab = 0; tab < 3; ++tab)
        bind<Text>(fmt::format("_tabText{}", tab + 1)).setColor(TabCaptions::of(tab == type));
    // Emptiness is read before the rows are moved into the list.
    std::vector<WagonEntry> shown = cartsOf(type);
    setShown("_emptyText", shown.empty());
    _rows.showFromTop(std::move(shown));
}

std::string convoyRecordText(const WagonRecord& record) {
    // Whole minutes, rounded down: 150 seconds give 2. A record time ahead of the local clock
    // counts as 0.
    const auto minutes = std::to_string(std::max<int64_t>(0, (engine::wallClock().now() - record.time) / 60));
    const std::string cart = cartName(record.type);
    switch (record.action) {
    // The @ signs enclose the other player's name; RecordPanel looks for them to choose marked
    // text.
    case 1: return formatText(_T("%s分钟前,你成功打劫了@%s@的%s"), minutes, record.executor, cart);
    case 2: return formatText(_T("%s分钟前,@%s@打劫了你的%s,打劫失败了"), minutes, record.executor, cart);
    case 3: return formatText(_T("%s分钟前,@%s@成功打劫了你的%s"), minutes, record.executor, cart);
    case 4:
        return formatText(_T("%s分钟前,开始运送%s,运镖目的地为%s"), minutes, cart,
                          convoyCityName(routeGoal(std::clamp(record.type, 0, 2))));
    case 5:
        return formatText(_T("%s分钟前,%s到达%s"), minutes, cart,
                          convoyCityName(routeGoal(std::clamp(record.type, 0, 2))));
    case 6: return formatText(_T("%s分钟前,你成功护送了@%s@的%s"), minutes, record.executor, cart);
    default: return {};
    }
}

RecordPanel::RecordPanel(const std::vector<WagonRecord>& records) : Popup("UIBiaoCheRecord.csb") {
    constexpr float RichFontSize = 16;
    onTap("_closeButton", [this] { close(); });
    auto& list = bind<ListView>("_recordView");
    for (const WagonRecord& record : records) {
        const bool awarded = !record.awardItem.empty();
        // Records with items use the taller set of fields, whose _des1 line is filled further
        // down.
        auto row = engine::make<View>(awarded ? "recordItem2.csb" : "recordItem1.csb");
        const std::string text = convoyRecordText(record);
        auto& label = row->bind<Text>("_des");
        if (text.find('@') == std::string::npos) {
            label.setString(text);
        } else {
            // The plain label is emptied but still lends its position and parent to the marked
            // text that takes its place.
            label.setString("");
            auto rich = createMarkedText(text, {496, 0}, RichFontSize);
            rich->setAnchor({0, 0.5f});
            rich->setPosition(label.position());
            label.parent()->addChild(std::move(rich));
        }
        if (awarded) {
            // Action 3 is the lord's own cart being robbed, so its items are a loss; for other
            // actions they are a gain.
            std::string items = record.action == 3 ? _T("你损失了") : _T("你获得了");
            for (const ItemAmount& item : record.awardItem)
                items += fmt::format("{}x{} ", _T(GetPropName(item.id)), item.count);
            row->setText("_des1", items);
        }
        list.addItem(std::move(row));
    }
    setShown("_emptyText", records.empty());
}

} // namespace velmora
