/*
 * Shows a soldier line before and after its return to the first form and sends the player's choice
 * of payment. Open stores the soldier and its config row, which the later steps read. Each button
 * checks the purse first and then ends in send, which closes the screen and announces the change
 * once the server has accepted.
 */
#include "main/GameEvent/SoldierEvents.h"
#include "main/ServerData/CharacterServerDataManager.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Navigation/HubArguments.h"
#include "main/UI/Soldier/SoldierChange.h"
#include "main/UI/Toolkit/Effects.h"
#include "main/UI/Toolkit/Payment.h"
#include "main/UI/Toolkit/Sprites.h"
#include "main/UI/Toolkit/UnitHead.h"
#include "protocol/messages/Units.h"

namespace velmora {

using namespace engine;

namespace {

constexpr int CopperDrawTab = 5;
// A percentage, compared with the row's num: at 80 the copper way asks once more before sending,
// at 100 it sends at once.
constexpr int FullReturn = 100;

} // namespace

/// Takes an advanced soldier line back to its first form: for gold with all its tokens, for copper with a share.
class UISoldierReborn : public UIBase {
public:
    UISoldierReborn() : UIBase("UISoldierReborn.csb") {
        onTap("_closeButton", [this] { closeUI(); });
        onTap("_rebornButton1", [this] { withGold(); });
        onTap("_rebornButton2", [this] { withCopper(); });
    }

    void Open(const UISoldierRebornArgs& args) {
        // Not used for layout here; it is kept for the success event, and a missing offset becomes
        // a zero vector.
        _offPos = args.offset.value_or(Vec2{});
        _soldierId = args.soldierId;
        _row = tables()._soldierRebornConfig.find(_soldierId);
        // Without a config row or an owned soldier nothing is drawn, because refreshView
        // dereferences the row.
        if (!_row || !GetCharacterServerDataManager().GetSoldier(_soldierId)) return;
        refreshView();
        addUIAction("_panelRoot", UIActionType::Pop);
    }

private:
    void refreshView() {
        const CharacterRow& now = tables()._CharacterDataManager.at(_soldierId);
        const CharacterRow& after = tables()._CharacterDataManager.at(_row->newid);
        setText("_soldierName1", now.displayName());
        bind<Text>("_soldierName1").setColor(qualityColor(now.quality));
        UnitHead::at(bind("_headImage1")).show(now);
        setText("_soldierName2", after.name);
        bind<Text>("_soldierName2").setColor(qualityColor(after.quality));
        UnitHead::at(bind("_headImage2")).show(after);
        setText("_desc2", formatText("返还%d%%的进阶符", _row->num));
        setText("_getNum1", std::to_string(_row->itemnum1));
        setText("_getNum2", std::to_string(_row->itemnum2));
        // The field names cross over: yuanbaonum is the gold price, checked against _Gold, while
        // goldnum is the copper price, checked against _Silver.
        setText("_cost1", std::to_string(_row->yuanbaonum));
        setText("_cost2", std::to_string(_row->goldnum));
    }

    void withGold() {
        if (!_row) return;
        if (GetPlayer()._Gold < _row->yuanbaonum) return OpenRechargeTip();
        send(true);
    }

    void withCopper() {
        if (!_row) return;
        // Copper is checked before the share, so a player who can't pay is offered the copper tab
        // and is not asked about lost tokens.
        if (GetPlayer()._Silver < _row->goldnum) {
            confirm("铜币不足, 是否去招财进宝", [] { OpenUI(UIType_UIActivity, {.tab = CopperDrawTab}); });
            return;
        }
        if (_row->num != FullReturn) {
            confirm("进阶符不是100%返还，是否继续？", [this] { send(false); });
            return;
        }
        send(false);
    }

    void send(bool gold) {
        request<msg::SoldierReborn>({_soldierId, gold}, onSuccess([this] {
                                        closeUI();
                                        _PLAY("T_u_ziti_chongsheng.csb");
                                        DispatchEvent(GameEvent_UpdateSoldier_Succeed, std::optional(_offPos));
                                    }));
    }

    int32_t _soldierId = 0;
    const SoldierRebornRow* _row = nullptr;
    Vec2 _offPos;
};

REGISTER_SCREEN(UIType_UISoldierReborn);

} // namespace velmora
