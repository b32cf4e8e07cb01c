/*
 * Plays recorded fights again and compares their course, as text, with the one stored in the same
 * file. The part above the divider is parsed into a fight, which is then stepped to its end while
 * a checksum is carried along; the part below must match the resulting lines byte for byte.
 */
#include "engine/base/FileIo.h"
#include "engine/base/Install.h"
#include "tests/main/fight/FightFixture.h"

#include <gtest/gtest.h>

#include <sstream>

namespace velmora::fight {
namespace {

constexpr std::string_view Divider = "---\n";
constexpr int CheckPeriod = 100;

// Reads word by word, so line breaks matter only after a "#", which must stand as a word of its
// own. Teams are appended in file order, and a word that is none of the known ones opens a
// defender team.
FightInfo parseRecord(const std::string& text) {
    FightInfo record;
    std::istringstream in(text);
    for (std::string word; in >> word;) {
        if (word == "#") {
            std::getline(in, word);
        } else if (word == "seed") {
            in >> record.seed;
        } else if (word == "frames") {
            in >> record.frames;
        } else {
            FightTeam& team = (word == "attacker" ? record.attacker : record.defender).teams.emplace_back();
            in >> team.hero_id >> team.hero_attack >> team.hero_attack_speed >> team.hero_hp_max >> team.hero_hp;
            in >> team.soldier_id >> team.soldier_attack >> team.soldier_attack_speed >> team.soldier_hp;
            in >> team.soldier_num >> team.skill_def >> team.reduce_type_dr >> team.x >> team.y;
        }
    }
    return record;
}

/// The checksum covers every step; it is written out now and then, to show where two runs part.
std::string courseOf(const TableDataManager& tables, const FightInfo& record) {
    RecordFight fight(tables, record);
    std::string course;
    uint64_t sum = 0;
    for (int step = 1;; ++step) {
        const StageResult result = fight.step();
        // The previous sum goes into the next one, so a run that departs at step 137 first shows
        // it in the line for step 200.
        sum = test::checksum(fight.battle().stage(), sum);
        // The last step gets a line even off the period: a fight of 250 steps writes 100, 200 and
        // 250.
        if (step % CheckPeriod == 0 || result != StageResult::Running)
            course += fmt::format("step {} {:016x}\n", step, sum);
        if (result != StageResult::Running) return course + fmt::format("result {}\n", int(result));
    }
}

/// The second round catches state that one fight leaves behind for the next.
TEST(Replays, EveryRecordTakesItsRecordedCourseTwice) {
    const TableDataManager tables = test::fightTables();
    int played = 0;
    for (int round = 0; round < 2; ++round) {
        for (const auto& file : std::filesystem::directory_iterator(engine::authoredRoot() / "tests/replays")) {
            if (file.path().extension() != ".replay") continue;
            const std::string text = engine::readFile(file.path());
            const size_t divider = text.find(Divider);
            const std::string course = courseOf(tables, parseRecord(text.substr(0, divider)));
            EXPECT_TRUE(course == text.substr(divider + Divider.size())) << file.path() << " now goes\n" << course;
            ++played;
        }
    }
    // Without this, a folder with no replays would pass.
    EXPECT_GT(played, 0);
}

} // namespace
} // namespace velmora::fight
