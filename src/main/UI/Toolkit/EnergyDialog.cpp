/*
 * The dialog reads the VIP row and the purchases already made once, when it opens, and derives
 * from them how many more may be bought. The plus and minus buttons go through `choose`, which
 * keeps the count in range and redraws amount and price; confirming checks the gold, sends the
 * count and closes.
 */
#include "main/UI/Toolkit/EnergyDialog.h"

#include "main/UI/Framework/Prelude.h"
#include "main/UI/Toolkit/Payment.h"
#include "protocol/messages/Player.h"

namespace velmora {

namespace {

class EnergyDialog : public Popup {
public:
    EnergyDialog() : Popup("EnergyInfo.csb") {
        onTap("_closeButton", [this] { close(); });
        setText("_maxNum", fmt::format("{} / {}", _done, _vip.energytimes));
        setText("_energy", std::to_string(_vip.energynum));
        addUIAction("Panel_1", UIActionType::Pop);
        // With nothing left to buy, the buttons are dimmed and get no handlers. `choose` must not
        // run here either: its upper bound would be below 1, which `std::clamp` does not permit.
        if (_done >= _vip.energytimes) {
            for (const auto name : {"_confirmButton", "_addButton", "_delButton"})
                bind<Button>(name).setBright(false);
            return;
        }
        onTap("_addButton", [this] { choose(_count + 1); });
        onTap("_delButton", [this] { choose(_count - 1); });
        onTap("_confirmButton", [this] { buy(); });
        choose(1);
    }

private:
    int price() const { return tables().energyPrice(_done, _count); }

    void choose(int count) {
        // With 5 purchases allowed and 3 made, the count stays within 1 and 2, so a tap past
        // either end changes nothing.
        _count = std::clamp(count, 1, _vip.energytimes - _done);
        setText("_curNum", std::to_string(_count));
        setText("_energy", std::to_string(_count * _vip.energynum));
        setText("_gold", std::to_string(price()));
    }

    void buy() {
        if (checkMoneyByType(BuyKind::Gold, price())) {
            PlaySound1(sound::Success);
            SendMsg<msg::BuyEnergy>({uint8_t(_count)});
        }
        // The dialog goes whether or not the gold sufficed.
        remove();
    }

    const VipRow& _vip = tables()._VipDataManager.at(GetPlayer()._VIPLevel);
    const int _done = GetPlayer()._NeedHuFuTimes;
    int _count = 1;
};

} // namespace

void createEnergyInfo() {
    openPopup<EnergyDialog>();
}

} // namespace velmora
