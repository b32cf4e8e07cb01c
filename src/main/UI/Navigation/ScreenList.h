// The registry of screen types, a line for each: SCREEN(type, number, class, roles).
//
// Whoever includes this file defines SCREEN first, so it has no include guard. The roles are those of ScreenRoles.h.
// A screen that takes arguments gets them in a struct named after its class: `UILoadProgress` and
// `UILoadProgressArgs`. A type can be opened once the source file of its class says `REGISTER_SCREEN`.

// clang-format off

// Shared
SCREEN(UIType_TipUI,                  31, UITip,                  KeepsHubHidden | KeepsCaches)
SCREEN(UIType_LoadingUI,               1, UILoadProgress,         HidesHub | KeepsCaches | CoversWindow)

// From launch to the game
SCREEN(UIType_LoginUI,                 2, UILogin,                Plain)
SCREEN(UIType_Server,                  4, UIServerSelect,         Plain)
SCREEN(UIType_UINotice,                6, UINotice,               Plain)
SCREEN(UIType_Country,                11, UICountrySelect,        Plain)

// The hubs and what hangs off the HUD bar
SCREEN(UIType_MaincityUI,              9, UIMaincity,             Hub)
SCREEN(UIType_WorldMap,               43, UIWorldMap,             Hub | HidesMainUI)
SCREEN(UIType_BottomList,             48, UIBottomList,           Hud)
SCREEN(UIType_PlayerInfo,             36, UIPlayerInfo,           KeepsCaches)
SCREEN(UIType_Setting,                37, UISetting,              KeepsCaches)

// Formations and the editors
SCREEN(UIType_BuZhen,                  5, UIBuZhen,               FullScreen)
SCREEN(UIType_BuZhenEditor,           15, UIBuZhenEditor,         CoversWindow)
SCREEN(UIType_SkillEditor,            16, UISkillEditor,          Plain)

// Campaign and battles
SCREEN(UIType_CustomMap,               7, UICustomMap,            FullScreen)
SCREEN(UIType_CustomSelect,           17, UICustomSelcet,         Plain)
SCREEN(UIType_CustomSweep,            38, UICustomSweep,          KeepsCaches)
SCREEN(UIType_CustomFormation,        18, UICustomFormation,      Plain)
SCREEN(UIType_BattleUI,                8, UIBattlePVE,            FullScreen | BehindHud | Fight)
SCREEN(UIType_BattleUI_PVE_PVP,       10, UIBattlePvePvp,         FullScreen | BehindHud | Fight)
SCREEN(UIType_BattleUI_PVP,           19, UIBattlePvp,            KeepsHubHidden | CoversWindow | Fight)
SCREEN(UIType_BattleResUI,            20, UIBattleRes,            KeepsHubHidden)
SCREEN(UIType_BattleLoseUI,           25, UIBattleLose,           Plain)

// Arena
SCREEN(UIType_ShaChangDianBing,       12, UIShangChangDianBing,   FullScreen)
SCREEN(UIType_ShaChangRank,           27, UIShangChangRank,       Plain)
SCREEN(UIType_ShaChangRewardList,     57, UIShaChangJiangLiList,  KeepsCaches)
SCREEN(UIType_RongYuShop,             28, UIShaChangRongYuShop,   Plain)
SCREEN(UIType_UIFightReport,          69, UIFightReport,          KeepsHubHidden)

// World map and country war
SCREEN(UIType_MiniMap,                30, UIMiniWorldMap,         Plain)
SCREEN(UIType_UIMapAward,             34, UIMapAward,             Plain)
SCREEN(UIType_UIMapBattleRes,         39, UIMapBattleRes,         Plain)
SCREEN(UIType_UIBattleMapPvp,         61, UIBattleMapPvp,         FullScreen)
SCREEN(UIType_UIBattleMapFog,         62, UIBattleMapFog,         FullScreen)
SCREEN(UIType_UIBattleMapBoss,        82, UIBattleMapBoss,        FullScreen)
SCREEN(UIType_UIBattleBossYellowBand, 85, UIBattleBossYellowBand, FullScreen)
SCREEN(UIType_UIBattleRobWagon,       86, UIBattleRobWagon,       FullScreen)
SCREEN(UIType_UIChallenge,            41, UIChallenge,            Plain)
SCREEN(UIType_UIFog,                  42, UIFog,                  Plain)
SCREEN(UIType_UIBossEventLayer,       44, UIBossEventLayer,       Plain)
SCREEN(UIType_UIBossEndLayer,         45, UIBossEndLayer,         Plain)
SCREEN(UIType_RunDart,                46, UIRunDart,              Plain)
SCREEN(UIType_UIJyLayer,              47, UIJyLayer,              HidesHub | CoversWindow)
SCREEN(UIType_UIHg,                   40, UIHg,                   FullScreen)

// Heroes, soldiers and recruiting
SCREEN(UIType_WarriorUI,              13, UIWarrior,              FullScreen)
SCREEN(UIType_HeroTop,                49, UIHeroTop,              Plain)
SCREEN(UIType_SoldierUI,              21, UISoldier,              FullScreen)
SCREEN(UIType_SoldierSelectListUI,    35, UISoldierSelectList,    KeepsCachesAfterTransition)
SCREEN(UIType_AdvancedUI,             50, UIAdvanced,             Plain)
SCREEN(UIType_UISoldierReborn,        51, UISoldierReborn,        Plain)
SCREEN(UIType_TrainUI,                22, UITrain,                FullScreen)
SCREEN(UIType_UIRecruit,              23, UIRecruit,              FullScreen)
SCREEN(UIType_UITuJian,               58, UITuJian,               RestoresMainUI)
SCREEN(UIType_UITuJianRole,           52, UITuJianRole,           Plain)
SCREEN(UIType_RebornUI,               53, UIReborn,               Plain)
SCREEN(UIType_RebornWarriorListUI,    68, UIRebornWarriorList,    KeepsCachesAfterTransition)

// Equipment, items and technology
SCREEN(UIType_EquipUI,                14, UIEquip,                HidesHub | CoversWindow)
SCREEN(UIType_BagUI,                  24, UIBag,                  FullScreen)
SCREEN(UIType_UISmelt,                26, UISmelt,                FullScreen)
SCREEN(UIType_Technology,             32, UITechnology,           FullScreen)
SCREEN(UIType_UIZhanQi,               89, UIZhanQi,               FullScreen)

// Chat and friends
SCREEN(UIType_TalkUI,                  3, UITalk,                 ShowsBroadcasts | KeepsBroadcastBar)
SCREEN(UIType_Friends,                54, UIFriends,              Plain)

// Activities, tasks, shops and VIP
SCREEN(UIType_UIActivity,             55, UIActivity,             Plain)
SCREEN(UIType_Task,                   56, UITask,                 Plain)
SCREEN(UIType_DailyTask,              59, UIDailyTask,            Plain)
SCREEN(UIType_EveryTask,              60, UIEveryTask,            Plain)
SCREEN(UIType_Feats,                  63, UIFeats,                Plain)
SCREEN(UIType_UISevenTarget,          64, UISevenTarget,          Plain)
SCREEN(UIType_StoreUI,                33, UIStore,                FullScreen)
SCREEN(UIType_WarriorStore,           65, UIWarriorStore,         Plain)
SCREEN(UIType_UIMystery,              66, UIMystery,              Plain)
SCREEN(UIType_BuyItem,                29, UIBuyItem,              KeepsHubHidden | KeepsCaches)
SCREEN(UIType_VipUI,                  67, UIVip,                  Plain)
SCREEN(UIType_UIRedPacket,            70, UIRedPacket,            Plain)
SCREEN(UIType_UIRecharge,             71, UIRecharge,             Plain)
SCREEN(UIType_UIBoxRewardTip,        999, UIBoxRewardTip,         KeepsCaches)
SCREEN(UIType_UIRecruitWealth,        72, UIRecruitWealth,        Plain)
SCREEN(UIType_UITakeCDK,              73, UITakeCDK,              Plain)

// The pop-ups that the main city's corner and its post house lead to
SCREEN(UIType_AllMails,              100, AllMails,               Plain)
SCREEN(UIType_OnlineGift,            101, OnlineGift,             Plain)
SCREEN(UIType_HolidayGift,           102, HolidayGift,            Plain)
SCREEN(UIType_HolidayActivity,       103, HolidayActivity,        Plain)
SCREEN(UIType_NewyearActivity,       104, NewyearActivity,        Plain)
SCREEN(UIType_UIFirstRecharge,       105, UIFirstRecharge,        Plain)
SCREEN(UIType_WeekAward,             106, WeekAward,              Plain)
SCREEN(UIType_UICumuRecharge,        107, UICumuRecharge,         Plain)
SCREEN(UIType_CalRecharge,           108, CalRecharge,            Plain)

// clang-format on
