/*
 * Shows the lord's name, country, level, experience and currencies, and leads to the settings, the
 * help desk and a new login. The constructor wires the buttons; Open copies the current values
 * into the texts, which then stay as they are, while the tip buttons read their value afresh at
 * each tap.
 */
#include "app/config/BuildSettings.h"
#include "main/ServerData/Session.h"
#include "main/UI/City/LordLooks.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Toolkit/Community.h"
#include "main/UI/Toolkit/CurrencyBar.h"
#include "main/UI/Toolkit/InfoPopups.h"
#include "main/UI/Toolkit/NetworkDialogs.h"
#include "main/libs/QSdk.h"

namespace velmora {

/// The lord's own values as they were when it opened, and the ways to the settings and out of the game.
class UIPlayerInfo : public UIBase {
public:
    UIPlayerInfo() : UIBase("UIPlayerInfo.csb") {
        onTap("_closeBtn", [this] { closeUI(); });
        onTap("_button1", [] { OpenUI(UIType_Setting); });
        onTap("_button2", openHelpDesk);
        onTap("_button3", reLoginGame);
        onTap("_changeBtn", logOut);
        if (isDolmEdition()) bind<Button>("_changeBtn").setTitleText("退出账号");

        // Each tip button is paired with the field it explains through a pointer to member, so one
        // helper serves all four.
        explainOnTap("_tipButton1", InfoTip::BattleValue, &PlayerSelfData::_BattleValue);
        explainOnTap("_tipButton2", InfoTip::Energy, &PlayerSelfData::_Energy);
        explainOnTap("_tipButton3", InfoTip::Gold, &PlayerSelfData::_Gold);
        explainOnTap("_tipButton4", InfoTip::Copper, &PlayerSelfData::_Silver);
    }

    void Open() {
        const PlayerSelfData& player = GetPlayer();
        setText("_nameText", player._UserName);
        showLordCountry(bind<Text>("_countryText"));
        showLordHead(bind<Sprite>("_headIcon"));
        setText("_idText", std::to_string(session().gUid));
        setText("_levelText", std::to_string(player._Level));
        setText("_powerText", std::to_string(player._BattleValue));
        setText("_ringText", fmt::format("{}/{}", player._Energy, energyLimit()));
        setText("_moneyText", std::to_string(player._Gold));
        setText("_gemText", std::to_string(player._Silver));

        // The experience needed comes from the table row of the current level, so that row has to
        // exist.
        const int needed = tables()._SoldierExpDataManager.at(player._Level).selfExp;
        setText("_expText", fmt::format("{}/{}", player._Exp, needed));
        // The divisor is at least 1, so a row with 0 needed does not divide by zero. With 30 of
        // 120 the bar stands at 25.
        bind<ProgressBar>("_levelProgressBar").setPercent(100.f * float(player._Exp) / float(std::max(needed, 1)));

        addUIAction("_panelCenter", UIActionType::Pop);
        addUIAction("_bgImage", UIActionType::Fade);
    }

private:
    static void logOut() {
        if (!isDolmEdition()) return CreateTipAction(TIPSMESSAGE);
        // The logout may outlast this screen, so its callback is not bound to the screen's
        // lifetime. The new login waits for the next frame and so does not run inside the callback
        // itself.
        QSdk::logout(engine::Lifetime::forever(),
                     [] { engine::scheduler().nextFrame(engine::Lifetime::forever(), reLoginGame); });
    }

    void explainOnTap(std::string_view name, InfoTip kind, int32_t PlayerSelfData::*value) {
        auto& button = bind<Button>(name);
        // Takes the tip's position from the button's own origin in world coordinates, and the
        // value from the player at the moment of the tap.
        onTap(button,
              [&button, kind, value] { OpenTipsInfo(button.toWorld({}), kind, GetPlayer().*value, energyLimit()); });
    }
};

REGISTER_SCREEN(UIType_PlayerInfo);

} // namespace velmora
