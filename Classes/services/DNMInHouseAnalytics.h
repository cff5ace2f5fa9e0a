#pragma once

#include "platform/Array.h"
#include "platform/Object.h"

#include <string>

namespace dunmere {

class DNMHTTPClient;
class InHouseQueueWriter;

// The queue of the events bound for the publisher's own tracker. Each event is
// one record, a JSON object of twelve string members; the queue is mirrored
// to "DNMInHouseAnalyticsDataQueue.json" in the documents folder (a JSON array
// of the item texts, replaced atomically, written by a worker of its own so
// that the GL thread does not wait on the disk) so unsent events survive a
// restart.
// Every 5 seconds all queued items go out as one POST; the batch leaves the
// queue only when the reply begins with "1" (a failure, an empty or any other
// reply keeps it, and it goes again with what came since). At most one batch
// is in flight. GL thread only; the upload runs on the HTTP client's thread
// and answers through "DNMInHouseAnalytics::Response". A process-wide
// singleton, never destroyed.
class DNMInHouseAnalytics : public platform::Object {
public:
    static constexpr const char* kQueueFileName = "DNMInHouseAnalyticsDataQueue.json";
    static constexpr const char* kResponseName = "DNMInHouseAnalytics::Response";
    static constexpr const char* kFieldName = "OstreAnalyticsTracker";
    static constexpr double kUploadPeriod = 5.0;

    // The singleton: made on the first call, loading the queue file.
    static DNMInHouseAnalytics* GetInStance();
    // Logs the user id's last four characters, then sets the singleton's identity.
    static void Initialize(std::string appID, std::string userID, std::string platform, std::string url);
    static void TrackInhouseAnalytics(std::string category, std::string action, std::string label,
                                      std::string value1, std::string value2, std::string value3,
                                      std::string coins, std::string xp, std::string other);
    static void SetServerUrl(std::string url);

    // Sets app id, user id, platform and URL, in that order.
    void initialize(std::string appID, std::string userID, std::string platform, std::string url);
    // Appends one record with the identity held now and saves the queue file.
    void trackInhouseAnalytics(std::string category, std::string action, std::string label,
                               std::string value1, std::string value2, std::string value3,
                               std::string coins, std::string xp, std::string other);
    // Has the queue file rewritten from the queue as it is now; a failed write is
    // logged (the next save writes it all again).
    void SaveQueuedData();
    // Returns once the file holds the last save; false when that write failed.
    bool FlushQueueFile();
    // The timer's tick: sends everything queued as one batch unless one is in flight.
    void ProcessQueue();
    // The reply's observer: a text beginning with "1" accepts the batch; anything else
    // (null for a failed exchange) keeps it. Either way the next tick may send again.
    void Response(platform::Object* reply);

    // The upload body of the joined item texts: the field name, "=[", the texts with
    // '%', '&', '+' and '=' percent-encoded (form decoding gives them back exactly), "]".
    static std::string uploadBody(const std::string& joined);
    // The queue file's text for these item texts.
    static std::string queueFileText(platform::Array* items);

    virtual platform::Array* getQueueData() const { return queueData_; }
    virtual void setQueueData(platform::Array* queue);
    virtual DNMHTTPClient* getPostDataConnection() const { return postDataConnection_; }
    virtual void setPostDataConnection(DNMHTTPClient* client);
    virtual std::string getURL() const { return url_; }
    virtual void setURL(std::string url) { url_ = std::move(url); }
    virtual std::string getUserAgent() const { return userAgent_; }
    virtual void setUserAgent(std::string agent) { userAgent_ = std::move(agent); }
    virtual std::string getAppID() const { return appID_; }
    virtual void setAppID(std::string id) { appID_ = std::move(id); }
    virtual std::string getUserID() const { return userID_; }
    virtual void setUserID(std::string id) { userID_ = std::move(id); }
    virtual std::string getPlatform() const { return platform_; }
    virtual void setPlatform(std::string platform) { platform_ = std::move(platform); }

private:
    DNMInHouseAnalytics();
    ~DNMInHouseAnalytics() override;
    void loadQueueFile();

    InHouseQueueWriter* writer_;
    platform::Array* queueData_ = nullptr;
    std::size_t handedToWriter_ = 0;  // the length of the queue as the writer has it
    DNMHTTPClient* postDataConnection_ = nullptr;
    std::string url_;
    std::string userAgent_;
    std::string appID_;
    std::string userID_;
    std::string platform_;
};

} // namespace dunmere
