#include "protocol/messages/Login.h"

#include "engine/base/Utf8.h"
#include "protocol/Letters.h"
#include "server/core/World.h"
#include "server/features/Sessions.h"
#include "server/lord/Seed.h"

namespace velmora::server {
namespace {

using namespace PacketState;

constexpr size_t MaxAccountBytes = 128;
constexpr size_t MaxLordNameLetters = msg::Register::MaxLordNameLetters;
constexpr size_t MaxLordNameBytes = msg::Register::MaxLordNameBytes;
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

/// Wrong passwords, kept in memory only. Each makes the next try of the same account from the same address wait longer
/// before it is judged, and a try that comes sooner is turned down without a hash, after a pause; so a guesser
/// elsewhere never keeps the owner out. An address that guesses at many accounts waits in the same way, only later, and
/// has few tries judged at once. The registrations of one address are counted as its wrong passwords are, each of them
/// a slip.
struct Guesses {
    struct Tally {
        int wrong = 0;
        double lastWrong = 0;
        int judging = 0; ///< tries being hashed

        /// After `freeTries` slips, a second, doubling with each further one up to a minute.
        double delay(int freeTries) const {
            return wrong <= freeTries ? 0 : std::min(LongestDelay, FirstDelay * std::exp2(wrong - freeTries - 1));
        }
        void countWrong(double moment) {
            if (moment - lastWrong > ForgetAfter) wrong = 0;
            ++wrong;
            lastWrong = moment;
        }
    };

    std::map<std::pair<int32_t, std::string>, Tally> ofTry; ///< by account and address
    std::map<std::string, Tally> ofAddress;
    std::map<std::string, Tally> registrationsOf; ///< by address
    double lastPrune = 0;

    /// Drops what is long forgotten, now and then.
    void prune(double now) {
        if (now < lastPrune + PruneSeconds) return;
        lastPrune = now;
        const auto stale = [now](const auto& entry) {
            return entry.second.judging == 0 && now - entry.second.lastWrong > ForgetAfter;
        };
        std::erase_if(ofTry, stale);
        std::erase_if(ofAddress, stale);
        std::erase_if(registrationsOf, stale);
    }

    static constexpr double FirstDelay = 1;
    static constexpr double LongestDelay = 60;
    /// After so long without a wrong password, the next one counts as the first.
    static constexpr double ForgetAfter = 15 * 60;
    static constexpr double PruneSeconds = 60;
};

/// So many slips cost nothing: on one account, and over all accounts from one address.
constexpr int FreeTries = 2;
constexpr int FreeTriesOfAddress = 20;
/// The tries of one address that are hashed at once.
constexpr int MostJudgedOfAddress = 4;
/// So many registrations from one address cost nothing, and so many are hashed at once.
constexpr int FreeRegistrationsOfAddress = 20;
constexpr int MostRegisteringOfAddress = 2;
/// How long a try that is turned down without a hash waits for its answer. A client asks again once it is answered, so
/// one that is turned down at once would ask as fast as the server answers, and take the processors that the hashes of
/// others need.
constexpr double TurnedDownAfter = 0.5;

msg::Login::Reply admit(World& world, int32_t uid, const std::string& address) {
    world.state<Guesses>().ofTry.erase({uid, address});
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
    const std::string address = call.peer ? call.peer->address : std::string();
    if (sdkAccounts.contains(request.account)) {
        require(!request.auth.empty(), GX_EPARAM, "not the password of {}", request.account);
        return admit(world, uid, address);
    }

    Guesses& guesses = world.state<Guesses>();
    const double now = world.preciseNow();
    const Guesses::Tally& ofTry = guesses.ofTry[{uid, address}];
    const Guesses::Tally& ofAddress = guesses.ofAddress[address];
    // A try that is not judged now is turned down as a wrong password would be: the client answers any other refusal
    // by asking again at once, which would go on for as long as the wait.
    requireOrHold(ofTry.judging == 0, TurnedDownAfter, GX_EPARAM, "{} is being tried from {} already", request.account,
                  address);
    requireOrHold(now >= ofTry.lastWrong + ofTry.delay(FreeTries), TurnedDownAfter, GX_EPARAM,
                  "{} waits {:.0f} s after {} wrong passwords from {}", request.account, ofTry.delay(FreeTries),
                  ofTry.wrong, address);
    requireOrHold(ofAddress.judging < MostJudgedOfAddress, TurnedDownAfter, GX_EPARAM, "{} has {} tries being judged",
                  address, ofAddress.judging);
    requireOrHold(now >= ofAddress.lastWrong + ofAddress.delay(FreeTriesOfAddress), TurnedDownAfter, GX_EPARAM,
                  "{} waits {:.0f} s after {} wrong passwords", address, ofAddress.delay(FreeTriesOfAddress),
                  ofAddress.wrong);

    auto judge = [&world, uid, address, hash = world.accounts.passwordHash(uid),
                  password = request.password](auto then) {
        Guesses& guesses = world.state<Guesses>();
        ++guesses.ofTry[{uid, address}].judging;
        ++guesses.ofAddress[address].judging;
        world.hashing.check(address, hash, password, std::move(then));
    };
    world.afterHashing<msg::Login>(call, std::move(judge),
                                   [uid, address, name = request.account](Call& call, bool matches) {
                                       World& world = call.world;
                                       Guesses& guesses = world.state<Guesses>();
                                       Guesses::Tally& ofTry = guesses.ofTry[{uid, address}];
                                       Guesses::Tally& ofAddress = guesses.ofAddress[address];
                                       --ofTry.judging;
                                       --ofAddress.judging;
                                       if (!matches) {
                                           const double moment = world.preciseNow();
                                           ofTry.countWrong(moment);
                                           ofAddress.countWrong(moment);
                                           throw Refusal(GX_EPARAM, "not the password of {} from {}", name, address);
                                       }
                                       return admit(world, uid, address);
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
    // A name shows wherever its lord appears, as a chat line does, and takes what a chat line may hold. The code is
    // the one that keeps the registration screen open for another name.
    const protocol::TextFault fault = protocol::faultOf(request.lordName);
    require(fault != protocol::TextFault::Blank, LordNameTaken, "a lord name of blanks alone");
    require(fault != protocol::TextFault::Undrawn, LordNameTaken, "a lord name with a letter that no font draws");
}

/// Whether the account is an SDK's.
bool checkNamesAreFree(World& world, const msg::Register::Request& request) {
    const bool bySdk = world.record<SdkAccounts>().names.contains(request.account);
    const bool keptForSdk = world.settings.section("tokens").has(msg::withoutServer(request.account));
    require(!world.accounts.named(request.account), AccountTaken, "{} exists", request.account);
    require(bySdk || !keptForSdk, AccountReserved, "{} belongs to a channel", request.account);
    const auto alike = world.accounts.ofLordLike(request.lordName);
    require(!alike, LordNameTaken, "the lord {} exists", alike ? alike->lordName : "");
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

    // One that is not hashed now is turned down as busy, which the client answers with nothing: the player asks again.
    const std::string address = call.peer ? call.peer->address : std::string();
    const Guesses::Tally& ofAddress = world.state<Guesses>().registrationsOf[address];
    requireOrHold(ofAddress.judging < MostRegisteringOfAddress, TurnedDownAfter, GX_EBUSY,
                  "{} has {} registrations being hashed", address, ofAddress.judging);
    requireOrHold(world.preciseNow() >= ofAddress.lastWrong + ofAddress.delay(FreeRegistrationsOfAddress),
                  TurnedDownAfter, GX_EBUSY, "{} waits {:.0f} s after {} registrations", address,
                  ofAddress.delay(FreeRegistrationsOfAddress), ofAddress.wrong);

    auto hash = [&world, address, password = request.password](auto then) {
        ++world.state<Guesses>().registrationsOf[address].judging;
        world.hashing.make(address, password, std::move(then));
    };
    // Another registration may have taken the names while the password was being hashed.
    world.afterHashing<msg::Register>(
        call, std::move(hash), [request, address](Call& call, const std::string& passwordHash) {
            Guesses::Tally& ofAddress = call.world.state<Guesses>().registrationsOf[address];
            --ofAddress.judging;
            ofAddress.countWrong(call.world.preciseNow());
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
    world.hooks.secondPassed.add([](World& world) { world.state<Guesses>().prune(world.preciseNow()); });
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
