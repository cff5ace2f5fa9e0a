#pragma once

#include "platform/Dictionary.h"
#include "platform/Object.h"

#include <string>

namespace ostrelune {

// Chooses and plays the sound of a drawn hand: a paying hand plays the win
// sting of its type (type - 1, in both variants), once, as an effect; a hand
// that pays nothing is silent. The packaged sound list ("SoundList.json") is
// loaded once and kept; the stings do not read it. Main thread only; the
// single manager lives for the process.
class GamePlaySoundManager : public platform::Object {
public:
    static GamePlaySoundManager* GetInstance();

    virtual platform::Dictionary* getSoundList() const { return soundList_; }
    // Retains the new list and releases the old one.
    virtual void setSoundList(platform::Dictionary* list);

    // Writes "The HandType is :<type>" to standard output, then plays.
    static void PlaySoundForJackOrBetter(int handType);
    static void PlaySoundForJokersWild(int handType);

    // Play the sting of the type; each returns a further sound to play,
    // which is always empty.
    std::string soundForJackOrBetter(int handType);
    std::string soundForJokersWild(int handType);

    // The sting's file for a type ("Hand_Win_3.mp3"), or "" when the type
    // pays nothing in that variant.
    static std::string stingForJackOrBetter(int handType);
    static std::string stingForJokersWild(int handType);

private:
    GamePlaySoundManager() = default;
    ~GamePlaySoundManager() override;

    platform::Dictionary* soundList_ = nullptr;
};

} // namespace ostrelune
