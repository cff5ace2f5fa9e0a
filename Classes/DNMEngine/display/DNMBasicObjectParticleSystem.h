#pragma once

#include "DNMEngine/display/DNMBasicObject.h"
#include "DNMEngine/display/DNMParticleState.h"

#include "platform/Color.h"
#include "platform/Geometry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class Array;
class Dictionary;
class String;
}

namespace dunmere {

class AnimationAndTextureName;
class DNMBasicObjectParticle;

// A gravity-mode particle emitter that is itself a display object and whose
// particles are display objects too, each playing an atlas animation picked
// at random from the system's choices. Its settings come from a property-list
// file or its accessors; the owner steps it with update(dt) in its own units
// of time (the screens' 0.1 per frame) and draws it with Draw: the system's
// own quad is never drawn (alpha 0), its particles are, in birth order.
// Budgets are capped by the "particleBudgetLimit" setting (10,000). Random
// numbers come from the process-wide lrand48. A step walks the particles'
// state in an array of its own; the particle objects take it where they are
// drawn or looked at (particles()), and the dead are kept for later births.
// GL thread only.
class DNMBasicObjectParticleSystem : public DNMBasicObject {
public:
    DNMBasicObjectParticleSystem();
    ~DNMBasicObjectParticleSystem() override;

    // Autoreleased systems read from a file, or null when that fails.
    static DNMBasicObjectParticleSystem* create(const char* file);
    static DNMBasicObjectParticleSystem* particleWithFile(const char* file);
    static DNMBasicObjectParticleSystem* createWithTotalParticles(unsigned budget);
    // initWithTotalParticles(10).
    bool init();

    // Reads the definition file (a package name) into the settings; false
    // when it cannot be read or the particle list cannot be made.
    bool initWithFile(const char* file);
    bool initWithDictionary(platform::Dictionary* dictionary);
    // Loads the atlas and its texture and adds the choice; choices must be
    // added before the first particle is born.
    void addParticleAnimationNameAndTextureName(platform::String* animation, platform::String* atlas);

    void update(float dt);
    void stopSystem();
    void resetSystem();
    bool addParticle();
    bool isFull();
    DNMBasicObjectParticle* creatNewParticle();
    // Null when there is no choice: the particle then draws nothing.
    AnimationAndTextureName* getRandomAnimationForParticle();
    void initParticle(DNMBasicObjectParticle* particle);
    // Draws the live particles in birth order, inside the system's transform.
    void PreDraw() override;

    virtual unsigned getParticleCount() { return particleCount_; }
    virtual float getDuration() { return duration_; }
    virtual void setDuration(float v) { duration_ = v; }
    virtual const platform::Point& getSourcePosition() { return sourcePosition_; }
    virtual void setSourcePosition(const platform::Point& v) { sourcePosition_ = v; }
    virtual const platform::Point& getPosVar() { return posVar_; }
    virtual void setPosVar(const platform::Point& v) { posVar_ = v; }
    virtual float getLife() { return life_; }
    virtual void setLife(float v) { life_ = v; }
    virtual float getLifeVar() { return lifeVar_; }
    virtual void setLifeVar(float v) { lifeVar_ = v; }
    virtual float getAngle() { return angle_; }
    virtual void setAngle(float v) { angle_ = v; }
    virtual float getAngleVar() { return angleVar_; }
    virtual void setAngleVar(float v) { angleVar_ = v; }
    virtual bool getIsReadyToRemove() { return readyToRemove_; }
    virtual void setIsReadyToRemove(bool v) { readyToRemove_ = v; }
    virtual bool getIsAllParticlesLifeTimeCompleted() { return allCompleted_; }
    virtual void setIsAllParticlesLifeTimeCompleted(bool v) { allCompleted_ = v; }
    virtual float getStartSize() { return startSize_; }
    virtual void setStartSize(float v) { startSize_ = v; }
    virtual float getStartSizeVar() { return startSizeVar_; }
    virtual void setStartSizeVar(float v) { startSizeVar_ = v; }
    virtual float getEndSize() { return endSize_; }
    virtual void setEndSize(float v) { endSize_ = v; }
    virtual float getEndSizeVar() { return endSizeVar_; }
    virtual void setEndSizeVar(float v) { endSizeVar_ = v; }
    virtual const platform::Color4F& getStartColor() { return startColor_; }
    virtual void setStartColor(const platform::Color4F& v) { startColor_ = v; }
    virtual const platform::Color4F& getStartColorVar() { return startColorVar_; }
    virtual void setStartColorVar(const platform::Color4F& v) { startColorVar_ = v; }
    virtual const platform::Color4F& getEndColor() { return endColor_; }
    virtual void setEndColor(const platform::Color4F& v) { endColor_ = v; }
    virtual const platform::Color4F& getEndColorVar() { return endColorVar_; }
    virtual void setEndColorVar(const platform::Color4F& v) { endColorVar_ = v; }
    virtual float getStartSpin() { return startSpin_; }
    virtual void setStartSpin(float v) { startSpin_ = v; }
    virtual float getStartSpinVar() { return startSpinVar_; }
    virtual void setStartSpinVar(float v) { startSpinVar_ = v; }
    virtual float getEndSpin() { return endSpin_; }
    virtual void setEndSpin(float v) { endSpin_ = v; }
    virtual float getEndSpinVar() { return endSpinVar_; }
    virtual void setEndSpinVar(float v) { endSpinVar_ = v; }
    virtual float getEmissionRate() { return emissionRate_; }
    virtual void setEmissionRate(float v) { emissionRate_ = v; }
    virtual unsigned getTotalParticles() { return totalParticles_; }
    // The budget only: the particle list keeps its room.
    virtual void setTotalParticles(unsigned v) { totalParticles_ = v; }
    virtual bool getOpacityModifyRGB() { return opacityModifyRGB_; }
    virtual void setOpacityModifyRGB(bool v) { opacityModifyRGB_ = v; }
    virtual const platform::Point& getGravity() { return gravity_; }
    virtual void setGravity(const platform::Point& v) { gravity_ = v; }
    virtual float getSpeed() { return speed_; }
    virtual void setSpeed(float v) { speed_ = v; }
    virtual float getSpeedVar() { return speedVar_; }
    virtual void setSpeedVar(float v) { speedVar_ = v; }
    virtual float getTangentialAccel() { return tangentialAccel_; }
    virtual void setTangentialAccel(float v) { tangentialAccel_ = v; }
    virtual float getTangentialAccelVar() { return tangentialAccelVar_; }
    virtual void setTangentialAccelVar(float v) { tangentialAccelVar_ = v; }
    virtual float getRadialAccel() { return radialAccel_; }
    virtual void setRadialAccel(float v) { radialAccel_ = v; }
    virtual float getRadialAccelVar() { return radialAccelVar_; }
    virtual void setRadialAccelVar(float v) { radialAccelVar_ = v; }
    // These four only mark the transform as changed.
    virtual void setScale(float s);
    virtual void setRotation(float degrees);
    virtual void setScaleX(float s);
    virtual void setScaleY(float s);
    virtual bool isActive() { return active_; }
    virtual bool isAutoRemoveOnFinish() { return autoRemoveOnFinish_; }
    virtual void setAutoRemoveOnFinish(bool v) { autoRemoveOnFinish_ = v; }
    // Makes the particle list with room for the budget; false, logged, when
    // it cannot be made.
    virtual bool initWithTotalParticles(unsigned budget);
    // Per-particle and per-step hooks; they do nothing here. The particle's
    // own fields are brought up to date by particles(), not by the step.
    virtual void updateQuadWithParticle(DNMBasicObjectParticle* particle, const platform::Point& position);
    virtual void postStep();
    virtual void updateWithNoTime();

    const std::string& getDefinitionPath() const { return definitionPath_; }
    float getElapsed() const { return elapsed_; }
    float getEmitCounter() const { return emitCounter_; }
    // The live particles in birth order, showing the last step; changes to
    // their stepped fields take effect at the next step.
    const std::vector<DNMBasicObjectParticle*>& particles() const;
    std::size_t animationChoiceCount() const;

private:
    // A live particle's stepped state beside what its object shows.
    struct Live {
        DNMParticleState state;
        // The object's scale when the last step set its centre, and the scale
        // it leaves: a step sets the centre before the scale.
        float centreScaleX = 1, centreScaleY = 1;
        float scaleX = 1, scaleY = 1;
        bool stepped = false;  // a hidden system's newborns keep the new object's look
    };

    void removeAllParticles();
    // Keeps the dead for a later birth, unless someone else still holds it.
    void retire(DNMBasicObjectParticle* particle);
    // The look the last step gave the particle: centre, tint and scale.
    static void show(DNMBasicObjectParticle* particle, const Live& live);
    void showLastStep() const;
    // What was changed on the objects handed out by particles().
    void takeBackFields();

    std::string definitionPath_;
    float elapsed_ = 0;
    bool autoRemoveOnFinish_ = false;
    platform::Point gravity_;
    float speed_ = 0, speedVar_ = 0;
    float tangentialAccel_ = 0, tangentialAccelVar_ = 0;
    float radialAccel_ = 0, radialAccelVar_ = 0;
    std::vector<DNMBasicObjectParticle*> particles_;  // one reference each
    std::vector<Live> live_;                          // beside particles_
    std::vector<DNMBasicObjectParticle*> spare_;      // the dead, renewed; one reference each
    mutable bool fieldsOut_ = false;                  // particles() gave the objects their fields since the step
    mutable bool looksCurrent_ = true;                // the objects show the last step
    bool hasParticleList_ = false;
    platform::Array* animationChoices_;               // owned
    float emitCounter_ = 0;
    std::uint32_t walkPosition_ = 0;
    bool active_ = true;
    std::uint32_t particleCount_ = 0;
    float duration_ = 0;
    platform::Point sourcePosition_;
    platform::Point posVar_;
    float life_ = 0, lifeVar_ = 0;
    float angle_ = 0, angleVar_ = 0;
    bool readyToRemove_ = false;
    bool allCompleted_ = false;
    float startSize_ = 0, startSizeVar_ = 0, endSize_ = 0, endSizeVar_ = 0;
    platform::Color4F startColor_{0, 0, 0, 0}, startColorVar_{0, 0, 0, 0};
    platform::Color4F endColor_{0, 0, 0, 0}, endColorVar_{0, 0, 0, 0};
    float startSpin_ = 0, startSpinVar_ = 0, endSpin_ = 0, endSpinVar_ = 0;
    float emissionRate_ = 0;
    std::uint32_t totalParticles_ = 0;
    bool opacityModifyRGB_ = false;
    bool transformChanged_ = false;
};

} // namespace dunmere
