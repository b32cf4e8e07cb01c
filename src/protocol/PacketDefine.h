/*
 * Numbers the kinds of message that a frame's `id` can name, and tells a push from a request by
 * the number alone. The fixed `int32_t` type matches the id in `PacketFrame`, which keeps it as a
 * plain integer, so framing passes an unlisted id on as well. The enumeration is unscoped, and its
 * values therefore convert to `int32_t` by themselves, as a call of `isPush` with one needs.
 * Without the 0x8000 of a push, the higher byte gives the area and the lowest byte the place in
 * it: 0x0B0D is place 0x0D of area 0x0B00.
 */
#pragma once

#include <cstdint>

namespace velmora {

/// The message ids. A request and its reply share one. Each area owns 0x100 request ids, and the 0x100 push ids that
/// lie 0x8000 above them. An id is never renumbered.
enum PacketDefine : int32_t {
    // Login and session: 0x0100, 0x8100
    PacketDefine_Login_Send = 0x0101,
    // Each number is written out, so adding or moving a line shifts no other id. Two programs that
    // disagreed on a number would take one message for another.
    PacketDefine_Register_Send = 0x0102,
    PacketDefine_Client_Login_Send = 0x0103,
    PacketDefine_MapLogin_Send = 0x0104,
    PacketDefine_MapTeam_Send = 0x0105,
    PacketDefine_HeartBeat_Send = 0x0106,
    PacketDefine_Gate_Send = 0x0107,
    // The push half is counted on its own. Less 0x8000 this is 0x0101, the number of
    // `PacketDefine_Login_Send`, but that does not make the two a pair: a reply carries its
    // request's id unchanged.
    PacketDefine_KickNotify = 0x8101,

    // Player state: 0x0200, 0x8200
    PacketDefine_BuyEnergy_Send = 0x0201,
    // This half also holds pushes whose namesakes among the requests lie in other areas: 0x8211
    // goes by the name of the formation requests from 0x0501, 0x820E by that of the research
    // request 0x0C0B, and 0x8212 by that of the training request 0x0B09. An area without pushes of
    // its own may thus have them here.
    PacketDefine_ValueNotify = 0x8201,
    PacketDefine_ActTimeNotify = 0x8202,
    PacketDefine_CooldownNotify = 0x8203,
    PacketDefine_OnlineGitfNotify = 0x8204,
    PacketDefine_HolidayGitfNotify = 0x8205,
    PacketDefine_BadBuyNotify = 0x8206,
    PacketDefine_DiscountNotify = 0x8207,
    PacketDefine_DialAwardNotify = 0x8208,
    PacketDefine_SevenRechargeNotify = 0x8209,
    // The places count in hexadecimal: 0x820A follows 0x8209, and 0x8210 is the sixteenth push of
    // the area, not the tenth.
    PacketDefine_StageBoxNotify = 0x820A,
    PacketDefine_RewardPresendNotify = 0x820B,
    PacketDefine_TaskNotify = 0x820C,
    PacketDefine_SevenTargetNotify = 0x820D,
    PacketDefine_TechNotify = 0x820E,
    PacketDefine_SoldierNotify = 0x820F,
    PacketDefine_SoldierValueNotify = 0x8210,
    PacketDefine_FormationNotify = 0x8211,
    PacketDefine_TrainNotify = 0x8212,
    PacketDefine_ItemNotify = 0x8213,
    PacketDefine_ForgeNotify = 0x8214,
    PacketDefine_ZhanqiRuneNotify = 0x8215,

    // Main city: 0x0300, 0x8300

    // Fights: 0x0400, 0x8400
    PacketDefine_FightResult_Send = 0x0401,
    // `Encrypt` takes an id's lowest byte as its mask, here 0x01. An id ending in 00 would leave
    // the frame's bytes as they are; the places listed in each area start at 01.
    PacketDefine_FightNotify = 0x8401,
    PacketDefine_FightInfoNotify = 0x8402,
    PacketDefine_ChallengeFightInfoNotify = 0x8403,

    // Formations: 0x0500, 0x8500
    PacketDefine_FormationSave_Send = 0x0501,
    PacketDefine_FormationUse_Send = 0x0502,

    // Campaign stages: 0x0600, 0x8600
    PacketDefine_Stage_Send = 0x0601,
    PacketDefine_StageEnd_Send = 0x0602,
    PacketDefine_StageBatch_Send = 0x0603,
    PacketDefine_StageBox_Send = 0x0604,

    // Arena and battle reports: 0x0700, 0x8700
    PacketDefine_ArenaList_Send = 0x0701,
    PacketDefine_ArenaChallenge_Send = 0x0702,
    PacketDefine_ArenaAward_Send = 0x0703,
    PacketDefine_AppeaRankingList_Send = 0x0704,
    PacketDefine_PlayReport_Send = 0x0705,
    PacketDefine_ArenaLostNotify = 0x8701,

    // Shops, VIP and recharge: 0x0800, 0x8800
    PacketDefine_ShopBuy_Send = 0x0801,
    PacketDefine_VipRecharge_Send = 0x0802,

    // World map: 0x0900, 0x8900
    PacketDefine_MapAward_Send = 0x0901,
    PacketDefine_MexpOpen_Send = 0x0902,
    PacketDefine_Supplement_Send = 0x0903,
    PacketDefine_MapMove_Send = 0x0904,
    PacketDefine_MapCitySubscribe_Send = 0x0905,
    PacketDefine_Shadow_Send = 0x0906,
    PacketDefine_MapConvene_Send = 0x0907,
    PacketDefine_MapResponseConvent_Send = 0x0908,
    PacketDefine_MapTeleport_Send = 0x0909,
    PacketDefine_MapSubmitEvent_Send = 0x090A,
    // Enumerators of an unscoped enumeration land directly in `velmora`, so a name without the
    // `PacketDefine_` prefix must not clash with anything else declared in that namespace.
    SosQuest_Send = 0x090B,
    PacketDefine_QueryCorps_Send = 0x090C,
    // The pushes of this area run to 0x8911, which makes 17 of them. It has room up to 0x89FF;
    // 0x8A00 already begins the country war's half.
    PacketDefine_MapCityPresendNotify = 0x8901,
    PacketDefine_MapCityEnterNotify = 0x8902,
    PacketDefine_MapCityLeaveNotify = 0x8903,
    PacketDefine_MoveNotify = 0x8904,
    PacketDefine_MapRemoveNotify = 0x8905,
    SosUpdateNotify = 0x8906,
    PacketDefine_MapStateNotify = 0x8907,
    PacketDefine_MapUnitPresendNotify = 0x8908,
    PacketDefine_MapUnitStateNotify = 0x8909,
    PacketDefine_PeopleNotify = 0x890A,
    PacketDefine_MapEventNotify = 0x890B,
    PacketDefine_MapAddEventNotify = 0x890C,
    PacketDefine_MapEventDelNotify = 0x890D,
    PacketDefine_MapConveneNotify = 0x890E,
    PacketDefine_MapAwardNotify = 0x890F,
    PacketDefine_DestroyCountryNotify = 0x8910,
    PacketDefine_MapFightSettlementNotify = 0x8911,

    // Country war: 0x0A00, 0x8A00
    PacketDefine_JyOut_Send = 0x0A01,
    PacketDefine_BossShow_Send = 0x0A02,
    PacketDefine_BossRankAward_Send = 0x0A03,
    PacketDefine_BossAttackBuff_Send = 0x0A04,
    PacketDefine_RunWagon_Send = 0x0A05,
    ResponseProtect_Send = 0x0A06,
    PacketDefine_VsBrief_Send = 0x0A07,
    PacketDefine_FogNotify = 0x8A01,

    // Heroes, soldiers and recruiting: 0x0B00, 0x8B00
    PacketDefine_Appearnace_Send = 0x0B01,
    PacketDefine_HeroUse_Send = 0x0B02,
    PacketDefine_HeroEmploy_Send = 0x0B03,
    PacketDefine_SoldierRankingList_Send = 0x0B04,
    PacketDefine_ScoreRankingList_Send = 0x0B05,
    PacketDefine_PlayerSoldierInfo_Send = 0x0B06,
    PacketDefine_SoldierUp_Send = 0x0B07,
    PacketDefine_SoldierReborn_Send = 0x0B08,
    PacketDefine_Train_Send = 0x0B09,
    PacketDefine_TrainCancel_Send = 0x0B0A,
    PacketDefine_Recruit_Send = 0x0B0B,
    PacketDefine_RecruitCertain_Send = 0x0B0C,
    PacketDefine_HeroUp_Send = 0x0B0D,
    PacketDefine_ExpUp_Send = 0x0B0E,

    // Equipment, items, runes and technology: 0x0C00, 0x8C00
    PacketDefine_EquipUse_Send = 0x0C01,
    PacketDefine_FullEquip_Send = 0x0C02,
    PacketDefine_WarriorStreng_Send = 0x0C03,
    PacketDefine_EquipBatchUp_Send = 0x0C04,
    PacketDefine_WarriorRecast_Send = 0x0C05,
    PacketDefine_UseItem_Send = 0x0C06,
    PacketDefine_SellItem_Send = 0x0C07,
    PacketDefine_EquipItemMerge_Send = 0x0C08,
    PacketDefine_ForgeRefresh_Send = 0x0C09,
    PacketDefine_ForgeBuy_Send = 0x0C0A,
    PacketDefine_TechResearch_Send = 0x0C0B,
    PacketDefine_ZhanqiMergeRune_Send = 0x0C0C,
    PacketDefine_ZhanqiMountRune_Send = 0x0C0D,
    PacketDefine_ZhanqiUnMountRune_Send = 0x0C0E,

    // Tutorial: 0x0D00, 0x8D00

    // Chat, friends and mail: 0x0E00, 0x8E00
    AddFriend_Send = 0x0E01,
    SetBlack_Send = 0x0E02,
    PacketDefine_Char_Send = 0x0E03,
    DelFriend_Send = 0x0E04,
    FriendList_Send = 0x0E05,
    FriendRefresh_Send = 0x0E06,
    FriendSearch_Send = 0x0E07,
    PacketDefine_MailFetch_Send = 0x0E08,
    PacketDefine_MailSetRead_Send = 0x0E09,
    PacketDefine_MailTake_Send = 0x0E0A,
    // The pushes start again at 01 although the requests have reached 0x0E0A, so a new request
    // takes 0x0E0B however many pushes there are.
    PacketDefine_ChatHistoryNotify = 0x8E01,
    PacketDefine_ChatNotify = 0x8E02,
    PacketDefine_SystemMessageNotify = 0x8E03,
    PacketDefine_BlackListNotify = 0x8E04,
    PacketDefine_AddMailNotify = 0x8E05,
    PacketDefine_NewMailNotify = 0x8E06,

    // Activities and tasks: 0x0F00, 0x8F00
    PacketDefine_Sign_Send = 0x0F01,
    PacketDefine_SignBox_Send = 0x0F02,
    PacketDefine_TakeOnlineGift_Send = 0x0F03,
    PacketDefine_TakeHolidayGift_Send = 0x0F04,
    PacketDefine_LevelGift_Send = 0x0F05,
    PacketDefine_Newyear_Send = 0x0F06,
    PacketDefine_HolidayReceive_Send = 0x0F07,
    PacketDefine_CalRechargeReceive_Send = 0x0F08,
    PacketDefine_TaskFinish_Send = 0x0F09,
    PacketDefine_DailyTaskAward_Send = 0x0F0A,
    PacketDefine_SevenDay_Send = 0x0F0B,
    PacketDefine_SevenTargetAward_Send = 0x0F0C,
    PacketDefine_SevenTaskAward_Send = 0x0F0D,
    PacketDefine_SevenRechargeRecive_Send = 0x0F0E,
    PacketDefine_FirstRecharge_Send = 0x0F0F,
    PacketDefine_DialRecharge_Send = 0x0F10,
    PacketDefine_DialConsum_Send = 0x0F11,
    PacketDefine_TakeCDK_Send = 0x0F12,
    PacketDefine_BuyGold_Send = 0x0F13,
    PacketDefine_MexpBox_Send = 0x0F14,
    PacketDefine_MexpBuy_Send = 0x0F15,
    PacketDefine_MexpRankingList_Send = 0x0F16,
    PacketDefine_MexpRankAward_Send = 0x0F17,
    PacketDefine_DiscountBuy_Send = 0x0F18,
    PacketDefine_DiscountRefresh_Send = 0x0F19,
    // This is the 26th request of its area, as 0x1A is 26, and the next one free is 0x0F1B. An
    // area after this one would begin at 0x1000, with its pushes at 0x9000.
    PacketDefine_VipDailyAward_Send = 0x0F1A,
};

// Request ids have to stay below this value, which leaves 0x7F00 as the highest base an area can
// have; its pushes would begin at 0xFF00.
inline constexpr int32_t FirstPushId = 0x8000;

// Compares the range and does not look the id up: 0x8101 is a push and 0x0F1A is not, but an
// unlisted 0x8001 counts as one too, and a negative id does not. `PushMessage` evaluates it on a
// message's `id` at compile time, so it has to stay `constexpr`, and a push struct numbered among
// the requests fails that concept.
constexpr bool isPush(int32_t id) {
    return id >= FirstPushId;
}

} // namespace velmora
