#include "app/config/Edition.h"
#include "main/NetSystem/Requests.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Toolkit/Effects.h"

namespace velmora {
namespace {

struct Offer {
    int product;
    std::array<std::string_view, 3> steps; ///< the three days in a row, the present one lit
    std::string_view least;
    std::string_view most;
};

/// By the day counter, 0 to 3: the product and the range follow the next day's offer; the steps light the day of it,
/// the first staying lit on day 1.
constexpr Offer Offers[] = {
    {6,
     {"UI_rchd_hb_lianxu1_1.png", "UI_rchd_hb_lianxu2_2.png", "UI_rchd_hb_lianxu3_2.png"},
     "UI_rchd_hb_300",
     "UI_rchd_hb_1500"},
    {7,
     {"UI_rchd_hb_lianxu1_1.png", "UI_rchd_hb_lianxu2_2.png", "UI_rchd_hb_lianxu3_2.png"},
     "UI_rchd_hb_400",
     "UI_rchd_hb_2000"},
    {8,
     {"UI_rchd_hb_lianxu1_2.png", "UI_rchd_hb_lianxu2_1.png", "UI_rchd_hb_lianxu3_2.png"},
     "UI_rchd_hb_500",
     "UI_rchd_hb_3000"},
    {8,
     {"UI_rchd_hb_lianxu1_2.png", "UI_rchd_hb_lianxu2_2.png", "UI_rchd_hb_lianxu3_1.png"},
     "UI_rchd_hb_500",
     "UI_rchd_hb_3000"},
};

} // namespace

/// The daily red packet, a page of the activity hub: bought for money, it holds gold drawn in the pictured range.
class UIRedPacket : public UIBase {
public:
    UIRedPacket() : UIBase("UIRedPacket.csb") {
        Node& holder = bind("_effectNode");
        if (Animation* effect = CreateAnimation(holder, _TC("T_zjm_meirihongbao"), "animation0", {.loop = true}))
            onTap(effect->get<Widget>("_buyButton2"), [this] { buy(); });
        setImage("BgImage", _TP1("ui/BackGround", "UI_rchd_hb_di"));
    }

    void Open() {
        openUISuccess();
        addEvent(GameEvent_MyselfInfoChange, [this] { openUISuccess(); });
    }

private:
    void openUISuccess() {
        const PlayerSelfData& player = GetPlayer();
        setShown("_beforeBuyPanel", player._canBuyRedBag != 0);
        setShown("_afterBuyPanel", player._canBuyRedBag == 0);
        // A counter out of range keeps the offer of the last refresh.
        if (player._redBagDay >= 0 && player._redBagDay < int(std::size(Offers))) {
            const Offer& offer = Offers[size_t(player._redBagDay)];
            _redPacketId = offer.product;
            for (size_t step = 0; step < offer.steps.size(); ++step)
                setImage(fmt::format("_stateImage{}", step), fmt::format("#{}", offer.steps[step]));
            setImage("_getMinImage", fmt::format("#{}", _TF(offer.least)));
            setImage("_getMaxImage", fmt::format("#{}", _TF(offer.most)));
        }
        setText("_getYuanbao", std::to_string(player._redBagValue));
    }

    void buy() {
        if (_redPacketId == 0) return;
        request<msg::Recharge>({uint8_t(_redPacketId)});
    }

    int _redPacketId = 0;
};

REGISTER_SCREEN(UIType_UIRedPacket);

} // namespace velmora
