/*
 * Keeps a sliding window of the latest corner touches and judges the gesture by their times.
 */
#include "main/Guide/SkipGesture.h"

namespace velmora::guide {

bool SkipGesture::touch(Kind kind, float x, float y, float screenHeight, int64_t seconds) {
    if (x > Corner || y < screenHeight - Corner) return false;
    if (_events.size() == Events) _events.pop_front();
    _events.push_back({kind, seconds});
    if (kind != Ended || _events.size() != Events) return false;
    const int64_t first = _events[0].seconds, second = _events[1].seconds, last = _events.back().seconds;
    // Times 0, 3 and 6 pass; 0, 2 and 5 fail.
    return second - first >= 3 && last - second <= 3;
}

} // namespace velmora::guide
