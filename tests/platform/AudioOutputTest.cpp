// Real sound: the audio engine playing the packaged sounds through the mixer,
// with SDL's "disk" driver writing the samples to a file the test reads.
#include "platform/AudioEngine.h"
#include "platform/FileUtils.h"

#include "TempDir.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using platform::AudioEngine;

namespace {

// Plays what `play` asks for into a file for `ms` milliseconds of real time
// and returns the 16-bit samples written (both channels, interleaved). With
// `bufferMs` the device takes a buffer (1024 frames, 23 ms) every that many
// milliseconds, faster than real time.
template <typename Play>
std::vector<std::int16_t> record(const vqtest::TempDir& dir, const std::string& name, int ms, Play play,
                                 int bufferMs = -1) {
    const std::string file = dir.file(name + ".raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    if (bufferMs >= 0) {
        setenv("SDL_DISKAUDIODELAY", std::to_string(bufferMs).c_str(), 1);
    } else {
        unsetenv("SDL_DISKAUDIODELAY");
    }
    auto& audio = AudioEngine::shared();
    EXPECT_TRUE(audio.openOutput());
    play(audio);
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    audio.closeOutput();
    const std::string bytes = vqtest::readFile(file);
    std::vector<std::int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

int peak(const std::vector<std::int16_t>& s) {
    int p = 0;
    for (std::int16_t v : s) p = std::max(p, std::abs(static_cast<int>(v)));
    return p;
}

// Sign changes per sample over the sounding part of the left channel: a
// higher tone crosses zero more often.
double crossingRate(const std::vector<std::int16_t>& s) {
    int crossings = 0, sounding = 0;
    int last = 0;
    for (std::size_t i = 0; i < s.size(); i += 2) {
        const int v = s[i];
        if (std::abs(v) < 300) continue;
        ++sounding;
        if (last && ((v > 0) != (last > 0))) ++crossings;
        last = v;
    }
    return sounding ? static_cast<double>(crossings) / sounding : 0;
}

// The longest run of left-channel frames, between the first and the last
// sounding one, that stays within `quiet` of zero; and the frames between.
struct QuietRun {
    std::size_t longest = 0;
    std::size_t span = 0;
};
QuietRun longestQuietRun(const std::vector<std::int16_t>& s, int quiet) {
    std::size_t first = s.size(), last = 0;
    for (std::size_t i = 0; i < s.size(); i += 2) {
        if (std::abs(static_cast<int>(s[i])) <= quiet) continue;
        first = std::min(first, i);
        last = i;
    }
    QuietRun r;
    if (first >= last) return r;
    r.span = (last - first) / 2;
    std::size_t run = 0;
    for (std::size_t i = first; i <= last; i += 2) {
        run = std::abs(static_cast<int>(s[i])) <= quiet ? run + 1 : 0;
        r.longest = std::max(r.longest, run);
    }
    return r;
}

} // namespace

// The music is four seconds long and loops: across its seams the sound goes
// on, with no silent run longer than a few milliseconds.
TEST(AudioOutput, TheMusicLoopsWithoutASilentSeam) {
    vqtest::TempDir dir;
    const auto music = record(
        dir, "loop", 1500,
        [](AudioEngine& a) {
            a.setBackgroundMusicVolume(1);
            a.playBackgroundMusic("music_ambientcasino.mp3", true);
        },
        2);
    AudioEngine::shared().stopBackgroundMusic();
    const QuietRun r = longestQuietRun(music, 200);
    ASSERT_GT(r.span, 44100u * 9) << "at least two seams recorded";
    EXPECT_LT(r.longest, 44100u * 4 / 1000) << "a silent run of " << r.longest * 1000.0 / 44100 << " ms";
}

// A deal sounds the shuffle over the music, with the hand indicator and a
// button's click at once: together they stay below full scale, unclipped.
TEST(AudioOutput, TheDealsSoundsTogetherStayBelowFullScale) {
    vqtest::TempDir dir;
    const auto deal = record(dir, "deal", 700, [](AudioEngine& a) {
        a.setBackgroundMusicVolume(1);
        a.setEffectsVolume(1);
        a.playBackgroundMusic("music_ambientcasino.mp3", true);
        for (const char* effect : {"sfx_cardshuffle.mp3", "Hand_indicator.mp3", "button.mp3", "paytable2.mp3"})
            a.playEffect(effect);
    });
    AudioEngine::shared().stopBackgroundMusic();
    ASSERT_FALSE(deal.empty());
    EXPECT_GT(peak(deal), 3000);
    EXPECT_LT(peak(deal), 32767 * 9 / 10);
}

TEST(AudioOutput, AStingSoundsAndTwoStingsDiffer) {
    vqtest::TempDir dir;
    const auto low = record(dir, "win1", 700, [](AudioEngine& a) { a.playEffect("Hand_Win_1.mp3"); });
    const auto high = record(dir, "win9", 700, [](AudioEngine& a) { a.playEffect("Hand_Win_9.mp3"); });
    ASSERT_FALSE(low.empty());
    EXPECT_GT(peak(low), 3000);
    EXPECT_GT(peak(high), 3000);
    // 523/659 Hz against 831/1047 Hz.
    EXPECT_GT(crossingRate(high), crossingRate(low) * 1.3);
}

TEST(AudioOutput, VolumesReachTheDevice) {
    vqtest::TempDir dir;
    const auto silent = record(dir, "muted", 500, [](AudioEngine& a) {
        a.setEffectsVolume(0);
        a.playEffect("button.mp3");
    });
    AudioEngine::shared().setEffectsVolume(1);
    EXPECT_EQ(peak(silent), 0);

    const auto music = record(dir, "music", 600, [](AudioEngine& a) {
        a.setBackgroundMusicVolume(1);
        a.playBackgroundMusic("music_ambientcasino.mp3", true);
    });
    EXPECT_GT(peak(music), 3000);
    AudioEngine::shared().stopBackgroundMusic();
    EXPECT_EQ(AudioEngine::shared().calls("playBackgroundMusic").back().loop, true);
}

TEST(AudioOutput, AMissingSoundIsSilentAndTheEngineGoesOn) {
    vqtest::TempDir dir;
    const auto samples = record(dir, "missing", 300, [](AudioEngine& a) {
        a.playEffect("no-such-sound.mp3");
        a.playBackgroundMusic("no-such-music.mp3", true);
    });
    EXPECT_EQ(peak(samples), 0);
    EXPECT_FALSE(AudioEngine::shared().outputOpen());
}

TEST(AudioOutput, EveryPackagedSoundDecodes) {
    std::ifstream manifest(VQ_SOUND_MANIFEST);
    ASSERT_TRUE(manifest.good());
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0);
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    std::string line;
    int files = 0;
    while (std::getline(manifest, line)) {
        if (line.empty() || line[0] == '#') continue;
        const std::string name = line.substr(0, line.find(' '));
        std::string data;
        ASSERT_TRUE(platform::FileUtils::getFileData(name, data)) << name;
        Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(data.data(), static_cast<int>(data.size())), 1);
        ASSERT_NE(chunk, nullptr) << name << ": " << Mix_GetError();
        EXPECT_GT(chunk->alen, 44100u * 4 / 20) << name;  // at least 50 ms of stereo samples
        Mix_FreeChunk(chunk);
        ++files;
    }
    EXPECT_GE(files, 20);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}
