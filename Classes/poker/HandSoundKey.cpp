/*
 * Gives fixed text for each hand sound, with no state: numbered names for the win stings, and a
 * hand or voice name for each key of the sound list.
 */
#include "poker/HandSoundKey.h"

namespace ostrelune {

std::string HandSoundKey::getWin1() { return "Hand_Win_1"; }
std::string HandSoundKey::getWin2() { return "Hand_Win_2"; }
std::string HandSoundKey::getWin3() { return "Hand_Win_3"; }
std::string HandSoundKey::getWin4() { return "Hand_Win_4"; }
std::string HandSoundKey::getWin5() { return "Hand_Win_5"; }
std::string HandSoundKey::getWin6() { return "Hand_Win_6"; }
std::string HandSoundKey::getWin7() { return "Hand_Win_7"; }
std::string HandSoundKey::getWin8() { return "Hand_Win_8"; }
std::string HandSoundKey::getWin9() { return "Hand_Win_9"; }
std::string HandSoundKey::getWin10() { return "Hand_Win_10"; }

std::string HandSoundKey::getPair() { return "Pair"; }
std::string HandSoundKey::getTwoPair() { return "Two Pair"; }
std::string HandSoundKey::getThreeOfAKind() { return "Three of a kind"; }
std::string HandSoundKey::getStraight() { return "Straight"; }
std::string HandSoundKey::getFlush() { return "Flush"; }
std::string HandSoundKey::getFullHouse() { return "Full House"; }
std::string HandSoundKey::getFourOfAKind() { return "Four of a kind"; }
// The letters are part of the key, capitals included: this one ends in "Kind" with a capital K,
// while three and four of a kind end in "kind". Evening out the spelling would change the key.
std::string HandSoundKey::getFiveOfAKind() { return "Five of a Kind"; }
std::string HandSoundKey::getRoyalFlush() { return "Royal Flush"; }
std::string HandSoundKey::getWinVO() { return "Win VO"; }
std::string HandSoundKey::getLoseVO() { return "Lose VO"; }

} // namespace ostrelune
