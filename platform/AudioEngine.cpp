/*
 * Tracks the music and effects the game has asked for, records those calls, and forwards them to a
 * sound output while one is open. A play, pause or stop method takes the mutex, records the call,
 * updates the state and then calls the output, so record, state and device keep the same order.
 * The state follows the calls alone: nothing is read back from the output, so a sound that runs
 * out by itself still counts as playing. The private helpers need the lock held and must not take
 * it, as std::mutex is not recursive.
 */
#include "platform/AudioEngine.h"

#include "platform/AudioOutput.h"
#include "platform/Log.h"

#include <algorithm>

namespace platform {

namespace {

float clampVolume(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

AudioCall call(const char* op, const std::string& path = "", unsigned id = 0, float value = 0, bool loop = false) {
    AudioCall c;
    c.op = op;
    c.path = path;
    c.id = id;
    c.value = value;
    c.loop = loop;
    return c;
}

} // namespace

AudioEngine::AudioEngine() = default;
// Defined here, where AudioOutput is a complete type, because unique_ptr needs that to delete it.
AudioEngine::~AudioEngine() = default;

AudioEngine& AudioEngine::shared() {
    static AudioEngine* engine = new AudioEngine();  // lives for the process
    return *engine;
}

bool AudioEngine::openOutput() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (output_) return true;
    std::string error;
    output_ = AudioOutput::open(error);
    if (!output_) {
        log("AudioEngine: no sound output (%s); sounds are recorded only", error.c_str());
        return false;
    }
    // Volumes go first so that the music starts at the right level. Music is started only in the
    // Playing state, and from its beginning; effects begun while no output was open are not
    // replayed.
    output_->setMusicVolume(musicVolume_);
    output_->setEffectsVolume(effectsVolume_);
    if (music_ == State::Playing) output_->playMusic(musicPath_, musicLoop_);
    return true;
}

void AudioEngine::closeOutput() {
    std::lock_guard<std::mutex> lock(mutex_);
    output_.reset();
}

bool AudioEngine::outputOpen() {
    std::lock_guard<std::mutex> lock(mutex_);
    return output_ != nullptr;
}

// Appends up to kMaxRecorded, then overwrites the oldest slot. The 10001st call lands in slot 0
// and moves firstCall_ to 1, so slot 1 is now the oldest.
void AudioEngine::record(AudioCall c) {
    if (calls_.size() < kMaxRecorded) {
        calls_.push_back(std::move(c));
        return;
    }
    calls_[firstCall_] = std::move(c);
    firstCall_ = (firstCall_ + 1) % kMaxRecorded;
}

// nextId_ goes on from where it was, so ids handed out earlier do not soon match new effects.
void AudioEngine::end() {
    std::lock_guard<std::mutex> lock(mutex_);
    record(call("end"));
    music_ = State::None;
    musicPath_.clear();
    effects_.clear();
    if (output_) {
        output_->stopMusic();
        output_->stopAllEffects();
    }
}

// Only recorded: the output reads music when it starts to play.
void AudioEngine::preloadBackgroundMusic(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    record(call("preloadBackgroundMusic", path));
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    std::lock_guard<std::mutex> lock(mutex_);
    record(call("playBackgroundMusic", path, 0, 0, loop));
    musicPath_ = path;
    music_ = State::Playing;
    musicLoop_ = loop;
    if (output_) output_->playMusic(path, loop);
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The record's loop field carries releaseData here; the output is not told of it.
    record(call("stopBackgroundMusic", "", 0, 0, releaseData));
    if (music_ != State::None) music_ = State::Stopped;
    if (output_) output_->stopMusic();
}

void AudioEngine::pauseBackgroundMusic() {
    std::lock_guard<std::mutex> lock(mutex_);
    record(call("pauseBackgroundMusic"));
    // Only playing music becomes Paused, so after a stop, a pause and a resume leave the state at
    // Stopped.
    if (music_ == State::Playing) music_ = State::Paused;
    if (output_) output_->pauseMusic();
}

void AudioEngine::resumeBackgroundMusic() {
    std::lock_guard<std::mutex> lock(mutex_);
    record(call("resumeBackgroundMusic"));
    if (music_ == State::Paused) music_ = State::Playing;
    if (output_) output_->resumeMusic();
}

void AudioEngine::rewindBackgroundMusic() {
    std::lock_guard<std::mutex> lock(mutex_);
    record(call("rewindBackgroundMusic"));
    if (output_) output_->rewindMusic();
}

bool AudioEngine::willPlayBackgroundMusic() {
    std::lock_guard<std::mutex> lock(mutex_);
    return false;
}

bool AudioEngine::isBackgroundMusicPlaying() {
    std::lock_guard<std::mutex> lock(mutex_);
    return music_ == State::Playing;
}

float AudioEngine::getBackgroundMusicVolume() {
    std::lock_guard<std::mutex> lock(mutex_);
    return musicVolume_;
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The record keeps the volume as passed, the state keeps it clamped: 1.5 is recorded as 1.5
    // but stored and sent as 1.
    record(call("setBackgroundMusicVolume", "", 0, volume));
    musicVolume_ = clampVolume(volume);
    if (output_) output_->setMusicVolume(musicVolume_);
}

float AudioEngine::getEffectsVolume() {
    std::lock_guard<std::mutex> lock(mutex_);
    return effectsVolume_;
}

void AudioEngine::setEffectsVolume(float volume) {
    std::lock_guard<std::mutex> lock(mutex_);
    record(call("setEffectsVolume", "", 0, volume));
    effectsVolume_ = clampVolume(volume);
    if (output_) output_->setEffectsVolume(effectsVolume_);
}

unsigned AudioEngine::playEffect(const std::string& path, bool loop) {
    std::lock_guard<std::mutex> lock(mutex_);
    unsigned id = nextId_++;
    // Unsigned overflow wraps to 0, which is skipped: with 32 bits, the id after 4294967295 is 1.
    if (nextId_ == 0) nextId_ = 1;
    record(call("playEffect", path, id, 0, loop));
    if (effects_.size() >= kMaxEffects) {
        // The map is ordered by id, so this finds the lowest stopped id; with none stopped, the
        // lowest id of all goes. Only the state is forgotten: the output is not told, and
        // effectState then gives None. Erasing before the insert keeps the map at 256 entries at
        // most.
        auto stopped = std::find_if(effects_.begin(), effects_.end(),
                                    [](const auto& e) { return e.second == State::Stopped; });
        effects_.erase(stopped != effects_.end() ? stopped : effects_.begin());
    }
    effects_[id] = State::Playing;
    if (output_) output_->playEffect(id, path, loop);
    return id;
}

void AudioEngine::pauseEffect(unsigned id) {
    std::lock_guard<std::mutex> lock(mutex_);
    record(call("pauseEffect", "", id));
    auto it = effects_.find(id);
    // An unknown id changes no state but is still recorded and passed on, as the output keeps its
    // own table of ids.
    if (it != effects_.end() && it->second == State::Playing) it->second = State::Paused;
    if (output_) output_->pauseEffect(id);
}

void AudioEngine::resumeEffect(unsigned id) {
    std::lock_guard<std::mutex> lock(mutex_);
    record(call("resumeEffect", "", id));
    auto it = effects_.find(id);
    if (it != effects_.end() && it->second == State::Paused) it->second = State::Playing;
    if (output_) output_->resumeEffect(id);
}

void AudioEngine::stopEffect(unsigned id) {
    std::lock_guard<std::mutex> lock(mutex_);
    record(call("stopEffect", "", id));
    auto it = effects_.find(id);
    // The entry stays, so effectState can tell a stopped effect from an unknown one; playEffect
    // drops it when room is needed.
    if (it != effects_.end()) it->second = State::Stopped;
    if (output_) output_->stopEffect(id);
}

// Called with the lock held. None is never stored in effects_, so as `from` it can mean every
// effect not yet stopped: stopAllEffects passes it to catch both Playing and Paused.
void AudioEngine::setEffects(State from, State to) {
    for (auto& e : effects_)
        if (from == State::None ? e.second != State::Stopped : e.second == from) e.second = to;
}

void AudioEngine::pauseAllEffects() {
    std::lock_guard<std::mutex> lock(mutex_);
    record(call("pauseAllEffects"));
    setEffects(State::Playing, State::Paused);
    if (output_) output_->pauseAllEffects();
}

void AudioEngine::resumeAllEffects() {
    std::lock_guard<std::mutex> lock(mutex_);
    record(call("resumeAllEffects"));
    setEffects(State::Paused, State::Playing);
    if (output_) output_->resumeAllEffects();
}

void AudioEngine::stopAllEffects() {
    std::lock_guard<std::mutex> lock(mutex_);
    record(call("stopAllEffects"));
    setEffects(State::None, State::Stopped);
    if (output_) output_->stopAllEffects();
}

void AudioEngine::preloadEffect(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    record(call("preloadEffect", path));
    if (output_) output_->preloadEffect(path);
}

void AudioEngine::unloadEffect(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    record(call("unloadEffect", path));
    if (output_) output_->unloadEffect(path);
}

AudioEngine::State AudioEngine::musicState() {
    std::lock_guard<std::mutex> lock(mutex_);
    return music_;
}

std::string AudioEngine::musicPath() {
    std::lock_guard<std::mutex> lock(mutex_);
    return musicPath_;
}

AudioEngine::State AudioEngine::effectState(unsigned id) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = effects_.find(id);
    return it == effects_.end() ? State::None : it->second;
}

std::vector<AudioCall> AudioEngine::calls() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<AudioCall> out;
    out.reserve(calls_.size());
    // Until the ring is full firstCall_ is 0 and this is plain order. With 10000 entries and
    // firstCall_ at 1 it reads slots 1 to 9999, then 0.
    for (std::size_t i = 0; i < calls_.size(); ++i) out.push_back(calls_[(firstCall_ + i) % calls_.size()]);
    return out;
}

std::vector<AudioCall> AudioEngine::calls(const std::string& op) {
    std::vector<AudioCall> out;
    // calls() takes the lock itself, so it must not be held here. It returns a copy, whose entries
    // can be moved out.
    for (auto& c : calls())
        if (c.op == op) out.push_back(std::move(c));
    return out;
}

void AudioEngine::clearCalls() {
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.clear();
    // Must be reset with the vector: record appends again from empty, and calls() would otherwise
    // start reading in the middle.
    firstCall_ = 0;
}

} // namespace platform
