#include "engine/base/FileIo.h"
#include "tests/support/ServerRun.h"
#include "tests/support/TempFolder.h"

namespace velmora::server {
namespace {

using namespace PacketState;
using testing::HasSubstr;
using testing::Not;

class ServerLogin : public test::ServerRun {
protected:
    msg::Login::Reply login(const msg::Login::Request& request) {
        return connect(Role::Login).ask<msg::Login>(request);
    }
    int32_t enrol(std::string account, std::string password, std::string lordName, uint8_t country = 0) {
        return connect(Role::Login).ask<msg::Register>({account, password, 0, lordName, country}).result;
    }
};

TEST_F(ServerLogin, TellsAnUnknownAccountFromAWrongPassword) {
    EXPECT_EQ(login({"nobody.s1", "demo"}).result, GX_ENOTEXIST);
    EXPECT_EQ(login({"demo.s2", "demo"}).result, GX_ENOTEXIST);
    EXPECT_EQ(login({"demo.s1' OR '1'='1", "demo"}).result, GX_ENOTEXIST);
    EXPECT_EQ(login({"demo.s1", "Demo"}).result, GX_EPARAM);
    EXPECT_EQ(login({"demo.s1", ""}).result, GX_EPARAM);
    EXPECT_EQ(login({"demo.s1", "", "some token"}).result, GX_EPARAM);
    EXPECT_EQ(login({"demo.s1", "demo"}).result, Success);
}

TEST_F(ServerLogin, ChecksARegistration) {
    EXPECT_EQ(enrol("a.s1", "p", "一二三四五六七八"), Success);
    EXPECT_EQ(enrol("a.s1", "p", "other"), AccountTaken);
    EXPECT_EQ(enrol("b.s1", "p", "一二三四五六七八"), LordNameTaken);
    for (const char* lordName : {"", "123456789", "一二三四五六七𠀀", "a\nb", "\xff"})
        EXPECT_EQ(enrol("b.s1", "p", lordName), GX_EPARAM) << lordName;
    for (const char* account : {"b", ".s1", "b.s", "b.sx"})
        EXPECT_EQ(enrol(account, "p", "lord"), GX_EPARAM) << account;
    EXPECT_EQ(enrol("b.s1", "", "lord"), GX_EPARAM);
    EXPECT_EQ(enrol("b.s1", "p", "lord", 4), GX_EPARAM);
}

TEST_F(ServerLogin, PicksACountryOnlyWhenAskedTo) {
    std::vector<bool> byChance;
    world().hooks.lordCreated.add([&](Call&, const Origin& origin) { byChance.push_back(origin.countryByChance); });
    EXPECT_EQ(world().accounts.at(registerLord("wu", 2).uid()).country, 2);

    std::set<int> picked;
    for (int lord = 0; lord < 20; ++lord)
        picked.insert(world().accounts.at(registerLord(std::to_string(lord), msg::Register::AnyCountry).uid()).country);
    EXPECT_THAT(picked, testing::ElementsAre(0, 1, 2));
    EXPECT_FALSE(byChance.front());
    EXPECT_TRUE(byChance.back());
}

TEST_F(ServerLogin, AdmitsAnSdkAccountOnlyWithItsToken) {
    const std::string account = "{800007}desktop.s1";
    EXPECT_EQ(login({account, "1", "forged"}).result, GX_EPARAM);
    EXPECT_EQ(enrol(account, "1", "lord"), AccountReserved);

    EXPECT_EQ(login({account, "1", "token-desktop"}).result, GX_ENOTEXIST);
    EXPECT_EQ(enrol(account, "1", "lord"), Success);
    EXPECT_EQ(login({account, "1", ""}).result, GX_EPARAM);
    EXPECT_EQ(login({account, "1", "forged"}).result, GX_EPARAM);
    EXPECT_EQ(login({account, "1", "token-desktop"}).result, Success);
}

TEST_F(ServerLogin, OnlyTheLordsLatestKeyOpensTheGameAndTheMap) {
    const int32_t other = registerLord("other").uid();
    const auto stale = login({"demo.s1", "demo"});
    const auto [result, uid, key, game] = login({"demo.s1", "demo"});

    const std::pair<int32_t, double> wrong[] = {{uid, stale.sessionKey}, {uid, 0}, {uid, NAN}, {other, key}, {0, 0}};
    for (const auto& [claimed, shown] : wrong) {
        EXPECT_EQ(connect(Role::Game).ask<msg::ClientLogin>({claimed, shown}).result, GX_EPARAM);
        EXPECT_EQ(connect(Role::Map).ask<msg::MapLogin>({ArmyId::of(claimed, 1), shown}).result, GX_EPARAM);
    }
    EXPECT_EQ(connect(Role::Map).ask<msg::MapLogin>({ArmyId::of(uid, 3), key}).result, GX_EPARAM);
    EXPECT_EQ(connect(Role::Map).ask<msg::ClientLogin>({uid, key}).result, GX_EFAIL);

    EXPECT_EQ(connect(Role::Game).ask<msg::ClientLogin>({uid, key}).result, Success);
    EXPECT_EQ(connect(Role::Map).ask<msg::MapLogin>({ArmyId::of(uid, 2), key}).result, Success);
}

TEST_F(ServerLogin, AnswersOnlyTheTeamSelectBeforeALogin) {
    auto stranger = connect(Role::Game);
    EXPECT_EQ(stranger.ask<msg::MapTeam>({2}).result, Success);
    EXPECT_EQ(stranger.ask<msg::HeartBeat>().result, GX_EFAIL);
}

TEST_F(ServerLogin, ASecondLoginKicksTheFirstAndNobodyElse) {
    auto bystander = registerLord("other");
    auto first = logIn();
    auto second = logIn();

    EXPECT_EQ(first.pushes<msg::KickNotify>().size(), 1u);
    EXPECT_EQ(first.ask<msg::HeartBeat>().result, GX_EFAIL);
    for (auto* lord : {&second, &bystander}) {
        EXPECT_TRUE(lord->pushes<msg::KickNotify>().empty());
        EXPECT_EQ(lord->ask<msg::HeartBeat>().result, Success);
    }
}

TEST_F(ServerLogin, KeepsNoPasswordInItsFilesOrItsLog) {
    const test::TempFolder home;
    restartIn(home.path());
    enrol("a.s1", "swordfish", "lord");
    login({"a.s1", "swordfish?"});
    restartIn(home.path());
    EXPECT_EQ(login({"a.s1", "swordfish"}).result, Success);

    for (const auto& file : std::filesystem::directory_iterator(home.path()))
        EXPECT_EQ(engine::readFile(file.path()).find("swordfish"), std::string::npos) << file.path();
    EXPECT_THAT(surroundings.log, testing::Each(Not(HasSubstr("swordfish"))));
}

} // namespace
} // namespace velmora::server
