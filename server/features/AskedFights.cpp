/*
 * Two console commands check that a client computes a fight as the server does. One builds a
 * fight, numbers it, computes the expected outcome, stores it under the fight's id and pushes the
 * question to a lord's client. The client's report comes back through compare, which looks up that
 * id and notes a verdict, and the other command prints the verdicts. The map in the world's state
 * joins these steps, and the entry is stored before the push so that a report finds it.
 */
#include "main/Config/TableDataManager.h"
#include "main/fight/FormationRecord.h"
#include "main/fight/RecordFight.h"
#include "protocol/messages/Fight.h"
#include "server/core/World.h"
#include "server/features/SettledFights.h"

// The console has a client compute a fight, and the server checks the report against its own result.

namespace velmora::server {
namespace {

constexpr int32_t FirstFormationStage = 10;

struct AskedFight {
    int32_t uid = 0;
    FightInfo expected;
    std::string_view verdict = "unanswered";
};

/// By fight id.
using AskedFights = std::map<int32_t, AskedFight>;

/// A formation stage's enemies against their own likeness.
FightInfo mirrorMatch(int32_t stage, int32_t seed) {
    const FightSide army = fight::InitEnemyPVEZhenXing(installedTables(), stage);
    return {.attacker = army, .defender = army, .seed = seed};
}

std::string ask(World& world, Arguments& arguments) {
    const Call call = world.lordOf(arguments);
    auto& fights = world.state<AskedFights>();
    msg::FightNotify question;
    const std::string rest = arguments.rest();
    if (rest == "war") {
        const auto& settled = world.state<SettledWarFight>().record;
        if (!settled) throw engine::Error("the war has settled no fight yet");
        question.record = *settled;
    } else {
        Arguments numbers(rest);
        const int32_t stage = numbers.integerOr(FirstFormationStage);
        question.record = mirrorMatch(stage, numbers.integerOr(world.rng.between(1, 1'000'000)));
    }
    // Entries are not erased here, so the size plus one is a fresh id: with three fights stored,
    // the next is 4. A war record gives up its own id in this copy, so that the report comes back
    // under a number that the map knows.
    question.record.fightID = int32_t(fights.size()) + 1;

    // The wire cuts fractions off, so compute on what the client will read.
    const FightInfo sent = protocol::decode<msg::FightNotify>(protocol::encode(question)).record;
    fights[sent.fightID] = {call.uid, fight::CalculateFightInfo(installedTables(), sent)};
    call.push(question);
    return fmt::format("asked for fight {}", sent.fightID);
}

void compare(Call& call, const msg::FightResult::Request& report) {
    auto& fights = call.world.state<AskedFights>();
    const auto found = fights.find(report.outcome.fightID);
    // An unknown id and a report from a lord who was not the one asked are refused alike. The end
    // of the map is tested first, because it has no uid to read.
    require(found != fights.end() && found->second.uid == call.uid, PacketState::GX_EPARAM,
            "fight {} was not asked for", report.outcome.fightID);
    AskedFight& asked = found->second;
    // A second report for the same fight is compared again and replaces the verdict.
    asked.verdict = report.outcome == asked.expected ? "agrees" : "differs";
    call.world.log("fight {}: the report {}", found->first, asked.verdict);
}

std::string verdicts(World& world) {
    std::string text;
    for (const auto& [id, asked] : world.state<AskedFights>())
        text += fmt::format("fight {}: result {} after {} steps, {}\n", id, asked.expected.result,
                            asked.expected.frames, asked.verdict);
    return text;
}

} // namespace

void installAskedFights(World& world) {
    world.handle<msg::FightResult>(compare);
    world.command("fight",
                  "LORD [STAGE [SEED]]|war - has the client compute a formation stage's army against itself, or the "
                  "last fight that the war settled",
                  [&world](Arguments& arguments) { return ask(world, arguments); });
    world.command("fights", "- whether the reports of those fights agree",
                  [&world](Arguments&) { return verdicts(world); });
}

} // namespace velmora::server
