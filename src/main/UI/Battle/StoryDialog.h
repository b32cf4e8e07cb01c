#pragma once

#include "main/Config/rows/CampaignRows.h"
#include "main/UI/Framework/Screen.h"

namespace velmora {

/// Lines of a stage's story, each with its speaker's portrait. A tap goes on, and the last one closes the dialog.
class StoryDialog : public Popup {
public:
    /// The lines must outlive the dialog.
    explicit StoryDialog(std::span<const DialogLine> lines);

    /// What a stage tells at a `DialogMoment` or at the start of a round. Nothing once the stage has been cleared.
    static std::span<const DialogLine> linesAt(const LevelRow& stage, int moment);

private:
    void showNextLine();

    std::span<const DialogLine> _lines;
    Handle<> _portrait;
};

} // namespace velmora
