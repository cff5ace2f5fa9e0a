/*
 * Turns each tracked event into a JSON text, keeps the texts in a queue and posts the whole queue
 * as one form field on a timer. Tracking adds at the end, ProcessQueue folds everything into item
 * 0 and sends it, and Response drops item 0 on acceptance or leaves it to be folded again with
 * later events. postDataConnection_ doubles as the in-flight mark, so a reply must clear it or
 * uploads stop. handedToWriter_ decides whether the file writer gets one appended record or the
 * whole queue. The methods share this state without locks and rely on running on one thread.
 */
#include "services/DNMInHouseAnalytics.h"

#include "DNMEngine/core/DNMJSONParser.h"
#include "DNMEngine/core/DNMNotificationCenter.h"
#include "DNMEngine/core/DNMString.h"
#include "DNMEngine/core/DNMTimer.h"
#include "DNMEngine/network/DNMFileSaverAdapter.h"
#include "DNMEngine/network/DNMHTTPClient.h"
#include "services/InHouseQueueWriter.h"

#include "platform/Dictionary.h"
#include "platform/Log.h"
#include "platform/Selector.h"

#include <vector>

namespace dunmere {

namespace {

// The record's members, in the order the tracker reads them.
const char* const kMembers[] = {"app_id", "user_id",    "platform",   "category", "action", "opt_label",
                                "opt_value1", "opt_value2", "opt_value3", "coins",    "xp",     "other"};

// The cast is unchecked, so the queue may hold nothing but strings; loadQueueFile filters what it
// reads for this reason.
const std::string& itemText(platform::Object* item) {
    return static_cast<platform::String*>(item)->getString();
}

// Only the last four characters: enough to tell players apart in a log.
std::string shownUserID(const std::string& id) {
    // "90017" is shown as "0017", while an id of four characters or fewer is shown whole. The size
    // test also keeps size() - 4 from wrapping below zero, which would make substr throw.
    return id.size() <= 4 ? id : id.substr(id.size() - 4);
}

std::vector<std::string> itemTexts(platform::Array* items) {
    std::vector<std::string> texts;
    texts.reserve(items->count());
    for (platform::Object* item : *items) texts.push_back(itemText(item));
    return texts;
}

} // namespace

DNMInHouseAnalytics::DNMInHouseAnalytics()
    : writer_(new InHouseQueueWriter([](const std::string& text) {
          return DNMFileSaverAdapter::SaveFileContentToDocuments(kQueueFileName, text);
      })) {
    // The queue has to exist before loadQueueFile, which adds the saved items to it.
    setQueueData(platform::Array::create());
    loadQueueFile();
    setUserAgent(DNMFileSaverAdapter::GetUserAgent());
    DNMNotificationCenter::sharedNotificationCenter()->addObserver(this, VQ_SEL_OBJECT(DNMInHouseAnalytics::Response),
                                                                   kResponseName, nullptr);
    DNMTimer::setTimerWithDurationInMainThread(kUploadPeriod, this, VQ_SEL_VOID(DNMInHouseAnalytics::ProcessQueue),
                                               true);
}

DNMInHouseAnalytics::~DNMInHouseAnalytics() {
    DNMNotificationCenter::sharedNotificationCenter()->removeObserver(this);
    platform::safeRelease(queueData_);
    platform::safeRelease(postDataConnection_);
    delete writer_;
}

DNMInHouseAnalytics* DNMInHouseAnalytics::GetInStance() {
    static DNMInHouseAnalytics* instance = new DNMInHouseAnalytics();
    return instance;
}

void DNMInHouseAnalytics::Initialize(std::string appID, std::string userID, std::string platform, std::string url) {
    // Logged before the next line moves the id away.
    platform::log("user id %s", shownUserID(userID).c_str());
    GetInStance()->initialize(std::move(appID), std::move(userID), std::move(platform), std::move(url));
}

void DNMInHouseAnalytics::TrackInhouseAnalytics(std::string category, std::string action, std::string label,
                                                std::string value1, std::string value2, std::string value3,
                                                std::string coins, std::string xp, std::string other) {
    GetInStance()->trackInhouseAnalytics(std::move(category), std::move(action), std::move(label), std::move(value1),
                                         std::move(value2), std::move(value3), std::move(coins), std::move(xp),
                                         std::move(other));
}

void DNMInHouseAnalytics::SetServerUrl(std::string url) {
    GetInStance()->setURL(std::move(url));
}

void DNMInHouseAnalytics::initialize(std::string appID, std::string userID, std::string platform, std::string url) {
    // The identity is written into a record when the event is tracked, so queued records keep the
    // old one, and events tracked before this call carry empty strings. The URL is read only at
    // upload, so a new one applies to what is already queued.
    setAppID(std::move(appID));
    setUserID(std::move(userID));
    setPlatform(std::move(platform));
    setURL(std::move(url));
}

void DNMInHouseAnalytics::trackInhouseAnalytics(std::string category, std::string action, std::string label,
                                                std::string value1, std::string value2, std::string value3,
                                                std::string coins, std::string xp, std::string other) {
    // Matched to kMembers by index, so both lists must keep the same order and length: values[3],
    // the category, goes under "category". A name added only to kMembers would make the loop read
    // past the end of this array.
    const std::string values[] = {appID_, userID_, platform_, category, action, label,
                                  value1, value2,  value3,    coins,    xp,     other};
    platform::Dictionary* record = platform::Dictionary::create();
    for (std::size_t i = 0; i < std::size(kMembers); ++i)
        record->setObject(DNMString::createWithString(values[i]), kMembers[i]);
    queueData_->addObject(DNMString::createWithString(DNMJSONParser::GetJsonString(record)));
    // Only the new record goes to the writer, unless the queue changed since
    // the writer last had it whole (an upload joins it into one item).
    if (queueData_->count() == handedToWriter_ + 1) {
        // With 3 items handed over and a fourth just added, 4 == 3 + 1 and the record is appended.
        // If an upload has since folded the 3 into one, the count is 2, not 4, and the whole queue
        // is written. After a restart the mark is 0, so loaded items also lead to a whole write.
        writer_->append(itemText(queueData_->lastObject()));
        ++handedToWriter_;
    } else {
        SaveQueuedData();
    }
}

std::string DNMInHouseAnalytics::queueFileText(platform::Array* items) {
    return InHouseQueueWriter::fileText(itemTexts(items));
}

void DNMInHouseAnalytics::SaveQueuedData() {
    // The writer gets plain string copies, so later changes to the queue do not touch what it was
    // given.
    writer_->write(itemTexts(queueData_));
    handedToWriter_ = queueData_->count();
}

bool DNMInHouseAnalytics::FlushQueueFile() {
    return writer_->flush();
}

std::string DNMInHouseAnalytics::uploadBody(const std::string& joined) {
    std::string body = std::string(kFieldName) + "=[";
    body.reserve(body.size() + joined.size() + 1);
    // One pass over the input, so the '%' of an added code is not encoded again: "a=5%" becomes
    // "a%3D5%25". A bare '&' would end the form field and a bare '+' would decode to a space.
    for (char c : joined) {
        switch (c) {
        case '%': body += "%25"; break;
        case '&': body += "%26"; break;
        case '+': body += "%2B"; break;
        case '=': body += "%3D"; break;
        default: body += c;
        }
    }
    return body + "]";
}

void DNMInHouseAnalytics::ProcessQueue() {
    if (queueData_->empty() || postDataConnection_) return;
    // Items are joined with commas and uploadBody adds the brackets, so the server sees one JSON
    // array. An item may itself be an earlier joined batch, "{..},{..}", and still fits.
    std::string joined = itemText(queueData_->objectAtIndex(0));
    for (std::size_t i = 1, n = queueData_->count(); i < n; ++i) {
        joined += ',';
        joined += itemText(queueData_->objectAtIndex(i));
    }
    queueData_->removeAllObjects();
    // The batch becomes the single item 0, and events tracked during the upload land behind it.
    // That lets Response remove exactly what was sent. The file is not rewritten here, as the
    // events themselves are unchanged.
    queueData_->addObject(DNMString::createWithString(joined));
    DNMHTTPClient* client = DNMHTTPClient::SendDataToServer(url_, userAgent_, uploadBody(joined), kResponseName);
    setPostDataConnection(client);
    // Gives up the reference that came with the client; the one taken by setPostDataConnection
    // keeps it alive until the reply.
    client->release();
}

void DNMInHouseAnalytics::Response(platform::Object* reply) {
    auto* text = dynamic_cast<platform::String*>(reply);
    // A null or non-string reply fails the cast and counts as a refusal. Only the first character
    // matters, so "1" and "1 ok" both accept.
    if (text && !text->getString().empty() && text->getString()[0] == '1' && !queueData_->empty()) {
        queueData_->removeObjectAtIndex(0);
        SaveQueuedData();
    }
    setPostDataConnection(nullptr);
}

void DNMInHouseAnalytics::loadQueueFile() {
    const std::string path = DNMFileSaverAdapter::GetFilePathInDocuments(kQueueFileName);
    // On a first run there is no file, and the queue simply stays empty. Content that does not
    // parse to a JSON array is ignored in the same way.
    if (path.empty() || !DNMFileSaverAdapter::FileExistAtPath(path)) return;
    auto* items = dynamic_cast<platform::Array*>(DNMJSONParser::ParseData(DNMFileSaverAdapter::GetFileFileContent(path)));
    if (!items) return;
    // The parser gives each string back as written; objects and arrays are no items.
    for (platform::Object* element : *items) {
        auto* text = dynamic_cast<DNMString*>(element);
        if (text && text->isString()) queueData_->addObject(DNMString::createWithString(text->getString()));
    }
}

void DNMInHouseAnalytics::setQueueData(platform::Array* queue) {
    platform::assignRetained(queueData_, queue);
}

void DNMInHouseAnalytics::setPostDataConnection(DNMHTTPClient* client) {
    platform::assignRetained(postDataConnection_, client);
}

} // namespace dunmere
