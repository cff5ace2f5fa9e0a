#pragma once

#include "DNMEngine/display/DNMBasicObject.h"

#include <string>

namespace dunmere {

class DNMTexture2D;
class DNMTTFLabel;

// One game of the more-games carousel: the tile's frame with the game's
// icon, name and description, and a button along its foot that opens the
// game's store page ("DOWNLOAD" and the price), or reads "COMING SOON" and
// takes no touches when the game has no page. The tile owns its icon,
// labels and button and lays them out about its own position. GL thread only.
class MoreGameTile : public DNMBasicObject {
public:
    // The labels use that font family.
    explicit MoreGameTile(const std::string& fontName);
    ~MoreGameTile() override;

    // The frame, then the button, name, description, icon and button text.
    void Draw() override;
    // Places the tile's bottom left at (x, y) and its parts about it.
    void SetPosition(float x, float y) override;

    virtual std::string getUrlLink() { return urlLink; }
    virtual void setUrlLink(std::string link) { urlLink = std::move(link); }

    // Fills the tile: the tile and its button draw from `texture`; the icon
    // takes its size from the atlas frame "MoreGames/Icon" and its picture
    // from the texture named `icon` (none when that does not load); an empty
    // link makes the button "COMING SOON" and inactive.
    void arrangeWith(DNMTexture2D* texture, float marginX, float marginY, const std::string& icon,
                     const std::string& name, const std::string& description, const std::string& price,
                     const std::string& buttonAnimation, const std::string& link);
    // A press held on the button is let go without opening anything.
    void SetTouchDisable();
    // Opens the store page (the pop-up stays).
    void CallUrl();
    // Touches in logical points; only a tile with a link reacts, on its button.
    void HandleTouchAtX(int x, int y);
    void HandleTouchMoveAtX(int x, int y);
    void HandleTouchEndAtX(int x, int y);

    bool isPressed() const { return pressed; }
    bool hasLink() const { return hasUrlLink; }
    DNMBasicObject* getIcon() const { return icon; }
    DNMBasicObject* getButton() const { return button; }
    DNMTTFLabel* getNameLabel() const { return nameLabel; }
    DNMTTFLabel* getDescriptionLabel() const { return descriptionLabel; }
    DNMTTFLabel* getButtonLabel() const { return buttonLabel; }

private:
    bool pressed = false;
    DNMBasicObject* icon;
    DNMTTFLabel* nameLabel;
    DNMTTFLabel* descriptionLabel;
    DNMTTFLabel* buttonLabel;
    DNMBasicObject* button;
    float marginX = 10;
    float marginY = 55;
    bool hasUrlLink = false;
    std::string urlLink;
};

} // namespace dunmere
