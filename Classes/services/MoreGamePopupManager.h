#pragma once

namespace dunmere {

class MoreGamePopup;

// Opens the more-games pop-up and remembers the one that is open, so that at
// most one is on the screen stack. The process's single instance, made on
// first use and never destroyed; it holds the open pop-up without a
// reference (the screen manager owns it) and never points at a destroyed one.
// GL thread only.
class MoreGamePopupManager {
public:
    static MoreGamePopupManager* getInstance();
    // Pushes a new pop-up when none is open (and loading is not marked
    // completed); otherwise does nothing.
    static void ShowMoreGames();

    virtual MoreGamePopup* getMoreGamePopup() { return moreGamePopup_; }
    virtual void setMoreGamePopup(MoreGamePopup* popup) { moreGamePopup_ = popup; }
    // Nothing sets it: false for the life of the process.
    virtual bool getLoadCompleted() { return loadCompleted_; }

private:
    MoreGamePopupManager() = default;
    virtual ~MoreGamePopupManager() = default;

    MoreGamePopup* moreGamePopup_ = nullptr;
    bool loadCompleted_ = false;
};

} // namespace dunmere
