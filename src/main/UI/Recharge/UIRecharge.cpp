/*
 * Fills five fixed product places from the edition's recharge table once, at construction, and
 * ties each button to a request carrying its product number, while opening the page just plays the
 * entrance actions.
 */
#include "app/config/Edition.h"
#include "main/Config/TableDataManager.h"
#include "main/NetSystem/Requests.h"
#include "main/UI/Framework/Prelude.h"

namespace velmora {

/// Five gold packs, each bought by one recharge request; the reply's popups are the request's own.
class UIRecharge : public UIBase {
public:
    static constexpr int Products = 5;

    UIRecharge() : UIBase("UIRecharge.csb") {
        onTap("_closeButton", [this] { closeUI(); });
        for (int product = 1; product <= Products; ++product) {
            // Null when the edition does not list the product; its name, bonus and button title
            // then become empty text.
            const RechargeRow* row = tables().editionRecharge().find(product);
            setText(fmt::format("_goldText{}", product), row ? row->name : "");
            setText(fmt::format("_bonusText{}", product), row ? row->desc : "");
            bind<Button>(fmt::format("_rechargeButton{}", product)).setTitleText(row ? priceTag(*row) : "");
            onTap(fmt::format("_rechargeButton{}", product),
                  [this, product] { request<msg::Recharge>({uint8_t(product)}); });
        }
    }

    void Open() {
        addUIAction("_bgImage", UIActionType::Fade);
        addUIAction("_panelCenter", UIActionType::Pop);
    }
};

REGISTER_SCREEN(UIType_UIRecharge);

} // namespace velmora
