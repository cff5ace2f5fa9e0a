/*
 * Plays the winning sound for a poker hand type in either of two games. The static entry points go
 * through a single shared instance, which checks the type against its game's range, turns it into
 * a sting number and hands the file to the audio engine. A type outside the range gives an empty
 * file name, which plays nothing.
 */
#include "poker/GamePlaySoundManager.h"

#include "DNMEngine/core/DNMJSONParser.h"
#include "DNMEngine/network/DNMFileSaverAdapter.h"
#include "poker/HandSoundKey.h"
#include "poker/VQRJackOrBetterHandType.h"
#include "poker/VQRJokersWildHandType.h"

#include "platform/AudioEngine.h"

#include <cstdio>

namespace ostrelune {

namespace {

// Sting N for N = 1..10, "" for anything else.
std::string stingFile(int number) {
    static std::string (*const kStings[])() = {
        HandSoundKey::getWin1, HandSoundKey::getWin2, HandSoundKey::getWin3, HandSoundKey::getWin4,
        HandSoundKey::getWin5, HandSoundKey::getWin6, HandSoundKey::getWin7, HandSoundKey::getWin8,
        HandSoundKey::getWin9, HandSoundKey::getWin10,
    };
    if (number < 1 || number > 10) return "";
    // Sting numbers count from 1 but the table from 0, so sting 10 is entry 9.
    return kStings[number - 1]() + ".mp3";
}

void play(const std::string& file) {
    if (!file.empty()) platform::AudioEngine::shared().playEffect(file, false);
}

} // namespace

GamePlaySoundManager* GamePlaySoundManager::GetInstance() {
    // The initialiser runs once, on the first call, so the sound list is read and parsed only
    // then.
    static GamePlaySoundManager* instance = [] {
        auto* manager = new GamePlaySoundManager();
        const std::string path = dunmere::DNMFileSaverAdapter::GetFilePathInBundle("SoundList", "json");
        platform::Object* list = dunmere::DNMJSONParser::ParseData(dunmere::DNMFileSaverAdapter::GetFileFileContent(path));
        manager->setSoundList(dynamic_cast<platform::Dictionary*>(list));
        return manager;
    }();
    return instance;
}

GamePlaySoundManager::~GamePlaySoundManager() { platform::safeRelease(soundList_); }

void GamePlaySoundManager::setSoundList(platform::Dictionary* list) { platform::assignRetained(soundList_, list); }

std::string GamePlaySoundManager::stingForJackOrBetter(int handType) {
    if (handType < VQRJackOrBetterHandType::JACKS_OR_BETTER() || handType > VQRJackOrBetterHandType::ROYAL_FLUSH())
        return "";
    // The sting number is one below the hand type: a type of 5 within the range picks sting 4,
    // table entry 3.
    return stingFile(handType - 1);
}

std::string GamePlaySoundManager::stingForJokersWild(int handType) {
    if (handType < VQRJokersWildHandType::THREE_OF_A_KIND() || handType > VQRJokersWildHandType::ROYAL_FLUSH())
        return "";
    return stingFile(handType - 1);
}

std::string GamePlaySoundManager::soundForJackOrBetter(int handType) {
    play(stingForJackOrBetter(handType));
    // The sting has already been played here, so the caller gets empty text; a file name would
    // make its own play call sound it again.
    return "";
}

std::string GamePlaySoundManager::soundForJokersWild(int handType) {
    play(stingForJokersWild(handType));
    return "";
}

void GamePlaySoundManager::PlaySoundForJackOrBetter(int handType) {
    std::printf("The HandType is :%d\n", handType);
    std::fflush(stdout);
    play(GetInstance()->soundForJackOrBetter(handType));
}

void GamePlaySoundManager::PlaySoundForJokersWild(int handType) {
    // The inner call does the playing; this outer play receives empty text and stays silent.
    play(GetInstance()->soundForJokersWild(handType));
}

} // namespace ostrelune
