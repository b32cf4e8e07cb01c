#include "main/UI/City/DeveloperKeys.h"

#include "engine/input/Input.h"
#include "main/UI/Navigation/Navigation.h"

namespace velmora {

void listenToDeveloperKeys(engine::Lifetime owner) {
    engine::input().keyReleased.connect(std::move(owner), [](engine::Key key) {
        if (key == engine::Key::F1 && !isUIOpen(UIType_SkillEditor)) OpenUI(UIType_SkillEditor);
        if (key == engine::Key::F2 && !isUIOpen(UIType_BuZhenEditor)) OpenUI(UIType_BuZhenEditor);
    });
}

} // namespace velmora
