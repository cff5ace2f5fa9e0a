// Quests: filling from the game data's rows, counting tags, completing once
// (also through the two-argument broadcast), and the saved counts.
#include "services/Quest.h"
#include "services/QuestEvent.h"
#include "services/QuestManager.h"
#include "services/QuestObjective.h"
#include "services/QuestTags.h"
#include "services/Quests.h"

#include "DNMEngine/core/DNMString.h"
#include "data/User.h"
#include "platform/Array.h"
#include "platform/Dictionary.h"

#include "GlThreadPump.h"
#include "Observed.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using dunmere::Quest;
using dunmere::QuestManager;

namespace {

using Objectives = std::vector<std::pair<std::string, std::string>>;

platform::String* text(const std::string& s) { return dunmere::DNMString::createWithString(s); }

// A "quests" row; without objectives when `objectives` is null.
Quest* quest(const std::string& id, const Objectives* objectives) {
    platform::Dictionary* row = platform::Dictionary::create();
    row->setObject(text(id), "id");
    row->setObject(text("Name of " + id), "name");
    row->setObject(text("a_" + id), "achievementId");
    // An empty list still sets the key, while null leaves it out. The two are different cases:
    // only the row without the key is expected to print the class type error.
    if (objectives) {
        platform::Dictionary* o = platform::Dictionary::create();
        // The required count travels as text under its tag, as in a game data row. The insertion
        // order matters, since a test expects the objectives back in it.
        for (auto& [tag, required] : *objectives) o->setObject(text(required), tag);
        row->setObject(o, "objectives");
    }
    auto* q = new Quest();
    q->init(row);
    // Gives the reference from new to the autorelease pool: callers do not release the quest, and
    // whoever keeps it longer has to retain it.
    q->autorelease();
    return q;
}

platform::Array* array(std::vector<platform::Object*> items) {
    platform::Array* a = platform::Array::create();
    for (platform::Object* o : items) a->addObject(o);
    return a;
}

platform::Array* tags(std::vector<std::string> names) {
    platform::Array* a = platform::Array::create();
    for (const std::string& n : names) a->addObject(text(n));
    return a;
}

// Saved counts have the same form as a row's objectives, tag to number as text, so both use the
// Objectives type.
platform::Dictionary* counts(Objectives entries) {
    platform::Dictionary* d = platform::Dictionary::create();
    for (auto& [tag, count] : entries) d->setObject(text(count), tag);
    return d;
}

// Copies the ids out in array order, so a comparison checks the order of filing as well as the
// members. The cast is unchecked and needs an array that holds nothing but quests.
std::vector<std::string> ids(platform::Array* quests) {
    std::vector<std::string> out;
    for (platform::Object* q : *quests) out.push_back(static_cast<Quest*>(q)->getId()->getString());
    return out;
}

std::string count(const std::string& tag) {
    platform::String* c = QuestManager::getInstance()->getTagCount(tag);
    return c ? c->getString() : "<none>";
}

// The quests that "questComplete" carried, by id.
class Completions : public platform::Object {
public:
    // Registers in the constructor, so the object hears only what is delivered after it was made.
    // Tests pump older notifications out before creating one.
    Completions() {
        dunmere::DNMNotificationCenter::sharedNotificationCenter()->addObserver(
            this, VQ_SEL_OBJECT(Completions::take), "questComplete", nullptr);
    }
    // The object lives on the stack, so it must leave the centre before it goes, or a later
    // "questComplete" would be sent to a dead observer.
    ~Completions() override { dunmere::DNMNotificationCenter::sharedNotificationCenter()->removeObserver(this); }
    // The quest sits under "object" in the notification's dictionary. A payload of another shape
    // is recorded as "<no quest>", so it turns up as a failed comparison and not as a crash.
    void take(platform::Object* data) {
        auto* d = dynamic_cast<platform::Dictionary*>(data);
        auto* q = d ? dynamic_cast<Quest*>(d->objectForKey("object")) : nullptr;
        seen.push_back(q ? q->getId()->getString() : "<no quest>");
    }
    std::vector<std::string> seen;
};

} // namespace

TEST(Quests, NamesAndTags) {
    EXPECT_EQ(dunmere::Quests::USE_BOOST()->getString(), "q_1");
    EXPECT_EQ(dunmere::Quests::INVITE_FRIENDS()->getString(), "q_2");
    EXPECT_EQ(dunmere::Quests::SHARE_LOOT()->getString(), "q_3");
    EXPECT_EQ(dunmere::QuestEvent::QUEST_COMPLETE()->getString(), "questComplete");
    EXPECT_EQ(dunmere::QuestEvent::QUEST_UPDATE()->getString(), "questUpdate");
    using T = dunmere::QuestTags;
    // Samples from the first tag to the last, so a shift in the numbering shows up as a wrong
    // text.
    const std::vector<std::pair<platform::String*, const char*>> some = {
        {T::USE_BOOST(), "o_1"},       {T::WIN_WITH_FOUR_OF_A_KIND(), "o_10"}, {T::FIRST_WIN_WITH_RANDOM_GOLD(), "o_17"},
        {T::WIN_TEN_TIMES_IN_A_ROW(), "o_21"}, {T::LIKE_GAME(), "o_33"},     {T::WIN_WITH_AUTO_HOLD(), "o_34"},
    };
    for (auto& [got, want] : some) EXPECT_EQ(got->getString(), want);
    // A set drops duplicates, so its size reaches 34 only if no two tags share a text.
    std::set<std::string> all;
// Takes the text from the generated function, not from the list's second column, so the test
// covers what callers really get.
#define VQ_COLLECT(op, text) all.insert(T::op()->getString());
    VQ_QUEST_TAGS(VQ_COLLECT)
#undef VQ_COLLECT
    EXPECT_EQ(all.size(), 34u) << "every tag its own text";
}

TEST(Quests, ARowFillsItsObjectivesInOrder) {
    // The tags are out of sorted order on purpose, to show that the row's own order is kept. "12x"
    // shows that a number is read up to the first character that is not a digit, giving 12.
    Objectives o = {{"o_10", "3"}, {"o_1", "0"}, {"o_2", "12x"}};
    Quest* q = quest("q_9", &o);
    EXPECT_EQ(q->getId()->getString(), "q_9");
    EXPECT_EQ(q->getName()->getString(), "Name of q_9");
    EXPECT_EQ(q->getAchievementId()->getString(), "a_q_9");
    ASSERT_EQ(q->getObjectives()->count(), 3u);
    std::vector<std::pair<std::string, int>> got;
    for (platform::Object* x : *q->getObjectives()) {
        auto* objective = static_cast<dunmere::QuestObjective*>(x);
        got.emplace_back(objective->getId()->getString(), objective->getRequiredCount());
    }
    EXPECT_EQ(got, (std::vector<std::pair<std::string, int>>{{"o_10", 3}, {"o_1", 0}, {"o_2", 12}}));

    // The capture has to surround the creation of the quest, because the message is printed while
    // the row is being read.
    testing::internal::CaptureStderr();
    Quest* bare = quest("q_8", nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Error! classtype Error"), std::string::npos);
    // A missing list still leaves an empty array, so code that walks the objectives needs no null
    // check. With nothing left to meet, the quest counts as completed.
    ASSERT_NE(bare->getObjectives(), nullptr);
    EXPECT_EQ(bare->getObjectives()->count(), 0u);
    EXPECT_TRUE(bare->getcompleted());

    // The dictionary form of an objective.
    platform::Dictionary* entry = platform::Dictionary::create();
    entry->setObject(text("o_5"), "id");
    entry->setObject(text("7"), "requiredCount");
    dunmere::QuestObjective objective;
    // The required count comes from the entry's text, while the current count is the second
    // argument.
    objective.fromObj(entry, 4);
    EXPECT_EQ(objective.getId()->getString(), "o_5");
    EXPECT_EQ(objective.getRequiredCount(), 7);
    EXPECT_EQ(objective.getCount(), 4);
}

TEST(Quests, InitialisingFilesQuestsAndKeepsSavedCounts) {
    // One quest for each way of filing: nothing to meet, a requirement of zero, a partly met one,
    // one met by the saved count, and one whose tag is not in the tag list.
    Objectives none, zero = {{"o_1", "0"}}, two = {{"o_2", "2"}}, saved = {{"o_3", "5"}}, unknown = {{"o_99", "1"}};
    QuestManager* m = QuestManager::getInstance();
    m->initializeQuests(array({quest("q_empty", &none), quest("q_zero", &zero), quest("q_two", &two),
                               quest("q_saved", &saved), quest("q_unknown", &unknown)}),
                        tags({"o_1", "o_2", "o_3"}), counts({{"o_3", "5"}, {"o_2", "1"}, {"o_7", "9"}}));
    // q_zero has 0 of 0 and q_saved 5 of 5, so both start completed along with the quest without
    // objectives. q_two has 1 of 2 and q_unknown 0 of 1, so they stay active.
    EXPECT_EQ(ids(m->getCompletedQuests()), (std::vector<std::string>{"q_empty", "q_zero", "q_saved"}));
    EXPECT_EQ(ids(m->getActiveQuests()), (std::vector<std::string>{"q_two", "q_unknown"}));
    EXPECT_EQ(count("o_1"), "0") << "no saved count";
    EXPECT_EQ(count("o_2"), "1");
    EXPECT_EQ(count("o_3"), "5") << "loading keeps the saved count";
    EXPECT_EQ(count("o_7"), "<none>") << "not a tag";
    EXPECT_TRUE(m->isQuestcompleted("q_zero"));
    EXPECT_FALSE(m->isQuestcompleted("q_two")) << "only active";
    // A prefix of every id used here; the lookup must compare whole ids.
    EXPECT_FALSE(m->isQuestcompleted("q_"));
    // Delivers whatever loading has queued now, so that it does not reach the observers of a later
    // test.
    vqtest::pumpOnce();
}

TEST(Quests, ABroadcastCountsAndCompletesOnce) {
    // Both forms of the broadcast run through the same script and must give the same counts and
    // completions.
    for (bool twoArguments : {false, true}) {
        Objectives two = {{"o_2", "2"}}, both = {{"o_2", "3"}, {"o_4", "1"}};
        QuestManager* m = QuestManager::getInstance();
        // The manager is shared, so the second pass relies on this call replacing the quests and
        // counts left by the first. Null saved counts start both tags from nothing.
        m->initializeQuests(array({quest("q_2", &two), quest("q_both", &both)}), tags({"o_2", "o_4"}), nullptr);
        // Has to come before the observers are created, or they would also record what the
        // initialising posted.
        vqtest::pumpOnce();
        Completions completions;
        auto* updates = new vqtest::Observed("questUpdate");
        auto broadcast = [&](const char* tag) {
            // The 100 is far above every required count, so adding it in place of one would
            // complete the quests at once.
            if (twoArguments) m->broadcastTag(tag, 100);
            else m->broadcastTag(tag);
            // Pumps after each broadcast, so its notifications have reached the observers before
            // the checks that follow.
            vqtest::pumpOnce();
        };
        // Not in the tag list given above either, yet a broadcast still creates a count for it.
        broadcast("o_5");  // no objective counts it
        EXPECT_EQ(count("o_5"), "1");
        EXPECT_TRUE(completions.seen.empty());
        broadcast("o_2");
        EXPECT_EQ(count("o_2"), "1") << "the value does not enter the count";
        EXPECT_TRUE(completions.seen.empty());
        // The second o_2 meets q_2's requirement of 2, while q_both stands at 2 of 3 and stays
        // active.
        broadcast("o_2");
        EXPECT_EQ(completions.seen, std::vector<std::string>{"q_2"});
        EXPECT_EQ(ids(m->getActiveQuests()), std::vector<std::string>{"q_both"});
        // Brings o_2 to 3. That meets half of q_both, which still waits for o_4, and takes q_2
        // past its requirement, which must not announce it again.
        broadcast("o_2");
        broadcast("o_4");
        EXPECT_EQ(completions.seen, (std::vector<std::string>{"q_2", "q_both"})) << "each once";
        EXPECT_EQ(ids(m->getCompletedQuests()), (std::vector<std::string>{"q_2", "q_both"}));
        EXPECT_TRUE(m->getActiveQuests()->empty());
        // Five broadcasts were made: o_5, o_2 three times, and o_4. The one that no objective uses
        // is announced too.
        EXPECT_EQ(updates->seen().size(), 5u) << "one \"questUpdate\" per broadcast";
        updates->release();
    }
}

TEST(Quests, ThePlayersSavedCountComesFromTheBlob) {
    ostrelune::User user;
    QuestManager* m = QuestManager::getInstance();
    EXPECT_EQ(m->getObjectiveCountForUser(&user, "o_1"), 0) << "no blob";
    EXPECT_EQ(m->getObjectiveCountForUser(nullptr, "o_1"), 0);
    platform::Dictionary* blob = platform::Dictionary::create();
    user.setUserData(blob);
    EXPECT_EQ(m->getObjectiveCountForUser(&user, "o_1"), 0) << "no \"quests\"";
    // The blob is changed after the user received it, and the next lookups see the change, so the
    // user refers to this same dictionary and not to a copy.
    blob->setObject(counts({{"o_1", "4"}, {"o_10", "12"}}), "quests");
    EXPECT_EQ(m->getObjectiveCountForUser(&user, "o_1"), 4);
    EXPECT_EQ(m->getObjectiveCountForUser(&user, "o_10"), 12);
    // A tag that is missing from the saved quests reads as 0, just like a missing blob or a null
    // user.
    EXPECT_EQ(m->getObjectiveCountForUser(&user, "o_2"), 0);
    m->setObjectives(blob);
    EXPECT_EQ(m->getObjectives(), blob);
    // The manager outlives the test, so its reference to this test's blob is dropped here.
    m->setObjectives(nullptr);
    user.setUserData(nullptr);
}
