/*
 * Builds and lays out one game's tile from five child parts, and turns a press and release on its
 * button into opening the link. arrangeWith fills the parts and sizes the text boxes from the
 * tile's width, then SetPosition stacks them from the top down, so it has to run again after a
 * refill. The touch methods share the pressed flag, and hasUrlLink switches all three off.
 */
#include "services/MoreGameTile.h"

#include "services/URLConnectionAdapter.h"

#include "DNMEngine/display/DNMTTFLabel.h"
#include "DNMEngine/display/DNMTextureCache.h"

#include "platform/AudioEngine.h"
#include "platform/Log.h"
#include "platform/String.h"

#include <cstdio>

namespace dunmere {

namespace {

// Used for the name and description; the button's text is made without it and keeps the label's
// own colour.
DNMTTFLabel* blackLabel(const std::string& font, float size) {
    auto* label = new DNMTTFLabel(font, size, platform::TextAlignment::Center);
    label->SetColor(0, 0, 0, 1);
    return label;
}

} // namespace

MoreGameTile::MoreGameTile(const std::string& fontName)
    : icon(new DNMBasicObject()),
      nameLabel(blackLabel(fontName, 15)),
      descriptionLabel(blackLabel(fontName, 11)),
      buttonLabel(new DNMTTFLabel(fontName, 14, platform::TextAlignment::Center)),
      button(new DNMBasicObject()) {}

MoreGameTile::~MoreGameTile() {
    // The casts give the differently typed parts one common pointer type for the list; each
    // release drops the reference taken by new in the constructor.
    for (platform::Object* part : {static_cast<platform::Object*>(icon), static_cast<platform::Object*>(nameLabel),
                                   static_cast<platform::Object*>(descriptionLabel),
                                   static_cast<platform::Object*>(buttonLabel), static_cast<platform::Object*>(button)})
        part->release();
}

void MoreGameTile::arrangeWith(DNMTexture2D* texture, float mx, float my, const std::string& iconName,
                               const std::string& name, const std::string& description, const std::string& price,
                               const std::string& buttonAnimation, const std::string& link) {
    marginX = mx;
    marginY = my;
    SetTexture(texture);
    button->SetTexture(texture);
    icon->PlayAnimationWithName(platform::String::create("MoreGames/Icon"), 0.0f);
    // The icon's picture is a texture of its own, cut to the frame's size.
    icon->SetTexture(iconName.empty() ? nullptr : DNMTextureCache::LoadTexture(iconName));
    // Starts at 0, 0 because the picture is no longer part of the atlas; width and height are
    // still those the animation frame set.
    icon->SetRect(0, 0, icon->GetWidth(), icon->GetHeight());
    button->PlayAnimationWithName(platform::String::create(buttonAnimation), 0.0f);
    hasUrlLink = !link.empty();
    if (hasUrlLink) {
        setUrlLink(link);
        buttonLabel->setText("DOWNLOAD\n" + price);
    } else {
        buttonLabel->setText("COMING SOON");
    }
    nameLabel->setText(name);
    descriptionLabel->setText(description);
    // The boxes depend only on the tile's size and margins.
    const float width = GetWidth() - 2 * marginX;
    // With a width of 200 and margins 10 and 60, the boxes are 180 wide and 40, 60 and 35 high.
    nameLabel->SetDimensions(platform::Size(width, 2 * marginY / 3));
    descriptionLabel->SetDimensions(platform::Size(width, marginY));
    buttonLabel->SetDimensions(platform::Size(width, 2 * marginY / 3 - marginX / 2));
}

void MoreGameTile::SetPosition(float x, float y) {
    DNMBasicObject::SetPosition(x, y);
    const float w = GetWidth(), h = GetHeight();
    // Each part hangs from the one before, so the order matters. At y 0 with height 300, margins
    // 10 and 60 and an icon 100 high, the name sits at 250, the icon at 150 and the description at
    // 95.
    nameLabel->SetPosition(x + marginX, y + h - 2 * marginY / 3 - marginX);
    icon->SetCenter(x + w / 2, nameLabel->GetY() - icon->GetHeight() / 2);
    descriptionLabel->SetPosition(x + marginX, icon->GetY() - marginY + marginX / 2);
    buttonLabel->SetPosition(x + marginX, y + 5 * marginX / 4);
    button->SetPosition(x, y);
}

void MoreGameTile::Draw() {
    DNMBasicObject::Draw();
    button->Draw();
    nameLabel->Draw();
    descriptionLabel->Draw();
    icon->Draw();
    buttonLabel->Draw();
}

void MoreGameTile::HandleTouchAtX(int x, int y) {
    if (!hasUrlLink || !button->ContainsPoint(x, y)) return;
    platform::AudioEngine::shared().playEffect("button.mp3", false);
    pressed = true;
    button->SetFrame(1);
}

void MoreGameTile::HandleTouchMoveAtX(int x, int y) {
    if (!hasUrlLink || !pressed || button->ContainsPoint(x, y)) return;
    // Sliding off ends the press for good; moving back onto the button does not revive it.
    pressed = false;
    button->SetFrame(0);
}

void MoreGameTile::HandleTouchEndAtX(int x, int y) {
    if (!hasUrlLink || !pressed) return;
    if (button->ContainsPoint(x, y)) CallUrl();
    pressed = false;
    button->SetFrame(0);
}

// Clearing the flag makes the later release do nothing, as HandleTouchEndAtX returns early without
// a press.
void MoreGameTile::SetTouchDisable() {
    pressed = false;
    button->SetFrame(0);
}

void MoreGameTile::CallUrl() {
    platform::log("%s", urlLink.c_str());
    URLConnectionAdapter::CallOpenURL(urlLink);
}

} // namespace dunmere
