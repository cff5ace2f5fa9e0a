#pragma once

#include <array>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace httplib {
class Server;
}

namespace vqhost {

// One in-house analytics record as the tracker keeps it: its twelve texts in
// the record's member order.
using TrackerRecord = std::array<std::string, 12>;

// One POST as the tracker received it.
struct TrackerPost {
    std::string contentType;
    std::string userAgent;
    std::string body;  // as sent, before form decoding
};

// The receiving side of the in-house analytics tracker, for the local game
// server to mount: POST "/tracker" reads the form field "OstreAnalyticsTracker"
// (a JSON array of records, each an object of exactly the twelve string
// members), stores its records in SQLite in one transaction and replies "1";
// a body that is not such an array gets "0" and stores nothing, and a body
// over the limit gets 413 and the connection closed. Nothing of a request is
// kept once its transaction is done. Requests are served on the HTTP
// server's threads; every operation takes the endpoint's lock (a held
// request waits without it). Test controls script the reply, hold requests
// or keep the posts; none of them stores anything.
class TrackerEndpoint {
public:
    static constexpr const char* kPath = "/tracker";
    static constexpr const char* kField = "OstreAnalyticsTracker";
    static const std::array<const char*, 12> kMembers;

    // Opens (or creates) the database file; throws std::runtime_error when it cannot.
    explicit TrackerEndpoint(const std::string& databasePath);
    ~TrackerEndpoint();
    TrackerEndpoint(const TrackerEndpoint&) = delete;
    TrackerEndpoint& operator=(const TrackerEndpoint&) = delete;

    // Serves POST kPath on the server, taking bodies of at most maxBodyBytes.
    void mount(httplib::Server& server, std::size_t maxBodyBytes = 1 << 20);

    // The value of the form field in an x-www-form-urlencoded body; nullopt when absent.
    static std::optional<std::string> formField(const std::string& body, const std::string& name);
    // The records of a field's value; nullopt when it is not an array of records.
    static std::optional<std::vector<TrackerRecord>> parseRecords(const std::string& field);
    // Stores the records in one transaction; false (nothing stored) on a database error.
    bool store(const std::vector<TrackerRecord>& records);
    // The reply to one field's value: "1" once stored, else "0".
    std::string receive(const std::string& field);

    // Every stored record, in arrival order.
    std::vector<TrackerRecord> records() const;
    // The posts received since keepPosts(true), in arrival order.
    std::vector<TrackerPost> posts() const;

    // Test control: keep every post from now on (off: none is kept).
    void keepPosts(bool keep);

    // Test controls: answer this text and store nothing (nullopt: back to normal).
    void scriptReply(std::optional<std::string> reply);
    // Requests from now on wait, unstored, until releaseHeld(); then they answer "1".
    void holdRequests();
    void releaseHeld();
    // Requests waiting in holdRequests so far.
    std::size_t heldCount() const;

private:
    std::string handle(const TrackerPost& post, const std::optional<std::string>& field);

    mutable std::mutex mutex_;
    std::condition_variable released_;
    sqlite3* db_ = nullptr;
    std::vector<TrackerPost> posts_;
    std::optional<std::string> scripted_;
    bool keepPosts_ = false;
    bool holding_ = false;
    std::size_t held_ = 0;
};

} // namespace vqhost
