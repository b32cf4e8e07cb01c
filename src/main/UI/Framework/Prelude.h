#pragma once

// What the source file of nearly every screen needs, in one include.

#include "main/Config/TableDataManager.h"
#include "main/GameEvent/ScreenEvents.h"
#include "main/ServerData/ModelEvents.h"
#include "main/ServerData/PlayerSelfData.h"
#include "main/UI/Framework/Layouts.h"
#include "main/UI/Framework/Screen.h"
#include "main/UI/Framework/Sound.h"
#include "main/UI/Framework/Tips.h"
#include "main/UI/Framework/Touch.h"
#include "main/UI/Framework/UISystem.h"
#include "main/UI/Framework/UITip.h"
