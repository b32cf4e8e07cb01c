/*
 * Binds each building of the city to its entrance and light, and shows which ones are still
 * locked. All of it is driven by one table, which the constructor walks once for taps and lights
 * and updateLock walks again whenever locks may have changed. A tap works on a locked building too
 * and runs into the gate inside its entrance function, so the table's unlock test only decides
 * about tint and mark and has to agree with that gate. refreshDots is independent of both.
 */
#include "main/UI/City/CityBuildings.h"

#include "main/Game/RedPoints.h"
#include "main/Game/States.h"
#include "main/ServerData/MailServerDataManager.h"
#include "main/UI/Chat/AllMails.h"
#include "main/UI/City/Destinations.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Toolkit/Effects.h"
#include "protocol/messages/Equipment.h"

namespace velmora {
namespace {

// Each level serves the tap's gate and the lock mark alike, but the lock texts in the table spell
// out their numbers and have to be changed along with these.
constexpr int BannerLevel = msg::WarFlagLevel, RankingLevel = 25;
// Higher than the stage 4 that opens the technology screen: with stage 4 but not yet 7 cleared,
// the building can be entered and shows no dot.
constexpr int ResearchDotStage = 7;

// Without `isUnlocked` a building is open from the start; with an empty `lockText` the mark
// appears without its text plate.
struct Building {
    std::string_view node;
    std::string_view light;
    Vec2 lightAt;
    void (*enter)();
    bool (*isUnlocked)() = nullptr;
    std::string_view lockText = {};
    float lightSpeed = 0.5f;
};

constexpr Building Buildings[] = {
    {"_hgButton",
     "T_zjm_JZhuanggongtx",
     {105, 54},
     openPalace,
     [] { return GetPlayer().hasCleared(PalaceStage); },
     "第25关后开启"},
    {"_recruitButton",
     "T_zjm_JZjiuguantx",
     {88, 54},
     [] { OpenUI(UIType_UIRecruit); },
     [] { return isFeatureOpen(GuideFeature::Recruiting); }},
    {"_teachButton",
     "T_zjm_JZkejitx",
     {70, 55},
     [] { openAfterStage(4, UIType_Technology); },
     [] { return isFeatureOpen(GuideFeature::Technology); },
     "第4关后开启"},
    {"_soliderBuffButton",
     "T_zjm_JZzhanqitx",
     {60, 50},
     [] { openAtLevel(BannerLevel, UIType_UIZhanQi); },
     [] { return GetPlayer()._Level >= BannerLevel; },
     "30级开启"},
    {"_smeltButton", "T_zjm_JZtiejiangtx", {73, 53}, [] { OpenUI(UIType_UISmelt); }},
    {"_photoButton", "T_zjm_JZtujiantx", {57, 43}, [] { OpenUI(UIType_UITuJian); }},
    {"_trainButton",
     "T_zjm_JZxunlianchangtx",
     {90, 55},
     openDrillGround,
     [] { return isFeatureOpen(GuideFeature::Drill); },
     "第6关后开启"},
    {"_heroButton",
     "T_zjm_JZyingxiongbangtx",
     {55, 45},
     [] { openAtLevel(RankingLevel, UIType_HeroTop); },
     [] { return GetPlayer()._Level >= RankingLevel; },
     "25级开启"},
    {.node = "_mailButton", .light = "T_zjm_JZyouxiangtx", .lightAt = {50, 60}, .enter = openMailbox, .lightSpeed = 1},
    {"_arenaButton",
     "T_zjm_JZshachangtx",
     {79, 64},
     openArena,
     [] { return GetPlayer().hasCleared(ArenaStage); },
     "第10关后开启"},
};

// The mark becomes the building's sibling, so the building's own position can be used for it
// unchanged.
Node& addLockMark(Node& building, std::string_view text) {
    auto& lock = building.parent()->add<View>("BuildingLock.csb");
    lock.setPosition(building.position());
    lock.setText("_lockText", text);
    lock.setShown("_lockPlate", !text.empty());
    return lock;
}

// A mail that has been read still waits as long as it carries awards.
bool hasMailWaiting() {
    const auto waits = [](const MailRecord& mail) { return !mail.read || !mail.awards.empty(); };
    const MailServerDataManager& mailbox = GetMailServerDataManager();
    return mailbox.hasNewMail() || std::ranges::any_of(mailbox.allMails(), waits);
}

} // namespace

CityBuildings::CityBuildings(const View& city) : _city(city) {
    for (const Building& building : Buildings) {
        auto& button = city.bind<Button>(building.node);
        city.onTap(button, building.enter);
        CreateAnimation(button, fmt::format("csb/texiao/ui/{}.csb", building.light), "animation0",
                        {.position = building.lightAt, .loop = true, .zOrder = -1, .speed = building.lightSpeed});
    }
}

void CityBuildings::updateLock() {
    for (const Building& building : Buildings) {
        const bool unlocked = !building.isUnlocked || building.isUnlocked();
        // Keys are views of the literals in the table and so stay valid. The first access creates
        // an empty handle, which reads as unlocked.
        Handle<>& mark = _lockObj[building.node];
        // Acts on a change only. A locked building without a mark compares false with true, so it
        // is dimmed and marked; the next call compares false with false and skips it. Once
        // unlocked it compares true with false, and is lit again and loses the mark.
        if (unlocked == !mark) continue;
        Node& button = _city.bind(building.node);
        setLit(button, unlocked);
        if (unlocked)
            mark.remove();
        else
            mark = addLockMark(button, building.lockText);
    }
}

void CityBuildings::refreshDots() const {
    _city.showDot("_teachTipSprite", UIType_Technology,
                  GetPlayer().hasCleared(ResearchDotStage) && checkRedPointTip(RedPointType::Research));
    _city.showDot("_zhanqiTipSprite", UIType_UIZhanQi, States::checkStateInlayRune() || States::checkStateSynRune());
    _city.showDot("_mailTipSprite", UIType_AllMails, hasMailWaiting());
}

} // namespace velmora
