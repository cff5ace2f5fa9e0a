// vq_soundgen <manifest> <out dir>: writes the placeholder sounds of the
// package as MP3 files, one short tone (or chord sequence) a line of the
// manifest. The output depends only on the manifest, so builds are
// reproducible.
//
//   <file>.mp3 <milliseconds> <Hz>[+<Hz>...][/<Hz>[+<Hz>...]...]
//
// '+' plays frequencies together, '/' plays the groups one after another in
// equal parts of the duration.
#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
// Each sound's peak, of full scale: the music and four effects sounding at
// once (a deal) still sum below it.
constexpr double kLevel = 0.17;

std::vector<std::vector<double>> parseGroups(const std::string& text) {
    std::vector<std::vector<double>> groups(1);
    std::string number;
    auto flush = [&] {
        if (!number.empty()) groups.back().push_back(std::stod(number));
        number.clear();
    };
    for (char c : text) {
        if (c == '+') {
            flush();
        } else if (c == '/') {
            flush();
            groups.emplace_back();
        } else {
            number += c;
        }
    }
    flush();
    return groups;
}

// Each group is a note with a short attack and release, so the tone is
// clean at its ends and loops without a click.
std::vector<short> synthesize(int milliseconds, const std::vector<std::vector<double>>& groups) {
    const long total = static_cast<long>(milliseconds) * kRate / 1000;
    const long per = total / static_cast<long>(groups.size());
    const long edge = kRate / 200;  // 5 ms
    std::vector<short> pcm(static_cast<std::size_t>(per * static_cast<long>(groups.size())));
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const auto& freqs = groups[g];
        for (long i = 0; i < per; ++i) {
            double v = 0;
            for (double f : freqs) v += std::sin(2 * M_PI * f * static_cast<double>(i) / kRate);
            if (!freqs.empty()) v /= static_cast<double>(freqs.size());
            double envelope = 1;
            if (i < edge) envelope = static_cast<double>(i) / edge;
            if (per - i < edge) envelope = static_cast<double>(per - i) / edge;
            pcm[g * static_cast<std::size_t>(per) + static_cast<std::size_t>(i)] =
                static_cast<short>(std::lround(v * envelope * kLevel * 32767));
        }
    }
    return pcm;
}

bool encode(const std::vector<short>& pcm, const std::string& path) {
    lame_global_flags* lame = lame_init();
    if (!lame) return false;
    lame_set_num_channels(lame, 1);
    lame_set_in_samplerate(lame, kRate);
    lame_set_out_samplerate(lame, kRate);
    lame_set_mode(lame, MONO);
    lame_set_brate(lame, 64);
    lame_set_VBR(lame, vbr_off);
    lame_set_write_id3tag_automatic(lame, 0);
    // The Info frame carries the encoder's delay and padding, so the decoder
    // trims them and a looping sound has no gap at its seam.
    lame_set_bWriteVbrTag(lame, 1);
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        return false;
    }
    std::vector<unsigned char> out(pcm.size() * 5 / 4 + 7200 + 7200);
    int n = lame_encode_buffer(lame, pcm.data(), pcm.data(), static_cast<int>(pcm.size()), out.data(),
                               static_cast<int>(out.size()));
    int tail = n < 0 ? n : lame_encode_flush(lame, out.data() + n, static_cast<int>(out.size()) - n);
    // The first frame was left for the Info frame, written now that the length is known.
    std::vector<unsigned char> info(8192);
    const std::size_t infoSize = n < 0 || tail < 0 ? 0 : lame_get_lametag_frame(lame, info.data(), info.size());
    lame_close(lame);
    if (n < 0 || tail < 0 || infoSize == 0 || infoSize > static_cast<std::size_t>(n + tail)) return false;
    std::copy(info.begin(), info.begin() + static_cast<long>(infoSize), out.begin());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.data()), n + tail);
    return static_cast<bool>(file.flush());
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: vq_soundgen <manifest> <out dir>\n";
        return 2;
    }
    std::ifstream manifest(argv[1]);
    if (!manifest) {
        std::cerr << "vq_soundgen: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::string line;
    int lineNumber = 0;
    while (std::getline(manifest, line)) {
        ++lineNumber;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream in(line);
        std::string name, notes;
        int milliseconds = 0;
        if (!(in >> name >> milliseconds >> notes) || milliseconds <= 0 || milliseconds > 60000 ||
            name.find('/') != std::string::npos) {
            std::cerr << argv[1] << ":" << lineNumber << ": expected <file>.mp3 <ms> <Hz>[+Hz][/Hz...]\n";
            return 1;
        }
        std::vector<std::vector<double>> groups;
        try {
            groups = parseGroups(notes);
        } catch (const std::exception&) {
            std::cerr << argv[1] << ":" << lineNumber << ": bad frequency in \"" << notes << "\"\n";
            return 1;
        }
        if (!encode(synthesize(milliseconds, groups), std::string(argv[2]) + "/" + name)) {
            std::cerr << "vq_soundgen: cannot write " << name << "\n";
            return 1;
        }
    }
    return 0;
}
