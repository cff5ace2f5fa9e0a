#pragma once

#include "platform/Geometry.h"
#include "platform/Selector.h"

namespace platform {
class Object;
class String;
}

namespace dunmere {

class DNMBasicObject;
class DNMGameLayer;
class DNMGameScreen;
class DNMScreenManager;

// The interface orientation and the platform; this system only ever has 0.
enum DNM_UI_INTERFACE_ORIENTATION {
    DNM_ORIENTATION_PORTRAIT = 0,
    DNM_ORIENTATION_LANDSCAPE = 1,
};
enum PLATFORMS {
    DNM_PLATFORM_ANDROID = 0,
    DNM_PLATFORM_IOS = 1,
};

// The process-wide record of the display: the game layer and the screen
// manager, window and logical sizes, resolution scale and letterbox offsets,
// HD and device flags, the camera and zoom of the world view, the object
// being dragged, and the launch function. Created on first use, never
// destroyed. GL thread only (the home key reaches the screen manager through
// it from the Java side's thread).
class EngineUtils {
public:
    static EngineUtils* GetInstance();

    // The launch function: a target and a selector taking no arguments.
    void SetLaunchFunc(platform::Object* target, platform::SelectorVoid selector);
    // Calls the launch function; nothing when none is registered.
    void Launch();
    // Zoom 1, camera (0, 0).
    void ResetScreenToOriginalSize();

    // target when it is closer than 2 to current, else a divisor-th of the way there.
    static float FollowValue(float current, float target, float divisor);
    // A tablet of 1024 or 2048 pixels' width on the second platform.
    static bool iPadMode();

    virtual DNM_UI_INTERFACE_ORIENTATION getDNMUIInterfaceOrientation() { return orientation_; }
    virtual void setDNMUIInterfaceOrientation(DNM_UI_INTERFACE_ORIENTATION v) { orientation_ = v; }
    virtual PLATFORMS getCurrentPlatform() { return platform_; }
    virtual void setCurrentPlatform(PLATFORMS v) { platform_ = v; }
    virtual float getCameraX() { return cameraX_; }
    virtual void setCameraX(float v) { cameraX_ = v; }
    virtual float getCameraY() { return cameraY_; }
    virtual void setCameraY(float v) { cameraY_ = v; }
    virtual bool getIsIPad() { return isIPad_; }
    virtual void setIsIPad(bool v) { isIPad_ = v; }
    virtual bool getIsIPadHD() { return isIPadHD_; }
    virtual void setIsIPadHD(bool v) { isIPadHD_ = v; }
    virtual bool getIsHDDisplay() { return isHDDisplay_; }
    virtual void setIsHDDisplay(bool v) { isHDDisplay_ = v; }
    virtual bool getIsIPhone5() { return isIPhone5_; }
    virtual void setIsIPhone5(bool v) { isIPhone5_ = v; }
    virtual float getWorldWidth() { return worldWidth_; }
    virtual void setWorldWidth(float v) { worldWidth_ = v; }
    virtual float getWorldHeight() { return worldHeight_; }
    virtual void setWorldHeight(float v) { worldHeight_ = v; }
    virtual float getMaxZoomFactor() { return maxZoom_; }
    virtual void setMaxZoomFactor(float v) { maxZoom_ = v; }
    virtual float getMinZoomFactor() { return minZoom_; }
    virtual void setMinZoomFactor(float v) { minZoom_ = v; }
    virtual float getScreenZoomFactor() { return zoom_; }
    virtual void setScreenZoomFactor(float v) { zoom_ = v; }
    virtual float getPtmRatio() { return ptmRatio_; }
    virtual void setPtmRatio(float v) { ptmRatio_ = v; }
    virtual platform::String* getVersionNumber() { return versionNumber_; }
    // Retains the new string and releases the old one.
    virtual void setVersionNumber(platform::String* v);
    virtual float getResolutionHandler() { return resolution_; }
    virtual void setResolutionHandler(float v) { resolution_ = v; }
    virtual int getscreenWidthOffset() { return widthOffset_; }
    virtual void setscreenWidthOffset(int v) { widthOffset_ = v; }
    virtual int getscreenHeightOffset() { return heightOffset_; }
    virtual void setscreenHeightOffset(int v) { heightOffset_ = v; }
    virtual platform::Point getConversionDeviceFactor() { return conversionFactor_; }
    virtual void setConversionDeviceFactor(platform::Point v) { conversionFactor_ = v; }
    virtual platform::Point getConversionDeviceOffset() { return conversionOffset_; }
    virtual void setConversionDeviceOffset(platform::Point v) { conversionOffset_ = v; }

    DNMGameLayer* getGameLayer() const { return gameLayer_; }
    void setGameLayer(DNMGameLayer* layer) { gameLayer_ = layer; }
    DNMScreenManager* getScreenManager() const { return screenManager_; }
    DNMGameScreen* getPendingScreen() const { return pendingScreen_; }
    void setPendingScreen(DNMGameScreen* screen) { pendingScreen_ = screen; }
    bool getRemoveAllScreens() const { return removeAll_; }
    void setRemoveAllScreens(bool v) { removeAll_ = v; }
    DNMBasicObject* getDragObject() const { return dragObject_; }
    void setDragObject(DNMBasicObject* o) { dragObject_ = o; }
    int getDragStartX() const { return dragStartX_; }
    int getDragStartY() const { return dragStartY_; }
    void setDragStart(int x, int y) {
        dragStartX_ = x;
        dragStartY_ = y;
    }
    int getWindowWidth() const { return windowWidth_; }
    int getWindowHeight() const { return windowHeight_; }
    void setWindowSize(int width, int height) {
        windowWidth_ = width;
        windowHeight_ = height;
    }
    int getLogicalWidth() const { return logicalWidth_; }
    int getLogicalHeight() const { return logicalHeight_; }
    void setLogicalSize(int width, int height) {
        logicalWidth_ = width;
        logicalHeight_ = height;
    }

    float getSoundVolume() const { return soundVolume_; }
    float getMusicVolume() const { return musicVolume_; }
    void setSoundVolume(float v) { soundVolume_ = v; }
    void setMusicVolume(float v) { musicVolume_ = v; }

private:
    EngineUtils();
    virtual ~EngineUtils() = default;

    DNMGameLayer* gameLayer_ = nullptr;
    DNMScreenManager* screenManager_ = nullptr;
    DNMGameScreen* pendingScreen_ = nullptr;
    bool removeAll_ = false;
    DNMBasicObject* dragObject_ = nullptr;
    int dragStartX_ = 0, dragStartY_ = 0;
    int windowWidth_ = 0, windowHeight_ = 0;
    int logicalWidth_ = 0, logicalHeight_ = 0;
    float soundVolume_ = 1, musicVolume_ = 1;

    DNM_UI_INTERFACE_ORIENTATION orientation_ = DNM_ORIENTATION_PORTRAIT;
    PLATFORMS platform_ = DNM_PLATFORM_ANDROID;
    float cameraX_ = 0, cameraY_ = 0;
    bool isIPad_ = false, isIPadHD_ = false, isHDDisplay_ = false, isIPhone5_ = false;
    float worldWidth_, worldHeight_;
    float maxZoom_ = 2, minZoom_ = 1, zoom_ = 1, ptmRatio_ = 32;
    platform::String* versionNumber_ = nullptr;
    float resolution_ = 1;
    int widthOffset_ = 0, heightOffset_ = 0;
    platform::Point conversionFactor_, conversionOffset_;

    platform::Object* launchTarget_ = nullptr;
    platform::SelectorVoid launchSelector_ = nullptr;
    bool launchRegistered_ = false;
};

} // namespace dunmere
