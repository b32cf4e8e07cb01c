#pragma once

#include "engine/base/Clock.h"
#include "main/Config/TableDataManager.h"
#include "main/ServerData/CharacterServerDataManager.h"
#include "main/ServerData/GlobalDataManager.h"
#include "main/ServerData/ItemDataManager.h"
#include "main/ServerData/PlayerSelfData.h"
#include "tests/support/FreshRun.h"

namespace velmora::test {

/// The models over empty tables and a clock that stands still. A test adds the rows that it needs.
class ModelFixture : public FreshRun {
protected:
    ModelFixture() {
        editableTables() = {};
        engine::wallClock().setSource([this] { return double(_now); });
    }

    /// A unit with 100 hit points and 20 attack, which grow by 10 and 2.
    static void defineUnit(int armyId, int quality = 2) {
        CharacterRow row;
        row.id = armyId;
        row.quality = quality;
        row.hp = 100;
        row.hpup = 10;
        row.attack = 20;
        row.attackup = 2;
        row.attackSpeed = 80;
        editableTables()._CharacterDataManager.set(armyId, row);
    }

    static void defineItem(int itemId, int subtype) {
        PropRow row;
        row.id = itemId;
        row.subtype = subtype;
        editableTables()._PropDataManager.set(itemId, row);
    }

    static ItemData& own(uint32_t serverId, int itemId, uint32_t count = 1) {
        ItemData& item = GetItemDataManager().CreateItem(serverId);
        item._ItemTableID = itemId;
        item._CurrentItemCount = count;
        item.setData();
        return item;
    }

    static PlayerSelfData& player() { return GetPlayer(); }
    static CharacterServerDataManager& army() { return GetCharacterServerDataManager(); }

    int64_t _now = 1'700'000'000;
};

} // namespace velmora::test
