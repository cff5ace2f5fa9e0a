/*
 * Plays music and effects through SDL_mixer from sound files read whole into memory. An effect
 * goes from its path to a decoded chunk, cached in chunks_, then to a mixer channel, noted under
 * the caller's id in effects_. Music has a single slot and is streamed from musicData_, which must
 * stay unchanged while music_ exists. Channels are reused once a sound ends, so channelOf checks
 * an id before its channel is paused, resumed or halted.
 */
#include "platform/AudioOutput.h"

#include "platform/FileUtils.h"
#include "platform/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

namespace platform {

namespace {

constexpr int kChannels = 32;

// MIX_MAX_VOLUME is 128, so 0.5 gives 64 and 0.3 gives 38 (38.4 rounded).
int mixerVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

} // namespace

std::unique_ptr<AudioOutput> AudioOutput::open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        // Read before the clean-up calls, which could replace the error text.
        error = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    // The constructor is private, so std::make_unique cannot reach it.
    return std::unique_ptr<AudioOutput>(new AudioOutput());
}

AudioOutput::~AudioOutput() {
    // Playback is halted before its sounds are freed, and they are freed while the mixer is still
    // open. musicData_ outlives music_, since members are destroyed after this body.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& c : chunks_) Mix_FreeChunk(c.second);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioOutput::readSound(const std::string& path, std::string& data) {
    // An empty file counts as unreadable. The read is tried again on each call; failed_ only
    // limits the log to one line per path.
    if (FileUtils::getFileData(path, data) && !data.empty()) return true;
    if (!failed_[path]) {
        failed_[path] = true;
        log("AudioEngine: cannot read the sound \"%s\"", path.c_str());
    }
    return false;
}

Mix_Chunk* AudioOutput::chunk(const std::string& path) {
    auto it = chunks_.find(path);
    if (it != chunks_.end()) return it->second;
    std::string data;
    if (!readSound(path, data)) return nullptr;
    // The sound is decoded in full here and the final 1 has the mixer close the stream, so the
    // local data may go on return.
    Mix_Chunk* c = Mix_LoadWAV_RW(SDL_RWFromConstMem(data.data(), static_cast<int>(data.size())), 1);
    if (!c) {
        if (!failed_[path]) {
            failed_[path] = true;
            log("AudioEngine: cannot decode the sound \"%s\": %s", path.c_str(), Mix_GetError());
        }
        return nullptr;
    }
    chunks_[path] = c;
    return c;
}

void AudioOutput::playMusic(const std::string& path, bool loop) {
    // Must come first: the old music still reads from musicData_, which is about to be
    // overwritten.
    stopMusic();
    if (!readSound(path, musicData_)) return;
    music_ = Mix_LoadMUS_RW(SDL_RWFromConstMem(musicData_.data(), static_cast<int>(musicData_.size())), 1);
    if (!music_) {
        log("AudioEngine: cannot decode the music \"%s\": %s", path.c_str(), Mix_GetError());
        musicData_.clear();
        return;
    }
    // The count differs from Mix_PlayChannel's: here 1 plays once, there 0 does; -1 repeats
    // without end in both.
    Mix_PlayMusic(music_, loop ? -1 : 1);
}

void AudioOutput::stopMusic() {
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    musicData_.clear();
}

void AudioOutput::pauseMusic() { Mix_PauseMusic(); }
void AudioOutput::resumeMusic() { Mix_ResumeMusic(); }
void AudioOutput::rewindMusic() {
    if (music_) Mix_RewindMusic();
}

void AudioOutput::setMusicVolume(float volume) { Mix_VolumeMusic(mixerVolume(volume)); }

void AudioOutput::setEffectsVolume(float volume) {
    effectsVolume_ = volume;
    Mix_Volume(-1, mixerVolume(volume));
}

int AudioOutput::channelOf(unsigned id) {
    auto it = effects_.find(id);
    if (it == effects_.end()) return -1;
    // Mix_Playing is also true for a paused channel, so a paused effect is still found and can be
    // resumed.
    const int channel = it->second.first;
    // A finished effect's channel may play another sound by now.
    if (!Mix_Playing(channel) || Mix_GetChunk(channel) != it->second.second) {
        effects_.erase(it);
        return -1;
    }
    return channel;
}

void AudioOutput::playEffect(unsigned id, const std::string& path, bool loop) {
    Mix_Chunk* c = chunk(path);
    if (!c) return;
    const int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0) return;  // every channel busy: this effect is dropped
    Mix_Volume(channel, mixerVolume(effectsVolume_));
    // Drops older ids on this channel. If effect 5 ended on channel 2 and effect 9 now plays the
    // same sound there, channelOf(5) would still match, and stopping 5 would cut off 9.
    for (auto it = effects_.begin(); it != effects_.end();)
        it = it->second.first == channel ? effects_.erase(it) : std::next(it);
    effects_[id] = {channel, c};
}

void AudioOutput::pauseEffect(unsigned id) {
    const int channel = channelOf(id);
    if (channel >= 0) Mix_Pause(channel);
}

void AudioOutput::resumeEffect(unsigned id) {
    const int channel = channelOf(id);
    if (channel >= 0) Mix_Resume(channel);
}

void AudioOutput::stopEffect(unsigned id) {
    const int channel = channelOf(id);
    if (channel >= 0) Mix_HaltChannel(channel);
    effects_.erase(id);
}

void AudioOutput::pauseAllEffects() { Mix_Pause(-1); }
void AudioOutput::resumeAllEffects() { Mix_Resume(-1); }

void AudioOutput::stopAllEffects() {
    Mix_HaltChannel(-1);
    effects_.clear();
}

void AudioOutput::preloadEffect(const std::string& path) { chunk(path); }

void AudioOutput::unloadEffect(const std::string& path) {
    auto it = chunks_.find(path);
    if (it == chunks_.end()) return;
    // Mix_GetChunk can give a channel's last sound after it ended, so Mix_Playing is checked too.
    for (int channel = 0; channel < kChannels; ++channel)
        if (Mix_GetChunk(channel) == it->second && Mix_Playing(channel)) Mix_HaltChannel(channel);
    // Entries go before the chunk is freed: a later chunk could get the same address and match a
    // stale entry.
    for (auto e = effects_.begin(); e != effects_.end();)
        e = e->second.second == it->second ? effects_.erase(e) : std::next(e);
    Mix_FreeChunk(it->second);
    chunks_.erase(it);
}

} // namespace platform
