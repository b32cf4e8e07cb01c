#pragma once

#include "main/Config/rows/Columns.h"
#include "main/Config/rows/ItemAmount.h"

namespace velmora {

/// A city of the world map. Its id is row * 10000 + col.
struct WorldMapRow {
    int id = 0;
    int row = 0;
    int col = 0;
    int mbelong = 0; ///< the first owner's side, plus one
    std::string xiangling;
    std::string name;
    std::string belong;
    std::string type;
    std::string dixing;
    std::string img;
    int mtype = 0;
    int tongqian = 0;

    std::vector<int> neighbours() const;
    bool isNeighbour(int cellId) const;

    VELMORA_COLUMNS(id, row, col, mbelong, xiangling, name, belong, type, dixing, img, mtype, tongqian)
};

/// A kind of map event.
struct EventRow {
    int id = 0;
    std::string name;
    std::string icon;
    std::string iddia; ///< the line in its info box
    std::string citydia;
    std::string des;
    int awardid = 0;
    std::optional<int> awardid2;
    int awardtype = 0;
    int evtype = 0;
    int evpro = 0;
    int duration = 0;

    VELMORA_COLUMNS(id, name, icon, iddia, citydia, des, awardid, awardid2, awardtype, evtype, evpro, duration)
};

/// The award of a map event or of a world boss rank.
struct EventAwardRow {
    int id = 0;
    int awardrule = 0;
    std::array<int, 5> itemid{};
    std::array<int, 5> quantity{};

    std::vector<ItemAmount> items() const { return filledSlots(itemid, quantity); }

    VELMORA_COLUMNS(id, awardrule, itemid, quantity)
};

/// The route of one convoy kind of one country.
struct ConvoyRow {
    int id = 0;
    int countryid = 0;
    int type = 0;
    int cityid1 = 0; ///< the start
    int cityid2 = 0; ///< the goal
    int giftid = 0;
    int itemid = 0; ///< consumed to start; 0 for none
    int num = 0;

    VELMORA_COLUMNS(id, countryid, type, cityid1, cityid2, giftid, itemid, num)
};

/// The copper that convoys pay at a lord level.
struct ConvoyGoldRow {
    int lv = 0;
    std::array<int, 3> typenum{}; ///< by convoy kind

    VELMORA_COLUMNS(lv, typenum)
};

/// The feat bar of a band of lord levels.
struct FeatBand {
    int min = 0;
    int max = 0;
    int value = 0;               ///< the points that fill the bar
    std::array<int, 5> awards{}; ///< the reward id of each chest

    VELMORA_COLUMNS(min, max, value, awards)
};

/// The feat points of a range of levels.
struct FeatRow {
    int lvmin = 0;
    int lvmax = 0;
    int expmax = 0;

    VELMORA_COLUMNS(lvmin, lvmax, expmax)
};

/// The reward of a place in the daily feat ranking.
struct ExploitRankRow {
    int rank = 0;
    int rewardid = 0;

    VELMORA_COLUMNS(rank, rewardid)
};

/// An area of the map that fog covers.
struct FogMapRow {
    int id = 0;
    std::array<int, 3> fogIds{}; ///< by the player's side

    VELMORA_COLUMNS_NAMED("id,", id, fogIds)
};

/// A fog's first row describes it, each later row names one city under it.
struct FogRow {
    int fogid = 0;
    int countryid = 0;
    int lv = 0;
    int rewardid = 0;
    std::string openfogid;
    int cityid = 0;
    std::string name;

    /// The fogs that open to attack when this one is cleared.
    std::vector<int> opensFogs() const;

    VELMORA_COLUMNS(fogid, countryid, lv, rewardid, openfogid, cityid, name)
};

/// An official post of the palace, and the guard who holds it while no player does.
struct PalaceRow {
    int id = 0;
    std::string name1; ///< the title
    int type = 0;      ///< the class; 1 is the highest
    std::string name2; ///< the guard's name
    int lv = 0;
    int vip = 0;
    int icon = 0; ///< the guard's army id
    std::array<int, 3> itemid{};
    std::array<int, 3> num{};
    int freesodier = 0;
    int gag = 0;
    int times = 0;
    int npcid = 0;
    int power = 0;

    std::vector<ItemAmount> items() const { return filledSlots(itemid, num); }

    VELMORA_COLUMNS(id, name1, type, name2, lv, vip, icon, itemid, num, freesodier, gag, times, npcid, power)
};

/// Rows 1 to 7 name a weekday's three war activities; the later ones explain peace time.
struct WarTimeRow {
    int id = 0;
    int type = 0;
    std::array<std::string, 3> desc{};

    VELMORA_COLUMNS(id, type, desc)
};

} // namespace velmora
