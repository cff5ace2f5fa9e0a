/*
 * Runs one scratch card from loading to exit. Touch moves rub the coatings and feed picks to the
 * rules; lifting the finger after the sixth pick arms a short delay, and Update counts it down to
 * the reveal. The reveal pays the card and starts the win animation, or marks it as finished on a
 * loss; once it is finished, Update uncovers the jackpot stage with its own panel and tutorial.
 * Rubbing that panel arms the same delay again, which ends in the result pop-up. Flags such as
 * glowing_, delayRunning_ and the result flags keep each stage from running early or twice.
 */
#include "bonus/ScratchScreen.h"

#include "DNMEngine/core/DNMNotificationCenter.h"
#include "DNMEngine/core/DNMUserDefaults.h"
#include "DNMEngine/Utils/DNMUtils.h"
#include "DNMEngine/display/DNMAction.h"
#include "DNMEngine/display/DNMScratchObject.h"
#include "DNMEngine/display/DNMScreenManager.h"
#include "DNMEngine/display/DNMTTFLabel.h"
#include "DNMEngine/display/DNMTextureCache.h"
#include "DNMEngine/display/EngineUtils.h"
#include "DNMEngine/display/ScreenFader.h"
#include "bonus/BuyAGamePopUpScreen.h"
#include "bonus/DailyBonus.h"
#include "bonus/HourlyBonus.h"
#include "bonus/RandomSource.h"
#include "bonus/WinObject.h"
#include "data/OstreGameData.h"
#include "data/OstreUserDataManager.h"
#include "data/User.h"
#include "platform/Array.h"
#include "platform/String.h"
#include "screens/GlobalsUtils.h"
#include "screens/TutorialObject.h"
#include "screens/TutorialScreen.h"
#include "screens/WinAnimation.h"
#include "services/GoogleAnalyticsAdapter.h"
#include "services/OstreAnalyticsManager.h"

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>

namespace vqr {

namespace {

// LoadContent loads these and the destructor unloads them, so a new atlas in the list is covered
// on both sides. The win atlas is handled apart from them in both places.
const char* const kAtlases[] = {"ScartchScreenBg", "ScratchMask", "JackPotMask", "ScratchCardTutorial"};
const char* const kWinAtlas = "YouWinAnimation";
const char* const kExitNotification = "ExitScratchScreen";
const char* const kBrush = "AlphaInverted";

// The cells' frames and the hidden result objects' frames, by colour.
const char* const kSevenFrames[ScratchCardRules::kColours] = {"ScratchCardBg/BlackSeven", "ScratchCardBg/BlueSeven",
                                                              "ScratchCardBg/GreenSeven", "ScratchCardBg/RedSeven"};
const char* const kResultFrames[ScratchCardRules::kColours] = {"ScratchCardBg/scratchBlack",
                                                               "ScratchCardBg/Gpc_Bluescratch",
                                                               "ScratchCardBg/greenscratch", "ScratchCardBg/GRedscratch"};

platform::String* str(const char* s) { return platform::String::create(s); }
GlobalsUtils* globals() { return GlobalsUtils::getInstance(); }
dunmere::DNMNotificationCenter* centre() { return dunmere::DNMNotificationCenter::sharedNotificationCenter(); }
double now() { return static_cast<double>(std::time(nullptr)); }

// Sends the same event to two analytics services. Both the card's win and the jackpot come through
// here, so the two are told apart by the amount alone.
void logScratcherBonus(int coins) {
    dunmere::GoogleAnalyticsAdapter::logGAEvent("economy", "source", "Scratcher_bonus", coins);
    dunmere::OstreAnalyticsManager::Initialize();
    dunmere::OstreAnalyticsManager::TrackInhouse("economy", "source", "Scratcher_bonus", std::to_string(coins));
}

// A coating: its frame, its own texture, a scratch mask full of 255.
void buildCoating(dunmere::DNMScratchObject* mask, const char* frame) {
    mask->LoadFrameWithName(str(frame));
    // The frame has to be loaded first: the texture is looked up by the name the mask gets from
    // it.
    dunmere::DNMTexture2D* texture = dunmere::DNMTextureCache::GetTextureWithName(mask->GetTextureName());
    mask->SetTexture(texture);
    mask->CreateScratchBitMapWithTexture(texture, kBrush, 255);
}

// The cast is unchecked, so the array passed in must hold nothing but labels and i must be below
// its count.
dunmere::DNMTTFLabel* labelAt(platform::Array* labels, std::size_t i) {
    return static_cast<dunmere::DNMTTFLabel*>(labels->objectAtIndex(i));
}

}  // namespace

// Each object made here carries one reference that belongs to the screen, and the destructor gives
// back exactly that one. A member added here needs an entry in the destructor's list too.
ScratchScreen::ScratchScreen()
    : cardMask_(new dunmere::DNMScratchObject()),
      background_(new VQRBasicObject()),
      closeButton_(new VQRBasicObject()),
      jackpotPanel_(new VQRBasicObject()),
      playAgainPanel_(new VQRBasicObject()),
      jackpotMask_(new dunmere::DNMScratchObject()),
      backgroundMask_(new VQRBasicObject()),
      starMask_(new VQRBasicObject()),
      shimmer_(new VQRBasicObject()),
      topText_(new VQRBasicObject()),
      bottomText_(new VQRBasicObject()),
      dimmingOverlay_(new VQRBasicObject()),
      cells_(new platform::Array()),
      pickedCells_(new platform::Array()),
      resultObjects_(new platform::Array()),
      winningColours_(new platform::Array()),
      valueLabels_(new platform::Array()),
      blankLabels_(new platform::Array()),
      winAnimation_(new WinAnimation()),
      dimmer_(new dunmere::ScreenFader()) {
    dimmer_->setAlpha(0.7f);
}

ScratchScreen::~ScratchScreen() {
    // The notification centre must not keep an observer that is about to be destroyed, whichever
    // way the screen was closed.
    centre()->removeObserver(this, kExitNotification);
    for (platform::Object* o :
         {static_cast<platform::Object*>(cardMask_), static_cast<platform::Object*>(background_),
          static_cast<platform::Object*>(closeButton_), static_cast<platform::Object*>(jackpotPanel_),
          static_cast<platform::Object*>(playAgainPanel_), static_cast<platform::Object*>(jackpotMask_),
          static_cast<platform::Object*>(backgroundMask_), static_cast<platform::Object*>(starMask_),
          static_cast<platform::Object*>(shimmer_), static_cast<platform::Object*>(topText_),
          static_cast<platform::Object*>(bottomText_), static_cast<platform::Object*>(dimmingOverlay_),
          static_cast<platform::Object*>(cells_), static_cast<platform::Object*>(pickedCells_),
          static_cast<platform::Object*>(resultObjects_), static_cast<platform::Object*>(winningColours_),
          static_cast<platform::Object*>(valueLabels_), static_cast<platform::Object*>(blankLabels_),
          static_cast<platform::Object*>(winAnimation_), static_cast<platform::Object*>(dimmer_)})
        o->release();
    // The atlases go after the screen has given up its references to the sprites drawn from them.
    for (const char* atlas : kAtlases) UnloadTextureFile(str(atlas));
    UnloadTextureFile(str(kWinAtlas));
}

// ---- Loading

void ScratchScreen::LoadContent() {
    VQRGameScreen::LoadContent();
    // Runs ahead of the loads below, so the clean-up cannot take away the atlases this card is
    // about to use.
    dunmere::DNMTextureCache::CleanUpTextures();
    for (const char* atlas : kAtlases) LoadTPFiles(str(atlas));
    // Read once for the artwork here: it switches the jackpot panel and the two texts to their
    // dollar versions. GetJackPotObject and the close button read the same flag again later.
    const bool sweepstakes = globals()->getCataboomScratcherScreen();

    // The card's sprites: frame, place (where the atlas does not give it) and animation speed.
    const struct {
        VQRBasicObject* object;
        const char* frame;
        bool animation;
        float x, y;
        bool hidden;
    } sprites[] = {
        {background_, "ScratchCardBg/ScratchBg", false, 0, 0, false},
        {backgroundMask_, "ScratchCardBg/bgMask", false, 0, 0, false},
        {starMask_, "ScratchCardBg/starMask", false, 0, 0, false},
        {dimmingOverlay_, "ScratchCardBg/ShaderMask", false, -15, -15, false},
        {shimmer_, "ScratchCardBg/ScratchCardShimmer", true, 0, 0, false},
        {jackpotPanel_, sweepstakes ? "ScratchCardBg/Gpc_DollarJackpot" : "ScratchCardBg/Jackpot", false, 70, 65, true},
        {playAgainPanel_, "ScratchCardBg/PlayAgain", false, 70, 65, true},
        {topText_, sweepstakes ? "ScratchCardBg/DollarWinTop" : "ScratchCardBg/OneMillionTop", false, 0, 0, false},
        {bottomText_, sweepstakes ? "ScratchCardBg/DollarWinBottom" : "ScratchCardBg/OneMillionBottom", false, 0, 0,
         false},
    };
    for (const auto& s : sprites) {
        if (s.animation)
            s.object->PlayAnimationWithName(str(s.frame), 0.1f);
        else
            s.object->LoadFrameWithName(str(s.frame));
        SetTextureTo(s.object);
        s.object->SetPosition(s.x, s.y);
        s.object->SetVisible(!s.hidden);
    }
    // The overlay is not put on the display list. Draw paints it by hand, because it has to lie
    // over the finished card and under the win animation.
    dimmingOverlay_->SetScalingFactor(40);
    dimmingOverlay_->SetAlpha(0.7f);

    buildCoating(cardMask_, "MaskImage/ScratchMask");
    buildCoating(jackpotMask_, "JackPotMask/GrandPrizeMask");
    cardMask_->SetPosition(233, 67);
    jackpotMask_->SetPosition(61, 40);

    LoadTPFiles(str(kWinAtlas));
    closeButton_->LoadFrameWithName(str("ScratchCardBg/CloseBtn"));
    SetTextureTo(closeButton_);
    closeButton_->SetCenter(451, 291);
    closeButton_->SetTouchExtraOffsetX(20);
    closeButton_->SetTouchExtraOffsetY(20);

    winAnimation_->PlayAnimationWithName(str("YouWinAnimation/YouWon"), 0.4f);
    // Held still and hidden until the card is won. The animation is not on the display list
    // either, so Update and Draw have to drive it themselves.
    winAnimation_->SetAction(dunmere::DNMAction::SetNotAnimating());
    SetTextureTo(winAnimation_);
    winAnimation_->SetScalingFactor(1.5f);
    winAnimation_->SetCenter(250, 240);
    winAnimation_->SetVisible(false);

    // These two are added before the cells are created, which puts them below the cells in the
    // display list.
    for (VQRBasicObject* o : {backgroundMask_, starMask_}) {
        o->retain();  // the display list takes a reference of its own
        addDisplayChild(o);
    }
    // The order matters: cells are created colour by colour, three at a time, so an index in
    // cells_ equals the cell number in the rules. Index 7, for example, is colour 7 / 3 = 2,
    // green.
    for (int colour = 0; colour < ScratchCardRules::kColours; ++colour)
        CreateObjects(kSevenFrames[colour], GetScratchObjectValuesFromServer(colour), colour, true);
    // One hidden object per colour, so the index in resultObjects_ is the colour itself;
    // ValidateScratchedObjects looks them up that way.
    for (int colour = 0; colour < ScratchCardRules::kColours; ++colour)
        CreateObjects(kResultFrames[colour], GetScratchObjectValuesFromServer(colour), colour, false);
    PlaceAllObjects();
    RandomiseObjects();

    // Cells and labels lie under the coating; the background frame over the coatings.
    for (dunmere::DNMBasicObject* o :
         {static_cast<dunmere::DNMBasicObject*>(jackpotPanel_), static_cast<dunmere::DNMBasicObject*>(playAgainPanel_),
          static_cast<dunmere::DNMBasicObject*>(jackpotMask_), static_cast<dunmere::DNMBasicObject*>(cardMask_),
          static_cast<dunmere::DNMBasicObject*>(shimmer_), static_cast<dunmere::DNMBasicObject*>(background_),
          static_cast<dunmere::DNMBasicObject*>(closeButton_), static_cast<dunmere::DNMBasicObject*>(topText_),
          static_cast<dunmere::DNMBasicObject*>(bottomText_)}) {
        o->retain();
        addDisplayChild(o);
    }

    // The card starts in the glowing state, in which moves are ignored until a touch begins on a
    // coating.
    SetGlowIniatalStateOnObject(cardMask_);
    globals()->setScatchScreenActive(true);
    revealCode_ = kRevealNone;
    won_ = false;
    RevealScreen();
}

void ScratchScreen::UnloadContent() {
    centre()->removeObserver(this, kExitNotification);
    globals()->setScatchScreenActive(false);
    VQRGameScreen::UnloadContent();
}

// Gives 0 for a colour without a row. The result is stored in each object as it is created, so a
// later change of the game data does not alter a card already loaded.
int ScratchScreen::GetScratchObjectValuesFromServer(int colour) {
    return ScratchCardRules::valueOfColour(ostrelune::OstreGameData::getInstance()->getScratchObjectValues(), colour);
}

// Works in two modes: one hidden result object for a colour, or its three cells with two labels
// each. Both carry the colour in type and its coins in value, and the total is later added up from
// the result objects.
void ScratchScreen::CreateObjects(const char* frame, int value, int type, bool isCell) {
    const auto makeObject = [&](float cx, float cy) {
        auto* object = new dunmere::WinObject();
        object->LoadFrameWithName(str(frame));
        SetTextureTo(object);
        object->SetCenter(cx, cy);
        object->value = value;
        object->type = type;
        return object;
    };
    if (!isCell) {
        dunmere::WinObject* result = makeObject(116, 98);
        result->SetVisible(false);
        resultObjects_->addObject(result);
        addDisplayChild(result);  // the display list takes the reference
        return;
    }
    // Dark values, but light ones on the black seven, where dark would not read.
    const float shade = type == 0 ? 0.92f : 0.1f;  // the type is the colour, 0 black
    // Cell, value label and blank label are appended together, so the same index finds all three
    // in their arrays. Skipping one of them would shift the labels of the cells that follow.
    for (int i = 0; i < 3; ++i) {
        // A stand-by position: PlaceAllObjects and then RandomiseObjects move the cell to its real
        // place.
        dunmere::WinObject* cell = makeObject(200, 200);
        cells_->addObject(cell);
        addDisplayChild(cell);
        auto* valueLabel = new dunmere::DNMTTFLabel("Aachen BT", 12, platform::TextAlignment::Center);
        auto* blankLabel = new dunmere::DNMTTFLabel("Aachen BT", 12, platform::TextAlignment::Center);
        valueLabel->SetDimensions(platform::Size(45, 15));
        blankLabel->SetDimensions(platform::Size(25, 40));
        for (dunmere::DNMTTFLabel* label : {blankLabel, valueLabel}) {
            label->SetColor(shade, shade, shade, 1);
            // This extra reference is for the display list. The one from new is dropped below,
            // once the arrays hold the labels.
            label->retain();
            addDisplayChild(label);
        }
        valueLabels_->addObject(valueLabel);
        blankLabels_->addObject(blankLabel);
        valueLabel->release();
        blankLabel->release();
    }
}

void ScratchScreen::PlaceAllObjects() { centreCells(); }

// The labels are placed after the cells have moved, since their centres are taken from the cells.
// A cell at place 4, centred on (349, 189), gets its value label at (358, 177) and its blank label
// at (349, 191).
void ScratchScreen::RandomiseObjects() {
    rules_.deal(RandomSource::shared());
    centreCells();
    for (std::size_t i = 0; i < cells_->count(); ++i) {
        auto* cell = static_cast<dunmere::WinObject*>(cells_->objectAtIndex(i));
        const float cx = cell->GetCenterX(), cy = cell->GetCenterY();
        labelAt(valueLabels_, i)->SetCenter(platform::Point(cx + 9, cy - 12));
        labelAt(valueLabels_, i)->setText(GlobalsUtils::AddCommasInNumber(cell->value));
        labelAt(blankLabels_, i)->SetCenter(platform::Point(cx, cy + 2));
        // Shows nothing to the player; the label matters for its area, which HandleTouchMoveAtX
        // accepts as a touch on the cell.
        labelAt(blankLabels_, i)->setText(" ");
    }
}

void ScratchScreen::centreCells() {
    for (std::size_t i = 0; i < cells_->count(); ++i) {
        // The index in cells_ serves as the cell number here, and the rules translate it to a
        // place. Before the deal, cell n sits at place n.
        const ScratchCardRules::Point p = ScratchCardRules::placeCentre(rules_.placeOfCell(static_cast<int>(i)));
        static_cast<dunmere::WinObject*>(cells_->objectAtIndex(i))->SetCenter(p.x, p.y);
    }
}

// ---- Picks and the result

bool ScratchScreen::DistanceBetween(int x, int y, dunmere::WinObject* cell) {
    const ScratchCardRules::Point centre{cell->GetX() + cell->GetWidth() / 2, cell->GetY() + cell->GetHeight() / 2};
    dunmere::EngineUtils* engine = dunmere::EngineUtils::GetInstance();
    // An iPhone 5 counts as large, just like an iPad, and so gets the wider ring.
    const bool large = engine->getIsIPad() || engine->getIsIPhone5();
    return ScratchCardRules::ringHit(static_cast<float>(x), static_cast<float>(y), centre, large);
}

void ScratchScreen::AddScratchedObjects(dunmere::WinObject* cell) {
    const long index = cells_->indexOfObject(cell);
    if (index < 0) return;
    // The rules decide first: a cell picked before, or a seventh one, is refused and not added.
    // This keeps pickedCells_ in step with the picks that decide the win.
    if (rules_.pick(static_cast<int>(index))) pickedCells_->addObject(cell);
}

// May run many times for one card, from touch moves and again at the reveal, because AddWinObjects
// skips a colour that is already listed.
void ScratchScreen::ValidateScratchedObjects() {
    for (int colour : rules_.coloursWon())
        AddWinObjects(static_cast<dunmere::WinObject*>(resultObjects_->objectAtIndex(static_cast<std::size_t>(colour))));
}

void ScratchScreen::AddWinObjects(dunmere::WinObject* result) {
    if (!result || winningColours_->containsObject(result)) return;
    winningColours_->addObject(result);
    std::printf("\nTotal Win Count %zu", winningColours_->count());
    std::fflush(stdout);
}

// Adds up winningColours_, so ValidateScratchedObjects must have run before. The sum is made in 64
// bits and capped: 2000000000 + 500000000 gives 2147483647.
int ScratchScreen::GetTotalWonCoins() {
    long long total = 0;
    for (platform::Object* o : *winningColours_) total += static_cast<dunmere::WinObject*>(o)->value;
    return total > INT32_MAX ? INT32_MAX : static_cast<int>(total);
}

void ScratchScreen::DisplayTheResult() {
    if (!rules_.complete()) return;
    // The colours won are read from the six picks here, whatever moves followed the sixth.
    ValidateScratchedObjects();
    const int total = GetTotalWonCoins();
    // paid_ lets the win through once. A completed colour whose value is 0 leaves the total at 0
    // and is treated as a loss below.
    if (!paid_ && total > 0) {
        logScratcherBonus(total);
        // The coins are paid inside ResetTimer, together with the daily reset, and not by a
        // separate call here.
        ResetTimer(total);
        paid_ = true;
        resultShown_ = true;
        winAnimation_->setWinAmoundText(str(GlobalsUtils::NumberFormatter(total).c_str()));
        winAnimation_->setScreenFadingOn(true);
        PlayWinAnimation();
        celebrating_ = true;
        setIsResultObtained(true);
        won_ = true;
    } else if (!paid_ && !resultShown_) {
        // On a loss no animation will run, so both parts are marked as finished by hand. Update
        // waits for these two flags and would otherwise not go on to the jackpot stage.
        winAnimation_->setIsWinAnimationCompleted(true);
        winAnimation_->setIsParticleAnimationCompleted(true);
        setIsResultObtained(true);
        won_ = false;
        // A losing card uses up the daily bonus too.
        ResetTimer();
    }
}

void ScratchScreen::PlayWinAnimation() {
    glowHighlight_ = true;
    // The type only: the banner keeps the place the card gave it.
    winAnimation_->setWinAnimationType(YouWon);
    winAnimation_->playAnimation();
    celebrating_ = true;
    PlaySoundEffectSimple("Hand_Win_4.mp3", false);
}

// Called once per Update while the delay runs; the reveal comes on the call that brings the
// counter to kDelayFrames. Touches are ignored until then.
void ScratchScreen::DelayTimer() {
    if (++delayCounter_ < kDelayFrames) return;
    // Cleared before the reveal, so the countdown is already over when AddScreens changes the
    // state.
    delayRunning_ = false;
    AddScreens();
}

// Takes the code set at the end of a touch and clears it before acting, so one armed delay leads
// to one reveal.
void ScratchScreen::AddScreens() {
    const int code = revealCode_;
    if (code == kRevealCard) {
        revealCode_ = kRevealNone;
        DisplayTheResult();
    } else if (code == kRevealJackpot) {
        revealCode_ = kRevealNone;
        // The coating is measured again after the delay, and resultPopUpShown_ keeps a second
        // pop-up from being stacked on the first.
        if (!ScratchCardRules::panelRubbed(jackpotMask_->GetModifiedPixelPercentage(0)) || resultPopUpShown_) return;
        // A hidden jackpot panel means the play-again panel was under the coating, so the pop-up
        // reports the card's own result instead.
        if (!jackpotPanel_->IsVisible()) {
            pushResultPopUp(won_, false);
        } else if (!getIsJackPotPriceObtained()) {
            payJackpot();
            pushResultPopUp(false, true);
            PlaySoundEffectSimple("Hand_Win_4.mp3", false);
        }
    }
}

void ScratchScreen::payJackpot() {
    // Set before anything is paid. AddScreens and HandleTouchEndAtX both test it, so the prize is
    // given once.
    setIsJackPotPriceObtained(true);
    if (globals()->getCataboomPrizeWin()) return;  // the sweepstakes prize is no coins
    ostrelune::OstreUserDataManager::getInstance()->getUserObject()->addCoins(kJackpotCoins);
    logScratcherBonus(kJackpotCoins);
}

void ScratchScreen::pushResultPopUp(bool won, bool grandPrize) {
    // Registered before the pop-up is added, so that the exit notification finds this screen
    // listening and can close it.
    centre()->addObserver(this, VQ_SEL_OBJECT(ScratchScreen::ExitScratchScreen), kExitNotification, nullptr);
    // The amount is filled in for a card win alone; the grand prize passes won as false and
    // therefore 0 coins.
    dunmere::EngineUtils::GetInstance()->getScreenManager()->AddScreen(
        new BuyAGamePopUpScreen(won, grandPrize, won ? GetTotalWonCoins() : 0));
    resultPopUpShown_ = true;
}

// ---- Glow

void ScratchScreen::SetGlowIniatalStateOnObject(dunmere::DNMBasicObject* object) {
    // While this is set, moves scratch nothing and a lifted finger reveals nothing. HandleTouchAtX
    // clears it when a touch begins on either coating.
    glowing_ = true;
    shimmer_->SetVisible(true);
    // The shimmer is set off to the lower left of the coating: the jackpot mask at (61, 40) puts
    // it at (41, 18).
    shimmer_->SetPosition(object->GetX() - 20, object->GetY() - 22);
    shimmer_->SetScalingFactor(object == jackpotMask_ ? 0.7f : 1.1f);
    PlayGlowAnimation();
}

void ScratchScreen::PlayGlowAnimation() { shimmer_->SetAction(dunmere::DNMAction::SetAnimationLoopForward()); }

void ScratchScreen::StopGlowAnimation() {
    shimmer_->SetAction(dunmere::DNMAction::SetNotAnimating());
    shimmer_->SetVisible(false);
}

// ---- The daily reset

void ScratchScreen::ResetTimer(int coins) {
    // The reset consumes the day's bonus, pays and calls the server, so it must happen once per
    // card.
    if (reset_) return;
    reset_ = true;
    // The bonus is consumed and paid on the device before the server is asked; the player's coins
    // do not wait for the reply.
    DailyBonus::ConsumeAndPay(now(), coins);
    DailyBonus::ScheduleReminder();
    // The call retains this screen, so it outlives a quick exit until one of the two handlers has
    // run.
    HourlyBonus::CallForPlayer("User.resetDailyBonus", this, VQ_SEL_OBJECT(ScratchScreen::DailyBonusResetSuccess),
                               VQ_SEL_OBJECT(ScratchScreen::DailyBonusResetFail));
    globals()->setBonusNotificationCount(globals()->getBonusNotificationCount() - 1);
    dunmere::DNMUserDefaults::standardUserDefaults()->synchronize();
    centre()->postNotification("CheckForBonusStatus");
}

void ScratchScreen::DailyBonusResetSuccess(platform::Object*) {
    // Comes before the release, which may drop the last reference; no member may be touched after
    // that line.
    DailyBonus::ResetSucceeded();
    release();  // taken when the call went out
}

void ScratchScreen::DailyBonusResetFail(platform::Object*) {
    DailyBonus::ResetFailed(now());
    release();  // taken when the call went out
}

// ---- The jackpot panel

void ScratchScreen::GetJackPotObject() {
    // In sweepstakes mode the outcome is already decided and just read from the globals. Otherwise
    // it is drawn here, with a chance of 1 in 10000.
    bool jackpot = false;
    if (globals()->getCataboomScratcherScreen()) {
        jackpot = globals()->getCataboomPrizeWin();
    } else {
        int drawn = 0;
        jackpot = ScratchCardRules::drawJackpot(RandomSource::shared(), &drawn);
        std::printf("\nLuck Factor %d", drawn);
        std::fflush(stdout);
    }
    // Exactly one of the two panels becomes visible beneath the coating, and AddScreens later
    // reads the outcome back from jackpotPanel_.
    jackpotPanel_->SetVisible(jackpot);
    playAgainPanel_->SetVisible(!jackpot);
    // Opens the panel to scratching and keeps Update from coming here a second time.
    setIsJackPotDisplayed(true);
    glowHighlight_ = true;
    AddScratchScreenTutorial();
}

void ScratchScreen::AddScratchScreenTutorial() {
    auto* overlay = new TutorialScreen();
    overlay->setParentScreen(this);
    auto* step = new TutorialObject();
    step->setTouchObject(jackpotMask_);
    step->addRedrawObject(jackpotMask_);
    step->getText()->LoadFrameWithName(str("ScratchCardTutorial/Text"));
    SetTextureTo(step->getText());
    step->getArrow()->PlayAnimationWithName(str("ScratchCardTutorial/ArrowAnim"), 0.3f);
    step->getArrow()->SetAction(dunmere::DNMAction::SetAnimationLoopForward());
    SetTextureTo(step->getArrow());
    step->getText()->SetPosition(0, 0);
    step->getArrow()->SetPosition(0, 0);
    step->setHandleTouchType(TouchDown);
    overlay->addTutorialObject(step);
    overlay->setcurrentLoadedTutorialObject(step);
    // The overlay has the step by now, so the reference from new is given back.
    step->release();
    dunmere::EngineUtils::GetInstance()->getScreenManager()->AddScreen(overlay);
    overlay->ShowSkipButton(false);
    // Moves the shimmer to the panel and sets glowing_ again: the panel cannot be rubbed until a
    // new touch begins on a coating.
    SetGlowIniatalStateOnObject(jackpotMask_);
}

void ScratchScreen::ExitScratchScreen(platform::Object*) {
    centre()->removeObserver(this, kExitNotification);
    globals()->setScatchScreenActive(false);
    ExitScreen();
}

bool ScratchScreen::CalculateScratchabeAreaOfObject(dunmere::DNMBasicObject* object, float x, float y) {
    return dunmere::DNMUtils::IsPointInsideRectangle(x, y, object->GetX() + 17, object->GetY() + 17,
                                                     object->GetWidth() - 17, object->GetHeight() - 17);
}

// ---- Frames

void ScratchScreen::Update(double dt) {
    // The sound id is kept for kScratchSoundFrames updates and then forgotten, so that a longer
    // rub starts the effect again.
    if (scratchSoundId_ != -1 && ++scratchSoundFrames_ > kScratchSoundFrames) {
        scratchSoundId_ = -1;
        scratchSoundFrames_ = 0;
    }
    VQRGameScreen::Update(dt);
    winAnimation_->Update(dt);
    // All four conditions are needed: the result is known, both parts of the animation are over
    // and the jackpot stage has not begun. After a loss they are met on the update that follows
    // the reveal.
    if (winAnimation_->getIsParticleAnimationCompleted() && winAnimation_->getIsWinAnimationCompleted() &&
        !getIsJackPotDisplayed() && getIsResultObtained()) {
        GetJackPotObject();
        celebrating_ = false;
        setIsJackPotDisplayed(true);
    }
    // Comes last, so a reveal made here is first seen by the test above on the next frame.
    if (delayRunning_) DelayTimer();
}

// The order is the layering: the fader behind the card, the display list, then the overlay and the
// win animation on top. With the pop-up up, the overlay is painted over all of it.
void ScratchScreen::Draw() {
    dimmer_->Draw();
    VQRGameScreen::Draw();
    if (celebrating_ || glowHighlight_) {
        if (glowHighlight_) dimmingOverlay_->SetAlpha(0.7f);
        if (celebrating_) dimmingOverlay_->Draw();
        winAnimation_->Draw();
    }
    if (resultPopUpShown_) dimmingOverlay_->Draw();
}

// ---- Touches

void ScratchScreen::HandleTouchAtX(int x, int y) {
    if (delayRunning_) return;
    // Remembers that the touch began on the close button. The end of the touch closes the screen
    // only if this is set, so a finger that slides onto the button does nothing.
    if (closeButton_->IsVisible() && closeButton_->ContainsPoint(x, y)) closePressed_ = true;
    const bool onCard = cardMask_->ContainsPoint(x, y);
    // Once the card has been touched, the button is gone and the way out leads through the result
    // pop-up.
    if (onCard) closeButton_->SetVisible(false);
    if (glowing_ && (onCard || jackpotMask_->ContainsPoint(x, y))) {
        glowing_ = false;
        glowHighlight_ = false;
        StopGlowAnimation();
    }
}

void ScratchScreen::startScratchSound() {
    // -1 means that no effect is being tracked. Moves arrive many times in one rub, and without
    // the test each of them would start the sound anew.
    if (scratchSoundId_ == -1) scratchSoundId_ = static_cast<int>(PlaySoundEffectSimple("scratch.mp3", false));
}

void ScratchScreen::HandleTouchMoveAtX(int x, int y) {
    if (glowing_ || delayRunning_) return;
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    if (cardMask_->ContainsPoint(x, y)) {
        cardMask_->Scratch(fx, fy, 0);
        startScratchSound();
        // Lists the won colours as soon as the sixth pick is in; the payment still waits for the
        // reveal.
        if (rules_.complete() && !getIsJackPotDisplayed()) ValidateScratchedObjects();
    } else if (jackpotMask_->ContainsPoint(x, y) && getIsJackPotDisplayed()) {
        jackpotMask_->Scratch(fx, fy, 0);
        startScratchSound();
        // A rub on the jackpot panel must not reach the cell test below.
        return;
    }
    for (std::size_t i = 0; i < cells_->count(); ++i) {
        auto* cell = static_cast<dunmere::WinObject*>(cells_->objectAtIndex(i));
        // The ring leaves out the middle of a cell, and the labels fill it. A touch on the centre
        // (349, 189) has distance 0 and fails the ring, but the blank label, 25 by 40 around (349,
        // 191), covers it.
        const bool reached = (cell->ContainsPoint(x, y) && DistanceBetween(x, y, cell)) ||
                             labelAt(valueLabels_, i)->ContainsPoint(x, y) ||
                             labelAt(blankLabels_, i)->ContainsPoint(x, y);
        // Tested again for every cell, as one move can reach several and the sixth pick may fall
        // within this loop.
        if (reached && !rules_.complete()) AddScratchedObjects(cell);
    }
}

void ScratchScreen::HandleTouchEndAtX(int x, int y) {
    // Closing needs a touch that began and ended on the visible button, with the particle
    // animation over.
    if (closeButton_->ContainsPoint(x, y) && closePressed_ && winAnimation_->getIsParticleAnimationCompleted() &&
        closeButton_->IsVisible()) {
        // The sweepstakes mode is switched off on this way out.
        if (globals()->getCataboomScratcherScreen()) globals()->setCataboomScratcherScreen(false);
        globals()->setScatchScreenActive(false);
        ExitScreen();
        return;
    }
    if (glowing_ || delayRunning_) return;
    // A tap after the win banner has finished cuts the particles short. Marking them as complete
    // is what lets Update go on to the jackpot stage.
    if (celebrating_ && winAnimation_->getIsWinAnimationCompleted()) {
        winAnimation_->stopAnimation();
        winAnimation_->setIsParticleAnimationCompleted(true);
        celebrating_ = false;
    }
    // The reveal is armed when the finger lifts, not at the sixth pick, so the player can finish
    // the rub. Once the result is known, the same touch end serves the panel below.
    if (rules_.complete() && !getIsResultObtained()) {
        revealCode_ = kRevealCard;
        delayRunning_ = true;
        delayCounter_ = 0;
    } else if (!getIsJackPotPriceObtained() && ScratchCardRules::panelRubbed(jackpotMask_->GetModifiedPixelPercentage(0))) {
        revealCode_ = kRevealJackpot;
        delayRunning_ = true;
        delayCounter_ = 0;
    }
    closePressed_ = false;
}

void ScratchScreen::HandleShaderReset() {
    cardMask_->ResetScratchShader();
    jackpotMask_->ResetScratchShader();
    // New texts make the labels build their image again. The blank in between makes the second
    // setText a real change, although the number is the same as before.
    for (std::size_t i = 0; i < valueLabels_->count(); ++i) {
        dunmere::DNMTTFLabel* label = labelAt(valueLabels_, i);
        label->setText(" ");
        label->setText(GlobalsUtils::AddCommasInNumber(static_cast<dunmere::WinObject*>(cells_->objectAtIndex(i))->value));
    }
}

}  // namespace vqr
