/*
 * Shows three popups over the world map: the attack on a capital, the treasure cities and the
 * war's timetable. The first two copy their events out of the map data when they open, draw them,
 * and send a claim through `claim`, which hides the matching button on the map. The timetable
 * works from the clock: `warDayAt` turns the hour into a state and a band, which `bandLabels` and
 * `activityTimes` put into words. A tap on one of its cells closes it and may open one of the
 * other two.
 */
#include "main/UI/War/MapExternal.h"

#include "app/config/BuildSettings.h"
#include "engine/base/Clock.h"
#include "main/Config/DataConstDefine.h"
#include "main/NetSystem/MapRequests.h"
#include "main/NetSystem/Requests.h"
#include "main/ServerData/GuoZhanServerDataManager.h"
#include "main/ServerData/MapEvents.h"
#include "main/ServerData/Session.h"
#include "main/UI/Framework/Formatting.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Rewards/UIBoxRewardTip.h"
#include "main/UI/Toolkit/ItemTip.h"
#include "main/UI/War/UIBossEventLayer.h"
#include "main/Utility/Animation.h"
#include "protocol/messages/Map.h"

#include <fmt/chrono.h>

namespace velmora {
namespace {

// A running event is matched by its `type`, a finished one by its `typeId` against the results
// below; the two fields are not interchangeable.
constexpr int TreasureKind = MapEventRow::Treasure, SiegeKind = MapEventRow::CountryWar;
constexpr int TreasureResult = MapEventRow::TreasureResult, SiegeResult = MapEventRow::CountryWarResult;
constexpr int32_t FirstLord = FirstLordCharacter;
constexpr int SoulBox = 20044, TreasureReward = 20021, TreasureBonus = 20023;
constexpr int Weekdays = 7, Bands = 3;
// Rows 1 to 7 of the war time table hold the weekdays' activities, rows 8 to 14 the rules of
// peace.
constexpr int FirstRuleRow = 8;

const std::map<int32_t, const char*> TreasurePictures{{TreasureCities[0], "UI_qiankunmibao_chengchi1.png"},
                                                      {TreasureCities[1], "UI_qiankunmibao_chengchi2.png"},
                                                      {TreasureCities[2], "UI_qiankunmibao_chengchi3.png"},
                                                      {TreasureCities[3], "UI_qiankunmibao_chengchi4.png"}};

// Hands out copies, so a popup keeps what it has drawn when the event list changes under it, until
// it collects again.
std::vector<MapEvent> eventsWhere(const std::function<bool(const MapEvent&)>& wanted) {
    std::vector<MapEvent> found;
    for (const auto& [guid, event] : GetMapData()._eventList)
        if (wanted(event)) found.push_back(event);
    return found;
}

// Sides count from 0 and the lords' character ids follow one another from `FirstLord`; a lord
// lives while his id stands in the master list.
bool lordAlive(int side) {
    return std::ranges::count(GetMapData()._masterList, FirstLord + side) > 0;
}

// The event ends at `curtime + time`. With `curtime` 1000, `time` 3600 and a clock at 1600, 3000
// seconds are left; past the end the result is negative, and callers clamp it for display.
int64_t secondsLeft(const MapEvent& event) {
    return event.time - int64_t(engine::wallClock().now()) + event.curtime;
}

/// Claims a result for the lord's country; only an accepted claim takes the events and the map's button away.
void claim(View& panel, std::vector<int32_t> guids, const char* button, View& map, engine::Callback done) {
    claimEvents(std::move(guids), panel.whileOpen(), [button, &map, done = std::move(done)] {
        // The button is touched only if the map's view is still alive, while `done` runs either
        // way, so the popup closes even without the map.
        if (map.alive()) map.setShown(button, false);
        done();
    });
}

// Look and touch change together, so a dark button does not take taps.
void setClaim(Button& button, bool lit) {
    button.setBright(lit);
    button.setEnabled(lit);
}

/// Two countries attack the third's capital and its lord: who stands where, whose lord lives, the boxes and the claim.
class DestroyCountry : public Popup {
public:
    explicit DestroyCountry(View& map) : Popup("UIDestroyCountry.csb"), _map(map) {
        addUIAction("_window", UIActionType::Pop);
        setText("_npcAwardName1", "主公宝箱");
        setText("_npcAwardName2", "御林宝箱");
        setText("_victoryAwardName", "将魂宝箱");
        for (int row = 1; row <= 5; ++row)
            if (const RuleRow* rule = tables()._rulesofWanConfig.find(row))
                setText(fmt::format("_desc{}", row), _T(rule->desc));
        // The marks stay hidden until a running siege is found, so neither an empty event list nor
        // a finished siege shows a lord's state.
        for (const char* mark : {"_defineMasterState", "_attackMasterState1", "_attackMasterState2"}) {
            setShown(mark, false);
            setImage(mark, "#UI_mgz_zhuangtai_1.png");
        }
        auto& receive = bind<Button>("_reciveButton");
        // Dark from the start: the early returns below leave it so, and just the winner's branch
        // lights it.
        setClaim(receive, false);
        for (const auto& [name, item] : {std::pair{"_npcAwardSprite1", LordBox},
                                         {"_npcAwardSprite2", GuardBox},
                                         {"_victoryAwardSprite", SoulBox}}) {
            auto& box = bind<Widget>(name);
            // The item id is copied into the handler because the loop's pair is gone by the time
            // of a tap; the box itself belongs to the popup.
            onTap(box, [&box, shown = item] { showItemTip(box, shown); });
        }
        setShown("_panelRule", false);
        onTap("_ruleButton", [this] { setShown("_panelRule", true); });
        onTap("_closeButton2", [this] { setShown("_panelRule", false); });
        onTap("_closeBtn", [this] { close(); });

        const auto events =
            eventsWhere([](const MapEvent& event) { return event.type == SiegeKind || event.typeId == SiegeResult; });
        // Without a siege the popup still opens, with its rules and boxes but no countries.
        if (events.empty()) return;
        const MapEvent event = events.front();
        // The clamp keeps exactly one side out of the loop below. An unclamped side of 3 would
        // match none of the three, and the third attacker would make `at` throw. With defender 1
        // the attackers are sides 0 and 2.
        const int defender = std::clamp(int(event.side), 0, 2);
        std::array<int, 2> attackers{};
        for (int side = 0, slot = 0; side < 3; ++side)
            if (side != defender) attackers.at(size_t(slot++)) = side;
        for (int slot = 1; slot <= 2; ++slot) {
            // Picture names count countries from 1, sides from 0, so attackers 0 and 2 use
            // pictures 1 and 3.
            const int country = attackers.at(size_t(slot - 1)) + 1;
            setImage(fmt::format("_type{}", slot), "#UI_mgz_jingong.png");
            setImage(fmt::format("_country{}", slot), fmt::format("#UI_mgz_guishutu_{}.png", country));
            setImage(fmt::format("_countryName{}", slot), fmt::format("#UI_mgz_guishuzi_{}.png", country));
        }
        setImage("_type3", "#UI_mgz_fangshou.png");
        setImage("_country3", fmt::format("#UI_mgz_guishutu_{}.png", defender + 1));
        setImage("_countryName3", fmt::format("#UI_mgz_guishuzi_{}.png", defender + 1));
        const auto mark = [this](const char* name, int side) {
            setImage(name, lordAlive(side) ? "#UI_mgz_zhuangtai_1.png" : "#UI_mgz_zhuangtai_2.png");
        };
        mark("_attackMasterState1", attackers[0]);
        mark("_attackMasterState2", attackers[1]);
        mark("_defineMasterState", defender);
        if (event.typeId == SiegeResult) {
            // A result of 0 stands for the attackers; any other value counts as a successful
            // defence.
            const bool attackersWon = event.result == 0;
            const Node& place = bind(attackersWon ? "_effectNode1" : "_effectNode2");
            auto& effect =
                Animation::playAt(bind("_window"), "csb/texiao/ui/T_gz_mieguoshenglitx.csb", "animation0",
                                  {.position = {bind("_window").size().width / 2, bind("_window").size().height / 2}});
            const Vec2 loopAt = place.position();
            // The opening animation plays once in the middle of the window, then the looping one
            // starts at the winner's node. The position is copied, as this callback runs after the
            // constructor has returned.
            effect.palyAndRemove("animation0", [this, loopAt] {
                Animation::playAt(bind("_window"), "csb/texiao/ui/T_gz_mieguoshenglitx.csb", "animation1",
                                  {.position = loopAt, .loop = true});
            });
            const int own = session().g_CountryID;
            // Both attacking countries share a victory: with defender 1 and result 0, sides 0 and
            // 2 may claim and side 1 may not.
            const bool won = attackersWon ? own != defender : own == defender;
            setClaim(receive, won);
            if (won) {
                // The event is a local copy that ends with the constructor, so the handler keeps
                // the guid by value.
                const int32_t guid = event.guid;
                onTap(receive, [this, guid] { claim(*this, {guid}, "_mieguoButton", _map, [this] { close(); }); });
            }
            return;
        }
        for (const char* name : {"_defineMasterState", "_attackMasterState1", "_attackMasterState2"})
            setShown(name, true);
    }

private:
    View& _map;
};

/// The treasure cities of the hour: who holds each, the time left, and the claim of the country that won.
class UniverseTreasure : public Popup {
public:
    UniverseTreasure(View& map, bool information) : Popup("UIUniverseTreasure.csb"), _map(map) {
        addUIAction("_window", UIActionType::Pop);
        const bool tw = isTwEdition();
        setText("_timeText", tw ? "每日21:00~22:00" : "每日20:00~21:00");
        setText("_text2", tw ? "22:00占领秘宝所在城池的国家为获胜方， 可领取秘宝"
                             : "21:00占领秘宝所在城池的国家为获胜方， 可领取秘宝");
        onTap("_closeButton", [this] { close(); });
        auto& first = bind<Widget>("_tereasureFrameImage1");
        onTap(first, [&first, information] {
            if (information)
                OpenUI(UIType_UIBoxRewardTip, {.kind = BoxRewardKind::Treasure, .index = 0});
            else
                showItemTip(first, TreasureReward);
        });
        auto& second = bind<Widget>("_tereasureFrameImage2");
        onTap(second, [&second] { showItemTip(second, TreasureReward); });
        auto& third = bind<Widget>("_tereasureFrameImage3");
        onTap(third, [&third] { showItemTip(third, TreasureBonus); });
        setClaim(bind<Button>("_reciveButton"), false);
        // Collected before anything draws, since the slots, the clock and the result all read
        // `_events`.
        _events = collect();
        // Opened from the timetable it merely informs: the third panel shows alone, and neither
        // the clock nor a claim is set up.
        if (information) {
            fill(1, MapEvent{.side = 3}, false);
            bind("_treaSurePanel1").setX(_slotX - 80);
            showOnlyThird();
            setShown("_timeRow", false);
            return;
        }
        showSlots(false);
        // `tick` reads the first event unchecked, so the clock must not start on an empty list.
        if (_events.empty()) return;
        if (_events.front().typeId == TreasureResult) showResult(true);
        // Started before the first `tick` on purpose: if the time is already up, that call has to
        // stop this handle. In the other order the clock would start after the stop and could run
        // on an emptied list.
        _ticking = every(1, [this] { tick(); });
        tick();
    }

private:
    static std::vector<MapEvent> collect() {
        auto events = eventsWhere(
            [](const MapEvent& event) { return event.type == TreasureKind || event.typeId == TreasureResult; });
        // Two panels can hold an event, the third being the general one, so further events are
        // dropped.
        if (events.size() > 2) events.resize(2);
        return events;
    }

    void tick() {
        const MapEvent& first = _events.front();
        const int64_t left = secondsLeft(first);
        setText("_timeLable", numberToTime(double(std::max<int64_t>(0, left))));
        // The switch comes below 0, not at it, so 00:00 is still shown for a tick. A result event
        // whose time has passed stays as it is.
        if (left < 0 && first.typeId != TreasureResult) {
            _ticking.stop();
            // This replaces the list that `first` refers to, so `first` must not be read from here
            // on.
            _events = collect();
            if (!_events.empty()) showResult(false);
        }
    }

    /// A slot's owner, city and frame; the lord's own country gets the larger frame.
    void fill(int slot, const MapEvent& event, bool heldNow) {
        // While it runs, a city's holder is as the map knows it now.
        int side = event.side;
        const auto& cities = GetMapData()._BuidId;
        // A finished event, or a city that the map does not know, keeps the side that the event
        // itself names.
        if (const auto known = cities.find(event.cityId); heldNow && known != cities.end()) side = known->second.side;
        // Sides 0 to 2 are countries, with side 0 using picture 1; a higher side means no holder
        // and gets the blank picture.
        setImage(fmt::format("_countryImage{}", slot),
                 side > 2 ? "null.png" : fmt::format("UI_qiankunmibao_guo{}.png", side + 1));
        // A city outside the table leaves the picture as it was.
        if (const auto picture = TreasurePictures.find(event.cityId); picture != TreasurePictures.end())
            setImage(fmt::format("_cityImage{}", slot), picture->second);
        auto& frame = bind<Button>(fmt::format("_tereasureFrameImage{}", slot));
        const bool own = side == session().g_CountryID;
        frame.setImages(own ? "UI_qiankunmibao_tubiaohuawen2.png" : "UI_qiankunmibao_tubiaohuawen1.png",
                        own ? "UI_qiankunmibao_tubiaohuawen2.png" : "UI_qiankunmibao_tubiaohuawen1.png");
        const float side_ = own ? 156.f : 134.f;
        frame.stretch({side_, side_});
    }

    void showSlots(bool results) {
        setShown("_treaSurePanel3", false);
        setShown("_treaSurePanel1", !_events.empty());
        setShown("_treaSurePanel2", _events.size() > 1);
        // Results pass `false` for `heldNow`: they show the side recorded in the event, even if
        // the city has changed hands since.
        for (size_t slot = 0; slot < _events.size(); ++slot)
            fill(int(slot) + 1, _events[slot], !results);
        // A single panel moves by 80 from the layout's place. The shift starts from the stored
        // `_slotX`, so repeated calls do not add up.
        bind("_treaSurePanel1").setX(_events.size() == 1 ? _slotX - 80 : _slotX);
    }

    void showOnlyThird() {
        setShown("_treaSurePanel1", false);
        setShown("_treaSurePanel2", false);
        setShown("_treaSurePanel3", true);
    }

    // `opening` tells a result found when the popup opens from one reached while it stands. In the
    // first case a lord whose country holds none of the cities gets the third panel instead of the
    // slots; in the second the slots stay.
    void showResult(bool opening) {
        showSlots(true);
        const int own = session().g_CountryID;
        const bool ours = std::ranges::any_of(_events, [own](const MapEvent& event) { return event.side == own; });
        if (opening && !ours) showOnlyThird();
        auto& receive = bind<Button>("_reciveButton");
        setClaim(receive, true);
        // The guids of both events go into one claim, and the handler owns its copy because
        // `_events` may change.
        std::vector<int32_t> guids;
        for (const MapEvent& event : _events)
            guids.push_back(event.guid);
        onTap(receive, [this, guids] {
            claim(*this, guids, "_treasureButton", _map, [this] {
                _ticking.stop();
                close();
            });
        });
    }

    View& _map;
    std::vector<MapEvent> _events;
    engine::ActionHandle _ticking;
    // Initialised after the base has loaded the layout and before the constructor's body, so it
    // holds the panel's place from before any shift.
    const float _slotX = bind("_treaSurePanel1").x();
};

/// The war's bands today, the week's activities and the rules of peace.
class MapActivity : public Popup {
public:
    explicit MapActivity(View& map)
        : Popup("MapActivity.csb"), _map(map), _tabs(*this, "_tabState", 3, [this](int tab) { showTab(tab); }) {
        const bool tw = isTwEdition();
        const std::time_t now = std::time_t(engine::wallClock().now());
        const std::tm local = fmt::localtime(now);
        _day = warDayAt(local.tm_hour, tw);
        // `tm_wday` starts with Sunday as 0, which becomes (0 + 6) % 7 = 6, the last column;
        // Wednesday, 3, becomes 2.
        _today = (local.tm_wday + 6) % Weekdays; // Monday 0
        addUIAction("_window", UIActionType::Pop);

        const auto labels = bandLabels(_day.state);
        for (int band = 1; band <= Bands; ++band) {
            const std::string& label = labels.at(size_t(band - 1));
            auto& text = bind<Text>(fmt::format("_timeState{}", band));
            if (label == "*") {
                text.setColor({80, 200, 90});
                const WarPhase& s = GetMapData();
                // One countdown is enough, as `bandLabels` gives at most one "*" in any state. It
                // runs to the end time that the map data hold, not to an hour worked out here.
                _countdown.emplace(text, numberToTime2).start(s.gSystemMapTime.value_or(0) + s.gMapTime);
            } else {
                text.setString(label);
            }
        }
        setText("_warTimeText", tw ? "每日戰爭時間: 11:00-13:00       15:00-17:00       19:00-24:00"
                                   : "每日战争时间： 9:00-11:00       13:00-15:00       19:00-24:00");
        const auto times = activityTimes(tw);
        for (int band = 1; band <= Bands; ++band)
            setText(fmt::format("_mapActivityTime{}", band), times.at(size_t(band - 1)));
        for (int day = 0; day < Weekdays; ++day) {
            const WarTimeRow* row = tables()._WarTimeDataManager.find(day + 1);
            for (int band = 1; band <= Bands; ++band) {
                auto& cell = bind<Button>(cellName(day, band));
                // A weekday without a row leaves blank cells that can still be tapped.
                cell.setTitleText(row ? row->desc.at(size_t(band - 1)) : "");
                onTap(cell, [this, day, band] { openActivity(day, band); });
            }
        }
        // In the default edition 14 o'clock lies in the second band and 12 o'clock waits for it,
        // so both mark band 2 in today's column.
        const int markBand = _day.running || _day.state == 6 ? _day.nextBand : std::max(2, _day.nextBand);
        auto& marker = bind(cellName(_today, markBand)).add<Sprite>("#UI_gzdt_huodong_zhishi.png");
        marker.setPosition({72, 46});
        marker.setScale(0.6f);
        onTap("_closeBtn", [this] { close(ClosingSeconds); });
        // The gate is set before the first selection; it turns tab 3 away with a tip and leaves
        // the open tab as it was.
        _tabs.setGate([](int tab) {
            if (tab != 3) return true;
            CreateTipAction("暂未开放，敬请期待！");
            return false;
        });
        // Must stay last: selecting runs `showTab`, which reads `_day` and `_today`. Map state 1
        // opens the timetable, any other state the rules of peace.
        _tabs.select(GetMapData().gMapState == 1 ? 1 : 2);
    }

private:
    /// The panel goes 0.51 s after the close, its pop-out played.
    static constexpr float ClosingSeconds = 0.51f;

    // The first band's cells have no suffix and the others count theirs from 0: day 4 gives
    // "_name_1_4", "_name_1_4_0" and "_name_1_4_1" for bands 1 to 3.
    static std::string cellName(int day, int band) {
        if (band == 1) return fmt::format("_name_1_{}", day);
        return fmt::format("_name_1_{}_{}", day, band - 2);
    }

    void showTab(int tab) {
        const bool schedule = tab == 1;
        setShown("_girdImage", schedule);
        auto& list = bind<ListView>("_listView");
        list.setVisible(!schedule);
        if (schedule) {
            const auto times = activityTimes(isTwEdition());
            const WarTimeRow* today = tables()._WarTimeDataManager.find(_today + 1);
            // `nextBand` runs from 1 to 3, hence the step down to an index. At 16 o'clock in the
            // default edition it is 3 with no band running, so the title names the third activity
            // as the next one.
            const std::string what = today ? today->desc.at(size_t(_day.nextBand - 1)) : "";
            setText("_titleDes1", _T(_day.running ? "当前活动为" : "下一个活动为") + _T(what) + "(" +
                                      times.at(size_t(_day.nextBand - 1)) + ")" + _T("请主公积极参与"));
            return;
        }
        setText("_titleDes1", "和平时期国家之间无法进攻城池，并可以随意移动");
        // Emptied first, or a return to this tab would add the rules a second time.
        list.clearItems();
        for (int row = FirstRuleRow; row < FirstRuleRow + Weekdays; ++row)
            if (const WarTimeRow* rule = tables()._WarTimeDataManager.find(row)) {
                auto& line = list.addItem(engine::make<View>("MapActivityRule.csb"));
                line.setText("_ruleText", rule->desc[0]);
            }
    }

    void openActivity(int day, int band) {
        // Taken out before the close; after it the method uses just this reference and its
        // parameters, not the popup's members.
        View& map = _map;
        close();
        if (band < 3) return void(OpenUI(UIType_UIBossEventLayer, {}));
        // The third band depends on the weekday: the country war has its own day and the other
        // days show the treasure cities. `day` counts from 0, the weekday constant from 1.
        if (day + 1 == CountryWarWeekday)
            showDestroyCountry(map);
        else
            showUniverseTreasure(map, true);
    }

    View& _map;
    WarDay _day;
    int _today = 0;
    // Empty between bands, when no label counts down.
    std::optional<Countdown> _countdown;
    Tabs _tabs;
};

} // namespace

// Gives the state, the band that runs or comes next, and whether one runs. In the default edition
// 10 gives {1, 1, true}, 12 gives {4, 2, false} and 8 gives {6, 1, false}.
WarDay warDayAt(int hour, bool tw) {
    const int first = tw ? 11 : 9, second = tw ? 15 : 13, bandHours = 2, third = 19;
    if (hour >= first && hour < first + bandHours) return {1, 1, true};
    if (hour >= second && hour < second + bandHours) return {2, 2, true};
    // Tested before the gap that follows the second band; otherwise 20 o'clock, which is also past
    // that band's end, would count as waiting for the third.
    if (hour >= third) return {3, 3, true};
    if (hour < first) return {6, 1, false};
    if (hour >= second + bandHours) return {5, 3, false};
    // What remains is the gap between the first two bands: 11 and 12 o'clock, or 13 and 14 in the
    // other edition.
    return {4, 2, false};
}

// "*" is a marker, not a text: `MapActivity` puts a running countdown in its place, so it must not
// be shown as it is.
std::array<std::string, 3> bandLabels(int state) {
    const std::string over = "已结束", counting = "*";
    switch (state) {
    case 1: return {counting, "", ""};
    case 2: return {over, counting, ""};
    case 3: return {over, over, counting};
    case 4: return {over, "", ""};
    case 5: return {over, over, ""};
    default: return {over, over, over};
    }
}

// Written apart from the hours in `warDayAt` and from the treasure popup's own texts; a change to
// one does not move the others. The index is the band less 1.
std::array<const char*, 3> activityTimes(bool tw) {
    if (tw) return {"12:00-13:00", "19:30-20:30", "21:00-22:00"};
    return {"10:00-11:00", "14:00-15:00", "20:00-21:00"};
}

void showDestroyCountry(View& map) {
    openPopup<DestroyCountry>(map);
}

void showUniverseTreasure(View& map, bool information) {
    openPopup<UniverseTreasure>(map, information);
}

void createMapActivity(View& map) {
    openPopup<MapActivity>(map);
}

} // namespace velmora
