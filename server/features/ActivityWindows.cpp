/*
 * Turns moments given in the settings or at the console into spans of Unix seconds, and tells
 * whether the current second lies in one. The settings fill the record once; from then on the
 * record is what counts, and the console changes it. Other features ask through windowSpan and
 * isWindowOpen, or listen to WindowMoves.
 */
#include "server/features/ActivityWindows.h"

#include "protocol/messages/Player.h"

#include <sstream>

// The windows of the whole server, kept in one record, pushed at each login and whenever one moves.

namespace velmora::server {
namespace {

// The windows that the settings may set, each under its number as key. Any other from 1 to 9 is
// set from the console.
constexpr ActivityWindowId SettingsWindows[] = {
    ActivityWindowId::WealthDouble, ActivityWindowId::HolidayOnlineGift, ActivityWindowId::CumulativeRecharge,
    ActivityWindowId::HolidayTopUp, ActivityWindowId::Festival,          ActivityWindowId::FestivalExchange,
    ActivityWindowId::LuckyWheels};

/// The windows of the whole server, set from the settings when it first starts.
struct Windows {
    static constexpr std::string_view key = "activity windows";

    std::map<uint8_t, WindowSpan> spans;
    // Saved with the spans, so a restart neither undoes the console's moves nor takes up later
    // edits of the settings.
    uint8_t seeded = 0;

    void fields(auto& io) { io(keyed(spans), seeded); }
};

/// "1d", "-2h", "+90" (seconds) or "now", from `now`; a bare number of nine digits or more is a Unix second.
int64_t momentOf(const std::string& text, int64_t now) {
    if (text == "now") return now;
    static const std::map<char, int64_t> units{{'s', 1}, {'m', 60}, {'h', 3600}, {'d', World::SecondsPerDay}};
    std::string number = text;
    int64_t unit = 1;
    if (!number.empty())
        if (const auto found = units.find(number.back()); found != units.end()) {
            unit = found->second;
            number.pop_back();
        }
    // The length is taken without the unit letter. "-2h" leaves "-2" with unit 3600 and gives now
    // - 7200; "1700000000" has ten digits and no sign and is taken as it stands, while
    // "+1700000000" is an offset.
    const bool relative = unit != 1 || number.starts_with('+') || number.starts_with('-') || number.size() < 9;
    size_t used = 0;
    int64_t value = 0;
    try {
        value = std::stoll(number, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // An empty text, one without digits or an overflowing number ends with used at 0; "12x3" stops
    // after two characters. All are refused.
    if (used == 0 || used != number.size()) throw engine::Error("not a moment: {}", text);
    return relative ? now + value * unit : value;
}

void seedWindows(World& world) {
    Windows& windows = world.record<Windows>();
    if (windows.seeded) return;
    windows.seeded = 1;
    const SettingsSection& settings = world.settings.section("windows");
    for (const ActivityWindowId window : SettingsWindows) {
        const std::string key = std::to_string(int(window));
        // A window without a line stays unset and so counts as closed.
        if (!settings.has(key)) continue;
        std::istringstream words(settings.text(key));
        std::string begin, ended;
        // "now +30d" runs from now to 2592000 seconds later. Both moments count from now, not the
        // end from the beginning. With a single word, ended stays empty and momentOf throws.
        words >> begin >> ended;
        windows.spans[uint8_t(window)] = {momentOf(begin, world.now()), momentOf(ended, world.now())};
    }
}

msg::ActTimeNotify windowsPush(World& world, std::optional<uint8_t> only = {}) {
    msg::ActTimeNotify push;
    // Without `only` all windows go in, as at login; with it, just the one that moved.
    for (const auto& [window, span] : world.record<Windows>().spans)
        if (!only || *only == window)
            push.entries.push_back({ActivityWindowId(window), int32_t(span.begin), int32_t(span.ended)});
    return push;
}

void changeWindow(World& world, Arguments& arguments) {
    const int32_t id = arguments.integer();
    // Checked before the number is narrowed to a byte, where 257 would pass for window 1.
    if (id < 1 || id > 9) throw engine::Error("no window {}", id);
    const int64_t begin = momentOf(arguments.word(), world.now());
    const int64_t ended = momentOf(arguments.word(), world.now());
    world.record<Windows>().spans[uint8_t(id)] = {begin, ended};
    const auto push = windowsPush(world, uint8_t(id));
    for (const int32_t uid : world.peers.online()) {
        // Pushed before the listeners are told, so that they can count on the client's new span.
        world.push(uid, push);
        world.state<WindowMoves>().moved(Call{world, uid}, ActivityWindowId(id));
    }
}

} // namespace

std::optional<WindowSpan> windowSpan(World& world, ActivityWindowId window) {
    const auto& spans = world.record<Windows>().spans;
    const auto found = spans.find(uint8_t(window));
    if (found == spans.end()) return std::nullopt;
    return found->second;
}

bool isWindowOpen(World& world, ActivityWindowId window) {
    const auto span = windowSpan(world, window);
    // A span from 100 to 200 is open at 100 and at 200 and closed at 201.
    return span && world.now() >= span->begin && world.now() <= span->ended;
}

void installActivityWindows(World& world) {
    world.hooks.started.add(seedWindows);
    world.hooks.login.add([](Call& call) { call.push(windowsPush(call.world)); });

    world.command("window", "ID BEGIN END - opens or moves an activity window: now, +1d, -2h or a Unix second",
                  [&world](Arguments& arguments) { changeWindow(world, arguments); });
}

} // namespace velmora::server
