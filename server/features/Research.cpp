/*
 * Starts, hurries, ends and reports research. A request enters at `research`, which either takes
 * gold to finish a running level or takes copper to start the next one. `finish` then moves the
 * row from the running record to the lord's reached levels, and `endByTheClock` sends runs whose
 * time is up the same way. The catch-up hook has to run before the login hook, so that
 * `pushAtLogin` reports only what is still running.
 */
#include "engine/base/Lookup.h"
#include "main/Config/TableDataManager.h"
#include "protocol/messages/Equipment.h"
#include "protocol/messages/Player.h"
#include "server/lord/Lord.h"
#include "server/lord/Seed.h"

// Technology research: each technology raises one level at a time, for copper and time, and several may run at once.
// The level reached is part of the lord's state; what runs is here.

namespace velmora::server {
namespace {

using namespace PacketState;

struct Research {
    static constexpr std::string_view key = "research";

    struct Running {
        int32_t rowId = 0;
        double endsAt = 0; ///< Unix seconds
        void fields(auto& io) { io(rowId, endsAt); }
    };
    // Keyed by technology, so one technology has at most one level running while others run beside
    // it.
    std::map<int32_t, Running> byValtype;

    void fields(auto& io) { io(keyed(byValtype)); }
};

// Rounds the end up to a whole second and never goes below 0: an end at 100.2 seen at 90 gives 101
// - 90 = 11.
int64_t secondsLeft(const Research::Running& running, int64_t now) {
    return std::max<int64_t>(int64_t(std::ceil(running.endsAt)) - now, 0);
}

void pushRunning(const Call& call, int32_t valtype, const Research::Running& running) {
    const Lord lord(call);
    const int32_t* reached = engine::findIn(lord.state().technologyRows, valtype);
    const int64_t left = secondsLeft(running, call.world.now());
    // The client counts technologies from 0, so valtype 1 goes out as kind 0. A technology with no
    // level reached yet sends 0 as its current row.
    call.push(msg::TechNotify{{{.kind = uint8_t(valtype - 1),
                                .cur = reached ? *reached : 0,
                                .research = running.rowId,
                                .secondsLeft = int32_t(std::min<int64_t>(left, INT32_MAX))}}});
}

/// The level's effect counts from now on; the state's push tells the client that it ended. A line's technology brings
/// the line's first form, at level 1 and outside the battle line.
void finish(Lord& lord, Research& research, int32_t valtype) {
    // Copied before the erase below, which destroys the entry. `at` throws if the technology is
    // not running, so callers record the run first.
    const int32_t rowId = research.byValtype.at(valtype).rowId;
    lord.state().technologyRows[valtype] = rowId;
    research.byValtype.erase(valtype);
    const TechnologyRow* row = installedTables()._TechnologyDataManager.find(rowId);
    if (row && row->grantsLine() && !lord.soldierOfLine(row->soldiertype))
        lord.addUnit(row->soldiertype) = {.level = 1, .inBattleLine = false};
}

// Finds the reached row among the technology's levels and returns the one after it, or the first
// if none is reached. With three levels and the second reached, `next` is 2 and the third is
// returned; with the third reached, the result is null.
const TechnologyRow* nextLevel(const Lord& lord, int valtype) {
    const auto levels = installedTables().technologyLevels(valtype);
    size_t next = 0;
    if (const int32_t* reached = engine::findIn(lord.state().technologyRows, valtype)) {
        const auto at = std::ranges::find_if(levels, [&](const auto* row) { return row->id == *reached; });
        if (at == levels.end()) return nullptr;
        next = size_t(at - levels.begin()) + 1;
    }
    return next < levels.size() ? levels[next] : nullptr;
}

void research(Call& call, const msg::TechResearch::Request& request) {
    const TechnologyRow* row = installedTables()._TechnologyDataManager.find(request.rowId);
    require(row != nullptr, GX_ENOTEXIST, "there is no technology row {}", request.rowId);
    Lord lord(call);
    auto& research = call.record<Research>();
    if (const auto* running = engine::findIn(research.byValtype, row->valtype)) {
        // While a level runs, a request for the same row means finishing it now; a request for
        // another row of that technology is refused.
        require(running->rowId == row->id, GX_EFAIL, "technology {} is researching row {}", row->valtype,
                running->rowId);
        const int64_t left = secondsLeft(*running, call.world.now());
        // Rounds up, so a started unit costs a whole gold: at 60 seconds per gold, 61 seconds left
        // cost (61 + 59) / 60 = 2, and 0 left cost nothing.
        lord.spend(G_VALUE_MONEY, (left + msg::TechResearch::SecondsPerGold - 1) / msg::TechResearch::SecondsPerGold);
        return finish(lord, research, row->valtype);
    }
    // Compares addresses, not ids, so both lookups must hand out the same row objects. A null next
    // level matches no row.
    require(nextLevel(lord, row->valtype) == row, GX_EPARAM, "row {} is not the next level of technology {}", row->id,
            row->valtype);
    require(!row->lockedAt(lord.level()), GX_EFAIL, "row {} opens at level {}", row->id, row->unval1);
    lord.spend(G_VALUE_COIN, row->silver);
    research.byValtype[row->valtype] = {row->id, call.world.preciseNow() + row->time};
    // A level that takes no time still needs the entry made above, because `finish` reads the row
    // from it.
    if (row->time <= 0) return finish(lord, research, row->valtype);
    pushRunning(call, row->valtype, research.byValtype.at(row->valtype));
}

/// Also what ended while the lord was away, before his login pushes.
void endByTheClock(Call& call) {
    auto& research = call.record<Research>();
    if (research.byValtype.empty()) return;
    Lord lord(call);
    // Collected first, because `finish` erases from the map that the loop above walks.
    std::vector<int32_t> ended;
    for (const auto& [valtype, running] : research.byValtype)
        if (running.endsAt <= call.world.preciseNow()) ended.push_back(valtype);
    for (const int32_t valtype : ended)
        finish(lord, research, valtype);
}

void pushAtLogin(Call& call) {
    for (const auto& [valtype, running] : call.record<Research>().byValtype)
        pushRunning(call, valtype, running);
}

} // namespace

void installResearch(World& world) {
    world.handle<msg::TechResearch>(research);
    world.hooks.catchUp.add(endByTheClock);
    world.hooks.login.add(pushAtLogin);
    world.command("research",
                  "LORD VALTYPE LEVEL|none - sets a technology's level as a seed does, 0 forgetting it, or forgets all",
                  [&world](Arguments& arguments) {
                      Call call = world.lordOf(arguments);
                      Lord lord(call);
                      auto& running = call.record<Research>().byValtype;
                      const std::string which = arguments.word();
                      if (which == "none") {
                          running.clear();
                          lord.state().technologyRows.clear();
                          return;
                      }
                      const int valtype = Arguments(which).integer();
                      researchTo(lord, valtype, arguments.integer());
                      // Without this, a run still under way would later end and overwrite the
                      // level just set.
                      running.erase(valtype);
                  });
}

} // namespace velmora::server
