/*
 * Shows the offer held in the global _RecruitList as a carousel of up to three heroes.
 * openUISucceedListener sorts the offer into places and resets the carousel, on opening and
 * whenever GameEvent_UIRecruitOpen_Succeed arrives. A recruit passes the checks of
 * sendRecruitMessage, then send empties the shared list, makes the request and raises that event
 * on the reply. Hiring works on the place in front, which _curIndex and the Roles table determine.
 * _actionRun blocks a second turn during the first, and _sendStart blocks hiring while an ordinary
 * recruit is under way.
 */
#include "main/Config/DataConstDefine.h"
#include "main/Config/UITipConst.h"
#include "main/GameEvent/ShopEvents.h"
#include "main/Guide/GuideScreens.h"
#include "main/ServerData/CharacterServerDataManager.h"
#include "main/ServerData/GlobalDataManager.h"
#include "main/ServerData/ItemDataManager.h"
#include "main/ServerData/Session.h"
#include "main/UI/Framework/Formatting.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Shop/UIBuyItem.h"
#include "main/UI/Toolkit/ArmyStars.h"
#include "main/UI/Toolkit/AwardItem.h"
#include "main/UI/Toolkit/CurrencyBar.h"
#include "main/UI/Toolkit/Effects.h"
#include "main/UI/Toolkit/GuideTargets.h"
#include "main/UI/Toolkit/Sprites.h"
#include "main/UI/Toolkit/UnitCard.h"
#include "main/Utility/ChineseConvert.h"
#include "protocol/GuideSteps.h"
#include "protocol/messages/Units.h"

namespace velmora {

using namespace engine;

namespace {

// Places are the nodes of the carousel, Slots the entries of the offer and Grades the recruit
// buttons. Their numbers start at 1, so the page's own arrays are read at the number minus one,
// while _RecruitList is read at the slot itself.
constexpr int Places = 3, Slots = 5, Grades = 3;
constexpr int FullPrestige = msg::RecruitCertain::FullPrestige;
constexpr int HighFreeMarkVip = 3;
constexpr int32_t PurpleSoul = 15001, YellowSoul = 15002;
constexpr float TurnSeconds = 0.3f, SwipeDistance = 20;
constexpr Vec2 Front{0, -165}, Right{220, -40}, Left{-220, -40};
constexpr float SideScale = 0.7f;
constexpr Color Waiting{202, 49, 52}, Free{75, 235, 19};
constexpr std::string_view GradeNames[] = {"初级招募", "中级招募", "高级招募"};

int32_t orderOf(int grade) {
    return msg::Recruit::FirstOrder + grade - 1;
}

// Null stands both for an empty place, id 0, and for an id the table does not know, so callers use
// it as the test for a hero being there.
const CharacterRow* candidate(int32_t armyId) {
    return armyId > 0 ? tables()._CharacterDataManager.find(armyId) : nullptr;
}

// A hero without a known quality ranks between 2 and 3: qualities 2, 0, 3 and 5 sort as 5, 3, 0,
// 2.
double sortQuality(int32_t armyId) {
    const CharacterRow* row = candidate(armyId);
    const int quality = row ? row->quality : 0;
    return quality == 0 ? 2.5 : quality;
}

std::string rareEffect(int quality, bool back) {
    // Quality 3 gives effect 1, quality 4 gives 2, and 5 or more gives 3.
    const int grade = quality >= 5 ? 3 : quality - 2;
    return fmt::format("csb/texiao/ui/T_u_zhaomuwujiangtx_{}{}.csb", grade, back ? "_0" : "");
}

// An end of 0 means that no time is set, which does not count as ended.
bool hasEnded(int64_t end) {
    return end != 0 && end <= wallClock().now();
}

} // namespace

/// The tavern: the best three of the five heroes on offer turn on a carousel; the one in front can be hired, and a
/// recruit of one of three grades draws the offer anew.
class UIRecruit : public UIBase, public guide::RecruitGuide {
public:
    UIRecruit() : UIBase("UIRecruitWarrior.csb") {
        bind<Sprite>("_bgImage1").setImage("meishu/ui/BackGround/UI_jb_bg1.jpg");
        _guideTargets.add("_recruitBtn1", _recruitBtn1)
            .add("_recruitButton", _recruitButton)
            .add("_nameSpace._confirmButton", [this] { return widgetBelow(_nameSpace.get(), "_confirmButton"); })
            .add("_closeButton", _closeButton);
        for (int grade = 1; grade <= Grades; ++grade) {
            setText(fmt::format("_gradeName{}", grade), GradeNames[grade - 1]);
            AwardItem::at(bind(fmt::format("_orderIcon{}", grade)))
                .setOptions({.notShowInfo = true, .swallowTouch = false});
            AwardItem::at(bind(fmt::format("_orderIcon{}", grade))).show(orderOf(grade));
            // The guide step is read at the tap and not at construction. During the tavern chapter
            // the first button sends 0 in place of grade 1, while the other two keep their grade.
            onTap(_recruitBtn[size_t(grade - 1)].get(), [this, grade] {
                sendRecruitMessage(orderOf(grade),
                                   grade == 1 && session().gGuideStep == guide::TavernChapter ? 0 : grade);
            });
        }
        AwardItem::at(bind("_purplSoul")).show(PurpleSoul);
        AwardItem::at(bind("_yellowSoul")).show(YellowSoul);
        onTap(_recruitButton, [this] { warriorRecruitTouchEvent(); });
        onTap(_certainButton, [this] { recruitCertain(); });
        onTap("_backButton", [this] { runLeftAction(); });
        onTap("_forwardButton", [this] { runRightAction(); });
        // A left turn brings the right-hand hero forward, so this button does nothing while that
        // place is empty.
        onTap("_forwardButton1", [this] {
            if (role(1).visible()) runLeftAction();
        });
        // The mirror case: a right turn brings role 2 to the front.
        onTap("_backButton1", [this] {
            if (role(2).visible()) runRightAction();
        });
        onTap("_warriorShopBtn", [] { OpenUI(UIType_WarriorStore); });
        onTap("_smeltButton", [] {
            // Tested before closing, so the tavern stays open when the other screen cannot be
            // entered.
            if (!checkUIAvailable(UIType_UISmelt)) return;
            CloseUI(UIType_UIRecruit, Closing::AtOnce);
            OpenUI(UIType_UISmelt);
        });
        onTap("_recruitRuleButton", [this] { setShown("_panelRule", true); });
        onTap("_closeButton2", [this] { setShown("_panelRule", false); });
        onTap(_closeButton, [this] {
            closeUI();
            showQucickBuy(true, -50, 0);
        });
        setupPancelTouch();
    }

    void Open() {
        _isPlayEffect = false;
        setShown("_panelRule", false);
        // Shows the offer already held in the global data, without waiting for an event.
        openUISucceedListener();
        refreshRecruitValue();
        showQucickBuy(true, 0, 0, &bind("_panelTop"));
        addUIAction("_panelBg", UIActionType::Fade);
        addUIAction("_panelCenter", UIActionType::Fade);
        addUIAction("_panelRight", UIActionType::FromRight);
        addUIAction("_panelLeft", UIActionType::FromLeft);
        addUIAction("_panelBottom", UIActionType::FromBelow);
        addUIAction("_panelTop", UIActionType::FromAbove);
        addEvent(GameEvent_UIRecruitOpen_Succeed, [this] { openUISucceedListener(); });
        addEvent(GameEvent_UIAdvanced_Buy, [this] { updateRecruitItemNum(); });
        addEvent(GameEvent_UIStore_Succeed, [this] { updateRecruitItemNum(); });
        addEvent(GameEvent_MyselfInfoChange, [this] {
            // Set before refreshRecruitValue, which withdraws it again if the prestige is 0 or has
            // not changed.
            _isPlayEffect = true;
            refreshRecruitBtnInfo();
            refreshRecruitValue();
        });
    }

    // Read and pressed by the tutorial.
    engine::Handle<UnitCard> _nameSpace; ///< the card of the hero hired last, while it shows
    Button& _recruitBtn1 = bind<Button>("_recruitBtn1");
    Button& _recruitButton = bind<Button>("_recruitButton");
    Button& _closeButton = bind<Button>("_closeButton");

    engine::Handle<engine::Widget> guideTarget(std::string_view name) override { return _guideTargets.find(name); }
    bool revealShown() const override { return _nameSpace && _nameSpace->_startPlay; }

private:
    void Close() override {
        for (int place = 1; place <= Places; ++place) {
            // The light effects hang on the place's node and not on its body, so emptying the body
            // would leave them behind.
            removeWarriorParticleAnim(place);
            body(place).removeChildren();
        }
        _warriorList.fill(0);
        // A countdown left running would go on writing to its label and call its end handler after
        // the page has closed.
        for (auto& countdown : _countdowns)
            countdown->stop();
        _nameSpace = {};
        if (_overlay) _overlay->remove();
    }

    GuideTargets _guideTargets;

    // The node is what moves, scales and hides on the carousel; the body inside it carries the
    // portrait and stars and can be emptied alone.
    Node& node(int place) const { return bind(fmt::format("_warriorNode{}", place)); }
    Node& body(int place) const { return bind(fmt::format("_warriorBody{}", place)); }
    /// The node in the front (0), right (1) or left (2) role.
    Node& role(int which) const { return node(Roles[size_t(_curIndex - 1)][size_t(which)]); }
    int frontPlace() const { return Roles[size_t(_curIndex - 1)][0]; }

    // Puts the roles at their exact resting spots. The turn's curves end at a height of -30 for
    // the sides, while they rest at -40, so this must follow each turn. Front, right and left get
    // z orders 3, 2 and 1.
    void placeRoles() {
        for (int which = 0; which < Places; ++which) {
            Node& each = role(which);
            each.stopActions();
            each.setPosition(which == 0 ? Front : which == 1 ? Right : Left);
            each.setScale(which == 0 ? 1 : SideScale);
            each.setZOrder(Places - which);
        }
    }

    void openUISucceedListener() {
        // Must be reset before placeRoles, which finds the nodes through it.
        _curIndex = 1;
        placeRoles();
        _actionRun = false;
        bind("_panelRight").setZOrder(5);
        // Empty slots are skipped, so the heroes on offer stand together before they are sorted.
        std::vector<int32_t> offer;
        for (int slot = 1; slot <= Slots; ++slot)
            if (const int32_t id = GetGlobalData()._RecruitList[slot]; id > 0) offer.push_back(id);
        // Done for the three places before filling, as a place may stay empty now and loadBodyInfo
        // adds new lights to the rare ones.
        for (int place = 1; place <= Places; ++place)
            removeWarriorParticleAnim(place);
        // Best first, with equals in slot order. Qualities 3, 5, 4, 3, 2 put 5, 4 and the first 3
        // on the carousel; the other two are not shown.
        std::ranges::stable_sort(offer, std::greater{}, sortQuality);
        _warriornum = 0;
        _warriorList.fill(0);
        for (int place = 1; place <= Places; ++place) {
            // With two heroes on offer, place 3 is hidden and _warriornum ends at 2.
            const bool filled = size_t(place) <= offer.size();
            node(place).setVisible(filled);
            if (!filled) continue;
            _warriorList[size_t(place - 1)] = offer[size_t(place - 1)];
            ++_warriornum;
            loadBodyInfo(place);
        }
        refreshRecruitBtnInfo();
        clickWarriorBodyCallBack();
        // The new or restored offer is in place, so hiring is allowed again.
        _sendStart = false;
        checkUpdate();
    }

    void loadBodyInfo(int place) {
        const CharacterRow* row = candidate(_warriorList[size_t(place - 1)]);
        Node& holder = body(place);
        holder.removeChildren();
        setShown(fmt::format("_warriorNameBg{}", place), row != nullptr);
        Text& name = bind<Text>(fmt::format("_warriorNameLabel{}", place));
        name.setString(row ? row->name : "");
        if (!row) return;
        name.setColor(qualityColor(row->quality));
        CreateAnimation(holder, fmt::format("csb/quanshenxiang/{}.csb", row->bodyImage), "animation0", {.loop = true});
        Node& each = node(place);
        each.setOpacity(100);
        each.run(act::parallel(act::fadeTo(1.0, 255), act::moveBy(0.2, {0, -5})));
        createArmyStar(holder, {-105, 215}, *row);
        if (row->quality >= RareHeroQuality) playWarriorRareAnim(place, *row);
    }

    void playWarriorRareAnim(int place, const CharacterRow& row) {
        playAniAndRemove(bind("_panelCenter"), {480, 270}, "T_u_gongxizhugongmudeliangjiang.csb", 12);
        PlaySound("ui_zhaomu_01");
        // Two layers enclose the hero: the back one at z -1, the other at z 8 in front.
        for (const bool back : {false, true}) {
            Animation* light =
                CreateAnimation(node(place), rareEffect(row.quality, back), "animation0",
                                {.position = back ? Vec2{-4, 40} : Vec2{0, 77}, .zOrder = back ? -1 : 8});
            if (!light) continue;
            // The opening animation plays once, then the second one loops. The timer is set on the
            // light itself and waits for the length of the first animation.
            light->after(light->getAnimationInfo("animation0")->seconds(),
                         [light] { light->play("animation1", true); });
            _effects[size_t(place - 1)].emplace_back(*light);
        }
    }

    void removeWarriorParticleAnim(int place) {
        for (auto& effect : _effects[size_t(place - 1)])
            if (effect) effect->remove();
        _effects[size_t(place - 1)].clear();
    }

    // Runs after a new offer and after each turn. The place now in front may be empty or its hero
    // already hired, and then there is nothing to hire.
    void clickWarriorBodyCallBack() {
        _recruitButton.setVisible(candidate(_warriorList[size_t(frontPlace() - 1)]) != nullptr);
        setShown("_warrorInfoPanel", false);
    }

    // Looks at the places shown, which start with the best of the offer. A hired hero's entry is 0
    // and no longer counts, so hiring the rare heroes shown lifts the bar on a new recruit.
    bool checkWarriorQuality() const {
        for (const int32_t id : _warriorList)
            if (const CharacterRow* row = candidate(id); row && row->quality >= RareHeroQuality) return true;
        return false;
    }

    void refreshRecruitBtnInfo() {
        for (int grade = 1; grade <= Grades; ++grade) {
            // The end times of grades 1 to 3 lie at indexes 4 to 6 of the global array.
            _CDTime[size_t(grade - 1)] = GetGlobalData()._RecruitTime[grade + 3];
            showTime(grade);
        }
        setShown("_recruit3Icon", true);
        setShown("_recruitVipLimitLabel", false);
        updateRecruitItemNum();
    }

    void showTime(int grade) {
        const int64_t end = _CDTime[size_t(grade - 1)];
        Text& label = bind<Text>(fmt::format("_time{}", grade));
        Countdown& countdown = *_countdowns[size_t(grade - 1)];
        // No time is set, so the label keeps the text it has.
        if (end == 0) return;
        // At time 1000, an end of 1060 starts a countdown in the waiting colour, while an end of
        // 1000 is already free.
        if (!hasEnded(end)) {
            label.setColor(Waiting);
            countdown.start(end, [this, grade] {
                // Just the page's copy is cleared. isFree reads the global end time, which now
                // lies in the past, so the turn counts as free.
                _CDTime[size_t(grade - 1)] = 0;
                freeLabel(grade);
            });
        } else {
            // Stopped first, so that an earlier countdown cannot write over the free text.
            countdown.stop();
            freeLabel(grade);
        }
    }

    void freeLabel(int grade) {
        Text& label = bind<Text>(fmt::format("_time{}", grade));
        label.setString(ChineseConvert("UITitle_4"));
        label.setColor(Free);
    }

    void updateRecruitItemNum() {
        for (int grade = 1; grade <= Grades; ++grade)
            setText(fmt::format("_num{}", grade),
                    formatText("拥有: %d", GetItemDataManager().GetItemCount(orderOf(grade))));
        setText("_purplValue", std::to_string(GetItemDataManager().GetItemCount(PurpleSoul)));
        setText("_yellowHunValue", std::to_string(GetItemDataManager().GetItemCount(YellowSoul)));
    }

    bool isFree(int grade) const { return hasEnded(GetGlobalData()._RecruitTime[grade + 3]); }

    /// A marker where a free turn waits; the high one only for VIP 3 and more.
    void checkUpdate() {
        // Starts at 2, so grade 1 gets no marker.
        for (int grade = 2; grade <= Grades; ++grade) {
            Node& label = bind(fmt::format("_time{}", grade));
            // Takes off the marker of the last call, or markers would pile up with each new offer.
            label.removeChildren();
            const bool shown = isFree(grade) && (grade < 3 || GetPlayer()._VIPLevel >= HighFreeMarkVip);
            // Beside the word, clear of the count above it.
            if (shown) createSprite(label, "#UI_gg_tishi.png", {label.size().width + 22, label.size().height / 2 + 3});
        }
    }

    void sendRecruitMessage(int32_t itemId, int grade) {
        PlaySound("ui_refresh_01");
        // The tutorial's recruit skips the tests of prestige, orders and rare heroes, and does not
        // set _sendStart.
        if (grade == msg::Recruit::Tutorial) return send(grade);
        if (GetPlayer()._ZhaoMuValue >= FullPrestige) {
            showMessage("声望已满，请主公速去招募");
            return;
        }
        // An order in stock or a free turn is enough. Nothing is deducted here; the counts are
        // read anew when the item or player events arrive.
        if (GetItemDataManager().GetItemCount(itemId) > 0 || isFree(grade)) {
            if (checkWarriorQuality()) return CreateTipAction(ChineseConvert("UIRecruitWarrior"), Vec2{480, 270});
            // Set before send, which clears it again if the request could not be sent. In the
            // other order that reset would be overwritten and hiring would stay blocked.
            _sendStart = true;
            return send(grade);
        }
        // With neither an order nor a free turn, grade 1 gets a tip, while grades 2 and 3 open the
        // purchase of the missing order.
        if (grade == 1) return CreateTipAction(tables().GetTipDataManager(UI_zm_01), Vec2{480, 270});
        OpenUI(UIType_BuyItem, {.goods = {.id = itemId}});
    }

    /// The old offer is gone until the new one is pushed; a refusal puts it back.
    void send(int grade) {
        auto& offer = GetGlobalData()._RecruitList;
        // A full copy, held by value in the reply handler, which runs after this call has
        // returned.
        const auto before = offer;
        for (int slot = 1; slot <= Slots; ++slot)
            offer[slot] = 0;
        const bool sent = request<msg::Recruit>({uint8_t(grade)}, [before](const msg::Recruit::Reply& reply) {
            // On a refusal just the slots still at 0 are refilled, so heroes pushed in the
            // meantime are not overwritten.
            if (reply.result != PacketState::Success) {
                auto& now = GetGlobalData()._RecruitList;
                for (int slot = 1; slot <= Slots; ++slot)
                    if (now[slot] == 0) now[slot] = before[slot];
            }
            // Raised on success and refusal alike: the page must redraw either way, and its
            // listener also clears _sendStart.
            DispatchEvent(GameEvent_UIRecruitOpen_Succeed);
        });
        if (!sent) {
            // Without a request there is no reply to wait for, so the whole offer is put back at
            // once.
            offer = before;
            _sendStart = false;
        }
    }

    void warriorRecruitTouchEvent() {
        // While a recruit is under way the carousel still shows the old heroes, although send has
        // already emptied the offer.
        if (_sendStart) return;
        if (!roomForHero()) return;
        // Fixed at the tap and passed to the reply, since the carousel may turn in between and
        // bring another place to the front.
        const int place = frontPlace();
        const int32_t heroId = _warriorList[size_t(place - 1)];
        if (!candidate(heroId)) return;
        PlaySound("ui_chenggong_01");
        request<msg::HeroEmploy>({heroId, true}, onSuccess([this, place, heroId] {
                                     hired(heroId);
                                     // The 0 marks the place as empty for later turns and for
                                     // checkWarriorQuality.
                                     _warriorList[size_t(place - 1)] = 0;
                                     node(place).setVisible(false);
                                     _recruitButton.setVisible(false);
                                     // At 0 the carousel no longer turns.
                                     --_warriornum;
                                     removeWarriorParticleAnim(place);
                                 }));
    }

    void hired(int32_t heroId) {
        const CharacterRow* row = candidate(heroId);
        // Heroes above quality 2 get the reveal card, kept in _nameSpace for the tutorial; lesser
        // or unknown ones get a short effect.
        if (row && row->quality > 2) {
            _nameSpace = playSyntheticWarriorEffect(heroId, {.title = true});
            return;
        }
        playAniAndRemove(bind("_panelCenter"), {480, 270}, "T_u_gongxizhugongmudeliangjiang2.csb", 11);
    }

    bool roomForHero() const {
        const int most = tables()._VipDataManager.at(GetPlayer()._VIPLevel).heromax;
        // With a limit of 50, an owner of 49 heroes may take one more and an owner of 50 may not.
        if (GetCharacterServerDataManager().GetLeaderCount() < most) return true;
        CreateTipAction("拥有武将已达上限", Vec2{480, 270});
        return false;
    }

    // Prestige is not tested here, as refreshRecruitValue shows the button only when it is full.
    // The hero is learned from the reply.
    void recruitCertain() {
        if (!roomForHero()) return;
        request<msg::RecruitCertain>({}, onSuccess([this](const msg::RecruitCertain::Reply& reply) {
                                         _nameSpace = playSyntheticWarriorEffect(reply.heroId, {.title = true});
                                         refreshRecruitValue();
                                     }));
    }

    void refreshRecruitValue() {
        int value = GetPlayer()._ZhaoMuValue;
        // Decides whether the gain effect plays: a rise from 30 to 40 shows it, while another
        // event at 40 does not.
        if (value == 0 || value == _lastRecurValue) _isPlayEffect = false;
        _certainButton.setVisible(false);
        // Full prestige turns the effect on even when the value has not changed, so a reopened
        // page shows it too.
        if (value >= FullPrestige) {
            value = FullPrestige;
            _certainButton.setVisible(true);
            _isPlayEffect = true;
        }
        // The value serves directly as a percentage, without being divided by FullPrestige.
        bind<ProgressBar>("_progressBar").setPercent(float(value));
        setText("_progressText", formatText("声望值 %d/%d", value, FullPrestige));
        Node& frame = bind("progressFrame");
        // Made on first need and then reused; Close removes it, and a later refresh builds another
        // once the handle is empty.
        if (!_overlay) {
            if (Animation* overlay =
                    CreateAnimation(frame, "csb/texiao/ui/T_zm_xulitiao.csb", "animation0", {.zOrder = 2})) {
                overlay->setVisible(false);
                _overlay = Handle<Animation>(*overlay);
            }
        }
        if (_overlay) {
            _overlay->setVisible(_isPlayEffect);
            if (_isPlayEffect) {
                _overlay->get<ProgressBar>("_barEffect").setPercent(float(value));
                // When full, a burst plays once and the overlay loops. Below that, the overlay
                // plays once and is hidden when its animation ends.
                if (value >= FullPrestige) {
                    playAniAndRemove(frame, {}, "T_zm_xulitiao_2.csb", 3);
                    _overlay->play("animation1", true);
                } else {
                    _overlay->play("animation0");
                    _overlay->after(_overlay->getAnimationInfo("animation0")->seconds(),
                                    [overlay = &*_overlay] { overlay->setVisible(false); });
                    const float width = bind("_progressBar").size().width;
                    // Places the spark at the tip of the filled part, measured from the middle of
                    // the frame: a width of 300 at value 40 gives -150 + 120 = -30.
                    playAniAndRemove(frame, {-width / 2 + width * float(value) / 100, 0}, "T_zm_xulitiao_1.csb", 3,
                                     "animation2");
                }
            }
        }
        // Holds the capped value, which the next call compares with the player's uncapped one.
        _lastRecurValue = value;
    }

    void setupPancelTouch() {
        Widget& area = bind<Widget>("_panelRoot");
        onTouch(area, [this](const Touch& touch) {
            if (touch.phase == TouchPhase::Began) {
                _swiped = false;
            } else if (touch.phase == TouchPhase::Moved && !_swiped) {
                const float moved = touch.position.x - touch.start.x;
                // The drag must exceed 20: from x 300, 320 does nothing and 321 turns. _swiped
                // then holds until the next touch begins, so one drag makes one turn.
                if (moved > SwipeDistance) {
                    _swiped = true;
                    runRightAction();
                } else if (moved < -SwipeDistance) {
                    _swiped = true;
                    runLeftAction();
                }
            }
        });
    }

    void runLeftAction() { turn(true); }
    void runRightAction() { turn(false); }

    /// A left turn brings the right candidate to the front.
    void turn(bool left) {
        // A second turn during the first would start from roles that _curIndex does not yet
        // describe.
        if (_actionRun || _warriornum <= 0) return;
        _actionRun = true;
        Node& front = role(0);
        Node& right = role(1);
        Node& sideLeft = role(2);
        // The first two points shape the curve and the third ends it; the scale changes over the
        // same time, so a hero grows as he comes forward.
        const auto move = [](Node& node, Vec2 first, Vec2 second, Vec2 end, float scale) {
            node.run(act::parallel(act::bezierTo(TurnSeconds, first, second, end), act::scaleTo(TurnSeconds, scale)));
        };
        if (left) {
            move(front, Front, {-150, -120}, {-220, -30}, SideScale);
            move(right, {220, -30}, {150, -120}, Front, 1);
            move(sideLeft, {-220, -30}, {0, 80}, {220, -30}, SideScale);
            // This hero crosses to the other side through the background, so he is drawn behind
            // the other two.
            sideLeft.setZOrder(0);
        } else {
            move(front, Front, {150, -120}, {220, -30}, SideScale);
            move(right, {220, -30}, {0, 80}, {-220, -30}, SideScale);
            move(sideLeft, {-220, -30}, {-150, -120}, Front, 1);
            right.setZOrder(0);
        }
        // The index changes only after the movement, because role() must name the old roles until
        // then. placeRoles follows the new index, and the button test comes after it.
        run(act::sequence(act::delay(TurnSeconds), act::call([this, left] {
                              constexpr int AfterLeft[] = {2, 3, 1}, AfterRight[] = {3, 1, 2};
                              // From index 1 a left turn gives 2, whose roles are places 2, 3, 1:
                              // the old right is in front and the old front at the left. A right
                              // turn gives 3, with places 3, 1, 2.
                              _curIndex = (left ? AfterLeft : AfterRight)[size_t(_curIndex - 1)];
                              placeRoles();
                              clickWarriorBodyCallBack();
                              _actionRun = false;
                          })));
    }

    // One row for each _curIndex, holding the places at the front, right and left. The rows are
    // rotations of one another, so a turn never needs to move heroes between places.
    static constexpr int Roles[3][3] = {{1, 2, 3}, {2, 3, 1}, {3, 1, 2}};

    Button& _certainButton = bind<Button>("_certainButton");
    std::array<std::reference_wrapper<Button>, 3> _recruitBtn{
        bind<Button>("_recruitBtn1"), bind<Button>("_recruitBtn2"), bind<Button>("_recruitBtn3")};
    std::array<std::unique_ptr<Countdown>, 3> _countdowns{
        std::make_unique<Countdown>(bind<Text>("_time1"),
                                    [](double left) { return formatText("%s后免费", numberToTime2(left)); }),
        std::make_unique<Countdown>(bind<Text>("_time2"),
                                    [](double left) { return formatText("%s后免费", numberToTime2(left)); }),
        std::make_unique<Countdown>(bind<Text>("_time3"),
                                    [](double left) { return formatText("%s后免费", numberToTime2(left)); })};
    // Hero ids by place, with 0 for an empty or hired one.
    std::array<int32_t, 3> _warriorList{};
    // The page's copy of the end times; 0 means none is set or the countdown has run out.
    std::array<int64_t, 3> _CDTime{};
    // Handles to the lights by place, kept so that they can be removed apart from the body.
    std::array<std::vector<Handle<Animation>>, 3> _effects;
    Handle<Animation> _overlay;
    int _warriornum = 0;
    int _curIndex = 1;
    bool _actionRun = false;
    bool _sendStart = false;
    bool _isPlayEffect = false;
    bool _swiped = false;
    int _lastRecurValue = 0;
};

REGISTER_SCREEN(UIType_UIRecruit);

} // namespace velmora
