#pragma once

#include "screens/VQRGameScreen.h"

#include "platform/Geometry.h"

#include <string>
#include <vector>

namespace platform {
class Array;
}

namespace dunmere {

class DNMBasicObject;
class DNMTTFLabel;
class MoreGameTile;
class ScreenFader;

// The more-games pop-up: a panel with a title, a close button and a
// horizontal carousel of one tile per game of the packaged
// "MoreGameDefaultDatas.json", three in view, over the dimmed screen.
//
// The strip eases a tenth of the way to its target each frame; a step moves
// the target by one tile (tile width + 15). More than three games drag with
// the finger, stepping whenever the strip comes within 129 units of the
// neighbouring target (and cancelling any press on a tile's button); a drag
// that took no step steps once on release, in its direction. The first
// visible index stays within 0 and the number of games − 3, so three games or
// fewer never move. A file that is missing or unusable shows the panel, an
// empty title and the close button; a game lacking a text gets an empty one
// (no link: "COMING SOON"). Close (released on it) and back leave the
// pop-up and clear the manager's reference. Owns its tiles and fader; the
// panel, close button and title belong to the display list once loaded. GL
// thread only.
class MoreGamePopup : public vqr::VQRGameScreen {
public:
    // One game as read from the file: every text, empty when it was missing.
    struct Game {
        std::string icon, name, description, price, url;
    };
    // The file's contents: its title and games, in file order.
    struct Contents {
        std::string title;
        std::vector<Game> games;
    };

    static constexpr float kStepThreshold = 129;  // units from a neighbouring target that take a step
    static constexpr float kEase = 10;            // each frame the strip closes 1/kEase of its distance

    MoreGamePopup();
    ~MoreGamePopup() override;

    // The panel, the close button, the title and one tile per game; more
    // than three games open one step to the left.
    void LoadContent() override;
    // Eases the strip towards its target (not while dragging) and places the tiles.
    void Update(double dt) override;
    // The fader, the panel, close button and title, then the tiles.
    void Draw() override;
    void HandleTouchAtX(int x, int y) override;
    void HandleTouchMoveAtX(int x, int y) override;
    void HandleTouchEndAtX(int x, int y) override;
    // Closes the pop-up; always handled.
    bool HandleBackButton() override;

    virtual std::string getFileName() { return fileName; }
    virtual void setFileName(std::string name) { fileName = std::move(name); }

    // Loads a sheet's texture and atlas.
    void loadTpFiles(const std::string& name);
    // One step to the left (the next game comes in from the right), while
    // the first visible index + 3 is below the number of games.
    void MoveLeft();
    // One step to the right, while the first visible index is above 0.
    void MoveRight();

    // Reads the file's text; what is missing or of the wrong kind is logged
    // and read as empty.
    static Contents ReadContents(const std::string& text);

    int getFirstVisibleIndex() const { return firstVisibleIndex; }
    platform::Point getTargetPosition() const { return targetPosition; }
    platform::Point getCurrentPosition() const { return currentPosition; }
    float getStep() const { return step; }
    bool isDragging() const { return dragging; }
    platform::Array* getTiles() const { return tiles; }
    DNMBasicObject* getPanel() const { return panel; }
    DNMBasicObject* getCloseButton() const { return closeButton; }
    DNMTTFLabel* getTitleLabel() const { return titleLabel; }

private:
    void initPopup();
    MoreGameTile* tileAt(std::size_t index) const;

    bool dragging = false;
    bool stepped = false;
    platform::Point touchDownPoint;
    platform::Point targetAtTouchDown;
    int firstVisibleIndex = 0;
    platform::Point targetPosition;
    platform::Point currentPosition;
    float step = 0;
    bool closePressed = false;
    DNMBasicObject* panel = nullptr;
    DNMBasicObject* closeButton = nullptr;
    DNMTTFLabel* titleLabel = nullptr;
    platform::Array* tiles = nullptr;
    std::string fileName;
    ScreenFader* fader = nullptr;
    bool partsAdded_ = false;  // the panel, close button and title joined the display list
};

} // namespace dunmere
