/*
 * Shows a popup with a horizontal strip of game tiles, three in view. LoadContent reads the
 * bundled JSON, builds the tiles and sets the strip's resting place; touches then change
 * targetPosition or, during a drag, currentPosition. Update eases the current position towards the
 * target and places the tiles from it, and Draw paints them over the panel. MoveLeft and MoveRight
 * keep firstVisibleIndex and targetPosition in step, so other code should not change one alone.
 */
#include "services/MoreGamePopup.h"

#include "services/MoreGamePopupManager.h"
#include "services/MoreGameTile.h"

#include "DNMEngine/core/DNMJSONParser.h"
#include "DNMEngine/display/DNMBasicObject.h"
#include "DNMEngine/display/DNMTTFLabel.h"
#include "DNMEngine/display/DNMTextureCache.h"
#include "DNMEngine/display/ScreenFader.h"
#include "DNMEngine/network/DNMFileSaverAdapter.h"

#include "platform/Array.h"
#include "platform/Dictionary.h"
#include "platform/Log.h"
#include "platform/String.h"

namespace dunmere {

namespace {

const char* const kTag = "MoreGames";
const char* const kSheet = "MoreGamesDefault";
const char* const kFile = "MoreGameDefaultDatas";
const char* const kTileFont = "AachenBT";
constexpr float kMarginX = 10, kMarginY = 55;
constexpr float kStripY = 20;

platform::String* str(const char* s) { return platform::String::create(s); }

// The text under the key; empty (logged) when it is missing or not a scalar.
std::string textOf(platform::Dictionary* dictionary, const char* key, const std::string& owner) {
    platform::Object* value = dictionary->objectForKey(key);
    if (auto* text = dynamic_cast<platform::String*>(value)) return text->getString();
    platform::logTag(kTag, "%s %s \"%s\": it reads as empty", owner.c_str(), value ? "has no text under" : "lacks",
                     key);
    return "";
}

} // namespace

MoreGamePopup::MoreGamePopup()
    : titleLabel(new DNMTTFLabel("Aachen BT", 30, platform::TextAlignment::Center)),
      tiles(new platform::Array()),
      fader(new ScreenFader()) {
    titleLabel->SetDimensions(platform::Size(400, 30));
    titleLabel->SetPosition(40, 280);
    titleLabel->SetColor(0, 0, 0, 1);
    fader->setAlpha(0.7f);
    // Creates the panel and the close button, which LoadContent and the destructor rely on.
    initPopup();
    firstVisibleIndex = 0;
    dragging = false;
}

MoreGamePopup::~MoreGamePopup() {
    MoreGamePopupManager* manager = MoreGamePopupManager::getInstance();
    // Clears the manager's pointer only while it still names this popup, so a newer one registered
    // meanwhile is kept.
    if (manager->getMoreGamePopup() == this) manager->setMoreGamePopup(nullptr);
    fader->release();
    tiles->removeAllObjects();
    tiles->release();
    // If LoadContent has not run, the three parts were not handed over as display children and
    // must be released here.
    if (!partsAdded_) {
        for (platform::Object* part : {static_cast<platform::Object*>(panel),
                                       static_cast<platform::Object*>(closeButton),
                                       static_cast<platform::Object*>(titleLabel)})
            part->release();
    }
}

void MoreGamePopup::initPopup() {
    panel = new DNMBasicObject();
    panel->SetPosition(0, 0);
    closeButton = new DNMBasicObject();
    closeButton->SetPosition(0, 0);
}

void MoreGamePopup::loadTpFiles(const std::string& name) { LoadTPFiles(platform::String::create(name)); }

MoreGamePopup::Contents MoreGamePopup::ReadContents(const std::string& text) {
    Contents contents;
    // The cast gives null for a failed parse as well as for JSON whose root is not an object; both
    // end with empty contents instead of an error.
    auto* root = dynamic_cast<platform::Dictionary*>(DNMJSONParser::ParseData(text));
    if (!root) {
        platform::logTag(kTag, "%s.json is %s: no title and no games", kFile,
                         text.empty() ? "missing or empty" : "not a JSON object");
        return contents;
    }
    contents.title = textOf(root, "Title", std::string(kFile) + ".json");
    auto* games = dynamic_cast<platform::Array*>(root->objectForKey("Android"));
    if (!games) {
        platform::logTag(kTag, "%s.json has no list under \"Android\": no games", kFile);
        return contents;
    }
    for (std::size_t i = 0; i < games->count(); ++i) {
        auto* entry = dynamic_cast<platform::Dictionary*>(games->objectAtIndex(i));
        // The number is the position in the file, not among the kept games: if entry 1 is skipped,
        // the next is still logged as "game 2".
        const std::string owner = "game " + std::to_string(i);
        if (!entry) {
            platform::logTag(kTag, "%s is not an object: left out", owner.c_str());
            continue;
        }
        contents.games.push_back({textOf(entry, "Icon", owner), textOf(entry, "Name", owner),
                                  textOf(entry, "Description", owner), textOf(entry, "Price", owner),
                                  textOf(entry, "URL", owner)});
    }
    return contents;
}

void MoreGamePopup::LoadContent() {
    DNMGameScreen::LoadContent();
    addDisplayChild(panel);
    addDisplayChild(closeButton);
    partsAdded_ = true;
    addDisplayChild(titleLabel);
    loadTpFiles(kSheet);
    panel->LoadFrameWithName(str("MoreGames/Popup/popup"));
    closeButton->PlayAnimationWithName(str("MoreGames/Popup/Button"), 0.0f);

    const std::string path = DNMFileSaverAdapter::GetFilePathInBundle(kFile, "json");
    const Contents contents = ReadContents(DNMFileSaverAdapter::GetFileFileContent(path));
    titleLabel->setText(contents.title);

    DNMTexture2D* sheet = DNMTextureCache::GetTextureWithName(panel->GetTextureName());
    for (std::size_t i = 0; i < contents.games.size(); ++i) {
        const Game& game = contents.games[i];
        auto* tile = new MoreGameTile(kTileFont);
        tile->LoadFrameWithName(str("MoreGames/Tile/Tile"));
        tile->arrangeWith(sheet, kMarginX, kMarginY, game.icon, game.name, game.description, game.price,
                          "MoreGames/Tile/Button", game.url);
        // The space left beside three tiles and two gaps of 15. With the panel at x 0, 480 wide,
        // and tiles 130 wide, 480 - 390 - 30 leaves 60; half of it puts the first tile at 30, and
        // a step of 145 puts the others at 175 and 320.
        const float free = panel->GetX() + panel->GetWidth() - 3 * tile->GetWidth() - 30;
        targetPosition = currentPosition = platform::Point(free / 2, kStripY);
        step = tile->GetWidth() + 15;
        tile->SetPosition(free / 2 + static_cast<float>(i) * step, kStripY);
        tiles->addObject(tile);
        // Gives up the reference from new; the array keeps the tile alive from here on.
        tile->release();
    }
    panel->SetTexture(sheet);
    closeButton->SetTexture(sheet);
    // With more than three tiles the popup opens gliding one step left, because only the target
    // moves. In the example above it goes from 30 to -115.
    MoveLeft();
}

MoreGameTile* MoreGamePopup::tileAt(std::size_t index) const {
    return static_cast<MoreGameTile*>(tiles->objectAtIndex(index));
}

void MoreGamePopup::MoveLeft() {
    // Stops when the last three tiles are in view: with five tiles the index reaches 2 at most,
    // and with three or fewer it stays 0.
    if (firstVisibleIndex + 3 >= static_cast<int>(tiles->count())) return;
    targetPosition.x -= step;
    ++firstVisibleIndex;
}

void MoreGamePopup::MoveRight() {
    if (firstVisibleIndex == 0) return;
    targetPosition.x += step;
    --firstVisibleIndex;
}

void MoreGamePopup::Update(double) {
    // Each call closes 1/kEase of the remaining distance, so the strip slows down as it arrives.
    // During a drag the finger sets the position instead, and easing would pull against it.
    if (!dragging) currentPosition.x += (targetPosition.x - currentPosition.x) / kEase;
    for (std::size_t i = 0; i < tiles->count(); ++i)
        tileAt(i)->SetPosition(currentPosition.x + static_cast<float>(i) * step, currentPosition.y);
}

void MoreGamePopup::Draw() {
    fader->Draw();
    DNMGameScreen::Draw();
    // The tiles are not added as display children, so they are drawn here, after the base class
    // has drawn the panel; the fader comes first to lie beneath both.
    for (std::size_t i = 0; i < tiles->count(); ++i) tileAt(i)->Draw();
}

void MoreGamePopup::HandleTouchAtX(int x, int y) {
    stepped = false;
    touchDownPoint = platform::Point(static_cast<float>(x), static_cast<float>(y));
    // Kept apart because paging moves targetPosition during the drag, while the finger's offset
    // must be measured from one fixed start.
    targetAtTouchDown = targetPosition;
    for (std::size_t i = 0; i < tiles->count(); ++i) tileAt(i)->HandleTouchAtX(x, y);
    if (closeButton->ContainsPoint(x, y)) {
        PlaySoundEffectSimple("button.mp3", false);
        closePressed = true;
        closeButton->SetFrame(1);
    }
}

void MoreGamePopup::HandleTouchMoveAtX(int x, int y) {
    platform::log("MoreGamePopup::HandleTouchMoveAtX");
    // Four or more tiles turn the first move into a drag, with no minimum distance; with fewer,
    // the moves go to the tiles.
    if (tiles->count() > 3) dragging = true;
    if (dragging) {
        // A strip resting at -115, touched at x 300 and dragged to 200, stands at -215.
        currentPosition.x = targetAtTouchDown.x - (touchDownPoint.x - static_cast<float>(x));
        // Distance still to go to the next resting place on the left: with a step of 145 that is
        // -260, so -215 leaves 45. At kStepThreshold or less the step is taken, and as the target
        // then moves on, one long drag can pass several tiles.
        const int toLeft = static_cast<int>(currentPosition.x - (targetPosition.x - step));
        const int toRight = static_cast<int>((targetPosition.x + step) - currentPosition.x);
        if (static_cast<float>(toLeft) <= kStepThreshold) {
            stepped = true;
            MoveLeft();
        }
        if (static_cast<float>(toRight) <= kStepThreshold) {
            stepped = true;
            MoveRight();
        }
        if (stepped)
            for (std::size_t i = 0; i < tiles->count(); ++i) tileAt(i)->SetTouchDisable();
    } else {
        for (std::size_t i = 0; i < tiles->count(); ++i) tileAt(i)->HandleTouchMoveAtX(x, y);
    }
    // Sliding off the button cancels the press for good: closePressed is set only on touch down,
    // so sliding back does not restore it.
    if (closePressed && !closeButton->ContainsPoint(x, y)) {
        closeButton->SetFrame(0);
        closePressed = false;
    }
}

void MoreGamePopup::HandleTouchEndAtX(int x, int y) {
    if (dragging && !stepped) {
        // A drag too short to page still moves one tile in its direction. Pressed at 300 and
        // released at 280, d is 20 and the strip moves left; at exactly 0 it eases back.
        const float d = touchDownPoint.x - static_cast<float>(x);
        if (d < 0) MoveRight();
        if (d > 0) MoveLeft();
    }
    dragging = false;
    for (std::size_t i = 0; i < tiles->count(); ++i) tileAt(i)->HandleTouchEndAtX(x, y);
    if (closePressed) {
        if (closeButton->ContainsPoint(x, y)) {
            MoreGamePopupManager::getInstance()->setMoreGamePopup(nullptr);
            ExitScreen();
        }
        closeButton->SetFrame(0);
        closePressed = false;
    }
}

bool MoreGamePopup::HandleBackButton() {
    // Leaves the same way as the close button: the manager forgets the popup before the screen
    // exits, and the destructor then finds nothing to clear.
    MoreGamePopupManager::getInstance()->setMoreGamePopup(nullptr);
    ExitScreen();
    return true;
}

} // namespace dunmere
