#pragma once

#include "platform/Color.h"
#include "platform/Geometry.h"
#include "platform/Node.h"
#include "platform/ParticleDefinition.h"

#include <GLES2/gl2.h>

#include <string>
#include <vector>

namespace platform {

class Dictionary;
class Texture2D;

// The engine's own particle system: gravity-mode particles simulated in
// plain records and drawn as one batch of textured quads. Its settings come
// from a property list ("maxParticles", "particleLifespan", "speed",
// "gravityx", the colour and size keys with their variances, ...); sizes and
// positions are in the units of the current projection, relative to the
// system's position. The budget is at most the "particleBudgetLimit" setting
// (default 10,000); memory for it is taken when the budget is set, so a
// running system allocates nothing. Draws with the file's "textureFileName"
// (a package name) when it loads, else with a soft round dot of its own.
// Randomness comes from a generator of its own. GL thread only.
class QuadParticleSystem : public Node {
public:
    QuadParticleSystem();
    ~QuadParticleSystem() override;

    // A system read from the property-list file (a package name or an
    // absolute path); autoreleased; null when the file cannot be read.
    static QuadParticleSystem* create(const std::string& file);
    // False, logged, when the file cannot be read: the system then emits nothing.
    bool initWithFile(const std::string& file);
    bool initWithDictionary(const Dictionary& dictionary, const std::string& folder = "");
    // Sets the budget (capped, logged) and drops every live particle.
    bool initWithTotalParticles(unsigned budget);

    // Emitting again from the start, with no live particle.
    void resetSystem();
    // No more births; the live particles run out their lives.
    void stopSystem();
    bool isActive() const { return active_; }
    // Emits, ages and moves the particles by dt.
    void update(float dt);
    // The particles as one batch of quads, at the position and scale.
    void draw() override;

    unsigned getParticleCount() const { return unsigned(particles_.size()); }
    unsigned getTotalParticles() const { return budget_; }
    void setPosition(const Point& p) { position_ = p; }
    const Point& getPosition() const { return position_; }
    void setContentSize(const Size& s) { contentSize_ = s; }
    const Size& getContentSize() const { return contentSize_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // The emission direction in degrees, 0 along +x.
    void setAngle(float degrees) { def_.angle = degrees; }
    float getAngle() const { return def_.angle; }
    float getEmissionRate() const { return emissionRate_; }
    // The settings particles are born with (changes apply to later births).
    ParticleDefinition& definition() { return def_; }
    // Seeds the system's own generator (tests replay a run with it).
    void seed(unsigned short a, unsigned short b, unsigned short c);

private:
    struct Particle {
        Point pos, dir;
        Color4F colour, colourDelta;
        float size, sizeDelta;
        float rotation, rotationDelta;
        float timeToLive;
        float radialAccel, tangentialAccel;
    };
    struct Vertex {
        GLfloat x, y;
        GLfloat r, g, b, a;
        GLfloat u, v;
    };

    float random11();  // uniform in [-1, 1)
    void addParticle();
    void useTexture(const std::string& file, const std::string& folder);
    Texture2D* dotTexture();

    std::vector<Particle> particles_;
    std::vector<Vertex> vertices_;    // 4 per particle of the budget
    std::vector<GLushort> indices_;   // 6 per quad of one batch
    unsigned budget_ = 0;
    bool active_ = true;
    float elapsed_ = 0, emitCounter_ = 0, emissionRate_ = 0;
    ParticleDefinition def_;
    Point position_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    Texture2D* texture_ = nullptr;  // one reference
    unsigned short random_[3] = {0x330e, 0x1234, 0xabcd};
};

} // namespace platform
