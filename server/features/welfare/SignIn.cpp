/*
 * Signs days and pays boxes out of two bit masks among the lord's values, one bit for each day and
 * one for each box. Requests and the stored today count from 0, the tables and the local variables
 * from 1, so each handler adds one on the way in and takes it off again for the bit.
 */
#include "main/Config/TableDataManager.h"
#include "protocol/ClaimedMask.h"
#include "protocol/messages/Activities.h"
#include "server/features/welfare/Welfare.h"
#include "server/lord/Lord.h"

// The sign-in calendar: a day of the month signed once, the missed ones made up three times free and then for gold,
// and boxes for the days signed.

namespace velmora::server::welfare {
namespace {

constexpr int FreeMakeUps = msg::Sign::FreeMakeUps;
constexpr int MakeUpPrice = msg::Sign::MakeUpPrice;

// Counts the days signed in total, not in a row, so made-up days help towards a box as well.
int signedDays(const Lord& lord) {
    const int today = lord.value(G_VALUE_SIGN_TODAY) + 1;
    int count = 0;
    for (int day = 1; day <= std::min(today, msg::Sign::Days); ++day)
        count += hasBit(lord.value(G_VALUE_SIGN_FORM), day - 1);
    return count;
}

void sign(Call& call, const msg::Sign::Request& request) {
    Lord lord(call);
    const int day = request.number + 1;
    const int today = lord.value(G_VALUE_SIGN_TODAY) + 1;
    // With number 4 and a stored today of 6, day 5 is made up on day 7 and takes bit 4.
    require(day >= 1 && day <= msg::Sign::Days && day <= today, GX_EPARAM, "day {} of the month is not open", day);
    require(!hasBit(lord.value(G_VALUE_SIGN_FORM), day - 1), GX_EDUP, "day {} is signed", day);
    // Signing today itself is free and uses up no make-up.
    if (day < today) {
        if (lord.value(G_VALUE_SIGN_FREE_USED) < FreeMakeUps)
            lord.add(G_VALUE_SIGN_FREE_USED);
        else
            lord.spend(G_VALUE_MONEY, MakeUpPrice);
    }
    lord.set(G_VALUE_SIGN_FORM, withBit(lord.value(G_VALUE_SIGN_FORM), day - 1));
    // The item is that of the day signed, even when it is made up later.
    const ItemGiftRow& row = installedTables()._signConfig.at(day);
    lord.grant({row.itemid, row.num});
}

void claimSignBox(Call& call, const msg::SignBox::Request& request) {
    Lord lord(call);
    const int box = request.number + 1;
    const SignRewardRow* row = installedTables()._signRewardConfig.find(box);
    require(row != nullptr, GX_EPARAM, "no box {}", box);
    require(!hasBit(lord.value(G_VALUE_SIGN_BOX), box - 1), GX_EDUP, "box {} is claimed", box);
    require(signedDays(lord) >= row->days, GX_EFAIL, "{} days signed, short of {}", signedDays(lord), row->days);
    lord.set(G_VALUE_SIGN_BOX, withBit(lord.value(G_VALUE_SIGN_BOX), box - 1));
    lord.grant({row->itemid, row->num});
}

} // namespace

void installSignIn(World& world) {
    world.handle<msg::Sign>(sign);
    world.handle<msg::SignBox>(claimSignBox);
}

} // namespace velmora::server::welfare
