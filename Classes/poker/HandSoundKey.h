#pragma once

#include <string>

namespace ostrelune {

// The names of the hand sounds: the win stings ("Hand_Win_N", played as
// "Hand_Win_N.mp3") and the keys of the packaged sound list.
class HandSoundKey {
public:
    static std::string getWin1();
    static std::string getWin2();
    static std::string getWin3();
    static std::string getWin4();
    static std::string getWin5();
    static std::string getWin6();
    static std::string getWin7();
    static std::string getWin8();
    static std::string getWin9();
    static std::string getWin10();

    static std::string getPair();
    static std::string getTwoPair();
    static std::string getThreeOfAKind();
    static std::string getStraight();
    static std::string getFlush();
    static std::string getFullHouse();
    static std::string getFourOfAKind();
    static std::string getFiveOfAKind();
    static std::string getRoyalFlush();
    static std::string getWinVO();
    static std::string getLoseVO();
};

} // namespace ostrelune
