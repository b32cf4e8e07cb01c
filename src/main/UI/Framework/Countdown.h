#pragma once

#include "engine/widgets/Text.h"
#include "main/UI/Framework/Formatting.h"

namespace velmora {

/// Keeps a label showing the time left until a moment of the wall clock. It rests while the label is off the display.
///
///     Countdown _timer{bind<Text>("_timeText")};
///     _timer.start(endTime, [this] { refresh(); });
class Countdown {
public:
    using Format = std::function<std::string(double secondsLeft)>;

    explicit Countdown(engine::Text& label, Format format = numberToTime2)
        : _label(label), _format(std::move(format)) {}
    Countdown(const Countdown&) = delete;
    ~Countdown() { stop(); }

    /// Replaces a count under way. `ended` runs once, at the earliest in the next frame.
    void start(int64_t endTime, engine::Callback ended = {});
    void stop() { _ticking.stop(); }

    bool running() const { return _ticking.running(); }
    int64_t secondsLeft() const;

private:
    void show();

    engine::Text& _label;
    Format _format;
    int64_t _endTime = 0;
    int64_t _shown = 0;
    engine::ActionHandle _ticking;
};

} // namespace velmora
