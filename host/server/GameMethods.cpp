/*
 * Answers the game's JSON-RPC calls for its configuration, the player's identity and saved blob,
 * coins, experience and timed bonuses. addTo() ties the method names to the handlers. A handler
 * that concerns a player checks the parameters, looks the player up in the shared PlayerStore,
 * changes a local copy and writes that back before it answers. Replies are built by answer() and
 * fail(), which leave the response null for a notification. A write the store refuses becomes an
 * error, so a success means that the change was stored.
 */
#include "GameMethods.h"

#include "DNMEngine/jsonrpc/Handler.h"
#include "DNMEngine/jsonrpc/RpcMethod.h"

#include "platform/Log.h"

#include <climits>
#include <cmath>
#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include <sys/stat.h>

namespace vqserver {

namespace {

// The code JSON-RPC 2.0 reserves for invalid parameters. The three after it lie in the range from
// -32099 to -32000 that the standard leaves to servers.
constexpr int kInvalidParams = -32602;
constexpr int kUnknownPlayer = -32000;
constexpr int kBonusNotReady = -32001;
constexpr int kNotStored = -32002;
constexpr std::size_t kMaxSyncIdBytes = 64;

// A notification (no "id") gets no answer.
bool isNotification(const Json::Value& msg) { return !msg.isObject() || !msg.isMember("id"); }

// Wraps a result and echoes the id as it was sent. It returns true for a notification too, so
// handlers can end with it in either case.
bool answer(const Json::Value& msg, Json::Value& response, Json::Value result) {
    if (isNotification(msg)) {
        response = Json::Value::null;
        return true;
    }
    response = Json::Value(Json::objectValue);
    response["jsonrpc"] = "2.0";
    response["id"] = msg["id"];
    response["result"] = std::move(result);
    return true;
}

// The counterpart of answer(): it returns false, so a handler can report and leave in one
// statement. The error is logged before the test for a notification, whose sender would otherwise
// leave no trace of the failure.
bool fail(const Json::Value& msg, Json::Value& response, int code, const std::string& message) {
    platform::logTag("GameServer", "%s: error %d %s", msg["method"].asString().c_str(), code, message.c_str());
    if (isNotification(msg)) {
        response = Json::Value::null;
        return false;
    }
    response = Json::Value(Json::objectValue);
    response["jsonrpc"] = "2.0";
    response["id"] = msg["id"];
    response["error"]["code"] = code;
    response["error"]["message"] = message;
    return false;
}

// The first n parameters, each a text; false when there are fewer or one is not a text.
bool texts(const Json::Value& msg, unsigned n, std::vector<std::string>& out) {
    // A missing "params" reads as null and so fails the array test.
    const Json::Value& params = msg["params"];
    if (!params.isArray() || params.size() < n) return false;
    // Further parameters are ignored. Texts are appended, so callers pass an empty list, and after
    // a failure it may hold the first few.
    for (unsigned i = 0; i < n; ++i) {
        if (!params[i].isString()) return false;
        out.push_back(params[i].asString());
    }
    return true;
}

// A decimal integer of the int range, sign allowed, nothing else.
bool decimalInt(const std::string& text, std::int64_t& out) {
    // Skips a leading minus; a plus sign is refused as a non-digit, and a lone "-" or an empty
    // text by the length test.
    std::size_t i = text.size() > 0 && text[0] == '-' ? 1 : 0;
    // At most ten digits, leading zeros included, so the sum below cannot overflow 64 bits.
    // "9999999999" is still computed exactly and then refused by the range test.
    if (i == text.size() || text.size() - i > 10) return false;
    std::int64_t v = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        v = v * 10 + (text[i] - '0');
    }
    out = text[0] == '-' ? -v : v;
    // out is already written when the range test fails, so callers must not use it after false.
    return out >= INT_MIN && out <= INT_MAX;
}

// A write the store did not commit: an error, never a success.
bool notStored(const Json::Value& msg, Json::Value& response) {
    return fail(msg, response, kNotStored, "The change was not stored; nothing changed.");
}

// The sync id of "User.addCoinAndXp": its fourth parameter, a text of at
// most 64 bytes ("" when absent, or when it is the last one and no text: the
// client's trailing 0); false otherwise.
bool syncIdOf(const Json::Value& msg, std::string& out) {
    // Expects that texts() has already found an array with the first three parameters. When out
    // stays empty, addCoinAndXp() applies the change without remembering it.
    const Json::Value& params = msg["params"];
    if (params.size() < 4) return true;
    const Json::Value& id = params[3];
    // A fourth parameter that is no text passes only as the last one; with a fifth behind it the
    // call is refused.
    if (!id.isString()) return params.size() == 4;
    out = id.asString();
    return out.size() <= kMaxSyncIdBytes;
}

// Valid JSON that is not an object, such as an array, counts as a failure too. The parser's
// messages are dropped, and callers decide what a failure means.
bool parseObject(const std::string& text, Json::Value& out) {
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    return reader->parse(text.data(), text.data() + text.size(), &out, &errors) && out.isObject();
}

// The typed attributes of a "User.setData" / "User.setCustomData" text
// ({"key": {"Value": {"S" | "N": text} or a typed collection}}), each
// without its "Value" level; false when the text is not of that form.
bool typedAttributes(const std::string& text, Json::Value& out) {
    // For example {"level": {"Value": {"N": "3"}}} becomes {"level": {"N": "3"}}. What stands
    // inside "Value" is not looked at beyond its being an object.
    Json::Value sent;
    if (!parseObject(text, sent)) return false;
    out = Json::Value(Json::objectValue);
    for (const std::string& key : sent.getMemberNames()) {
        const Json::Value& attribute = sent[key];
        if (!attribute.isObject() || !attribute.isMember("Value") || !attribute["Value"].isObject()) return false;
        out[key] = attribute["Value"];
    }
    return true;
}

std::string compact(const Json::Value& v) {
    Json::StreamWriterBuilder builder;
    // An empty indentation writes the value on one line, which is the form the blob is stored in.
    builder["indentation"] = "";
    return Json::writeString(builder, v);
}

// The file as a JSON object, or null (logged when it is there but unreadable).
Json::Value readObjectFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that is not there is an ordinary case and gives null without a log line.
    if (!in) return Json::Value::null;
    std::stringstream text;
    text << in.rdbuf();
    Json::Value v;
    if (parseObject(text.str(), v)) return v;
    platform::logTag("GameServer", "%s is no JSON object; the built-in one is served", path.c_str());
    return Json::Value::null;
}

// The configuration served when the data folder has none of its own. The settings lie one level
// down, under "config", beside "forceUpdate".
Json::Value defaultGameConfig(const std::string& trackerUrl) {
    Json::Value config(Json::objectValue);
    config["isMaintenance"] = 0;
    config["maintenanceTitle"] = "Maintenance";
    config["maintenaceMessage"] = "The game is being serviced. Please come back soon.";
    config["maintenanceButtonTitle"] = "OK";
    config["inhouseID"] = "velqora-local";
    config["inhouseLink"] = trackerUrl;
    config["cataboomEnabled"] = 0;
    config["isOfferWallEnabled"] = 1;
    config["achievementAssetsBundleVersionNumber"] = 1.0;
    config["achievementAssetsDocumentVersionNumber"] = 2.0;
    config["nativeXTriggerPoint"] = "";
    config["nativeX"] = 0;
    config["xpToActivateOfferwall"] = 50;
    Json::Value gameConfig(Json::objectValue);
    gameConfig["forceUpdate"] = 0;
    gameConfig["config"] = config;
    return gameConfig;
}

} // namespace

GameMethods::GameMethods(PlayerStore& players, const GameServerOptions& options, std::function<std::string()> trackerUrl)
    : players_(players), options_(options), trackerUrl_(std::move(trackerUrl)) {}

// Each method object is given a reference to this one, so this object must outlive the handler's
// use of them. A new call needs a row here under the exact name that the client sends.
void GameMethods::addTo(Json::Rpc::Handler& handler) {
    using Method = Json::Rpc::RpcMethod<GameMethods>;
    struct Row {
        const char* name;
        Method::Method method;
    };
    const Row rows[] = {
        {"GameData.getGameConfig", &GameMethods::getGameConfig},
        {"GameData.getGameData", &GameMethods::getGameData},
        {"User.getCrossPromo", &GameMethods::getCrossPromo},
        {"User.getGameId", &GameMethods::getGameId},
        {"User.syncWithFB", &GameMethods::syncWithFB},
        {"User.getData", &GameMethods::getData},
        {"User.setData", &GameMethods::setData},
        {"User.setCustomData", &GameMethods::setCustomData},
        {"User.getDailyBonus", &GameMethods::getDailyBonus},
        {"User.getHourlyBonus", &GameMethods::getHourlyBonus},
        {"User.resetDailyBonus", &GameMethods::resetDailyBonus},
        {"User.resetHourlyBonus", &GameMethods::resetHourlyBonus},
        {"User.getCountryCode", &GameMethods::getCountryCode},
        {"User.addCoinAndXp", &GameMethods::addCoinAndXp},
    };
    for (const Row& r : rows) handler.AddMethod(new Method(*this, r.method, r.name));
}

// The clock can be replaced through the options; otherwise it counts in whole seconds. The bonus
// times are compared with this value.
double GameMethods::now() const { return options_.clock ? options_.clock() : static_cast<double>(std::time(nullptr)); }

Json::Value GameMethods::gameConfig() const {
    if (!options_.dataFolder.empty()) {
        // The file is read on each call, so an edit shows at once. It replaces the built-in
        // configuration as a whole; missing keys are not filled in.
        Json::Value own = readObjectFile(options_.dataFolder + "/GameConfig.json");
        if (own.isObject()) return own;
    }
    // The tracker's address is asked for on each call, not once at construction.
    return defaultGameConfig(trackerUrl_ ? trackerUrl_() : std::string());
}

Json::Value GameMethods::gameData() const {
    // Read again only when the file served, its size or its time changes.
    auto stamp = [](const std::string& path, long long& size, long long& modified) {
        // Fails for an empty path, a missing file and anything that is not a regular file, so the
        // loop below moves on to its next candidate.
        struct stat st {};
        if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
        size = static_cast<long long>(st.st_size);
        modified = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
        return true;
    };
    // Held until the result has been copied out, so two requests cannot read the file or replace
    // the cache at the same time.
    std::lock_guard<std::mutex> lock(gameDataLock_);
    // The data folder's file comes before the configured one. As the choice is made anew on each
    // call, a file added to the folder later takes over.
    for (const std::string& path : {options_.dataFolder.empty() ? std::string() : options_.dataFolder + "/GameData.json",
                                    options_.gameDataFile}) {
        long long size = 0, modified = 0;
        if (!stamp(path, size, modified)) continue;
        // The path belongs to the comparison because the two candidates could agree in size and
        // time.
        if (path == gameData_.path && size == gameData_.size && modified == gameData_.modified) return gameData_.data;
        Json::Value read = readObjectFile(path);
        // A file that does not parse is passed over for the next candidate. The cache keeps its
        // entry, and the broken file is tried again on the next call.
        if (!read.isObject()) continue;
        gameData_ = GameDataCache{path, size, modified, std::move(read)};
        return gameData_.data;
    }
    // With no usable file the client still gets an object with an empty "content".
    Json::Value empty(Json::objectValue);
    empty["content"] = Json::Value(Json::objectValue);
    return empty;
}

// An id that begins with "bis_" is looked up as a Facebook id, any other as the player's own id.
bool GameMethods::playerOf(const std::string& serverId, Player& out) {
    if (serverId.rfind("bis_", 0) == 0) return players_.findByFacebook(serverId, out);
    return players_.findById(serverId, out);
}

// The bonus calls may carry a Facebook id without its prefix: "123" is tried as a player id first
// and then as "bis_123". An empty id stops before the second look-up, which would search for the
// bare prefix.
bool GameMethods::bonusPlayerOf(const std::string& id, Player& out) {
    return players_.findById(id, out) || (!id.empty() && players_.findByFacebook("bis_" + id, out));
}

// ---- Configuration

bool GameMethods::getGameConfig(const Json::Value& msg, Json::Value& response) {
    std::vector<std::string> p;
    if (!texts(msg, 2, p)) return fail(msg, response, kInvalidParams, "Expected the version and the platform.");
    Json::Value result(Json::objectValue);
    result["gameConfig"] = gameConfig();
    return answer(msg, response, result);
}

bool GameMethods::getGameData(const Json::Value& msg, Json::Value& response) {
    return answer(msg, response, gameData());
}

// Answers with an empty list and status 0, whatever the parameters are.
bool GameMethods::getCrossPromo(const Json::Value& msg, Json::Value& response) {
    Json::Value result(Json::objectValue);
    result["status"] = 0;
    result["data"] = Json::Value(Json::arrayValue);
    return answer(msg, response, result);
}

bool GameMethods::getCountryCode(const Json::Value& msg, Json::Value& response) {
    Json::Value result(Json::objectValue);
    result["countryCode"] = options_.countryCode;
    return answer(msg, response, result);
}

// ---- Identity

bool GameMethods::getGameId(const Json::Value& msg, Json::Value& response) {
    std::vector<std::string> p;  // guest, Facebook, advertising, vendor, e-mail (never kept)
    // All five texts must be there, although only the first two are used.
    if (!texts(msg, 5, p)) return fail(msg, response, kInvalidParams, "Expected five texts.");
    const std::string& guest = p[0];
    const std::string& facebook = p[1];
    // The prefix without an id would be one identity shared by everyone who sends it.
    if (facebook == "bis_") return fail(msg, response, kInvalidParams, "Empty Facebook id.");
    Player player;
    // The Facebook id is tried before the guest id, so a player already linked is found from a new
    // device as well.
    bool known = players_.findByFacebook(facebook, player) || players_.findByGuest(guest, player);
    // Can hold only when the guest id found the player, since a match by Facebook id already has
    // the same one. The account is then linked to the id that was sent.
    if (known && !facebook.empty() && player.facebookId != facebook) {
        player.facebookId = facebook;
        if (!players_.update(player)) return notStored(msg, response);
    }
    if (!known) {
        player.guestId = guest;
        player.facebookId = facebook;
        player.dailyReadyAt = player.hourlyReadyAt = now();  // a new player's bonuses are ready
        if (!players_.insert(player)) return notStored(msg, response);
    }
    Json::Value result(Json::objectValue);
    // For a new player the id is read after insert(); nothing in this method sets it.
    result["data"]["id"] = player.id;
    platform::logTag("GameServer", "User.getGameId: %s player", known ? "known" : "new");
    return answer(msg, response, result);
}

bool GameMethods::syncWithFB(const Json::Value& msg, Json::Value& response) {
    std::vector<std::string> p;
    // A length of 4 is the bare prefix "bis_", refused here as in getGameId().
    if (!texts(msg, 2, p) || p[1].rfind("bis_", 0) != 0 || p[1].size() == 4)
        return fail(msg, response, kInvalidParams, "Expected the game id and \"bis_\" with a Facebook id.");
    Player player;
    if (!players_.findById(p[0], player)) return fail(msg, response, kUnknownPlayer, "Unknown player.");
    // A link that already exists is answered as a success without a write, so the client may
    // repeat the call.
    if (player.facebookId != p[1]) {
        player.facebookId = p[1];
        if (!players_.updateTakingFacebook(player)) return notStored(msg, response);
    }
    return answer(msg, response, Json::Value(Json::objectValue));
}

// ---- The blob

bool GameMethods::getData(const Json::Value& msg, Json::Value& response) {
    std::vector<std::string> p;
    if (!texts(msg, 1, p)) return fail(msg, response, kInvalidParams, "Expected the player's id.");
    Player player;
    if (!playerOf(p[0], player)) return fail(msg, response, kUnknownPlayer, "Unknown player.");
    Json::Value user;
    // A stored blob that does not parse is treated as empty.
    if (!parseObject(player.blob, user)) user = Json::Value(Json::objectValue);
    if (!user.empty()) {  // a new player's empty blob stays empty
        // Coins and experience are kept apart from the blob, and addCoinAndXp() does not touch the
        // blob, so the values in it may be old. They are overwritten here in the typed form, with
        // the number as text: 120 coins become {"N": "120"}.
        user["coins"] = Json::Value(Json::objectValue);
        user["coins"]["N"] = std::to_string(player.coins);
        user["xp"] = Json::Value(Json::objectValue);
        user["xp"]["N"] = std::to_string(player.xp);
    }
    Json::Value result(Json::objectValue);
    result["user"] = user;
    return answer(msg, response, result);
}

bool GameMethods::setData(const Json::Value& msg, Json::Value& response) {
    std::vector<std::string> p;
    Json::Value attributes;
    if (!texts(msg, 2, p) || !typedAttributes(p[1], attributes))
        return fail(msg, response, kInvalidParams, "Expected the player's id and a typed blob.");
    Player player;
    if (!playerOf(p[0], player)) return fail(msg, response, kUnknownPlayer, "Unknown player.");
    // Replaces the whole blob, so keys that were not sent are gone afterwards. A "coins" or "xp"
    // attribute in it does not change the player's real balance.
    player.blob = compact(attributes);
    if (!players_.update(player)) return notStored(msg, response);
    return answer(msg, response, Json::Value(Json::objectValue));
}

bool GameMethods::setCustomData(const Json::Value& msg, Json::Value& response) {
    std::vector<std::string> p;
    Json::Value attributes;
    if (!texts(msg, 2, p) || !typedAttributes(p[1], attributes))
        return fail(msg, response, kInvalidParams, "Expected the player's id and a typed pair.");
    Player player;
    if (!playerOf(p[0], player)) return fail(msg, response, kUnknownPlayer, "Unknown player.");
    Json::Value blob;
    if (!parseObject(player.blob, blob)) blob = Json::Value(Json::objectValue);
    // Merges, unlike setData(): a key that was sent replaces the stored one entirely, the others
    // stay, and none can be removed this way.
    for (const std::string& key : attributes.getMemberNames()) blob[key] = attributes[key];
    player.blob = compact(blob);
    if (!players_.update(player)) return notStored(msg, response);
    return answer(msg, response, Json::Value(Json::objectValue));
}

// ---- Coins, experience and bonuses

bool GameMethods::addCoinAndXp(const Json::Value& msg, Json::Value& response) {
    std::vector<std::string> p;
    std::int64_t coins = 0, xp = 0;
    std::string syncId;
    // The coin delta may be negative, for spending, while negative experience is refused.
    if (!texts(msg, 3, p) || !decimalInt(p[1], coins) || !decimalInt(p[2], xp) || xp < 0 || !syncIdOf(msg, syncId))
        return fail(msg, response, kInvalidParams,
                    "Expected the player's id, a coin delta, experience of at least 0 and a sync id of at most 64 "
                    "characters.");
    Player player;
    if (!playerOf(p[0], player)) return fail(msg, response, kUnknownPlayer, "Unknown player.");
    // A sync id seen before for this player puts the earlier totals into the copy and skips the
    // change. A client that lost the answer can therefore repeat the call without being credited
    // twice.
    if (!syncId.empty() && players_.findSync(player.id, syncId, player.coins, player.xp)) {
        platform::logTag("GameServer", "User.addCoinAndXp: a repeated sync, answered as before");
    } else {
        std::int64_t balance = player.coins + coins;
        // The balance is held between 0 and INT_MAX: 30 coins with a delta of -50 give 0, not an
        // error. The sum is made in 64 bits, so it cannot wrap before the comparison.
        player.coins = balance < 0 ? 0 : balance > INT_MAX ? INT_MAX : balance;
        std::int64_t experience = player.xp + xp;
        player.xp = experience > INT_MAX ? INT_MAX : experience;
        // With a sync id, the new totals and the id go to the store in one call, so that a repeat
        // can be recognised.
        if (!(syncId.empty() ? players_.update(player) : players_.updateWithSync(player, syncId)))
            return notStored(msg, response);
        // Told only after the store has accepted the change, and not for a repeated sync.
        if (options_.applied) options_.applied("User.addCoinAndXp", player.coins);
    }
    Json::Value result(Json::objectValue);
    result["coins"] = static_cast<Json::Int>(player.coins);
    result["xp"] = static_cast<Json::Int>(player.xp);
    return answer(msg, response, result);
}

// The four bonus calls share this body: daily picks the timer, and reset claims the bonus where
// the others only ask for the time left.
bool GameMethods::bonus(const Json::Value& msg, Json::Value& response, bool daily, bool reset) {
    std::vector<std::string> p;
    if (!texts(msg, 1, p)) return fail(msg, response, kInvalidParams, "Expected the player's id.");
    Player player;
    if (!bonusPlayerOf(p[0], player)) return fail(msg, response, kUnknownPlayer, "Unknown player.");
    // A reference into the local copy, so setting it below changes the field that update() then
    // stores.
    double& readyAt = daily ? player.dailyReadyAt : player.hourlyReadyAt;
    const double t = now();
    if (reset) {
        if (t < readyAt) return fail(msg, response, kBonusNotReady, "The bonus is not ready yet.");
        // Counted from now and not from the old due time, so waiting longer earns nothing extra.
        // Claimed at 1000 with a wait of 3600 seconds, the bonus is ready again at 4600.
        readyAt = t + static_cast<double>(daily ? options_.dailyBonusSeconds : options_.hourlyBonusSeconds);
        if (!players_.update(player)) return notStored(msg, response);
    }
    Json::Value result(Json::objectValue);
    // Rounded up, so 0.2 seconds left are answered as 1. An answer of 0 thus means that a reset at
    // that moment would be accepted.
    result["remainingTime"] = static_cast<Json::Int64>(readyAt > t ? std::ceil(readyAt - t) : 0);
    return answer(msg, response, result);
}

bool GameMethods::getDailyBonus(const Json::Value& msg, Json::Value& response) { return bonus(msg, response, true, false); }
bool GameMethods::getHourlyBonus(const Json::Value& msg, Json::Value& response) { return bonus(msg, response, false, false); }
bool GameMethods::resetDailyBonus(const Json::Value& msg, Json::Value& response) { return bonus(msg, response, true, true); }
bool GameMethods::resetHourlyBonus(const Json::Value& msg, Json::Value& response) { return bonus(msg, response, false, true); }

} // namespace vqserver
