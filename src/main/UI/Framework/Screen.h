#pragma once

// What the header of a screen, a pop-up or a cell needs, in one include. Its source file adds Prelude.h.

#include "engine/Engine.h"
#include "main/UI/Framework/Countdown.h"
#include "main/UI/Framework/List.h"
#include "main/UI/Framework/Popup.h"
#include "main/UI/Framework/Tabs.h"
#include "main/UI/Framework/UIBase.h"

namespace velmora {

using engine::Button, engine::CheckBox, engine::Digits, engine::Layout, engine::ListView, engine::Node,
    engine::PageView, engine::Panel, engine::ProgressBar, engine::RichText, engine::ScrollView, engine::Slider,
    engine::Sprite, engine::Stack, engine::TableView, engine::Text, engine::TextField, engine::Widget;
using engine::Callback, engine::Color, engine::Handle, engine::Owned, engine::Size, engine::Touch, engine::TouchPhase,
    engine::Vec2;
namespace act = engine::act;
namespace ease = engine::ease;

} // namespace velmora
