#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

class AudioOutput;

// One call made to the audio engine, as recorded.
struct AudioCall {
    std::string op;    // the member function's name, e.g. "playEffect"
    std::string path;  // the sound file, where the call names one
    unsigned id = 0;   // the effect id passed, or the one playEffect returned
    float value = 0;   // the volume, for the volume setters
    bool loop = false; // for the play calls
};

// The engine's audio engine: background music and sound effects with volumes,
// pause and resume. It keeps the state a real one would have and records every
// call that changes it (queries are not recorded), so tests can see what the
// game asked for. Sound reaches a device only while an output is open (the
// host opens one when a window runs); sounds are read from the package. Safe
// to call from any thread.
class AudioEngine {
public:
    enum class State { None, Playing, Paused, Stopped };

    static AudioEngine& shared();

    // Starts playing through the mixer on the default device (SDL_AUDIODRIVER
    // chooses it; "disk" writes the samples to SDL_DISKAUDIOFILE). The current
    // volumes and music carry over. False, with the reason logged, when no
    // device opens; the engine then goes on recording only.
    bool openOutput();
    // Stops all sound and closes the device; recording goes on.
    void closeOutput();
    bool outputOpen();

    // Stops everything and forgets the state; the volumes stay.
    void end();

    void preloadBackgroundMusic(const std::string& path);
    void playBackgroundMusic(const std::string& path, bool loop = false);
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool willPlayBackgroundMusic();
    bool isBackgroundMusicPlaying();

    // Volumes are clamped to [0, 1].
    float getBackgroundMusicVolume();
    void setBackgroundMusicVolume(float volume);
    float getEffectsVolume();
    void setEffectsVolume(float volume);

    // A new effect id, never 0.
    unsigned playEffect(const std::string& path, bool loop = false);
    void pauseEffect(unsigned id);
    void pauseAllEffects();
    void resumeEffect(unsigned id);
    void resumeAllEffects();
    void stopEffect(unsigned id);
    void stopAllEffects();
    void preloadEffect(const std::string& path);
    void unloadEffect(const std::string& path);

    // State for tests and diagnostics.
    State musicState();
    std::string musicPath();
    // None for an id never returned or long forgotten.
    State effectState(unsigned id);

    // The recorded calls, oldest first (the most recent kMaxRecorded).
    std::vector<AudioCall> calls();
    // Only the calls of one operation.
    std::vector<AudioCall> calls(const std::string& op);
    void clearCalls();

    static constexpr std::size_t kMaxRecorded = 10000;
    // Effects whose state is kept; older stopped ones are forgotten first.
    static constexpr std::size_t kMaxEffects = 256;

private:
    AudioEngine();
    ~AudioEngine();
    void record(AudioCall call);  // lock held
    void setEffects(State from, State to);

    std::mutex mutex_;
    std::vector<AudioCall> calls_;
    std::size_t firstCall_ = 0;  // calls_ is a ring once full
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
    State music_ = State::None;
    std::string musicPath_;
    bool musicLoop_ = false;
    std::unique_ptr<AudioOutput> output_;
    std::map<unsigned, State> effects_;
    unsigned nextId_ = 1;
};

} // namespace platform
