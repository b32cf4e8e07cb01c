#include "protocol/messages/Login.h"

#include "engine/base/Utf8.h"
#include "server/core/World.h"
#include "server/features/Sessions.h"
#include "server/lord/Seed.h"

namespace velmora::server {
namespace {

using namespace PacketState;

constexpr size_t MaxAccountBytes = 128;
constexpr size_t MaxLordNameLetters = 8;
constexpr size_t MaxLordNameBytes = 24;
constexpr int CountryCount = 3;

/// The accounts that a channel SDK has signed in. Their password is a placeholder, so only a token admits them.
struct SdkAccounts {
    static constexpr std::string_view key = "sdk accounts";

    std::set<std::string> names;

    void fields(auto& io) { io(keyed(names)); }
};

bool isPlainText(const std::string& text) {
    return engine::utf8::encode(engine::utf8::decode(text)) == text &&
           std::ranges::none_of(text, [](unsigned char letter) { return letter < ' '; });
}

/// There is no channel to ask, so the settings list the token of each account.
bool isValidToken(const World& world, const msg::Login::Request& request) {
    const auto& tokens = world.settings.section("tokens");
    const std::string name = msg::withoutServer(request.account);
    return tokens.has(name) && tokens.text(name) == request.auth;
}

/// The wrong passwords of each account, kept in memory only. Each makes the account's next try wait longer before it
/// is judged, and a try that comes sooner is turned down without a hash. They are counted by account and never by
/// address, since the players on one machine share theirs.
struct Guesses {
    struct OfAccount {
        int wrong = 0;
        double lastWrong = 0;
        bool judging = false; ///< a try is being hashed, and others wait as in a delay
    };

    std::map<int32_t, OfAccount> ofLord;
};

/// So many slips cost nothing.
constexpr int FreeTries = 2;
constexpr double FirstDelay = 1;
constexpr double LongestDelay = 60;
/// After so long without a wrong password, the next one counts as the first.
constexpr double ForgetAfter = 15 * 60;

double delayAfter(int wrong) {
    return wrong <= FreeTries ? 0 : std::min(LongestDelay, FirstDelay * std::exp2(wrong - FreeTries - 1));
}

msg::Login::Reply admit(World& world, int32_t uid) {
    world.state<Guesses>().ofLord.erase(uid);
    return {
        .uid = uid, .sessionKey = issueSessionKey(world, uid), .game = {std::string(Host), world.ports.at(Role::Game)}};
}

msg::Login::Reply logIn(Call& call, const msg::Login::Request& request) {
    World& world = call.world;
    require(request.account.size() <= MaxAccountBytes, GX_EPARAM, "the account name is too long");
    const auto account = world.accounts.named(request.account);
    auto& sdkAccounts = world.record<SdkAccounts>().names;

    if (request.auth.empty()) {
        require(account.has_value(), GX_ENOTEXIST, "no account {}", request.account);
    } else {
        require(isValidToken(world, request), GX_EPARAM, "not the token of {}", request.account);
        if (!account) {
            // The registration that follows carries no token, so this has to be remembered rather than refused.
            sdkAccounts.insert(request.account);
            return {.result = GX_ENOTEXIST};
        }
    }
    const int32_t uid = account->uid;
    if (sdkAccounts.contains(request.account)) {
        require(!request.auth.empty(), GX_EPARAM, "not the password of {}", request.account);
        return admit(world, uid);
    }

    const auto& guesses = world.state<Guesses>().ofLord[uid];
    const double delay = delayAfter(guesses.wrong);
    require(!guesses.judging, GX_EPARAM, "{} is being tried already", request.account);
    require(world.preciseNow() >= guesses.lastWrong + delay, GX_EPARAM, "{} waits {:.0f} s after {} wrong passwords",
            request.account, delay, guesses.wrong);

    auto judge = [&world, uid, hash = world.accounts.passwordHash(uid), password = request.password](auto then) {
        world.state<Guesses>().ofLord[uid].judging = true;
        world.hashing.check(hash, password, std::move(then));
    };
    world.afterHashing<msg::Login>(call, std::move(judge), [uid, name = request.account](Call& call, bool matches) {
        World& world = call.world;
        auto& guesses = world.state<Guesses>().ofLord[uid];
        guesses.judging = false;
        if (!matches) {
            const double moment = world.preciseNow();
            if (moment - guesses.lastWrong > ForgetAfter) guesses.wrong = 0;
            ++guesses.wrong;
            guesses.lastWrong = moment;
            throw Refusal(GX_EPARAM, "not the password of {}", name);
        }
        return admit(world, uid);
    });
    return {};
}

void checkRegistration(const msg::Register::Request& request) {
    require(request.account.size() <= MaxAccountBytes && isPlainText(request.account) &&
                !msg::withoutServer(request.account).empty(),
            GX_EPARAM, "a malformed account name");
    require(!request.password.empty(), GX_EPARAM, "an empty password");
    require(!request.lordName.empty() && request.lordName.size() <= MaxLordNameBytes && isPlainText(request.lordName) &&
                engine::utf8::length(request.lordName) <= MaxLordNameLetters,
            GX_EPARAM, "a malformed lord name");
    require(request.country <= msg::Register::AnyCountry, GX_EPARAM, "no country {}", request.country);
}

/// Whether the account is an SDK's.
bool checkNamesAreFree(World& world, const msg::Register::Request& request) {
    const bool bySdk = world.record<SdkAccounts>().names.contains(request.account);
    const bool keptForSdk = world.settings.section("tokens").has(msg::withoutServer(request.account));
    require(!world.accounts.named(request.account), AccountTaken, "{} exists", request.account);
    require(bySdk || !keptForSdk, AccountReserved, "{} belongs to a channel", request.account);
    require(!world.accounts.ofLord(request.lordName), LordNameTaken, "the lord {} exists", request.lordName);
    return bySdk;
}

void createRegisteredLord(World& world, const msg::Register::Request& request, const std::string& passwordHash) {
    const bool byChance = request.country == msg::Register::AnyCountry;
    const auto country = byChance ? uint8_t(world.rng.between(0, CountryCount - 1)) : request.country;
    const SettingsSection seed = newcomerSeed(world.settings);
    world.createLord({.name = request.account, .lordName = request.lordName, .country = country}, passwordHash,
                     {seed, byChance});
    world.log("{} registered as {}", request.account, request.lordName);
}

void registerLord(Call& call, const msg::Register::Request& request) {
    World& world = call.world;
    checkRegistration(request);
    if (checkNamesAreFree(world, request)) return createRegisteredLord(world, request, {});

    auto hash = [&world, password = request.password](auto then) { world.hashing.make(password, std::move(then)); };
    // Another registration may have taken the names while the password was being hashed.
    world.afterHashing<msg::Register>(call, std::move(hash), [request](Call& call, const std::string& passwordHash) {
        require(!passwordHash.empty(), GX_EFAIL, "the password of {} could not be hashed", request.account);
        checkNamesAreFree(call.world, request);
        createRegisteredLord(call.world, request, passwordHash);
        return msg::Register::Reply{};
    });
}

void seedAccounts(World& world) {
    for (const SettingsSection& seed : world.settings.sections("account")) {
        const std::string name = msg::accountOnServer(seed.name, seed.integerOr("server", 1));
        if (world.accounts.named(name)) continue;
        const int32_t country = seed.integer("country");
        if (country < 0 || country >= CountryCount) throw engine::Error("{} has no valid country", seed.name);
        world.createLord({.name = name, .lordName = seed.text("lord"), .country = uint8_t(country)},
                         world.hashing.makeNow(seed.text("password")), {accountSeed(seed)});
    }
}

} // namespace

void installLogin(World& world) {
    constexpr Access anyone{.role = Role::Login, .needsLogin = false};
    world.handle<msg::Login>(logIn, anyone);
    world.handle<msg::Register>(registerLord, anyone);
    world.hooks.started.add(seedAccounts);
    world.command("newcomer", "KEY VALUE - what lords who register from now on start with, as under [newcomer]",
                  [&world](Arguments& arguments) {
                      const std::string key = arguments.word();
                      const std::string value = arguments.rest();
                      if (!std::ranges::all_of(key, [](unsigned char c) { return std::isalnum(c); }))
                          throw engine::Error("there is no key {}", key);
                      if (value.empty() || value.find('\n') != std::string::npos)
                          throw engine::Error("{} needs a value on one line", key);
                      world.settings.merge(fmt::format("[newcomer]\n{} = {}\n", key, value));
                  });
}

} // namespace velmora::server
