#pragma once

#include "DNMEngine/display/DisplayContainer.h"
#include "platform/Geometry.h"

#include <string>

namespace platform {
class Array;
class Event;
class Touch;
struct Acceleration;
}

namespace dunmere {

class DNMTexture2D;

// The base of every screen, full screens and pop-ups alike: display objects,
// the life cycle the screen manager drives, input, the exit and reveal
// handshake, preloaded textures, sounds and an optional world view.
class DNMGameScreen : public DisplayContainer {
public:
    static constexpr int kMaxTextures = 100;

    DNMGameScreen();
    ~DNMGameScreen() override;

    // Life cycle, in the order the screen manager calls it.
    virtual void LoadContent();
    virtual void UnloadContent();
    virtual void Update(double dt);
    virtual void Draw();
    // Touches in logical points.
    virtual void HandleTouchAtX(int x, int y);
    virtual void HandleTouchMoveAtX(int x, int y);
    virtual void HandleTouchEndAtX(int x, int y);
    virtual void HandleShaderReset();
    virtual void HandleObjectDrop(platform::Object* object, int x, int y);
    // Names of textures for the loading screen to preload; null for none.
    virtual platform::Array* GetTextureNames();
    // True when handled; the base handles nothing.
    virtual bool HandleBackButton();
    // Stops the effects and pauses the music.
    virtual void HandleHomeButton();

    // Tells the loading screen that this screen is ready to be seen.
    void RevealScreen();
    // Flags the screen; the manager removes it at a later update.
    void ExitScreen();

    void EnableZoom();
    void DisableZoom();
    void EnableScreenScroll();
    void DisableScreenScroll();

    // Sounds through the engine's audio engine.
    void PlayBackgroundMusic(const std::string& name, bool loop);
    unsigned PlaySoundEffectSimple(const std::string& name, bool loop);
    void StopSoundEffectWithID(unsigned id);
    void StopAllSoundEffects();
    void StopBackgroundMusic();
    void PauseBackgroundMusic();
    void ResumeBackgroundMusic();
    bool IsBackgroundMusicPlaying();
    void PauseAllSoundEffects();
    void ResumeAllSoundEffects();

    // The world view over the camera and zoom of EngineUtils.
    float ScreenToWorldX(float x);
    float ScreenToWorldY(float y);
    float WorldToScreenX(float x);
    float WorldToScreenY(float y);
    void HandlePinchZoom(float zoom, platform::Point point, int flag);
    void HandleScreenScrolling(float x, float y);
    void ClampCamera();
    static float Clamp(float value, float low, float high);

    // Stretches the object's location for a tablet: x by 1.2, y by 1.0666666666666667.
    void TranslateObjectForiPad(DNMBasicObject* object);
    // Sets the object's scaling factor, keeping its centre where it was.
    void ApplyObjectScaleFromCenter(DNMBasicObject* object, float scale);

    void DragOver(DNMBasicObject* object, int x, int y);
    void HandleAcceleroMeter(platform::Object* accelerometer, platform::Acceleration* acceleration);
    void CallBack(int a, int b);

    // The engine's single-touch form.
    void TouchBegan(platform::Touch* touch, platform::Event* event);
    void TouchMoved(platform::Touch* touch, platform::Event* event);
    void TouchEnded(platform::Touch* touch, platform::Event* event);
    platform::Point convertViewPointToOpenGL(platform::Point point);

    // The flags the screen manager keeps.
    bool isScreenExiting() const { return exiting_; }
    void setScreenExiting(bool v) { exiting_ = v; }
    bool isScreenActive() const { return active_; }
    void setScreenActive(bool v) { active_ = v; }
    bool isRevealed() const { return revealed_; }
    bool isZoomEnabled() const { return zoomEnabled_; }
    bool isScreenScrollEnabled() const { return scrollEnabled_; }

    // The preloaded-texture table (no references held). Indexes from 0 to
    // kMaxTextures - 1; others are refused (logged).
    bool setTextureAt(int index, DNMTexture2D* texture);
    DNMTexture2D* getTextureAt(int index) const;
    // A texture to unload when the screen is destroyed.
    void AddTextureName(const std::string& name);
    const platform::Array& getTextureNamesToUnload() const { return *textureNames_; }

private:
    DNMTexture2D* textures_[kMaxTextures] = {};
    bool exiting_ = false;
    bool active_ = false;
    bool zoomEnabled_ = false;
    bool scrollEnabled_ = false;
    float lastScrollX_ = 0, lastScrollY_ = 0;
    int scrollMoves_ = 0;
    platform::Array* textureNames_;
    bool revealed_ = false;
};

} // namespace dunmere
