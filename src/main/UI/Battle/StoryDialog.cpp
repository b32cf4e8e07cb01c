/*
 * Plays a stage's story line by line. `linesAt` chooses the lines, and the dialog shows the first
 * on construction and one more for each tap. The span itself is the position: it shrinks from the
 * front, and a tap on an empty one closes the dialog.
 */
#include "main/UI/Battle/StoryDialog.h"

#include "main/UI/Framework/Prelude.h"
#include "main/UI/Toolkit/Effects.h"

namespace velmora {
namespace {

constexpr int ZOrder = 10000;
constexpr float PortraitScale = 1.2f;

/// This speaker is a hero in disguise, whose name the story keeps to itself.
constexpr int StrangerId = 5649, StrangersTrueId = 5608;
constexpr auto StrangersName = "神秘老者";

// Soldiers' pictures lie in `quanshenxiang_xb`, those of the others in `quanshenxiang`. The
// stranger borrows the portrait of his true id.
std::string portraitOf(int speakerId) {
    const CharacterRow& speaker =
        tables()._CharacterDataManager.at(speakerId == StrangerId ? StrangersTrueId : speakerId);
    return fmt::format("csb/quanshenxiang{}/{}.csb", speaker.isSoldier() ? "_xb" : "", speaker.bodyImage);
}

} // namespace

std::span<const DialogLine> StoryDialog::linesAt(const LevelRow& stage, int moment) {
    const auto dialogId = stage.dialogAt(moment);
    // A cleared stage, a moment without a dialog and an id without lines all give an empty span.
    if (GetPlayer().hasCleared(stage.index) || !dialogId) return {};
    const auto* lines = tables()._dialogDataManager.find(*dialogId);
    return lines ? *lines : std::span<const DialogLine>();
}

StoryDialog::StoryDialog(std::span<const DialogLine> lines)
    : Popup("PVEDialogLayer.csb", {.shade = 110}), _lines(lines) {
    setZOrder(ZOrder);
    for (Node& spot : bindAll("_ani", 2))
        CreateAnimation(spot, "csb/texiao/ui/T_u_xs_xinshoudianji2.csb", "animation0", {.loop = true});
    onTap("Panel_1", [this] { showNextLine(); });
    showNextLine();
}

void StoryDialog::showNextLine() {
    if (_lines.empty()) return close();
    const DialogLine& line = _lines.front();
    _lines = _lines.subspan(1);

    // Influence 1 speaks on side 1 and everything else on side 2, but only influence 0 mirrors the
    // portrait.
    const int side = line.influence == 1 ? 1 : 2;
    const auto ofSide = [side](std::string_view name) { return fmt::format("{}{}", name, side); };
    setShown("_tipNode1", side == 1);
    setShown("_tipNode2", side == 2);
    setText(ofSide("_nameText"), line.heroid == StrangerId ? StrangersName : line.name);
    setText(ofSide("_contentText"), line.des);

    Node& stand = bind(ofSide("_headImage"));
    stand.setScale({line.influence == 0 ? -PortraitScale : PortraitScale, PortraitScale});
    // Removed first, so that no earlier speaker stays when the new portrait cannot be made.
    _portrait.remove();
    if (auto* portrait = CreateAnimation(stand, portraitOf(line.heroid), "animation0", {.loop = true}))
        _portrait = *portrait;
    playClip(layout());
}

} // namespace velmora
