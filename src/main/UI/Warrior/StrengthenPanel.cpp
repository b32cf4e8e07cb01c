/*
 * Shows what one more level gives the piece in the selected slot, and turns presses of two buttons
 * into strengthening requests. Kind 1 means the selected piece, kind 2 the worn pieces together. A
 * press is vetted by strengPressed; then a release goes through clickStrengBtnCallBack and a
 * repeat through sendStrengMessage, and both end in equipLevelIsHighTip, which sends. A successful
 * reply runs refreshStrengUI, which redraws the slots and reads levels and costs anew. Requests
 * work from the guid, level and costs kept by the last refreshStrengInfo, so a changed selection
 * has to be refreshed before the next press.
 */
#include "main/UI/Warrior/StrengthenPanel.h"

#include "engine/widgets/Button.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/Text.h"
#include "main/Config/UITipConst.h"
#include "main/ServerData/CharacterServerDataManager.h"
#include "main/ServerData/ItemDataManager.h"
#include "main/UI/Framework/Formatting.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Toolkit/Effects.h"
#include "main/UI/Toolkit/Sprites.h"
#include "main/Utility/ArtResourceUtility.h"
#include "main/Utility/ChineseConvert.h"
#include "main/Utility/Utility.h"
#include "protocol/messages/Equipment.h"

namespace velmora {

using namespace engine;
using namespace equip;

namespace {

// The guard on a batch lasts two steps of the repeat, so a held button does not send again at the
// very next step while a reply is still out.
constexpr double GuardSeconds = 0.5, StrengPace = 0.25;
constexpr auto Sound_26 = "Sound_26"; // a strengthening goes out: a hammer on the anvil

} // namespace

StrengthenPanel::StrengthenPanel(const EquipContext& equip, Callbacks callbacks)
    : _equip(equip), _callbacks(std::move(callbacks)) {
    View& screen = equip.screen;
    // With stepOnPress off the press itself sends nothing; the release or a repeat does.
    const HoldRepeat::Pace pace{.after = StrengPace, .every = StrengPace, .stepOnPress = false};
    _strengHold.emplace(screen, screen.bind<Button>("_strengButton"), pace, [this](double) { sendStrengMessage(1); });
    _strengHold->mayRepeat = [this] { return strengPressed(1); };
    // A press that raised the question leaves _hasCommit false, so its release sends nothing and
    // the answer to the question does.
    _strengHold->released = [this](bool) {
        if (_hasCommit) clickStrengBtnCallBack(1);
    };
    _strengAllHold.emplace(screen, screen.bind<Button>("_strengAllButton"), pace,
                           [this](double) { sendStrengMessage(2); });
    _strengAllHold->mayRepeat = [this] { return strengPressed(2); };
    // The batch goes out on the release of a tap; letting go after a hold adds nothing to what the
    // repeats sent.
    _strengAllHold->released = [this](bool tap) {
        if (tap && _hasCommit) clickStrengBtnCallBack(2);
    };
}

void StrengthenPanel::stop() {
    _strengHold->stop();
    _strengAllHold->stop();
}

// Without a hero the panel stays as it was. An empty slot leaves the guid at 0, which
// equipLevelIsHighTip takes as nothing to strengthen.
void StrengthenPanel::refreshStrengInfo() {
    if (!_equip.curWarrior()) return;
    const ItemData* worn = _equip.selectedItem();
    _curEquipGuid = worn ? worn->_ItemServerID : 0;
    _equip.showPanels(false, false, true, false);
    initStrengData();
    showStrengAllBtnState();
}

void StrengthenPanel::initStrengData() {
    View& screen = _equip.screen;
    const ItemData* worn = _equip.selectedItem();
    const PropRow* row = rowOf(worn);
    Button& button = screen.bind<Button>("_strengButton");
    showPiece(screen.bind<Sprite>("_strengIconFrame"), screen.bind<Sprite>("_strengEquipIcon"), row);
    screen.setShown("_strengEquipLevel", row != nullptr);
    screen.setShown("_strengEquipName", row != nullptr);
    // Cleared first, so that a piece without a cost row does not keep the price of the one before
    // it.
    _strengSliver = 0;
    if (!row) {
        for (int line = 1; line <= 4; ++line) {
            screen.setText(fmt::format("_strengFrontData{}", line), "+0");
            screen.setText(fmt::format("_strengBackData{}", line), "0");
        }
        screen.setText("_costValue", "0");
        enable(button, false);
        return;
    }
    enable(button, true);
    const int level = worn->_ItemEquipLevel;
    _curEquipLevel = level;
    screen.setText("_strengEquipName", row->name);
    screen.bind<Text>("_strengEquipName").setColor(qualityColor(row->quality));
    screen.setText("_strengEquipLevel", fmt::format("lv{}", level));
    const EquipRow* now = tables().equipStats(row->id, level);
    // The gain is the difference of two rows: 300 hp at level 12 and 320 at level 13 show as 300
    // and +20. The last level in the table has no next row, hence the test for both.
    const EquipRow* next = tables().equipStats(row->id, level + 1);
    screen.setText("_strengFrontData1", std::to_string(level));
    screen.setText("_strengFrontData2", std::to_string(now ? now->hp : 0));
    screen.setText("_strengFrontData3", std::to_string(now ? now->ap : 0));
    screen.setText("_strengFrontData4", std::to_string(now ? now->as : 0));
    screen.setText("_strengBackData1", "+1");
    if (now && next) {
        screen.setText("_strengBackData2", fmt::format("+{}", next->hp - now->hp));
        screen.setText("_strengBackData3", fmt::format("+{}", next->ap - now->ap));
        screen.setText("_strengBackData4", fmt::format("+{}", next->as - now->as));
    }
    if (const EquipCostRow* cost = tables().equipCost(row->subtype, level)) {
        _strengSliver = cost->cost;
        screen.setText("_costValue", _bigN(cost->cost));
    }
}

/// The worn pieces below the lord's level, in slot order.
std::vector<uint32_t> StrengthenPanel::strengthenable() const {
    std::vector<uint32_t> ids;
    // Slots count from 1. The level has to be strictly lower: under a lord of level 20 a piece at
    // 19 is taken and one at 20 left out.
    for (int slot = 1; slot <= EquipSlotCount; ++slot)
        if (const ItemData* worn = _equip.slotItem(slot); worn && worn->_ItemEquipLevel < GetPlayer()._Level)
            ids.push_back(worn->_ItemServerID);
    return ids;
}

// Wearing anything enables the button, even when no piece has room to grow. The sum is then 0, and
// the press ends in the tip for an empty batch.
void StrengthenPanel::showStrengAllBtnState() {
    bool wearsAny = false;
    for (int slot = 1; slot <= EquipSlotCount; ++slot)
        wearsAny = wearsAny || _equip.slotItem(slot) != nullptr;
    enable(_equip.screen.bind<Button>("_strengAllButton"), wearsAny);
    _strengAllSliver = 0;
    // One level's price for each piece, over the same list that the request is built from.
    for (const uint32_t id : strengthenable()) {
        const ItemData* worn = GetItemDataManager().GetItem(id);
        if (const EquipCostRow* cost = tables().equipCost(worn->_PropData->subtype, worn->_ItemEquipLevel))
            _strengAllSliver += cost->cost;
    }
    _equip.screen.setText("_costAllValue", _bigN(_strengAllSliver));
}

/// A press: a piece that cannot be recast asks once before it is strengthened; otherwise the repeat starts.
bool StrengthenPanel::strengPressed(int kind) {
    std::string lowNames;
    bool wearsAny = false;
    for (int slot = 1; slot <= EquipSlotCount; ++slot) {
        const ItemData* worn = _equip.slotItem(slot);
        if (!worn || (kind == 1 && slot != _equip.slot)) continue;
        wearsAny = true;
        if (qualityOf(worn) < RecastQuality) lowNames += worn->_PropData->name + ",";
    }
    if (!wearsAny) return false;
    // Returning false keeps the repeat from starting. Agreeing sets _hasCommit and sends once by
    // itself; later presses skip the question until forgetCommit.
    if (!lowNames.empty() && !_hasCommit) {
        std::string question = kind == 1 ? "该装备无法精炼，是否确定强化？" : "装备@name无法精炼，是否确定强化？";
        if (kind == 2) question.replace(question.find("@name"), 5, lowNames);
        _equip.screen.confirm(question, [this, kind] {
            _hasCommit = true;
            clickStrengBtnCallBack(kind);
        });
        return false;
    }
    // Set even when there was nothing to ask, because the release and the repeats both test it.
    _hasCommit = true;
    return true;
}

// A cost of 0 passes, so an empty slot or an empty batch gets the level tip and not the one about
// money.
void StrengthenPanel::clickStrengBtnCallBack(int kind) {
    const int cost = kind == 1 ? _strengSliver : _strengAllSliver;
    if (GetPlayer()._Silver >= cost) return equipLevelIsHighTip(kind);
    CreateTipAction(_equip.screen, ChineseConvert("UICoinNotEnough"), ScreenCentre);
}

// Sends the request as well, once the level allows it; the tip is the refusal.
void StrengthenPanel::equipLevelIsHighTip(int kind) {
    View& screen = _equip.screen;
    if (kind == 1) {
        if (GetPlayer()._Level <= _curEquipLevel || _curEquipGuid == 0)
            return CreateTipAction(tables().GetTipDataManager(UI_zb_03));
        PlaySound(Sound_26);
        screen.request<msg::WarriorStreng>({int32_t(_curEquipGuid), 1}, onSuccess([this] {
                                               refreshStrengUI();
                                               playEquipStrengEffect(false);
                                           }));
        return;
    }
    const auto pieces = strengthenable();
    if (pieces.empty()) return CreateTipAction(tables().GetTipDataManager(UI_zb_03));
    // Tested after the empty list, so that tip still shows while a batch is out. The flag falls on
    // success or after half a second, so a failed request does not block the button for good.
    if (_strengAllEquip) return;
    _strengAllEquip = true;
    scheduler().after(GuardSeconds, screen.lifetime(), [this] { _strengAllEquip = false; });
    screen.request<msg::EquipBatchUp>({std::vector<int32_t>(pieces.begin(), pieces.end())}, onSuccess([this] {
                                          _strengAllEquip = false;
                                          refreshStrengUI();
                                          playEquipStrengEffect(true);
                                      }));
}

// One step of a hold. Running out of silver also stops the hold, or the tip would come again at
// each step.
void StrengthenPanel::sendStrengMessage(int kind) {
    if (!_hasCommit) return;
    const int cost = kind == 1 ? _strengSliver : _strengAllSliver;
    if (GetPlayer()._Silver >= cost) return equipLevelIsHighTip(kind);
    CreateTipAction(tables().GetTipDataManager(UI_zb_02));
    (kind == 1 ? _strengHold : _strengAllHold)->stop();
}

// The slots are redrawn first, then the stored level and cost, so that the next step of a hold is
// checked against the new ones.
void StrengthenPanel::refreshStrengUI() {
    _callbacks.strengthened();
    refreshStrengInfo();
    PlaySound(sound::Success);
    if (WuJiangData* hero = _equip.curWarrior()) hero->update();
    _PLAY("T_u_ziti_qianghua.csb");
}

// For a batch the effect plays over each filled slot, including one whose piece was left out for
// its level.
void StrengthenPanel::playEquipStrengEffect(bool all) {
    View& screen = _equip.screen;
    for (int slot = 1; slot <= EquipSlotCount; ++slot) {
        if (!_equip.slotItem(slot) || (!all && slot != _equip.slot)) continue;
        Node& button = screen.bind(fmt::format("_equipBtn{}", slot));
        playAniAndRemove(screen.bind("_equipButtonPanel"), button.position(), "T_wq_qianghuatx.csb", 10);
    }
}

} // namespace velmora
