#pragma once

#include "main/Config/rows/ItemAmount.h"
#include "main/UI/Framework/View.h"
#include "main/UI/Toolkit/Sprites.h"

namespace velmora {

struct PropRow;

struct AwardItemOptions {
    /// Writes the name under the tile.
    bool named = false;
    /// Leaves taps to what lies beneath, instead of opening the item tip.
    bool notShowInfo = false;
    bool swallowTouch = true;
};

/// An item or a currency in the frame of its quality, with its amount; 78 square and anchored at its centre.
///
///     AwardItem::at(bind("_prize")).show({itemId, 3});
class AwardItem : public View {
public:
    static constexpr float Side = 78;

    explicit AwardItem(AwardItemOptions options = {});
    static AwardItem& at(engine::Node& slot) { return occupantOf<AwardItem>(slot); }

    void setOptions(AwardItemOptions options);
    void show(ItemAmount amount);
    /// Without an amount.
    void show(int itemId);
    /// These last until the next `show`.
    void setCaption(std::string_view name) { setText("_nameText", name); }
    void setAmountText(std::string_view text) { setText("_amountText", text); }

    int itemId() const { return _itemId; }

private:
    int _itemId = 0;
};

/// The name of an item, or the word for a currency, as tiles and item tips give it.
std::string awardName(int itemId);
/// 1 for a currency.
int awardQuality(int itemId);

/// Marks the icon of a hero soul or a fragment, in place of the marks that it had.
void addWarriorSprite(engine::Node& icon, const PropRow* item);

} // namespace velmora
