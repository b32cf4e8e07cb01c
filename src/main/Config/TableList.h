#pragma once

/// Every table, declared once for the registry, the loader and the converter:
///
///     TABLE(type, registry field, module, sheet, how the sheet is read)
///
/// The last is a `SheetForm`. The tutorial's chapters and the text map, which are many modules each, are not listed.
// clang-format off
#define VELMORA_TABLES(TABLE) \
    TABLE(Table<CharacterRow>, _CharacterDataManager, "CharacterDataManager", "army.txt", Keyed) \
    TABLE(Table<ChangeRow>, _ChangeDataManager, "ChangeDataManager", "change.txt", Keyed) \
    TABLE(Table<int>, _WarriorData, "WarriorData", "", Derived) \
    TABLE(Table<int>, _SoliderData, "SoliderData", "", Derived) \
    TABLE(Table<ExpRow>, _SoldierExpDataManager, "SoldierExpDataManager", "exp.txt", Keyed) \
    TABLE(Table<SoldierRebornRow>, _soldierRebornConfig, "SoldierRebornConfig", "soldierreborn.txt", Keyed) \
    TABLE(Table<SoldierRelationRow>, _SoldierRelationDataManager, "SoldierRelationDataManager", "soldierRelation.txt", NamesFirst) \
    TABLE(Table<SkillRow>, _SkillDataManager, "SkillDataManager", "skill.txt", Keyed) \
    TABLE(Table<SkillPosRow>, _SkillPosDataManager, "SkillPosDataManager", "skillpos.txt", Keyed) \
    TABLE(Table<SkillBuffRow>, _SkillBuffDataManager, "SkillBuffDataManager", "buff.txt", Keyed) \
    TABLE(Table<SkillAttackEffectRow>, _SkillAttackEffectDataManager, "SkillAttackEffectDataManager", "skillattackeffect.txt", Keyed) \
    TABLE(Table<LevelRow>, _LevelDataManager, "LevelDataManager", "level.txt", List) \
    TABLE(GroupTable<DialogLine>, _dialogDataManager, "DialogDataManager", "dialog.txt", Grouped) \
    TABLE(Table<ClearanceRewardRow>, _clearanceRewardConfig, "ClearanceRewardConfig", "clearancereward.txt", Keyed) \
    TABLE(Table<PVERoundRow>, _PVERoundDataManager, "PVERoundDataManager", "round.txt", Keyed) \
    TABLE(Table<PVPRow>, _PVPDataManager, "PVPDataManager", "pvp.txt", Keyed) \
    TABLE(GroupTable<PVPPlacement>, _PVPLevelConfigDataManager, "PVPLevelConfig", "pvplevel.txt", Grouped) \
    TABLE(Table<PvpRewardRow>, _PvpRewardDataManager, "PvpRewardDataManager", "pvpreward.txt", Keyed) \
    TABLE(Table<PropRow>, _PropDataManager, "PropDataManager", "item.txt", Keyed) \
    TABLE(LevelledTable<EquipRow>, _EquipDataManager, "EquipDataManager", "equip.txt", List) \
    TABLE(LevelledTable<EquipCostRow>, _EquipCostDataManager, "EquipCostDataManager", "equipcost.txt", List) \
    TABLE(Table<RecastRow>, _RecastDataManager, "RecastDataManager", "recast.txt", Keyed) \
    TABLE(Table<RuneCostRow>, _runeCostConfig, "RuneCostConfig", "runecost.txt", Keyed) \
    TABLE(Table<ZhanqiRow>, _zhanqiConfig, "ZhanqiConfig", "zhanqi.txt", Keyed) \
    TABLE(Table<TechnologyRow>, _TechnologyDataManager, "TechnologyDataManager", "technology.txt", Keyed) \
    TABLE(GroupTable<RewardEntry>, _CustomRewardDataManager, "CustomRewardDataManager", "reward.txt", Grouped) \
    TABLE(Table<DailyRewardRow>, _dailyRewardDataManager, "DailyRewardDataManager", "dailyreward.txt", Keyed) \
    TABLE(Table<DailyTaskRow>, _dailyTaskDataManager, "DailyTaskDataManager", "daily.txt", Keyed) \
    TABLE(Table<TaskRow>, _TaskDataManager, "TaskDataManager", "task.txt", Keyed) \
    TABLE(Table<AssistantRow>, _AssistantConfig, "AssistantConfig", "assistant.txt", Keyed) \
    TABLE(Table<ActivityTimeRow>, _activityTimeConfig, "ActivityTimeConfig", "activitytime.txt", Keyed) \
    TABLE(Table<RechargeTierRow>, _cumulativechargeConfig, "CumulativechargeConfig", "cumulativecharge.txt", Keyed) \
    TABLE(Table<RechargeTierRow>, _cumulativechargeNewConfig, "CumulativechargeNewConfig", "cumulativechargenew.txt", Keyed) \
    TABLE(Table<RechargeTierRow>, _holidayTopUpConfig, "HolidayTopUpConfig", "holidaytopup.txt", Keyed) \
    TABLE(Table<RechargeTierRow>, _sevenDayRechargeConfig, "SevenDayRechargeConfig", "sevendayrecharge.txt", Keyed) \
    TABLE(Table<ItemGiftRow>, _firstChargeConfig, "FirstChargeConfig", "firstcharge.txt", Keyed) \
    TABLE(Table<FundRow>, _fundConfig, "FundConfig", "fund.txt", Keyed) \
    TABLE(Table<OnlineGiftRow>, _onlineGift, "OnlineGiftConfig", "onlinegift.txt", Keyed) \
    TABLE(Table<OnlineGiftRow>, _holidayOnlineConfig, "HolidayOnlineConfig", "holidayonline.txt", Keyed) \
    TABLE(Table<LevelGiftRow>, _levelGiftConfig, "LevelGiftConfig", "levelgift.txt", Keyed) \
    TABLE(Table<InvitationRow>, _invitationConfig, "InvitationConfig", "invitation.txt", Keyed) \
    TABLE(Table<ItemGiftRow>, _signConfig, "SignConfig", "sign.txt", Keyed) \
    TABLE(Table<SignRewardRow>, _signRewardConfig, "SignRewardConfig", "signreward.txt", Keyed) \
    TABLE(Table<SevenDayRow>, _sevenDayConfig, "SevenDayConfig", "sevenday.txt", Keyed) \
    TABLE(GroupTable<SevenTargetRow>, _sevenTargetConfig, "SevenTargetConfig", "sevendaytarget.txt", Grouped) \
    TABLE(Table<TurnTableRow>, _turnTableConfig, "TurnTableConfig", "turntable.txt", Keyed) \
    TABLE(Table<ShopRow>, _ShopDataManager, "ShopDataManager", "shop.txt", Keyed) \
    TABLE(Table<ShopRow>, _RongYuShopManager, "RongYuShopManager", "", Derived) \
    TABLE(Table<PriceStepRow>, _BuyEnergyDataManager, "BuyEnergyDataManager", "buyenergy.txt", Keyed) \
    TABLE(Table<PriceStepRow>, _mshoprefreshConfig, "MshoprefreshConfig", "mshoprefresh.txt", Keyed) \
    TABLE(Table<PriceStepRow>, _RecruitWealthCostDataManager, "RecruitWealthCostDataManager", "buygoldcost.txt", Keyed) \
    TABLE(Table<RecruitGoldRow>, _RecruitGoldDataManager, "RecruitGoldDataManager", "buygold.txt", Keyed) \
    TABLE(Table<MysteryShopRow>, _mysteryShopConfig, "MysteryShopConfig", "mysteryshop.txt", Keyed) \
    TABLE(Table<ExchangeRow>, _ExchangeDataManager, "ExchangeDataManager", "heroexchange.txt", NamesFirst) \
    TABLE(Table<RechargeRow>, _RechargeDataManager, "RechargeDataManager", "money.txt", Keyed) \
    TABLE(Table<VipRow>, _VipDataManager, "VipDataManager", "vip.txt", Keyed) \
    TABLE(Table<WorldMapRow>, _WorldMapDataManager, "WorldMapDataManager", "worldmap.txt", Keyed) \
    TABLE(Table<EventRow>, _eventDataManager, "EventDataManager", "subevent.txt", Keyed) \
    TABLE(Table<EventAwardRow>, _EventawardDataManager, "EventawardDataManager", "eventaward.txt", Keyed) \
    TABLE(Table<ConvoyRow>, _convoyDataManager, "ConvoyDataManager", "convoy.txt", Keyed) \
    TABLE(Table<ConvoyGoldRow>, _convoyGoldDataManager, "ConvoyGoldDataManager", "convoygold.txt", Keyed) \
    TABLE(Table<FeatBand>, _FeatConfig, "FeatConfig", "featconfig.txt", Keyed) \
    TABLE(Table<FeatRow>, _FeatDataManager, "FeatDataManager", "feat.txt", NamesFirst) \
    TABLE(Table<ExploitRankRow>, _exploitrankConfig, "ExploitrankConfig", "exploitrank.txt", Keyed) \
    TABLE(Table<FogMapRow>, _fogMapDataManager, "FogMapDataManager", "fog.txt", Keyed) \
    TABLE(GroupTable<FogRow>, _fogDataManager, "FogDataManager", "worldfog.txt", Grouped) \
    TABLE(Table<PalaceRow>, _palaceDataConfig, "PalaceDataConfig", "palace.txt", Keyed) \
    TABLE(Table<WarTimeRow>, _WarTimeDataManager, "WarTimeDataManager", "wartime.txt", Keyed) \
    TABLE(Table<RuleRow>, _prisonrulesConfig, "PrisonrulesConfig", "prisonrules.txt", Keyed) \
    TABLE(Table<RuleRow>, _rulesofWanConfig, "RulesofWanConfig", "rulesofwan.txt", Keyed) \
    TABLE(NamedTable<ParameterRow>, _ParameterDataManager, "ParameterDataManager", "parameter.txt", Keyed) \
    TABLE(NamedTable<std::string>, _TipDataManager, "TipDataManager", "tip.txt", NamesFirst) \
    TABLE(Table<LoadingTipRow>, _LoadingTipsManager, "LoadingTipsManager", "loadingtips.txt", Keyed) \
    TABLE(Table<RandomNameRow>, _RandomNameDataManager, "RandomNameDataManager", "randomName.txt", List) \
    TABLE(Table<SensitiveWordRow>, _sensitiveWordConfig, "SensitiveWordConfig", "sensitivewordconfig.txt", Keyed) \
    TABLE(Table<TalkRow>, _talkDataConfig, "TalkDataConfig", "talk.txt", Keyed) \
    TABLE(Table<BroadcastRow>, _BroadcastDataManager, "BroadcastDataManager", "broadcast.txt", Keyed) \
    TABLE(Table<NpcRow>, _NpcDataManager, "NpcDataManager", "npc.txt", NamesFirst) \
    TABLE(GroupTable<GuideFightRow>, _GuideFightDataManager, "GuideFightDataManager", "guideFight.txt", Grouped) \
    TABLE(Table<ActivityTimeRow>, _activityTimeTWConfig, "tw/TWActivityTimeConfig", "tw/activitytime.txt", Keyed) \
    TABLE(Table<RechargeTierRow>, _cumulativechargeTWConfig, "tw/TWCumulativechargeConfig", "tw/cumulativecharge.txt", Keyed) \
    TABLE(GroupTable<RewardEntry>, _TWCustomRewardDataManager, "tw/TWCustomRewardDataManager", "tw/reward.txt", Grouped) \
    TABLE(Table<RechargeTierRow>, _holidayTopUpTWConfig, "tw/TWHolidayTopUpConfig", "tw/holidaytopup.txt", Keyed) \
    TABLE(Table<PalaceRow>, _palaceDataTWConfig, "tw/TWPalaceDataConfig", "tw/palace.txt", Keyed) \
    TABLE(NamedTable<ParameterRow>, _TWParameterConfig, "tw/TWParameterConfig", "tw/parameterconfig.txt", Keyed) \
    TABLE(NamedTable<ParameterRow>, _TWParameterDataManager, "tw/TWParameterDataManager", "tw/parameter.txt", Keyed) \
    TABLE(Table<RechargeRow>, _RechargeDataTWManager, "tw/TWRechargeDataManager", "tw/money.txt", Keyed) \
    TABLE(Table<SensitiveWordRow>, _sensitiveWordTWConfig, "tw/TWSensitiveWordConfig", "tw/sensitivewordconfig.txt", Keyed) \
    TABLE(Table<RechargeTierRow>, _sevenDayRechargeTWConfig, "tw/TWSevenDayRechargeConfig", "tw/sevendayrecharge.txt", Keyed) \
    TABLE(Table<TurnTableRow>, _turnTableTWConfig, "tw/TWTurnTableConfig", "tw/turntable.txt", Keyed)
// clang-format on
