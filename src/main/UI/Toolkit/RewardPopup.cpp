#include "main/UI/Toolkit/RewardPopup.h"

#include "main/UI/Framework/Layers.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Toolkit/GuideTargets.h"
#include "main/UI/Toolkit/NetworkDialogs.h"
#include "main/UI/Toolkit/RewardRow.h"
#include "main/UI/Toolkit/RewardSlots.h"

namespace velmora {

namespace {

constexpr int Columns = 4;
constexpr float RowPitch = 108;
/// The band under the window's top edge where the currency bar and the lord's plate hang, which the banner's rays,
/// drawn over the shade, leave alone.
constexpr float TopBand = 52;

/// The first row is centred on `top`, and later rows start under its first slot.
Vec2 slotPlace(int index, int count, Vec2 top) {
    const float left = top.x - RewardSlotPitch * float(std::min(count, Columns) - 1) / 2;
    return {left + RewardSlotPitch * float(index % Columns), top.y - RowPitch * float(index / Columns)};
}

class RewardPopup : public Popup {
public:
    RewardPopup(std::vector<ItemAmount> rewards, std::string_view title) : Popup("RewardPopup.csb") {
        constexpr float Interval = 0.1f, FlashSeconds = 0.3f;
        setText("_rewardTitle", title);
        keepRaysUnderTopBand();
        auto& banner = bind("_banner").add<Animation>(_TC("T_u_huodedaojutx"));
        banner.play("animation1");
        after(banner.getAnimationInfo("animation1")->seconds(), [&banner] { banner.play("animation2", true); });

        const int count = int(rewards.size());
        fitGrid((count + Columns - 1) / Columns);
        for (int index = 0; index < count; ++index) {
            const Vec2 place = slotPlace(index, count, {});
            after(Interval * float(index), [this, place] {
                PlaySound1(sound::Reward);
                flashRewardSlot(_slots, place);
            });
            after(Interval * float(index) + FlashSeconds,
                  [this, place, reward = rewards[index]] { addRewardSlot(_slots, reward, place); });
        }
        after(Interval * float(count) + FlashSeconds, [this] {
            onTap("_commitBtn", [this] { close(); });
            _confirmable = true;
        });
    }

    /// Whether its button takes touches yet.
    bool confirmable() const { return _confirmable; }

private:
    /// The rays reach the window's sides and bottom, whatever its shape, but stop under its top band.
    void keepRaysUnderTopBand() {
        followWindow(_rayRoom, [this](Size window) {
            const Vec2 origin{-OFF_X(), -OFF_Y()};
            _rayRoom.setPosition(origin);
            _rayRoom.setSize({window.width, window.height - TopBand});
            bind("_banner").setPosition(Vec2{480, 270} - origin);
        });
    }

    /// Centres the rows between the banner and the button, and shrinks more than two of them to stay there.
    void fitGrid(int rows) {
        constexpr float Room = 256, NameRoom = 12;
        const float scale = std::min(1.f, Room / (RowPitch * float(std::max(rows, 1))));
        _slots.setScale(scale);
        _slots.setY(_slots.y() + scale * (RowPitch * float(rows - 1) / 2 + NameRoom));
    }

    Node& _rayRoom = bind("_rayRoom");
    Node& _slots = bind("_slots");
    bool _confirmable = false;
};

} // namespace

void showGetProps(std::vector<ItemAmount> rewards, std::string_view title, Callback confirmed) {
    // Such as that of a map fight that ends beneath the dialog of a lost connection: the items are the lord's already,
    // and the dialog leads away from every screen.
    if (connectionGivenUp()) return;
    auto& popup = openPopup<RewardPopup>(sortedRewards(std::move(rewards)), title);
    popup.setTag(RewardPopupTag);
    popup.onClosed(std::move(confirmed));
}

engine::Handle<engine::Widget> rewardPopupTarget(std::string_view name) {
    if (name != "_commitBtn") return {};
    // The newest pop-up is drawn over the others.
    const auto& shown = engine::director().scene().children();
    for (auto popup = shown.rbegin(); popup != shown.rend(); ++popup)
        if (auto* shownPopup = dynamic_cast<RewardPopup*>(popup->get());
            shownPopup && shownPopup->tag() == RewardPopupTag && shownPopup->alive())
            return shownPopup->confirmable() ? widgetBelow(shownPopup, "_commitBtn") : nullptr;
    return {};
}

} // namespace velmora
