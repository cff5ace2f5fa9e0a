/*
 * Simulates particles on the CPU and draws them as textured quads from client memory. Loading
 * turns a file into a dictionary and then a definition, whose budget sizes the particle, vertex
 * and index storage before a texture is picked. update() emits from the time saved in
 * emitCounter_, moves the living particles and drops the dead; draw() rebuilds the vertices from
 * what is left. The number of particles must stay within budget_, because draw() writes four
 * vertices for each without a check.
 */
#include "platform/QuadParticleSystem.h"

#include "platform/Dictionary.h"
#include "platform/GLProgram.h"
#include "platform/GLStateCache.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/MatrixStack.h"
#include "platform/PropertyList.h"
#include "platform/String.h"
#include "platform/Texture2D.h"
#include "platform/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <new>

namespace platform {

namespace {

// Quads per draw call: their vertices stay within 16-bit indices.
constexpr unsigned kBatchQuads = 16383;
constexpr unsigned kDotSize = 32;

float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// What a value changes by per unit of time to go from `from` to `to` in
// `life`; nothing for a life that is over at once.
float perUnit(float from, float to, float life) { return life > 0 ? (to - from) / life : 0.f; }

// The soft round dot: white, its alpha falling off toward the rim.
Image dotImage() {
    std::vector<std::uint8_t> px(std::size_t(kDotSize) * kDotSize * 4);
    const float c = (kDotSize - 1) / 2.f;
    for (unsigned y = 0; y < kDotSize; ++y)
        for (unsigned x = 0; x < kDotSize; ++x) {
            // The distance is a share of the 16-texel radius: a corner comes to about 1.37 and
            // gets alpha 0, a texel beside the centre to about 0.04 and gets 255.
            const float d = std::hypot(float(x) - c, float(y) - c) / (kDotSize / 2.f);
            const float a = d >= 1 ? 0 : (1 - d * d);
            std::uint8_t* p = &px[(std::size_t(y) * kDotSize + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = std::uint8_t(a * 255 + 0.5f);
        }
    Image image;
    image.initWithRgba(kDotSize, kDotSize, std::move(px));
    return image;
}

} // namespace

QuadParticleSystem::QuadParticleSystem() {
    static unsigned short counter = 0;
    random_[0] = static_cast<unsigned short>(std::time(nullptr));
    // The counter gives systems created within the same second different sequences.
    random_[1] = ++counter;
}

QuadParticleSystem::~QuadParticleSystem() { safeRelease(texture_); }

QuadParticleSystem* QuadParticleSystem::create(const std::string& file) {
    auto* system = new QuadParticleSystem();
    if (!system->initWithFile(file)) {
        system->release();
        return nullptr;
    }
    system->autorelease();
    return system;
}

bool QuadParticleSystem::initWithFile(const std::string& file) {
    Dictionary* d = PropertyList::dictionaryWithContentsOfFile(file);
    if (!d) {
        logTag("Particles", "cannot read the particle file %s", file.c_str());
        return false;
    }
    // The slash stays in the folder, so the picture's name can be appended directly:
    // "fx/fire.plist" gives "fx/", and a bare name gives an empty folder.
    const std::size_t slash = file.rfind('/');
    const bool ok = initWithDictionary(*d, slash == std::string::npos ? "" : file.substr(0, slash + 1));
    d->release();
    return ok;
}

bool QuadParticleSystem::initWithDictionary(const Dictionary& d, const std::string& folder) {
    const ParticleDefinition def = ParticleDefinition::fromDictionary(d);
    if (!initWithTotalParticles(ParticleDefinition::cappedBudget(def.maxParticles, "Particles"))) return false;
    // Stored after the buffers are ready, so a failed allocation leaves the former definition in
    // place.
    def_ = def;
    // Uses the capped budget_, not the file's figure: 25000 particles under a limit of 10000 with
    // a life of 2 emit 5000 per unit of time.
    emissionRate_ = def.hasEmissionRate ? def.emissionRate : ParticleDefinition::rateFor(budget_, def.life);
    useTexture(def.textureFileName, folder);
    return true;
}

bool QuadParticleSystem::initWithTotalParticles(unsigned budget) {
    budget = ParticleDefinition::cappedBudget(long(budget), "Particles");
    try {
        particles_.clear();
        // Room for the full budget up front, so adding particles during update() does not
        // reallocate.
        particles_.reserve(budget);
        vertices_.assign(std::size_t(budget) * 4, Vertex{});
        const unsigned quads = std::min(budget, kBatchQuads);
        indices_.resize(std::size_t(quads) * 6);
        for (unsigned i = 0; i < quads; ++i) {
            // Quad 1 gets the indices 4, 5, 6 and 7, 6, 5, two triangles sharing a diagonal. The
            // last quad of a full batch, number 16382, ends at vertex 65531, which still fits 16
            // bits.
            const GLushort v = GLushort(i * 4);
            const GLushort quad[6] = {v, GLushort(v + 1), GLushort(v + 2), GLushort(v + 3), GLushort(v + 2),
                                      GLushort(v + 1)};
            std::copy(quad, quad + 6, &indices_[std::size_t(i) * 6]);
        }
    } catch (const std::bad_alloc&) {
        log("Particle system: not enough memory");
        // With a budget of 0 update() adds nothing, so the unfinished buffers are not used.
        budget_ = 0;
        return false;
    }
    budget_ = budget;
    active_ = true;
    return true;
}

void QuadParticleSystem::useTexture(const std::string& file, const std::string& folder) {
    Texture2D* texture = nullptr;
    // The picture lies beside the file: a name cannot leave that folder.
    if (!file.empty() && file[0] != '/' && file.find("..") == std::string::npos) {
        texture = TextureCache::shared().addImage(folder + file);
    }
    if (!texture) texture = dotTexture();
    assignRetained(texture_, texture);
}

// These values are the whole state of the generator: the same seed and the same calls repeat the
// same effect.
void QuadParticleSystem::seed(unsigned short a, unsigned short b, unsigned short c) {
    random_[0] = a;
    random_[1] = b;
    random_[2] = c;
}

// nrand48 gives 0 up to 2147483647, so 0 becomes -1 and 1073741824 becomes 0.
float QuadParticleSystem::random11() { return float(2 * (double(nrand48(random_)) / 2147483648.0) - 1); }

void QuadParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    particles_.clear();
}

// Ends emission alone: living particles keep moving in update() until their time runs out.
void QuadParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = def_.duration;
    emitCounter_ = 0;
}

// The caller checks the budget first. Each random11() call advances the generator, so adding,
// removing or reordering these statements changes what a seeded system shows.
void QuadParticleSystem::addParticle() {
    Particle p;
    // A variance larger than the life could go below 0. A particle with no life is removed by the
    // loop of the same update().
    p.timeToLive = std::max(0.f, def_.life + def_.lifeVar * random11());
    p.pos = Point(def_.sourcePosition.x + def_.positionVar.x * random11(), def_.sourcePosition.y + def_.positionVar.y * random11());
    auto pick = [this](float base, float var) { return clamp01(base + var * random11()); };
    const Color4F start(pick(def_.startColor.r, def_.startColorVar.r), pick(def_.startColor.g, def_.startColorVar.g),
                        pick(def_.startColor.b, def_.startColorVar.b), pick(def_.startColor.a, def_.startColorVar.a));
    const Color4F end(pick(def_.endColor.r, def_.endColorVar.r), pick(def_.endColor.g, def_.endColorVar.g),
                      pick(def_.endColor.b, def_.endColorVar.b), pick(def_.endColor.a, def_.endColorVar.a));
    p.colour = start;
    // Red going from 1 to 0 in a life of 2 changes by -0.5 per unit of time.
    p.colourDelta = Color4F(perUnit(start.r, end.r, p.timeToLive), perUnit(start.g, end.g, p.timeToLive),
                            perUnit(start.b, end.b, p.timeToLive), perUnit(start.a, end.a, p.timeToLive));
    p.size = std::max(0.f, def_.startSize + def_.startSizeVar * random11());
    // An end size of exactly -1 keeps the starting size for the whole life; other results below 0
    // are raised to 0.
    if (def_.endSize == -1) {
        p.sizeDelta = 0;
    } else {
        p.sizeDelta = perUnit(p.size, std::max(0.f, def_.endSize + def_.endSizeVar * random11()), p.timeToLive);
    }
    p.rotation = def_.startSpin + def_.startSpinVar * random11();
    p.rotationDelta = perUnit(p.rotation, def_.endSpin + def_.endSpinVar * random11(), p.timeToLive);
    // Degrees to radians: an angle of 90 sends the particle along positive y.
    const float a = (def_.angle + def_.angleVar * random11()) * 0.017453292f;
    const float speed = def_.speed + def_.speedVar * random11();
    p.dir = Point(std::cos(a) * speed, std::sin(a) * speed);
    p.radialAccel = def_.radialAccel + def_.radialAccelVar * random11();
    p.tangentialAccel = def_.tangentialAccel + def_.tangentialAccelVar * random11();
    particles_.push_back(p);
}

void QuadParticleSystem::update(float dt) {
    if (active_ && emissionRate_ > 0) {
        const float interval = 1 / emissionRate_;
        // Time is saved up only while there is room, so a full system does not release a burst
        // once particles die.
        if (particles_.size() < budget_) emitCounter_ += dt;
        // The remainder carries over: a rate of 100 makes the interval 0.01, so a step of 0.035
        // adds three particles and leaves about 0.005 for the next.
        while (particles_.size() < budget_ && emitCounter_ > interval) {
            addParticle();
            emitCounter_ -= interval;
        }
        elapsed_ += dt;
        // A duration of -1 emits until stopSystem() is called. The test follows the emission, so
        // the step that passes the end still adds its particles.
        if (def_.duration != -1 && elapsed_ > def_.duration) stopSystem();
    }
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        // Written as a negation so that a time that is not a number counts as dead too.
        if (!(p.timeToLive > 0)) {
            // Order does not matter in one batch: the last takes the place.
            p = particles_.back();
            particles_.pop_back();
            // The index stays, because the particle just moved into this slot still needs its
            // step. The reference p must not be used after the pop.
            continue;
        }
        Point radial;
        // At the origin there is no direction and the length would be 0, so both pulls stay zero
        // there. Elsewhere (3,4) gives the direction (0.6,0.8), and a tangential acceleration of
        // 10 gives (-8,6).
        if (p.pos.x != 0 || p.pos.y != 0) {
            const float length = std::hypot(p.pos.x, p.pos.y);
            radial = Point(p.pos.x / length, p.pos.y / length);
        }
        const Point tangential(-radial.y * p.tangentialAccel, radial.x * p.tangentialAccel);
        const Point accel(radial.x * p.radialAccel + tangential.x + def_.gravity.x,
                          radial.y * p.radialAccel + tangential.y + def_.gravity.y);
        // The velocity changes first, so the new one already moves the position in this step.
        p.dir = Point(p.dir.x + accel.x * dt, p.dir.y + accel.y * dt);
        p.pos = Point(p.pos.x + p.dir.x * dt, p.pos.y + p.dir.y * dt);
        p.colour = Color4F(p.colour.r + p.colourDelta.r * dt, p.colour.g + p.colourDelta.g * dt,
                           p.colour.b + p.colourDelta.b * dt, p.colour.a + p.colourDelta.a * dt);
        p.size = std::max(0.f, p.size + p.sizeDelta * dt);
        p.rotation += p.rotationDelta * dt;
        ++i;
    }
}

Texture2D* QuadParticleSystem::dotTexture() {
    static Texture2D* dot = nullptr;
    if (!dot) {
        dot = new Texture2D();  // lives for the process, rebuilt with the context
        std::string error;
        if (!dot->initWithImage(dotImage(), error)) logTag("Particles", "no particle dot: %s", error.c_str());
        // Registered once, with the texture itself; the lambda reaches it through the static
        // pointer and needs no capture.
        TextureCache::shared().addReloadable([] {
            std::string e;
            dot->reload(e);
        });
    }
    return dot;
}

void QuadParticleSystem::draw() {
    // Leaves before the matrix stack or any GL state is touched.
    if (particles_.empty() || !texture_ || texture_->name() == 0) return;
    GLProgram* program = ProgramCache::shared().programForKey(kProgramPositionTextureColor);
    if (!program || !program->isLinked()) return;

    std::size_t n = 0;
    for (const Particle& p : particles_) {
        const float h = p.size / 2;
        // The sign is turned, so a positive rotation runs clockwise with y pointing up: at 90 the
        // lower left corner moves to the upper left.
        const float c = std::cos(-p.rotation * 0.017453292f), s = std::sin(-p.rotation * 0.017453292f);
        // Premultiplied, as the engine blends.
        const float a = clamp01(p.colour.a);
        const float r = clamp01(p.colour.r) * a, g = clamp01(p.colour.g) * a, b = clamp01(p.colour.b) * a;
        // Each row is an offset and a texture coordinate, in the order the index list expects:
        // lower left, lower right, upper left, upper right.
        const float corners[4][4] = {{-h, -h, 0, 1}, {h, -h, 1, 1}, {-h, h, 0, 0}, {h, h, 1, 0}};
        for (const auto& k : corners) {
            vertices_[n++] = Vertex{p.pos.x + k[0] * c - k[1] * s, p.pos.y + k[0] * s + k[1] * c, r, g, b, a, k[2], k[3]};
        }
    }

    MatrixStack::setMode(MatrixMode::ModelView);
    MatrixStack::push();
    // Translated before scaling, so the scale enlarges the effect around its position without
    // shifting that position.
    MatrixStack::translate(position_.x, position_.y);
    MatrixStack::scale(scaleX_, scaleY_);
    // Has to follow the matrix changes, or the program would get the transform from before them.
    program->setUniformsForBuiltins();
    GLStateCache::bindTexture2D(texture_->name());
    GLStateCache::enableVertexAttribs(kVertexAttribFlagPosColorTex);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // The indices come from client memory as well; a bound element buffer would turn their pointer
    // into an offset.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    const std::size_t quads = particles_.size();
    for (std::size_t first = 0; first < quads; first += kBatchQuads) {
        const std::size_t count = std::min<std::size_t>(kBatchQuads, quads - first);
        // The shared indices start at 0 in every batch, so the attribute pointers move instead:
        // 20000 quads are drawn as 16383 from vertex 0 and 3617 from vertex 65532.
        const Vertex* v = &vertices_[first * 4];
        glVertexAttribPointer(kVertexAttribPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), &v->x);
        glVertexAttribPointer(kVertexAttribColor, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), &v->r);
        glVertexAttribPointer(kVertexAttribTexCoords, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), &v->u);
        glDrawElements(GL_TRIANGLES, GLsizei(count * 6), GL_UNSIGNED_SHORT, indices_.data());
    }
    // Gives the caller back the model-view matrix that was pushed above.
    MatrixStack::pop();
}

} // namespace platform
