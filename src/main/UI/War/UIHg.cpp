/*
 * Draws the palace's two views from one server list, _data, and runs the challenges for its posts.
 * A tap on a post passes the grade and cost checks, then leads to the versus panel, for the lower
 * posts by way of a board of candidates. Once the server accepts a challenge, the list is fetched
 * again and the screen is hidden, not closed, so that its listener can open the battle when the
 * fight is pushed. _inRoom decides which view shows and whether the court's posts react to taps.
 * Ranks in messages count from 0, posts here from 1.
 */
#include "main/UI/War/UIHg.h"

#include "engine/scene/Action.h"
#include "engine/widgets/CheckBox.h"
#include "main/Config/rows/WorldRows.h"
#include "main/GameEvent/WarEvents.h"
#include "main/Logic/LevelState.h"
#include "main/NetSystem/Requests.h"
#include "main/ServerData/CharacterServerDataManager.h"
#include "main/ServerData/FightEvents.h"
#include "main/ServerData/GamePlayerDataManager.h"
#include "main/ServerData/Session.h"
#include "main/UI/Arena/ChallengePanel.h"
#include "main/UI/Arena/LordFigures.h"
#include "main/UI/Arena/UIBattlePvp.h"
#include "main/UI/Arena/UIFightReport.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Toolkit/AwardItem.h"
#include "main/UI/Toolkit/Effects.h"
#include "main/UI/Toolkit/ItemTip.h"
#include "main/UI/Toolkit/Payment.h"
#include "main/UI/Toolkit/Teams.h"
#include "main/UI/War/WarKinds.h"
#include "main/Utility/Animation.h"
#include "main/Utility/ArtResourceUtility.h"
#include "main/Utility/Utility.h"
#include "protocol/messages/Formation.h"
#include "protocol/messages/War.h"

namespace velmora {

REGISTER_SCREEN(UIType_UIHg);

namespace {

// Posts 1 to 5 have a figure in both the court and the hall; posts 6 to 10 have a board in the
// court alone.
constexpr int HighPosts = 5, Posts = 10;
/// The frame of the transition that shows the court.
constexpr int CourtFrame = 70;
constexpr int FreeChallenges = msg::OfficalChallenge::FreeChallenges;
constexpr int DailyChallenges = msg::OfficalChallenge::DailyChallenges;
constexpr int NoPostGrade = msg::OfficalChallenge::NoPostGrade;
/// The countries of the ranking's three boxes.
constexpr std::array<int, 3> COUNTRY{1, 0, 2};

// Takes a post from 1 to 10. The 0 that getOfficalByRank() gives for no post has to be sorted out
// first, as passesGrade() and showRankingOf() do.
const PalaceRow& postRow(int post) {
    return tables()._palaceDataConfig.at(post);
}

// The old body is removed first, as figures are filled again on each refresh and bodies would pile
// up. An appearance without a row leaves the place empty.
void showBody(Node& place, int32_t appearance) {
    place.removeChildren();
    if (const CharacterRow* row = tables()._CharacterDataManager.find(appearance))
        CreateAnimation(place, GetArmyCSBName(*row), "Stand", {.loop = true, .speed = 0.5f});
}

} // namespace

int getOfficalByRank(int rank) {
    return palacePost(rank);
}

UIHg::UIHg() : UIBase("UIHgLayer.csb") {
    onTap("_closeBtn", [this] { closeUI(); });
    onTap("_switchBtn", [this] {
        // _inRoom still tells the view being left here: "animation1" leads out of the hall,
        // "animation0" into it. It flips before showView(), which reads it as the view to show.
        _transition->play(_inRoom ? "animation1" : "animation0");
        _inRoom = !_inRoom;
        showView();
        fillFigures();
    });
    onTap("_reportBtn", [] { OpenUI(UIType_UIFightReport, {.palace = true}); });
    onTap("_leaderboardBtn", [this] { showRanking(); });
    onTap("_infoBtn", [this] { showRewards(); });
    onTap("_formatBtn", [this] { showFormations(); });
}

// Builds the parts that don't depend on the server's list and keeps pointers to the ten figures,
// which fillFigures() fills at each opening and refresh.
void UIHg::Load() {
    // The transition holds both views; at rest it shows the court.
    _transition = &bind("_viewNode").addChild(engine::make<Animation>(_TC("T_hg_zhuanchang")));
    _transition->setCurrentFrame(CourtFrame);
    _transition->pause();
    for (int post = 1; post <= HighPosts; ++post) {
        _inItems[size_t(post - 1)] = &bind(fmt::format("innode_{}", post)).add<View>("hgInSoldierItem.csb");
        View& court = bind(fmt::format("outnode_{}", post)).add<View>("hgOutSoldierItem.csb");
        _outItems[size_t(post - 1)] = &court;
        court.onTap("_touchPanel", [this, post] {
            // Tested at the tap, not when the handler is set, since the court's figures keep their
            // handlers while the hall is shown.
            if (!_inRoom) challengePost(post);
        });
    }
    for (int post = HighPosts + 1; post <= Posts; ++post) {
        View& board = bind(fmt::format("outnode_{}", post)).add<View>("hgOfficalLayer.csb");
        board.setText("_officalText", postRow(post).name1);
        // Posts 6 and 7 show "_hightBtn", posts 8 to 10 "_lowBtn". Both get the same handler
        // below, so it doesn't matter which one a board shows.
        board.setShown("_hightBtn", post <= 7);
        board.setShown("_lowBtn", post > 7);
        for (const auto name : {"_hightBtn", "_lowBtn"})
            board.onTap(name, [this, post] {
                if (!_inRoom) challengeBoard(post);
            });
    }
    // Has to agree with the frame set above, which shows the court.
    _inRoom = false;
}

void UIHg::Open(const UIHgArgs& args) {
    _data = args.list;
    _selectView = nullptr;
    showView();
    showFormation();
    // The player's data holds both the formation in use and the challenges spent, so one handler
    // brings both texts up to date.
    addEvent(GameEvent_MyselfInfoChange, [this] { showFormation(); });
    // The fight of a challenge arrives as a push while the palace is hidden.
    addEvent(GameEvent_PalaceFight, [](const FightInfo& record) {
        // The level state is set before the battle screen opens, so that the screen already finds
        // the PvP state.
        GlobalLevelState(fight::GlobalLevelState_Pvp);
        OpenUI(UIType_BattleUI_PVP, {.origin = PvpOriginTag::OfficeFight, .record = record});
    });
    showHead(bind<Sprite>("_headSprite"), GetPlayer()._HeadId);
    fillFigures();
    addUIAction("_panelTop", UIActionType::FromAbove);
    addUIAction("_panelBottom", UIActionType::FromBelow);
}

void UIHg::Close() {
    // The member is emptied before close() runs, so nothing called from there finds a pointer to a
    // closing board.
    if (_selectView) std::exchange(_selectView, nullptr)->close();
}

// Swaps in a new list and redraws from it. Until a successful reply comes, the old list stays on
// show and in use for the checks.
void UIHg::refreshData() {
    request<msg::OfficalList>({}, onSuccess([this](const PalaceList& list) {
                                  _data = list;
                                  showView();
                                  fillFigures();
                              }));
}

void UIHg::showView() {
    setShown("_operateNode", !_inRoom);
    setShown("_titleSprite1", !_inRoom);
    setShown("_titleSprite2", _inRoom);
    setShown("_helpInfoText", _inRoom);
    setShown("_nNode", !_inRoom);
    setShown("_yNode", _inRoom);
    // The button names the view it leads to, not the one shown: the challenges while in the hall,
    // the palace while in the court.
    setText("_switchText", _inRoom ? "官职挑战" : "返回皇宫");
    // The lord has a rank in each view, and they may differ. A courtRank of 2 is post 3 and shows
    // picture 3; a lord without a post gets picture 0.
    setImage("_jobSprite1", fmt::format("#UI_hg_guanzhi{}.png", getOfficalByRank(_data.courtRank)));
    setImage("_jobSprite2", fmt::format("#UI_hg_guanzhi{}.png", getOfficalByRank(_data.hallRank)));
}

// Looks for the lord listed at this post in the wanted view and falls back to the post's guard.
// Post 4 matches a row of rank 3; if there is none, the guard comes back with player id 0, rank 3
// and score 0. The result is a copy, so callers may keep it in a handler after refreshData() has
// replaced the list.
UIHg::Holder UIHg::holderOf(int post, bool hall) const {
    const uint8_t type = hall ? msg::PalaceHolder::Hall : msg::PalaceHolder::Court;
    for (const msg::PalaceHolder& row : _data.items)
        if (row.type == type && row.rank + 1 == post)
            return {row.id, row.rank, row.name, row.level, row.vip, row.appearance, row.score};
    const PalaceRow& guard = postRow(post);
    return {0, post - 1, guard.name2, guard.lv, guard.vip, guard.icon, 0};
}

void UIHg::fillFigures() {
    for (int post = 1; post <= HighPosts; ++post) {
        showFigure(*_inItems[size_t(post - 1)], holderOf(post, true), post, true);
        showFigure(*_outItems[size_t(post - 1)], holderOf(post, false), post, false);
    }
}

// The two layouts differ. The hall shows the post as a picture and hides the VIP badge at level 0;
// the court shows the post's name as text and sets a VIP picture at any level, 0 included.
void UIHg::showFigure(View& figure, const Holder& holder, int post, bool hall) {
    showBody(figure.bind("_soldierNode"), holder.appearance);
    figure.setText("_nameText", holder.name);
    if (hall) {
        figure.setImage("_officalSprite", fmt::format("#UI_gzdt_guanzhi{}.png", post));
        figure.setShown("_vipSprite", holder.vip > 0);
        if (holder.vip > 0) figure.setImage("_vipSprite", fmt::format("#UI_gzdt_vip{}.png", holder.vip));
        figure.setShown("_countrySprite", false);
    } else {
        figure.setText("_officalText", postRow(post).name1);
        figure.setImage("_vipSprite", fmt::format("#UI_vip_{}.png", holder.vip));
    }
}

void UIHg::showFormation() {
    constexpr std::array Names{"阵型一", "阵型二", "阵型三"};
    // The id counts from 0; clamping keeps a value outside 0 to 2 from reaching past the three
    // names.
    setText("_formatText", Names.at(size_t(std::clamp(GetPlayer()._formationID, 0, 2))));
    // Counts the free challenges alone. Once they are spent it stays at 0 rather than going
    // negative, though paid ones may still be open.
    setText("_desText", formatText("今日还可挑战%d次", std::max(FreeChallenges - GetPlayer()._officalTimes, 0)));
}

// Challenges

bool UIHg::passesGrade(int post) const {
    // The grade comes from the post the lord holds in the court, not the hall. Without a post
    // there is no row to read, so NoPostGrade stands in.
    const int own = getOfficalByRank(_data.courtRank);
    const int grade = own > 0 ? postRow(own).type : NoPostGrade;
    if (!msg::OfficalChallenge::mayChallenge(grade, postRow(post).type)) {
        CreateTipAction("您不可越品阶挑战");
        return false;
    }
    return true;
}

// Runs the step at once while the price is 0. Otherwise the lord must have the gold and confirm; a
// lord short of gold, or one who declines, ends the challenge here. Nothing is deducted on this
// side.
void UIHg::withCost(engine::Callback go) {
    const int cost = msg::OfficalChallenge::price(GetPlayer()._officalTimes);
    if (cost == 0) return go();
    if (!checkMoneyByType(BuyKind::Gold, cost)) return;
    confirm(formatText("是否挑战？挑战需要花费%d元宝", cost), std::move(go));
}

// The refusals come before the cost, so nobody is asked to pay for a challenge that these checks
// rule out.
void UIHg::challengePost(int post) {
    if (getOfficalByRank(_data.courtRank) == post) return CreateTipAction("您当前已处于此官职");
    if (!passesGrade(post)) return;
    if (GetPlayer()._officalTimes >= DailyChallenges) return CreateTipAction("今日挑战次数已用完");
    // The holder is looked up when the step runs, not at the tap, so a list that changed during
    // the confirmation is taken into account.
    withCost([this, post] { showVersus(holderOf(post, false)); });
}

// A lower post has no figure to challenge directly, so the step behind the cost fetches a board of
// candidates for it.
void UIHg::challengeBoard(int post) {
    if (!passesGrade(post)) return;
    withCost([this, post] { openBoard(post); });
}

// Fetches candidates for a post and shows up to four of them. The message counts from 0, so post 7
// is sent as 6.
void UIHg::openBoard(int post) {
    request<msg::RandOffical>(
        {.post = post - 1}, onSuccess([this, post](const msg::RandOffical::Reply& reply) {
            // A refresh comes through here again and refills the open board; a new popup is made
            // just when there is none.
            if (!_selectView) {
                _selectView = &showPopup<Popup>("hgSelectBoard.csb");
                _selectView->onTap("_closeBtn", [this] {
                    if (_selectView) std::exchange(_selectView, nullptr)->close();
                });
            }
            Popup& board = *_selectView;
            // Set again on each fill, because a handler holds the post it was made for.
            board.onTap("_refreshBtn", [this, post] { openBoard(post); });
            for (int slot = 1; slot <= 4; ++slot) {
                // Each slot's controls are set both ways, as a refresh may bring fewer candidates
                // than before: with two in the reply, slots 3 and 4 are hidden.
                const bool filled = size_t(slot) <= reply.items.size();
                for (const auto name : {"_vipSprite", "_nameText", "_powerText", "_heroNode", "_touchPanel"})
                    board.setShown(fmt::format("{}{}", name, slot), filled);
                if (!filled) continue;
                const msg::PalaceHolder& row = reply.items[size_t(slot - 1)];
                // The tap comes after the reply is gone, so the handler keeps its own copy of the
                // candidate.
                const Holder holder{row.id, row.rank, row.name, row.level, row.vip, row.appearance, row.score};
                board.setImage(fmt::format("_vipSprite{}", slot), fmt::format("#UI_vip_{}.png", row.vip));
                board.setText(fmt::format("_nameText{}", slot), row.name);
                board.setText(fmt::format("_powerText{}", slot), formatText("战力 %d", row.score));
                showBody(board.bind(fmt::format("_heroNode{}", slot)), row.appearance);
                board.onTap(fmt::format("_touchPanel{}", slot), [this, holder] { showVersus(holder); });
            }
        }));
}

void UIHg::showVersus(const Holder& holder) {
    ShaChangOtherPlayerInfo opponent;
    opponent._Name = holder.name;
    opponent._Level = int16_t(holder.level);
    opponent._VIPLevel = uint8_t(holder.vip);
    opponent._HeadId = holder.appearance;
    // Two steps lie between the panel and the request: the lord's go-ahead in the panel and the
    // formation check. The holder is copied through both.
    showPopup<ChallengePanel>(opponent, [this, holder] {
        CheckRunForFormation([this, holder] {
            // A guard has player id 0, so for him it is the rank that tells the post being
            // challenged.
            request<msg::OfficalChallenge>({.playerId = holder.playerId, .rank = holder.rank}, onSuccess([this] {
                                               if (_selectView) std::exchange(_selectView, nullptr)->close();
                                               refreshData();
                                               // Hidden rather than closed: the listener that
                                               // Open() set for the pushed fight belongs to this
                                               // screen and would go with it.
                                               SetVisible(UIType_UIHg, false);
                                           }));
        });
    });
}

// Rankings, rewards, formation

void UIHg::showRanking() {
    Popup& panel = showPopup<Popup>("hgLeaderboardNode.csb");
    _leaderboardView = &panel;
    panel.onTap("_closeBtn", [this, &panel] {
        _leaderboardView = nullptr;
        panel.close();
    });
    for (int box = 1; box <= 3; ++box)
        panel.onCheck(fmt::format("_checkBox{}", box), [this, &panel, box](bool) {
            // The boxes aren't in country order: box 1 stands for country 1, box 2 for country 0
            // and box 3 for country 2.
            const int side = COUNTRY[size_t(box - 1)];
            // A tap on the shown box only keeps it selected.
            showRankingOf(panel, side);
        });
    showRankingOf(panel, session().g_CountryID);
}

void UIHg::showRankingOf(Popup& panel, int side) {
    _curSide = side;
    for (int box = 1; box <= 3; ++box) {
        const bool shown = COUNTRY[size_t(box - 1)] == side;
        // All three boxes are set from the chosen side, which leaves exactly one checked and
        // undoes the toggle of a tap on the box already shown.
        panel.bind<CheckBox>(fmt::format("_checkBox{}", box)).setChecked(shown);
        panel.bind<Text>(fmt::format("_sideText{}", box)).setColor(shown ? Color::rgb(0xb8281a) : Color::rgb(0x4a3a28));
    }
    auto& table = panel.bind<TableView>("_listView");
    request<msg::OfficalRanking>(
        {.side = MapSide(side)}, onSuccess([&panel, &table](const msg::OfficalRanking::Reply& reply) {
            // The table asks for cells while it is scrolled, after the reply is gone, so the rows
            // are kept in a shared copy that the cell handler holds.
            const auto rows = std::make_shared<std::vector<msg::PalaceRankEntry>>(reply.entries);
            table.setCells([] { return engine::make<View>("hgLeaderItemLayer.csb"); },
                           [rows](Node& cell, size_t index) {
                               auto& row = static_cast<View&>(cell);
                               const msg::PalaceRankEntry& entry = rows->at(index);
                               row.setText("_powerText", std::to_string(entry.score));
                               row.setText("_nameText", entry.name);
                               const int post = getOfficalByRank(entry.rank);
                               // Visibility is set in both cases, so a cell filled again for a
                               // lord without a post doesn't keep an earlier picture.
                               row.setShown("_officalSprite", post > 0);
                               if (post > 0)
                                   row.setImage("_officalSprite", fmt::format("#UI_gzdt_guanzhi{}.png", post));
                               row.setShown("_mySelfSprite", entry.id == session().gUid);
                           });
            table.reload(rows->size());
            table.scrollToPercent(0);
            const auto own = std::ranges::find(reply.entries, session().gUid, &msg::PalaceRankEntry::id);
            const bool found = own != reply.entries.end();
            // The lord's own line has three cases: ranked with a post shows the post's name,
            // ranked without one leaves it blank, and not in this country's list shows dashes.
            // Another country's ranking normally gives the dashes.
            const int post = found ? getOfficalByRank(own->rank) : 0;
            panel.setText("_selfOfficalText", found ? (post > 0 ? postRow(post).name1 : "") : "----------");
            panel.setText("_selfPowerText", found ? std::to_string(own->score) : "----------");
            panel.setText("_selfNameText", found ? own->name : "----------");
        }));
}

void UIHg::showRewards() {
    Popup& layer = showPopup<Popup>("hgOfficalInfoLayer.csb");
    layer.onTap("_closeBtn", [&layer] { layer.close(); });
    for (int post = 1; post <= Posts; ++post) {
        const PalaceRow& row = postRow(post);
        for (int k = 1; k <= 3; ++k) {
            // Names run by item, then post: "item2_7" is the second item of post 7, read from
            // index 1 of that post's row.
            const std::string icon = fmt::format("item{}_{}", k, post);
            const int item = row.itemid.at(size_t(k - 1));
            layer.setShown(icon, item > 0);
            layer.setText(fmt::format("aitem{}_{}", k, post),
                          item > 0 ? std::to_string(row.num.at(size_t(k - 1))) : "");
            if (item <= 0) continue;
            auto& sprite = layer.bind<Sprite>(icon);
            const PropRow* prop = tables()._PropDataManager.find(item);
            // Ids below 7 have their picture from GetPropPath(), and so does an id without a prop
            // row; the others use the icon their row names. The warrior mark below needs that row
            // too.
            sprite.setImage(item < 7 || !prop ? GetPropPath(item) : fmt::format("{}.png", prop->icon));
            sprite.setSize({44, 44});
            if (item >= 7 && prop) addWarriorSprite(sprite, prop);
            layer.onTap(sprite, [&sprite, item] { showItemTip(sprite, item); });
        }
        layer.setText(fmt::format("text2_{}", post), std::to_string(row.freesodier));
        layer.setText(fmt::format("text3_{}", post), std::to_string(row.gag));
    }
}

// Teams count from 1 here, while _formationID and the message count from 0: _formationID 1 is team
// 2.
void UIHg::showFormations() {
    Popup& picker = showPopup<Popup>("hgFormat.csb", PopupOptions{.closesOnTapOutside = true});
    for (int team = 1; team <= 3; ++team) {
        auto& button = picker.bind<Button>(fmt::format("_button{}", team));
        const bool filled = GetCharacterServerDataManager().GetCurrentZhenXingWuJiangCount(team) > 0;
        const bool current = GetPlayer()._formationID == team - 1;
        // A team can be picked if it has members and isn't the one in use.
        button.setEnabled(filled && !current);
        button.setBright(filled && !current);
        picker.onTap(button, [&picker, team] {
            // The palace's own text isn't changed here; it follows when GameEvent_MyselfInfoChange
            // runs showFormation().
            SendMsg<msg::FormationUse>({.kind = FormationUseKind::Arena, .teamIndex = uint8_t(team - 1)});
            picker.close();
        });
    }
}

} // namespace velmora
