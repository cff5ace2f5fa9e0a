/*
 * Takes tracker posts over HTTP, checks them and stores their records in SQLite. A request passes
 * from the mounted handler through formField to handle, where the test controls may answer it;
 * otherwise receive runs parseRecords and then store. The mutex guards both the database
 * connection and the test state, and is taken afresh at each stage, not held for a whole request.
 */
#include "TrackerEndpoint.h"

#include <httplib.h>
#include <json/reader.h>
#include <sqlite3.h>

#include <cstring>
#include <exception>
#include <memory>
#include <stdexcept>

namespace vqhost {

// Position links everything here: member i is bound to parameter i + 1 and read back from column
// i, so this list, kInsert and kSelect must keep the same order.
const std::array<const char*, 12> TrackerEndpoint::kMembers = {
    "app_id", "user_id", "platform", "category", "action", "opt_label",
    "opt_value1", "opt_value2", "opt_value3", "coins", "xp", "other"};

namespace {

// The growing id records arrival order, which kSelect sorts by.
const char* const kSchema =
    "CREATE TABLE IF NOT EXISTS records ("
    "id INTEGER PRIMARY KEY AUTOINCREMENT, app_id TEXT, user_id TEXT, platform TEXT, category TEXT, action TEXT,"
    " opt_label TEXT, opt_value1 TEXT, opt_value2 TEXT, opt_value3 TEXT, coins TEXT, xp TEXT, other TEXT)";
const char* const kInsert =
    "INSERT INTO records (app_id, user_id, platform, category, action, opt_label, opt_value1, opt_value2,"
    " opt_value3, coins, xp, other) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
const char* const kSelect =
    "SELECT app_id, user_id, platform, category, action, opt_label, opt_value1, opt_value2, opt_value3, coins, xp,"
    " other FROM records ORDER BY id";

using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

// Returns a null pointer when the SQL cannot be prepared; callers test for that before stepping.
Statement prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    return Statement(statement, sqlite3_finalize);
}

bool exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::optional<TrackerRecord> recordOf(const Json::Value& value) {
    // With the size fixed at twelve and each of the twelve names found below, no extra member can
    // be present.
    if (!value.isObject() || value.size() != TrackerEndpoint::kMembers.size()) return std::nullopt;
    TrackerRecord record;
    for (std::size_t i = 0; i < record.size(); ++i) {
        const Json::Value* member = value.find(TrackerEndpoint::kMembers[i],
                                               TrackerEndpoint::kMembers[i] + std::strlen(TrackerEndpoint::kMembers[i]));
        if (!member || !member->isString()) return std::nullopt;
        record[i] = member->asString();
    }
    return record;
}

} // namespace

TrackerEndpoint::TrackerEndpoint(const std::string& databasePath) {
    if (sqlite3_open_v2(databasePath.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK ||
        !exec(db_, kSchema)) {
        // A failed open usually still yields a handle that holds the message; it is null only when
        // memory for it ran out.
        std::string error = db_ ? sqlite3_errmsg(db_) : "out of memory";
        // The destructor does not run after a throwing constructor, so the handle is closed here,
        // once its message has been copied.
        sqlite3_close(db_);
        throw std::runtime_error("tracker database " + databasePath + ": " + error);
    }
}

TrackerEndpoint::~TrackerEndpoint() {
    releaseHeld();
    sqlite3_close(db_);
}

// The handler captures this, so the endpoint must outlive the server's use of it.
void TrackerEndpoint::mount(httplib::Server& server, std::size_t maxBodyBytes) {
    // The body is read here, not by the server's own form parsing, which refuses large forms.
    server.Post(kPath, [this, maxBodyBytes](const httplib::Request& request, httplib::Response& response,
                                            const httplib::ContentReader& reader) {
        TrackerPost post{request.get_header_value("Content-Type"), request.get_header_value("User-Agent"), ""};
        bool tooLarge = false;
        bool read = reader([&](const char* data, std::size_t length) {
            // Tested before appending, so the kept body never passes the limit. With a limit of
            // 1000 and 900 bytes held, a piece of 100 is taken and one of 101 stops the read.
            tooLarge = post.body.size() + length > maxBodyBytes;
            if (!tooLarge) post.body.append(data, length);
            return !tooLarge;
        });
        if (!read) {  // too large, cut off or gone: nothing stored
            response.status = tooLarge || response.status == 413 ? 413 : 400;
            // Part of the body may still be unread, and on an open connection it could be taken
            // for the next request.
            response.set_header("Connection", "close");
            return;
        }
        response.set_content(handle(post, formField(post.body, kField)), "text/plain");
    });
}

// Pairs are split before decoding, so an encoded "&" or "=" stays inside its value. The first pair
// with the name wins, and a name without "=" gives an empty value, not nullopt.
std::optional<std::string> TrackerEndpoint::formField(const std::string& body, const std::string& name) {
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    auto decode = [&hex](const std::string& text) {
        std::string out;
        out.reserve(text.size());
        for (std::size_t i = 0; i < text.size(); ++i) {
            char c = text[i];
            // "%5B" becomes 5 * 16 + 11 = 91, which is "["; a "%" without two hex digits after it
            // is kept as it stands.
            if (c == '+') out += ' ';
            else if (c == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0) {
                out += static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2]));
                i += 2;
            } else out += c;
        }
        return out;
    };
    std::size_t start = 0;
    while (start <= body.size()) {
        std::size_t end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        std::string pair = body.substr(start, end - start);
        std::size_t equals = pair.find('=');
        if (decode(pair.substr(0, equals)) == name)
            return equals == std::string::npos ? std::string() : decode(pair.substr(equals + 1));
        start = end + 1;
    }
    return std::nullopt;
}

std::optional<std::vector<TrackerRecord>> TrackerEndpoint::parseRecords(const std::string& field) {
    Json::Value root;
    Json::CharReaderBuilder builder;
    // Strict mode also refuses comments, duplicate keys and text after the JSON value.
    Json::CharReaderBuilder::strictMode(&builder.settings_);
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    try {
        if (!reader->parse(field.data(), field.data() + field.size(), &root, nullptr)) return std::nullopt;
    } catch (const std::exception&) {  // nesting past the reader's limit
        return std::nullopt;
    }
    if (!root.isArray()) return std::nullopt;
    std::vector<TrackerRecord> records;
    records.reserve(root.size());
    for (const Json::Value& element : root) {
        std::optional<TrackerRecord> record = recordOf(element);
        // One bad element rejects the whole array. An empty array is valid and yields no records,
        // so it is still answered "1" once the empty transaction commits.
        if (!record) return std::nullopt;
        records.push_back(std::move(*record));
    }
    return records;
}

bool TrackerEndpoint::store(const std::vector<TrackerRecord>& records) {
    // Held from BEGIN to the end of the transaction, because the connection is shared and
    // records() could otherwise read rows not yet committed.
    std::lock_guard<std::mutex> lock(mutex_);
    if (!exec(db_, "BEGIN IMMEDIATE")) return false;
    Statement insert = prepare(db_, kInsert);
    bool ok = insert != nullptr;
    for (std::size_t r = 0; ok && r < records.size(); ++r) {
        for (std::size_t i = 0; i < records[r].size(); ++i)
            sqlite3_bind_text(insert.get(), static_cast<int>(i + 1), records[r][i].data(),
                              static_cast<int>(records[r][i].size()), SQLITE_TRANSIENT);
        ok = sqlite3_step(insert.get()) == SQLITE_DONE;
        // Lets the same statement run again; the old bindings remain until the next record
        // overwrites all twelve.
        sqlite3_reset(insert.get());
    }
    insert.reset();
    if (ok && exec(db_, "COMMIT")) return true;
    // Needed after a failed COMMIT as well, or the transaction could stay open and make the next
    // BEGIN fail.
    exec(db_, "ROLLBACK");
    return false;
}

std::string TrackerEndpoint::receive(const std::string& field) {
    std::optional<std::vector<TrackerRecord>> records = parseRecords(field);
    return records && store(*records) ? "1" : "0";
}

std::string TrackerEndpoint::handle(const TrackerPost& post, const std::optional<std::string>& field) {
    {
        // The lock must end with this block: receive leads to store, which locks the same
        // non-recursive mutex.
        std::unique_lock<std::mutex> lock(mutex_);
        if (keepPosts_) posts_.push_back(post);
        // A scripted reply goes before holding, so a request is not held while one is set.
        if (scripted_) return *scripted_;
        if (holding_) {
            ++held_;
            // The wait gives up the mutex, so other calls go on, and the condition is tested again
            // after each wake-up.
            released_.wait(lock, [this] { return !holding_; });
            return "1";
        }
    }
    return field ? receive(*field) : "0";
}

std::vector<TrackerRecord> TrackerEndpoint::records() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<TrackerRecord> out;
    Statement select = prepare(db_, kSelect);
    // A statement that could not be prepared gives an empty list, the same as an empty table.
    while (select && sqlite3_step(select.get()) == SQLITE_ROW) {
        TrackerRecord record;
        for (std::size_t i = 0; i < record.size(); ++i) {
            const unsigned char* text = sqlite3_column_text(select.get(), static_cast<int>(i));
            record[i].assign(text ? reinterpret_cast<const char*>(text) : "",
                             static_cast<std::size_t>(sqlite3_column_bytes(select.get(), static_cast<int>(i))));
        }
        out.push_back(std::move(record));
    }
    return out;
}

std::vector<TrackerPost> TrackerEndpoint::posts() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return posts_;
}

void TrackerEndpoint::keepPosts(bool keep) {
    std::lock_guard<std::mutex> lock(mutex_);
    keepPosts_ = keep;
    if (!keep) posts_.clear();
}

void TrackerEndpoint::scriptReply(std::optional<std::string> reply) {
    std::lock_guard<std::mutex> lock(mutex_);
    scripted_ = std::move(reply);
}

void TrackerEndpoint::holdRequests() {
    std::lock_guard<std::mutex> lock(mutex_);
    holding_ = true;
}

void TrackerEndpoint::releaseHeld() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Changed under the lock, so a request about to wait cannot miss the notification.
        holding_ = false;
    }
    released_.notify_all();
}

std::size_t TrackerEndpoint::heldCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    // This is a running total: releasing requests does not lower it.
    return held_;
}

} // namespace vqhost
