// The sound of a drawn hand: which sting each hand type of each variant plays.
#include "poker/GamePlaySoundManager.h"
#include "poker/VQRJackOrBetterHandType.h"
#include "poker/VQRJokersWildHandType.h"

#include "platform/AudioEngine.h"
#include "platform/Object.h"
#include "platform/String.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using ostrelune::GamePlaySoundManager;
using JoB = ostrelune::VQRJackOrBetterHandType;
using JW = ostrelune::VQRJokersWildHandType;

namespace {

// The effects played by one call, as file names.
std::vector<std::string> effectsOf(void (*play)(int), int handType) {
    auto& audio = platform::AudioEngine::shared();
    // Emptied just before the call, so that everything read afterwards was played by it.
    audio.clearCalls();
    play(handType);
    std::vector<std::string> files;
    for (const auto& c : audio.calls("playEffect")) {
        // A sting is heard once, so none may be looped. EXPECT is used because ASSERT returns
        // without a value and cannot stand in a function that returns one.
        EXPECT_FALSE(c.loop) << c.path;
        files.push_back(c.path);
    }
    return files;
}

struct Case {
    // An int and not an enum, because the tables also hold numbers that are no hand type at all.
    int type;
    const char* sting;  // "" for silence
};

} // namespace

TEST(HandSounds, JacksOrBetterPlaysTheStingOfTypeMinusOne) {
    // Losing types are silent, and so are numbers below and above the range: such a type must not
    // be turned into a file name.
    const Case cases[] = {
        {JoB::NO_HAND(), ""},          {JoB::HIGH_CARD(), ""},
        {JoB::JACKS_OR_BETTER(), "Hand_Win_1.mp3"}, {JoB::TWO_PAIR(), "Hand_Win_2.mp3"},
        {JoB::THREE_OF_A_KIND(), "Hand_Win_3.mp3"}, {JoB::STRAIGHT(), "Hand_Win_4.mp3"},
        {JoB::FLUSH(), "Hand_Win_5.mp3"},           {JoB::FULL_HOUSE(), "Hand_Win_6.mp3"},
        {JoB::FOUR_OF_A_KIND(), "Hand_Win_7.mp3"},  {JoB::STRAIGHT_FLUSH(), "Hand_Win_8.mp3"},
        {JoB::ROYAL_FLUSH(), "Hand_Win_9.mp3"},     {11, ""}, {-1, ""}, {1000, ""},
    };
    for (const Case& c : cases) {
        const auto played = effectsOf(&GamePlaySoundManager::PlaySoundForJackOrBetter, c.type);
        // Comparing whole lists also shows that exactly one effect was played, not merely that the
        // right one was among them.
        if (*c.sting) EXPECT_EQ(played, std::vector<std::string>{c.sting}) << "type " << c.type;
        else EXPECT_TRUE(played.empty()) << "type " << c.type;
    }
}

TEST(HandSounds, JokersWildPlaysTheStingOfTypeMinusOne) {
    // The plain numbers show the rule: type 3 plays sting 2 and type 7 plays sting 6. Stings start
    // at type 2, so 1 is silent, and 12 lies past the last type.
    const Case cases[] = {
        {JW::NO_HAND(), ""}, {1, ""},
        {JW::THREE_OF_A_KIND(), "Hand_Win_1.mp3"}, {3, "Hand_Win_2.mp3"}, {4, "Hand_Win_3.mp3"},
        {5, "Hand_Win_4.mp3"}, {6, "Hand_Win_5.mp3"}, {7, "Hand_Win_6.mp3"},
        {JW::FIVE_OF_A_KIND(), "Hand_Win_7.mp3"}, {JW::WILD_ROYAL_FLUSH(), "Hand_Win_8.mp3"},
        {JW::FOUR_OF_A_KIND_JOKERS(), "Hand_Win_9.mp3"}, {JW::ROYAL_FLUSH(), "Hand_Win_10.mp3"},
        {12, ""}, {-5, ""},
    };
    for (const Case& c : cases) {
        const auto played = effectsOf(&GamePlaySoundManager::PlaySoundForJokersWild, c.type);
        if (*c.sting) EXPECT_EQ(played, std::vector<std::string>{c.sting}) << "type " << c.type;
        else EXPECT_TRUE(played.empty()) << "type " << c.type;
    }
}

TEST(HandSounds, JacksOrBetterNamesEveryHandTypeOnStandardOutput) {
    // Type 0 is included because the line is printed even when no sting follows.
    for (int type : {JoB::HIGH_CARD(), JoB::ROYAL_FLUSH(), 0}) {
        testing::internal::CaptureStdout();
        GamePlaySoundManager::PlaySoundForJackOrBetter(type);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "The HandType is :" + std::to_string(type) + "\n");
    }
    testing::internal::CaptureStdout();
    GamePlaySoundManager::PlaySoundForJokersWild(JW::ROYAL_FLUSH());
    // The Joker's Wild function prints nothing, even for its highest hand.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(HandSounds, TheSoundListComesFromThePackageAndNamesGeneratedFiles) {
    // Objects autoreleased during the test are let go when this leaves scope.
    platform::ScopedAutoreleasePool pool;
    platform::Dictionary* list = GamePlaySoundManager::GetInstance()->getSoundList();
    // Stops the test here, since the loop below goes through the pointer.
    ASSERT_NE(list, nullptr);
    for (const char* key : {"Pair", "Two Pair", "Three of a kind", "Straight", "Flush", "Full House",
                            "Four of a kind", "Five of a Kind", "Royal Flush", "Win VO", "Lose VO"}) {
        // The cast gives null both for a key that is absent and for an entry that is not a string,
        // so one check covers the two.
        auto* file = dynamic_cast<platform::String*>(list->objectForKey(key));
        ASSERT_NE(file, nullptr) << key;
        EXPECT_NE(file->getCString(), std::string()) << key;
    }
}

TEST(HandSounds, TheSoundListPropertyRetainsAndReleases) {
    auto* manager = GamePlaySoundManager::GetInstance();
    platform::Dictionary* original = manager->getSoundList();
    // The manager is shared, and replacing the list makes it drop its reference. This extra one
    // keeps the original alive until it is put back.
    if (original) original->retain();
    auto* list = new platform::Dictionary();
    manager->setSoundList(list);
    // One reference from new and one taken by the manager.
    EXPECT_EQ(list->retainCount(), 2u);
    // A setter that released before retaining, or retained twice, would go wrong with the object
    // it already holds.
    manager->setSoundList(list);  // the same object changes nothing
    EXPECT_EQ(list->retainCount(), 2u);
    manager->setSoundList(original);
    // Putting the original back releases the test's list, leaving only the reference from new,
    // which is given up next.
    EXPECT_EQ(list->retainCount(), 1u);
    list->release();
    if (original) original->release();
}
