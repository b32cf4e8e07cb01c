/*
 * Carries chat between lords, talkers and the server. A lord's message passes the checks in send,
 * becomes a ChatLine through lineFrom and goes to deliver, which keeps it by channel and pushes it
 * to the listeners. Talkers and the console commands that speak for them join at deliver and so
 * skip those checks. A private line to a talker is not kept but may queue a Reply, which
 * letTalkersSpeak works off on the catch-up hook. Kept lines return to the client at login through
 * pushHistory.
 */
#include "main/Config/TableDataManager.h"
#include "protocol/Letters.h"
#include "protocol/messages/Social.h"
#include "server/features/Broadcasts.h"
#include "server/features/Talkers.h"
#include "server/features/map/Convoys.h"
#include "server/lord/Lord.h"

#include <array>
#include <set>

// The chat channels: who may say what and when, who hears it, the history that a login brings, and the talkers who
// fill the channels with life.

namespace velmora::server {
namespace {

using namespace PacketState;

constexpr uint8_t WorldChannel = msg::ChatLine::WorldChannel, CountryChannel = msg::ChatLine::CountryChannel,
                  PrivateChannel = msg::ChatLine::PrivateChannel, SystemChannel = msg::ChatLine::SystemChannel;
// Bounds the channel that a lord may name in send and sizes his row of last times, so a channel
// that passes the check is also a valid index there.
constexpr int ChannelCount = 3;
constexpr int LowestLevel = msg::ChatSend::LowestLevel;
/// The input takes 50 characters, and the word filter makes each of them three at most.
constexpr size_t LongestText = 150;
// One message type for each kind of cart. Subtracting FirstInvitation turns a type into a
// WagonType that counts from 0.
constexpr int FirstInvitation = msg::ChatLine::FirstEscortType + 1,
              LastInvitation = msg::ChatLine::FirstEscortType + msg::ChatLine::ConvoyKinds;
// A lord's country indexes the histories directly through at(), so countries run from 0 to 2.
constexpr int Countries = 3;

/// The recent public lines, oldest first.
struct ChatHistory {
    static constexpr std::string_view key = "chat";
    std::vector<msg::ChatLine> world;
    std::array<std::vector<msg::ChatLine>, Countries> countries;
    void fields(auto& io) {
        io(msg::counted<int32_t>(world));
        for (auto& lines : countries)
            io(msg::counted<int32_t>(lines));
    }
};

/// The private lines addressed to a lord, oldest first.
struct PrivateLines {
    static constexpr std::string_view key = "private-lines";
    std::vector<msg::ChatLine> lines;
    void fields(auto& io) { io(msg::counted<int32_t>(lines)); }
};

// An answer that a talker owes to a lord. The due time is the earliest moment: the line goes out
// on the first run of letTalkersSpeak at or after it.
struct Reply {
    int32_t talker = 0;
    int32_t to = 0;
    int64_t due = 0;
};

/// Not saved: a restart lets everyone speak again.
struct ChatState {
    std::map<int32_t, std::array<int64_t, ChannelCount>> lastSent;
    // Zero means that no talk is planned yet; letTalkersSpeak then sets the first time.
    int64_t nextTalk = 0;
    std::vector<Reply> replies;
};

void keep(std::vector<msg::ChatLine>& lines, const msg::ChatLine& line) {
    lines.push_back(line);
    // Trims from the front, so the newest lines survive in their order. Cutting back to the limit,
    // and not by one line, also shortens a list that was longer before.
    if (lines.size() > msg::ChatHistoryNotify::LinesKept)
        lines.erase(lines.begin(), lines.end() - msg::ChatHistoryNotify::LinesKept);
}

/// The number of characters, or nothing for bytes that are not UTF-8 or hold a control character.
std::optional<size_t> charactersOf(std::string_view text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++count) {
        const auto lead = uint8_t(text[i]);
        // The high bits of the first byte tell the length. The bytes E7 8E A9 have a lead of the
        // form 1110xxxx, so the length is 3; the mask 0x7f >> 3 leaves 7, and two steps of six
        // bits give 0x1CE and then 0x73A9.
        const size_t length = lead < 0x80           ? 1
                              : (lead >> 5) == 0x6  ? 2
                              : (lead >> 4) == 0xe  ? 3
                              : (lead >> 3) == 0x1e ? 4
                                                    : 0;
        // Length 0 is a byte that cannot begin a character, such as a continuation byte. The
        // second test keeps the loop below from reading past the end when the text stops within a
        // character.
        if (length == 0 || i + length > text.size()) return std::nullopt;
        uint32_t code = length == 1 ? lead : lead & (0x7f >> length);
        for (size_t k = 1; k < length; ++k) {
            const auto next = uint8_t(text[i + k]);
            if ((next >> 6) != 0x2) return std::nullopt;
            code = code << 6 | (next & 0x3f);
        }
        // Indexed by length: the lowest code that needs that many bytes. C1 81 would decode to
        // 0x41, which fits in one byte, so it is refused as an overlong form. Surrogates and codes
        // above 0x10ffff are no characters either.
        const uint32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < shortest[length] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return std::nullopt;
        if (code < 0x20 || code == 0x7f || (code >= 0x80 && code < 0xa0)) return std::nullopt;
        i += length;
    }
    return count;
}

// Fills what depends on the speaker and the time. The type and the private target start at 0, so a
// caller who writes a private line or an invitation must set them before deliver, which routes by
// them.
msg::ChatLine lineFrom(World& world, const LordCard& speaker, uint8_t channel, std::string text) {
    return {.uid = speaker.id,
            .name = speaker.name,
            .vip = uint8_t(speaker.vip),
            .headId = speaker.headId,
            .country = uint8_t(speaker.country),
            .channel = channel,
            .magic = speaker.country,
            .text = std::move(text),
            .time = 0,
            .msgType = 0,
            .siliaoId = 0,
            .stamp = int32_t(world.now())};
}

// Gathering the ids in a set means that a lord gets a line once even if online() were to list him
// twice.
std::set<int32_t> onlineLords(World& world) {
    const auto online = world.peers.online();
    return {online.begin(), online.end()};
}

// Queues an answer 2 to 5 seconds ahead if the talker is online now. Lines written by a talker get
// none, so two talkers cannot keep answering each other.
void answerLater(World& world, const msg::ChatLine& line) {
    const auto talker = cardOf(world, line.siliaoId);
    if (!talker || !talker->online || isTalker(line.uid)) return;
    world.state<ChatState>().replies.push_back({talker->id, line.uid, world.now() + world.rng.between(2, 5)});
}

/// Hands a line to those who hear it and keeps it for the history.
void deliver(World& world, const msg::ChatLine& line) {
    const msg::ChatNotify push{line};
    switch (line.channel) {
    case WorldChannel:
        keep(world.record<ChatHistory>().world, line);
        for (const int32_t uid : onlineLords(world))
            world.push(uid, push);
        break;
    case CountryChannel:
        keep(world.record<ChatHistory>().countries.at(line.country), line);
        for (const int32_t uid : onlineLords(world))
            if (world.accounts.at(uid).country == line.country) world.push(uid, push);
        break;
    case PrivateChannel:
        if (isTalker(line.siliaoId)) {
            answerLater(world, line);
            break;
        }
        // The line is stored under the receiver, whether or not he is online, so that pushHistory
        // can bring it at his next login. The sender gets no copy.
        keep(world.record<PrivateLines>(line.siliaoId).lines, line);
        world.push(line.siliaoId, push);
        break;
    default: // A server text reaches those who are online now.
        for (const int32_t uid : onlineLords(world))
            world.push(uid, push);
    }
}

/// An invitation to escort reads "...|LEVEL" with the sender's own level.
bool isOwnInvitation(const msg::ChatSend::Request& request, int level) {
    // The bar belongs to the comparison: at level 7 the text must end in "|7", and one that ends
    // in "|17" does not match.
    return request.channel == PrivateChannel && request.msgType >= FirstInvitation &&
           request.msgType <= LastInvitation && request.text.ends_with(fmt::format("|{}", level));
}

void send(Call& call, const msg::ChatSend::Request& request) {
    const Lord lord(call);
    // Dereferenced without a test, so the caller must have a card.
    const LordCard speaker = *cardOf(call.world, call.uid);
    require(lord.level() >= LowestLevel, GX_EFAIL, "speaks at level {}", lord.level());
    require(request.channel < ChannelCount, GX_EPARAM, "speaks on channel {}", request.channel);
    require(request.magic == speaker.country, GX_EPARAM, "names country {} for {}", request.magic, speaker.country);
    const auto characters = charactersOf(request.text);
    require(characters.has_value(), GX_EPARAM, "sends bytes that are no text");
    require(*characters <= LongestText, GX_EPARAM, "sends {} characters", *characters);
    const protocol::TextFault fault = protocol::faultOf(request.text);
    require(fault != protocol::TextFault::Blank, msg::ChatSend::BlankLine, "sends a blank line");
    require(fault != protocol::TextFault::Undrawn, msg::ChatSend::UndrawnLetter, "sends a letter that no font draws");
    require(request.msgType == 0 || isOwnInvitation(request, lord.level()), GX_EPARAM, "sends type {}",
            request.msgType);
    const bool invitation = request.msgType != 0;
    // A bot of the map counts as a target for invitations alone. An ordinary private line needs a
    // target with a card, and nobody may write to himself.
    const bool toBot = invitation && map::isEscortBot(call.world, request.target);
    if (request.channel == PrivateChannel)
        require(request.target != call.uid && (toBot || cardOf(call.world, request.target).has_value()), GX_ENOTEXIST,
                "writes to {}", request.target);

    // The table's rows are numbered from 1 and the channels from 0, so channel 0 reads row 1.
    const int wait = installedTables()._talkDataConfig.at(request.channel + 1).time;
    // The first access creates a row of zeros, so a lord who has not spoken since the start passes
    // the wait. Each channel has its own time.
    int64_t& last = call.world.state<ChatState>().lastSent[call.uid][request.channel];
    const int64_t now = call.world.now();
    // One second of grace: with a wait of 10, a line sent at second 100 allows the next one from
    // second 109.
    require(now - last >= wait - 1, GX_EAGAIN, "spoke {} s ago on channel {}", now - last, request.channel);
    // Written after the last check, so a refused line does not start the wait again.
    last = now;

    msg::ChatLine line = lineFrom(call.world, speaker, request.channel, request.text);
    line.msgType = request.msgType;
    line.time = 0;
    line.siliaoId = request.channel == PrivateChannel ? request.target : 0;
    // The invitation is noted before the line goes out, and also for a bot, to whom no line is
    // delivered.
    if (invitation)
        map::noteInvitation(call.world, speaker, request.target, WagonType(request.msgType - FirstInvitation));
    // A bot of the map reads his invitation and answers it himself.
    if (!toBot) deliver(call.world, line);
    // Those on the world and the country channel hear their own line, as everyone does.
}

// The lines go out as three blocks, world, own country and private, each oldest first; they are
// not merged by time.
void pushHistory(Call& call) {
    const ChatHistory& history = call.world.record<ChatHistory>();
    msg::ChatHistoryNotify push;
    push.lines = history.world;
    const auto& country = history.countries.at(call.world.accounts.at(call.uid).country);
    push.lines.insert(push.lines.end(), country.begin(), country.end());
    const auto& own = call.record<PrivateLines>().lines;
    push.lines.insert(push.lines.end(), own.begin(), own.end());
    // A talker's words are the game's own, kept as said: they read in the edition that the server speaks now, though
    // they were said before a restart for another. The lords' words stand as they wrote them.
    for (msg::ChatLine& line : push.lines)
        if (isTalker(line.uid)) {
            // This changes the copy in the push. The stored history keeps the words as they were
            // said, so a later login can put them into another edition.
            line.name = call.world.words(line.name);
            line.text = call.world.words(line.text);
        }
    call.push(push);
}

std::vector<std::string> linesOf(World& world, std::string_view key) {
    std::vector<std::string> lines;
    const std::string& all = world.settings.section("talk").text(key);
    for (size_t start = 0; start <= all.size();) {
        // min turns "not found" into the end of the text. For "Hi / Ho" the first round takes "Hi"
        // and moves start from 0 to 5, the second takes "Ho" and moves it to 10, which ends the
        // loop. Empty pieces are skipped.
        const size_t end = std::min(all.find(" / ", start), all.size());
        if (end > start) lines.push_back(all.substr(start, end - start));
        start = end + 3;
    }
    return lines;
}

std::string anyLine(World& world, std::string_view key) {
    const auto lines = linesOf(world, key);
    return lines.at(size_t(world.rng.between(0, int(lines.size()) - 1)));
}

void talkerSays(World& world, const LordCard& talker, uint8_t channel, std::string text, int32_t to = 0) {
    msg::ChatLine line = lineFrom(world, talker, channel, std::move(text));
    line.siliaoId = to;
    deliver(world, line);
}

/// Now and then one of the talkers who are online speaks, and those who were written to answer.
void letTalkersSpeak(Call& call) {
    World& world = call.world;
    ChatState& state = world.state<ChatState>();
    const int64_t now = world.now();
    auto& replies = state.replies;
    // The loop relies on nothing being added to the replies while it runs. The lines sent here
    // come from talkers, and answerLater refuses those, so the iterator stays valid.
    for (auto reply = replies.begin(); reply != replies.end();) {
        if (reply->due > now) {
            ++reply;
            continue;
        }
        if (const auto talker = cardOf(world, reply->talker); talker && talker->online)
            talkerSays(world, *talker, PrivateChannel, anyLine(world, "replies"), reply->to);
        // Erased even if the talker has gone offline in the meantime: the answer is then dropped,
        // not kept for his return.
        reply = replies.erase(reply);
    }

    const SettingsSection& tuning = world.settings.section("talk");
    // The first run only plans the first talk, unless firstSeconds is 0.
    if (state.nextTalk == 0) state.nextTalk = now + tuning.integer("firstSeconds");
    if (now < state.nextTalk) return;
    // Planned before the search for a speaker, so when no talker is online this turn passes in
    // silence and the next try waits a full interval.
    state.nextTalk = now + world.rng.between(tuning.integer("fewestSeconds"), tuning.integer("mostSeconds"));
    std::vector<LordCard> awake;
    std::ranges::copy_if(talkers(world), std::back_inserter(awake), &LordCard::online);
    if (awake.empty()) return;
    const LordCard& talker = awake.at(size_t(world.rng.between(0, int(awake.size()) - 1)));
    const bool onWorld = world.rng.between(0, 1) == 0;
    talkerSays(world, talker, onWorld ? WorldChannel : CountryChannel, anyLine(world, onWorld ? "world" : "country"));
}

// Accepts the name, the full id or the offset from FirstTalkerId, so the talker with id
// FirstTalkerId + 2 also answers to "2". The first match wins.
LordCard talkerIn(World& world, Arguments& arguments) {
    const std::string name = arguments.word();
    for (const LordCard& talker : talkers(world))
        if (talker.name == name || std::to_string(talker.id) == name ||
            std::to_string(talker.id - FirstTalkerId) == name)
            return talker;
    throw engine::Error("there is no talker {}", name);
}

void addCommands(World& world) {
    world.command("talk", "TALKER world|country|LORD TEXT - a talker speaks, or writes to a lord",
                  [&world](Arguments& arguments) {
                      const LordCard talker = talkerIn(world, arguments);
                      const std::string where = arguments.word();
                      if (where == "world" || where == "country") {
                          talkerSays(world, talker, where == "world" ? WorldChannel : CountryChannel, arguments.rest());
                          return;
                      }
                      Arguments lordName(where);
                      const int32_t to = world.lordOf(lordName).uid;
                      talkerSays(world, talker, PrivateChannel, arguments.rest(), to);
                  });
    world.command(
        "invite",
        "[TALKER] LORD [TYPE] - a talker, or a bot of the lord's country, asks him to escort a cart; TYPE "
        "12 to 14",
        [&world](Arguments& arguments) {
            const std::string first = arguments.rest();
            Arguments words(first);
            const std::string name = words.word();
            std::optional<LordCard> inviter;
            for (const LordCard& talker : talkers(world))
                if (talker.name == name || std::to_string(talker.id) == name ||
                    std::to_string(talker.id - FirstTalkerId) == name)
                    inviter = talker;
            // The first word may name a talker or already the lord. If no talker matched, reading
            // starts again from the whole text, so that the word is not lost.
            Arguments rest = inviter ? words : Arguments(first);
            const int32_t to = world.lordOf(rest).uid;
            const int type = rest.integerOr(FirstInvitation);
            if (type < FirstInvitation || type > LastInvitation) throw engine::Error("the type is 12 to 14");
            // The bot is chosen after the lord is known, because the choice depends on him.
            if (!inviter) inviter = map::botInviterFor(world, to);
            if (!inviter) throw engine::Error("no bot of the lord's country is free");
            // The cart's name in the edition's script, between brackets as the client writes it.
            const std::string cart =
                "【" + world.words(std::string(msg::ChatLine::CartNames[size_t(type - FirstInvitation)])) + "】";
            // The words go to the edition's script piece by piece: the inviter's name stays his own.
            msg::ChatLine line =
                lineFrom(world, *inviter, PrivateChannel,
                         msg::ChatLine::escortInvitation(world.words("玩家"), inviter->name, world.words("邀请你"),
                                                         world.words("护送"), cart, inviter->level));
            line.msgType = uint8_t(type);
            line.siliaoId = to;
            // Noted before delivery, as in send, so the invitation is on record by the time the
            // lord sees it.
            map::noteInvitation(world, *inviter, to, WagonType(type - FirstInvitation));
            deliver(world, line);
        });
    world.command("talker", "TALKER online|offline - a talker comes online, or goes", [&world](Arguments& arguments) {
        const int32_t id = talkerIn(world, arguments).id;
        const std::string state = arguments.word();
        if (state != "online" && state != "offline") throw engine::Error("online or offline, not {}", state);
        setTalkerOnline(world, id, state == "online");
    });
    world.command("broadcast", "TEMPLATE [LORD [VALUE...]] - shows a broadcast to everyone online",
                  [&world](Arguments& arguments) {
                      const auto templateId = uint8_t(arguments.integer());
                      if (!installedTables()._BroadcastDataManager.contains(templateId))
                          throw engine::Error("there is no template {}", templateId);
                      if (arguments.empty()) return broadcast(world, {.templateId = templateId});
                      const int32_t uid = world.lordOf(arguments).uid;
                      std::vector<int32_t> values;
                      while (!arguments.empty())
                          values.push_back(arguments.integer());
                      broadcastAbout(world, uid, templateId, std::move(values));
                  });
    world.command("systext", "TEXT - a server text on the system channel, such as {'<a> and <b>', 1, 2}",
                  [&world](Arguments& arguments) {
                      // An empty card stands for the server as speaker. The system channel takes
                      // deliver's default branch, so the line is shown to those online and not
                      // kept.
                      msg::ChatLine line = lineFrom(world, {}, SystemChannel, arguments.rest());
                      line.magic = 0;
                      deliver(world, line);
                  });
}

} // namespace

void broadcast(World& world, const msg::SystemMessageNotify& message) {
    for (const int32_t uid : onlineLords(world))
        world.push(uid, message);
}

// The uid must have a card, since the result is dereferenced at once.
void broadcastAbout(World& world, int32_t uid, uint8_t templateId, std::vector<int32_t> values) {
    const LordCard lord = *cardOf(world, uid);
    broadcast(world, {.templateId = templateId,
                      .uid = lord.id,
                      .name = lord.name,
                      .vip = uint8_t(lord.vip),
                      .headId = lord.headId,
                      .country = uint8_t(lord.country),
                      .values = std::move(values)});
}

// Units below quality 4 pass without a word. For the others the armyId is the single value that
// the template gets.
void announceUnit(World& world, int32_t uid, uint8_t templateId, int32_t armyId) {
    constexpr int NotableQuality = 4;
    if (installedTables()._CharacterDataManager.at(armyId).quality >= NotableQuality)
        broadcastAbout(world, uid, templateId, {armyId});
}

void installChat(World& world) {
    world.handle<msg::ChatSend>(send);
    world.hooks.login.add(pushHistory);
    world.hooks.catchUp.add(letTalkersSpeak);
    addCommands(world);
}

} // namespace velmora::server
