/*
 * Puts the lord's head and country on widgets that the caller owns, reading both from the
 * session's current data.
 */
#include "main/UI/City/LordLooks.h"

#include "main/ServerData/CharacterServerDataManager.h"
#include "main/ServerData/Session.h"
#include "main/UI/Framework/Prelude.h"
#include "main/Utility/Utility.h"

namespace velmora {

bool showLordHead(Sprite& head) {
    constexpr std::string_view TutorialHead = "8266";
    const UnitData* hero = GetCharacterServerDataManager().GetLeader(GetPlayer()._HeadId);
    // A hero with the excluded head leaves the picture alone but still counts as found, so the
    // result stays true.
    if (hero && hero->_CharacterData->headName != TutorialHead) head.setImage(hero->_CharacterData->headName + ".png");
    return hero;
}

void showLordCountry(Text& label) {
    label.setString(GetCountryChinese(session().g_CountryID).value_or(""));
    label.setColor(GetCountryFontColor(session().g_CountryID));
}

} // namespace velmora
