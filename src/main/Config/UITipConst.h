/*
 * Gives each text key a constant whose value repeats its name, so that a misspelt key fails to
 * compile instead of quietly showing the empty text that the lookup returns for an unknown key.
 */
#pragma once

// The keys of the UI texts, for `TableDataManager::GetTipDataManager`.

namespace velmora {

inline constexpr const char* UI_BUTTON_NAME_1 = "UI_BUTTON_NAME_1";
inline constexpr const char* UI_BUTTON_NAME_2 = "UI_BUTTON_NAME_2";
// The numbers have gaps, here from 2 to 4, so a key cannot be built by counting up. When a key
// changes, the string has to match the table, since the lookup sees only the string.
inline constexpr const char* UI_BUTTON_NAME_4 = "UI_BUTTON_NAME_4";
inline constexpr const char* UI_BUTTON_NAME_5 = "UI_BUTTON_NAME_5";
inline constexpr const char* UI_sb_01 = "UI_sb_01";
inline constexpr const char* UI_sb_03 = "UI_sb_03";
inline constexpr const char* UI_battle_quit = "UI_battle_quit";
inline constexpr const char* UI_bz_wuJiang_OverMax = "UI_bz_wuJiang_OverMax";
inline constexpr const char* UI_bz_wuJiang_NoMax = "UI_bz_wuJiang_NoMax";
inline constexpr const char* UI_bz_NoSaveNoQuit = "UI_bz_NoSaveNoQuit";
inline constexpr const char* UI_zb_02 = "UI_zb_02";
inline constexpr const char* UI_zb_03 = "UI_zb_03";
inline constexpr const char* UI_zb_07 = "UI_zb_07";
inline constexpr const char* UI_sc_01 = "UI_sc_01";
inline constexpr const char* UI_zs_01 = "UI_zs_01";
inline constexpr const char* UI_zs_03 = "UI_zs_03";
inline constexpr const char* UI_zs_04 = "UI_zs_04";
inline constexpr const char* UI_zs_05 = "UI_zs_05";
inline constexpr const char* UI_zm_01 = "UI_zm_01";
inline constexpr const char* UI_scdb_01 = "UI_scdb_01";
inline constexpr const char* UI_kj_01 = "UI_kj_01";
inline constexpr const char* UI_gz_move_zhandou = "UI_gz_move_zhandou";

} // namespace velmora
