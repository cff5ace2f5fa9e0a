#pragma once

#include <map>
#include <memory>
#include <string>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace platform {

// The sound card side of the audio engine: SDL2_mixer with sounds read from
// the package into memory. Effects are decoded once and kept until unloaded;
// the music is decoded as it plays. Not thread-safe: the audio engine calls it
// under its own lock. A sound that cannot be read or decoded is logged once
// and stays silent.
class AudioOutput {
public:
    // Opens the default audio device (SDL_AUDIODRIVER chooses the driver);
    // null, with the reason in `error`, when there is none.
    static std::unique_ptr<AudioOutput> open(std::string& error);
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    void playMusic(const std::string& path, bool loop);
    void stopMusic();
    void pauseMusic();
    void resumeMusic();
    void rewindMusic();
    // Volumes in [0, 1].
    void setMusicVolume(float volume);
    void setEffectsVolume(float volume);

    // Effects are known by the engine's ids.
    void playEffect(unsigned id, const std::string& path, bool loop);
    void pauseEffect(unsigned id);
    void resumeEffect(unsigned id);
    void stopEffect(unsigned id);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    void preloadEffect(const std::string& path);
    void unloadEffect(const std::string& path);

private:
    AudioOutput() = default;
    Mix_Chunk* chunk(const std::string& path);
    // The mixer channel still playing this effect, or -1.
    int channelOf(unsigned id);
    bool readSound(const std::string& path, std::string& data);

    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<std::string, bool> failed_;  // sounds already reported unreadable
    std::map<unsigned, std::pair<int, Mix_Chunk*>> effects_;  // id -> channel, sound
    Mix_Music* music_ = nullptr;
    std::string musicData_;  // the mixer reads the music from here while it plays
    float effectsVolume_ = 1;
};

} // namespace platform
