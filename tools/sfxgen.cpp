// sfxgen: makes every sound of the game from a few oscillators, noise and filters,
// and writes them as mono Ogg Vorbis files: sfxgen OUTPUT_DIR (usually assets/sounds).
// The output is the same on every run, so the committed files can be checked against it.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include <vorbis/vorbisenc.h>

namespace {

constexpr int kRate = 22050;
constexpr float kQuality = 0.3f;  // Vorbis quality, -0.1 to 1: about 45 kbit/s for mono at this rate
constexpr double kPi = 3.14159265358979323846;

using Buffer = std::vector<float>;

// A small fixed random source: the same noise on every machine.
struct Noise {
    std::uint32_t state;
    explicit Noise(std::uint32_t seed) : state(seed ? seed : 1) {}
    float next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

Buffer silence(double seconds) { return Buffer(static_cast<std::size_t>(seconds * kRate), 0.0f); }

double midi(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

enum class Wave { Sine, Square, Saw, Triangle, Bell };

double wave(Wave w, double phase) {  // phase in cycles
    const double p = phase - std::floor(phase);
    switch (w) {
        case Wave::Sine: return std::sin(2 * kPi * p);
        case Wave::Square: return p < 0.5 ? 0.6 : -0.6;
        case Wave::Saw: return 2 * p - 1;
        case Wave::Triangle: return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
        case Wave::Bell: return std::sin(2 * kPi * p) + 0.35 * std::sin(2 * kPi * 2.76 * p) + 0.2 * std::sin(2 * kPi * 5.4 * p);
    }
    return 0;
}

// Adds a note: pitch gliding from f0 to f1, a quick attack and an exponential decay.
void tone(Buffer& b, double start, double length, double f0, double f1, double amp, Wave w,
          double attack = 0.005, double decay = 0) {
    const int n0 = static_cast<int>(start * kRate), n = static_cast<int>(length * kRate);
    double phase = 0;
    for (int i = 0; i < n && n0 + i < static_cast<int>(b.size()); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double f = f0 + (f1 - f0) * (static_cast<double>(i) / n);
        phase += f / kRate;
        double env = std::min(1.0, t / attack);
        env *= decay > 0 ? std::exp(-t / decay) : 1.0;
        env *= std::min(1.0, (length - t) / 0.01);  // no click at the end
        b[n0 + i] += static_cast<float>(amp * env * wave(w, phase));
    }
}

// Adds filtered noise: `cutoff` (Hz) of a one-pole low pass, moving from c0 to c1.
void noise(Buffer& b, double start, double length, double c0, double c1, double amp, std::uint32_t seed,
           const std::function<double(double)>& envelope) {
    Noise rng(seed);
    const int n0 = static_cast<int>(start * kRate), n = static_cast<int>(length * kRate);
    double low = 0, low2 = 0;
    for (int i = 0; i < n && n0 + i < static_cast<int>(b.size()); ++i) {
        const double u = static_cast<double>(i) / n;
        const double cutoff = c0 + (c1 - c0) * u;
        const double k = 1 - std::exp(-2 * kPi * cutoff / kRate);
        low += k * (rng.next() - low);
        low2 += k * (low - low2);
        b[n0 + i] += static_cast<float>(amp * envelope(u) * low2 * 3);
    }
}

// Sung vowel: a sawtooth through two resonant band passes, for the customers' cheers.
void voice(Buffer& b, double start, double length, double f0, double f1, double formant1, double formant2, double amp) {
    const int n0 = static_cast<int>(start * kRate), n = static_cast<int>(length * kRate);
    double phase = 0;
    struct Resonator {
        double y1 = 0, y2 = 0;
        double step(double x, double f, double q) {
            const double r = std::exp(-kPi * f / q / kRate);
            const double y = (1 - r) * x + 2 * r * std::cos(2 * kPi * f / kRate) * y1 - r * r * y2;
            y2 = y1;
            y1 = y;
            return y;
        }
    } r1, r2;
    for (int i = 0; i < n && n0 + i < static_cast<int>(b.size()); ++i) {
        const double u = static_cast<double>(i) / n;
        const double t = static_cast<double>(i) / kRate;
        const double vibrato = 1 + 0.02 * std::sin(2 * kPi * 6 * t);
        const double f = (f0 + (f1 - f0) * std::sin(u * kPi / 2)) * vibrato;
        phase += f / kRate;
        const double x = wave(Wave::Saw, phase);
        const double y = r1.step(x, formant1, 8) + 0.6 * r2.step(x, formant2, 10);
        const double env = std::min(1.0, t / 0.04) * std::min(1.0, (length - t) / 0.12);
        b[n0 + i] += static_cast<float>(amp * env * y * 4);
    }
}

// A one-pole low pass over the whole clip: `k` near 0 darkens it, near 1 leaves it.
void lowPass(Buffer& b, double k) {
    double low = 0;
    for (float& s : b) {
        low += k * (s - low);
        s = static_cast<float>(low);
    }
}

void normalise(Buffer& b, double peak) {
    float m = 0;
    for (float s : b) m = std::max(m, std::fabs(s));
    if (m <= 0) return;
    for (float& s : b) s = static_cast<float>(s / m * peak);
}

// Encodes the clip as Ogg Vorbis. The encoder is deterministic and the stream's serial
// number fixed, so the same samples always give the same file.
bool writeOgg(const std::filesystem::path& file, const Buffer& b) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, kRate, kQuality) != 0) {
        vorbis_info_clear(&info);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);
    ogg_page page;
    ogg_packet packet;
    const auto write = [&] { out.write(reinterpret_cast<const char*>(page.header), page.header_len);
                             out.write(reinterpret_cast<const char*>(page.body), page.body_len); };

    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    while (ogg_stream_flush(&stream, &page) != 0) write();  // the audio starts on a page of its own

    constexpr std::size_t kChunk = 1024;
    for (std::size_t at = 0;; at += kChunk) {
        const std::size_t n = at < b.size() ? std::min(kChunk, b.size() - at) : 0;
        if (n > 0) {
            float** in = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            for (std::size_t i = 0; i < n; ++i) in[0][i] = std::clamp(b[at + i], -1.0f, 1.0f);
        }
        vorbis_analysis_wrote(&dsp, static_cast<int>(n));  // 0: the end of the clip
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) write();
            }
        }
        if (n == 0) break;
    }
    while (ogg_stream_flush(&stream, &page) != 0) write();

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return static_cast<bool>(out);
}

// ---- the effects ----------------------------------------------------------------------

Buffer click() {
    Buffer b = silence(0.08);
    tone(b, 0, 0.06, 1400, 900, 0.8, Wave::Sine, 0.001, 0.015);
    noise(b, 0, 0.02, 6000, 3000, 0.3, 7, [](double u) { return 1 - u; });
    normalise(b, 0.7);
    return b;
}

Buffer pour() {
    // A loop: steady filtered noise for the stream, bubbles at fixed spots, both ends
    // quiet at the same level so the seam does not show.
    Buffer b = silence(1.6);
    noise(b, 0, 1.6, 900, 900, 0.7, 11, [](double) { return 1.0; });
    Noise rng(5);
    for (int i = 0; i < 14; ++i) {
        const double at = 0.05 + i * 0.105 + 0.03 * rng.next();
        const double f = 500 + 250 * (rng.next() + 1);
        tone(b, at, 0.06, f, f * 1.8, 0.35, Wave::Sine, 0.003, 0.02);
    }
    const int fade = kRate / 50;
    for (int i = 0; i < fade; ++i) {  // cross-fade the end into the start
        const float u = static_cast<float>(i) / fade;
        b[i] = b[i] * u + b[b.size() - fade + i] * (1 - u);
    }
    b.resize(b.size() - fade);
    normalise(b, 0.55);
    return b;
}

Buffer coin() {
    Buffer b = silence(0.45);
    tone(b, 0, 0.09, midi(83), midi(83), 0.6, Wave::Square, 0.002, 0.05);
    tone(b, 0.07, 0.35, midi(88), midi(88), 0.6, Wave::Square, 0.002, 0.12);
    tone(b, 0.07, 0.35, midi(100), midi(100), 0.2, Wave::Sine, 0.002, 0.08);
    normalise(b, 0.6);
    return b;
}

Buffer whoosh() {
    Buffer b = silence(0.45);
    noise(b, 0, 0.45, 300, 3500, 1.0, 21, [](double u) { return std::sin(u * kPi) * std::sin(u * kPi); });
    normalise(b, 0.6);
    return b;
}

Buffer pop() {
    Buffer b = silence(0.14);
    tone(b, 0, 0.12, 900, 250, 0.9, Wave::Sine, 0.001, 0.04);
    normalise(b, 0.7);
    return b;
}

Buffer ice() {
    Buffer b = silence(0.5);
    const double at[] = {0, 0.08, 0.19};
    const double f[] = {2600, 3300, 2900};
    for (int i = 0; i < 3; ++i) {
        tone(b, at[i], 0.25, f[i], f[i], 0.5, Wave::Bell, 0.001, 0.05);
        noise(b, at[i], 0.015, 8000, 8000, 0.4, 30 + i, [](double u) { return 1 - u; });
    }
    normalise(b, 0.6);
    return b;
}

Buffer cheer(int n) {
    // Eleven happy shouts: different voices, vowels and melodies.
    const double formants[][2] = {{800, 1200}, {700, 1800}, {400, 2200}, {600, 1000}, {500, 1700}, {750, 1400}};
    const double base = 180 + 25 * (n % 6) + (n % 2 ? 110 : 0);
    const double* fm = formants[n % 6];
    Buffer b = silence(0.9);
    if (n % 3 == 0) {  // "yay!": one rising shout
        voice(b, 0, 0.7, base, base * 1.5, fm[0], fm[1], 0.8);
    } else if (n % 3 == 1) {  // "woo-hoo!": two notes
        voice(b, 0, 0.3, base * 1.2, base * 1.35, fm[0], fm[1], 0.8);
        voice(b, 0.3, 0.45, base * 1.5, base * 1.9, fm[1] * 0.6, fm[1], 0.8);
    } else {  // "ya-ya-yay!"
        voice(b, 0, 0.18, base * 1.3, base * 1.4, fm[0], fm[1], 0.8);
        voice(b, 0.2, 0.18, base * 1.3, base * 1.45, fm[0], fm[1], 0.8);
        voice(b, 0.4, 0.4, base * 1.5, base * 1.8, fm[0], fm[1], 0.8);
    }
    noise(b, 0, 0.8, 2500, 1500, 0.05, 40 + n, [](double u) { return (1 - u) * 0.5; });
    normalise(b, 0.6);
    return b;
}

Buffer ding(int n) {
    // Twelve short jingles: an arpeggio of a major chord in a different key and shape.
    static const int shapes[][4] = {{0, 4, 7, 12}, {0, 7, 12, 16}, {12, 7, 4, 12}, {0, 4, 7, 11},
                                    {0, 5, 9, 12}, {7, 4, 0, 12}, {0, 2, 4, 7}, {0, 12, 7, 16}};
    const int key = 72 + (n * 5) % 12;
    const int* shape = shapes[n % 8];
    const double step = n % 2 ? 0.08 : 0.1;
    Buffer b = silence(4 * step + 0.5);
    for (int i = 0; i < 4; ++i) {
        const double f = midi(key + shape[i]);
        const double len = i == 3 ? 0.5 : step * 2;
        tone(b, i * step, len, f, f, 0.5, Wave::Bell, 0.002, i == 3 ? 0.2 : 0.09);
    }
    normalise(b, 0.6);
    return b;
}

Buffer win() {
    Buffer b = silence(1.8);
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) tone(b, i * 0.12, 0.3, midi(notes[i]), midi(notes[i]), 0.5, Wave::Square, 0.005, 0.12);
    for (int n : {72, 76, 79, 84, 88}) tone(b, 0.5, 1.25, midi(n), midi(n), 0.3, Wave::Triangle, 0.01, 0.5);
    tone(b, 0.5, 1.25, midi(100), midi(100), 0.12, Wave::Bell, 0.01, 0.3);
    normalise(b, 0.7);
    return b;
}

Buffer fail() {
    Buffer b = silence(1.5);
    const int notes[] = {67, 66, 65};
    for (int i = 0; i < 3; ++i) tone(b, i * 0.32, 0.3, midi(notes[i]), midi(notes[i]) * 0.98, 0.5, Wave::Saw, 0.01, 0.25);
    tone(b, 0.96, 0.55, midi(64), midi(62), 0.5, Wave::Saw, 0.01, 0.4);
    // A wah: the saw is harsh alone, soften it with a slow low pass.
    double low = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double k = 0.05 + 0.04 * std::sin(2 * kPi * 3 * t);
        low += k * (b[i] - low);
        b[i] = static_cast<float>(low);
    }
    normalise(b, 0.6);
    return b;
}

Buffer crush() {
    Buffer b = silence(1.0);
    noise(b, 0, 1.0, 1800, 1200, 0.6, 51, [](double u) { return 1 - 0.6 * u; });
    Noise rng(9);
    for (int i = 0; i < 18; ++i) {
        const double at = i * 0.052 + 0.01 * (rng.next() + 1);
        noise(b, at, 0.03, 5000, 2000, 0.9, 60 + i, [](double u) { return 1 - u; });
    }
    normalise(b, 0.6);
    return b;
}

Buffer blend() {
    Buffer b = silence(1.5);
    tone(b, 0, 1.5, 90, 160, 0.35, Wave::Saw, 0.1, 0);
    tone(b, 0, 1.5, 180, 320, 0.2, Wave::Square, 0.1, 0);
    noise(b, 0, 1.5, 1500, 3000, 0.5, 71, [](double u) { return std::min(1.0, u * 8) * std::min(1.0, (1 - u) * 8); });
    normalise(b, 0.55);
    return b;
}

Buffer star(int n) {
    // A star filling in on the level-complete popup: a bright bell, each star a third
    // above the one before, with a quick grace note.
    static const int notes[] = {79, 83, 86};
    const double f = midi(notes[(n - 1) % 3]);
    Buffer b = silence(0.7);
    tone(b, 0, 0.05, f * 0.75, f * 0.75, 0.25, Wave::Bell, 0.001, 0.03);
    tone(b, 0.04, 0.65, f, f, 0.55, Wave::Bell, 0.002, 0.2);
    tone(b, 0.04, 0.5, f * 2, f * 2, 0.12, Wave::Sine, 0.002, 0.12);
    noise(b, 0.04, 0.2, 9000, 6000, 0.08, 100 + n, [](double u) { return 1 - u; });
    normalise(b, 0.6);
    return b;
}

Buffer wrong() {
    // A wrong part in the glass: a soft low "bonk-bonk", clear of every happy sound.
    Buffer b = silence(0.32);
    tone(b, 0, 0.11, 260, 210, 0.6, Wave::Square, 0.003, 0.05);
    tone(b, 0.13, 0.17, 210, 150, 0.6, Wave::Square, 0.003, 0.07);
    lowPass(b, 0.18);
    normalise(b, 0.55);
    return b;
}

Buffer newThing() {
    // Something new on the counter: a rising sparkle of bells.
    Buffer b = silence(0.9);
    const int notes[] = {76, 81, 85, 88};
    for (int i = 0; i < 4; ++i)
        tone(b, i * 0.07, i == 3 ? 0.6 : 0.2, midi(notes[i]), midi(notes[i]), 0.45, Wave::Bell, 0.002, i == 3 ? 0.25 : 0.08);
    noise(b, 0.2, 0.5, 9000, 5000, 0.06, 111, [](double u) { return 1 - u; });
    normalise(b, 0.6);
    return b;
}

Buffer finale() {
    // Every level served: a fanfare, three short calls and a long bright chord.
    Buffer b = silence(2.8);
    const int calls[] = {67, 72, 76};
    for (int i = 0; i < 3; ++i) {
        tone(b, i * 0.16, 0.14, midi(calls[i]), midi(calls[i]), 0.45, Wave::Square, 0.004, 0.1);
        tone(b, i * 0.16, 0.14, midi(calls[i] - 12), midi(calls[i] - 12), 0.2, Wave::Triangle, 0.004, 0.1);
    }
    for (int n : {72, 76, 79, 84}) tone(b, 0.5, 2.2, midi(n), midi(n), 0.28, Wave::Square, 0.01, 0.9);
    for (int n : {60, 67}) tone(b, 0.5, 2.2, midi(n), midi(n), 0.3, Wave::Triangle, 0.01, 1.0);
    for (int i = 0; i < 6; ++i) tone(b, 0.55 + i * 0.09, 0.5, midi(88 + 2 * (i % 3)), midi(88 + 2 * (i % 3)), 0.12, Wave::Bell, 0.002, 0.15);
    lowPass(b, 0.35);  // the squares round off, as brass
    normalise(b, 0.7);
    return b;
}

// ---- the tunes ------------------------------------------------------------------------

struct Song {
    double bpm;
    int chords[8][3];  // one chord a bar, as MIDI notes
    int melody[64];    // eighth notes, -1 for a rest
    bool fourOnTheFloor;
};

Buffer music(const Song& s) {
    const double beat = 60.0 / s.bpm, eighth = beat / 2;
    const double bar = 4 * beat;
    // Exactly eight bars of samples, so the loop joins on the beat.
    Buffer b(static_cast<std::size_t>(std::lround(8 * bar * kRate)), 0.0f);
    for (int i = 0; i < 8; ++i) {
        const double t = i * bar;
        for (int k = 0; k < 3; ++k) {  // chords, played twice a bar
            tone(b, t, 2 * beat - 0.02, midi(s.chords[i][k]), midi(s.chords[i][k]), 0.12, Wave::Triangle, 0.01, 0.6);
            tone(b, t + 2 * beat, 2 * beat - 0.02, midi(s.chords[i][k]), midi(s.chords[i][k]), 0.12, Wave::Triangle, 0.01, 0.6);
        }
        const double root = midi(s.chords[i][0] - 24);
        for (int q = 0; q < 4; ++q) {  // bass on the beats, a bounce on the off-beats
            tone(b, t + q * beat, beat * 0.45, root, root, 0.45, Wave::Sine, 0.005, 0.2);
            tone(b, t + q * beat + eighth, eighth * 0.8, root * 2, root * 2, 0.18, Wave::Square, 0.005, 0.06);
        }
        for (int q = 0; q < 4; ++q) {  // drums
            if (s.fourOnTheFloor || q % 2 == 0) tone(b, t + q * beat, 0.15, 140, 45, 0.7, Wave::Sine, 0.001, 0.06);
            if (q % 2 == 1) noise(b, t + q * beat, 0.12, 5000, 3000, 0.35, 80 + q, [](double u) { return 1 - u; });
            noise(b, t + q * beat + eighth, 0.04, 9000, 9000, 0.15, 90 + q, [](double u) { return 1 - u; });
        }
    }
    for (int i = 0; i < 64; ++i) {
        const int note = s.melody[i];
        if (note < 0) continue;
        int len = 1;
        while (i + len < 64 && s.melody[i + len] == -2) ++len;  // -2 holds the note
        tone(b, i * eighth, len * eighth * 0.9, midi(note), midi(note), 0.28, Wave::Square, 0.005, 0.25);
        tone(b, i * eighth, len * eighth * 0.9, midi(note + 12), midi(note + 12), 0.06, Wave::Sine, 0.005, 0.2);
    }
    normalise(b, 0.6);
    return b;
}

const Song kMenu = {
    112,
    {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}, {60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}},
    {72, -2, 76, -2, 79, -2, 76, 74, 72, -2, 69, -2, 72, -2, -1, -1, 69, -2, 72, -2, 77, -2, 76, 74, 72, -2, 74, -2, 71, -2, -1, -1,
     72, -2, 76, -2, 79, -2, 81, 79, 76, -2, 74, -2, 72, -2, -1, -1, 69, 72, 77, -2, 76, 74, 72, -2, 74, -2, 71, -2, 67, -2, -1, -1},
    false};

const Song kPlay = {
    128,
    {{57, 60, 64}, {53, 57, 60}, {60, 64, 67}, {55, 59, 62}, {57, 60, 64}, {53, 57, 60}, {60, 64, 67}, {55, 59, 62}},
    {69, 72, 76, 72, 77, 76, 72, -1, 69, 72, 76, 72, 74, -2, -1, -1, 72, 76, 79, 76, 81, 79, 76, -1, 74, 71, 67, 71, 74, -2, -1, -1,
     69, 72, 76, 72, 77, 76, 72, -1, 69, 72, 76, 79, 81, -2, 79, -2, 76, 79, 84, 79, 83, 79, 76, -1, 74, 76, 74, 71, 67, -2, -1, -1},
    true};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: sfxgen OUTPUT_DIR\n";
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::vector<std::pair<std::string, Buffer>> clips = {
        {"sfx/click", click()},   {"sfx/pour", pour()},   {"sfx/coin", coin()},   {"sfx/whoosh", whoosh()},
        {"sfx/pop", pop()},       {"sfx/ice", ice()},     {"sfx/win", win()},     {"sfx/fail", fail()},
        {"sfx/crush", crush()},   {"sfx/blend", blend()}, {"music/menu", music(kMenu)}, {"music/play", music(kPlay)},
        {"sfx/wrong", wrong()},   {"sfx/new", newThing()}, {"sfx/finale", finale()}};
    for (int i = 1; i <= 11; ++i) clips.emplace_back("sfx/cheer" + std::to_string(i), cheer(i));
    for (int i = 1; i <= 12; ++i) clips.emplace_back("sfx/ding" + std::to_string(i), ding(i));
    for (int i = 1; i <= 3; ++i) clips.emplace_back("sfx/star" + std::to_string(i), star(i));
    for (const auto& [name, buffer] : clips) {
        if (!writeOgg(dir / (name + ".ogg"), buffer)) {
            std::cerr << "sfxgen: cannot write " << (dir / (name + ".ogg")).string() << "\n";
            return 1;
        }
    }
    return 0;
}
