// Synthesises the game's sounds as 16-bit mono WAV files:
//   sound_gen OUT_DIR [MUSIC_DIR]
//     -> OUT_DIR/{click,horn,level_won,level_lost,refused}.wav and the bus's own:
//        engine_0..engine_3 (loops from idle to full revs), brake_hiss, door, stop_chime;
//     -> MUSIC_DIR (else OUT_DIR)/{main_menu_music,gameplay_music}.wav, which the
//        build encodes as Ogg Vorbis
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <string>
#include <vector>

namespace {
constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

using Samples = std::vector<float>;

double noteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// Adds a tone with a few harmonics and an attack/release envelope.
void tone(Samples& out, double start, double seconds, double hz, float gain, int harmonics = 3, double attack = 0.01,
          double release = 0.08) {
    const size_t first = size_t(start * kRate);
    const size_t count = size_t(seconds * kRate);
    if (out.size() < first + count) out.resize(first + count, 0.f);
    for (size_t i = 0; i < count; ++i) {
        const double t = double(i) / kRate;
        double env = 1.0;
        if (t < attack) env = t / attack;
        if (t > seconds - release) env = std::max(0.0, (seconds - t) / release);
        double v = 0.0;
        for (int h = 1; h <= harmonics; ++h) v += std::sin(2.0 * kPi * hz * h * t) / (h * h);
        out[first + i] += float(v * env * gain);
    }
}

Samples click() {
    Samples s;
    tone(s, 0.0, 0.035, 1320.0, 0.5f, 2, 0.002, 0.015);
    tone(s, 0.035, 0.045, 880.0, 0.5f, 2, 0.002, 0.02);
    return s;
}

Samples refused() {
    // A locked button: two short low buzzes, the second a tone lower ("uh-uh").
    Samples s;
    tone(s, 0.0, 0.08, 233.0, 0.42f, 6, 0.003, 0.025);
    tone(s, 0.11, 0.11, 208.0, 0.42f, 6, 0.003, 0.045);
    return s;
}

Samples horn() {
    // Two slightly detuned reedy tones, as a bus's twin horn.
    Samples s;
    tone(s, 0.0, 0.9, 311.0, 0.28f, 7, 0.03, 0.12);
    tone(s, 0.0, 0.9, 392.0, 0.24f, 7, 0.03, 0.12);
    return s;
}

Samples jingle(const std::vector<int>& notes, double step, double lastHold) {
    Samples s;
    for (size_t i = 0; i < notes.size(); ++i) {
        const bool last = i + 1 == notes.size();
        tone(s, double(i) * step, last ? lastHold : step * 1.1, noteHz(notes[i]), 0.35f, 4, 0.01, last ? 0.4 : 0.05);
    }
    return s;
}

// A chord loop with a bass line and a melody over it; loops cleanly because
// every note ends inside the loop.
Samples music(const std::vector<std::vector<int>>& chords, const std::vector<int>& melody, double beat, int bars) {
    Samples s;
    const double bar = beat * 4;
    for (int b = 0; b < bars; ++b) {
        const auto& chord = chords[size_t(b) % chords.size()];
        const double t0 = b * bar;
        for (int note : chord) tone(s, t0, bar, noteHz(note), 0.07f, 3, 0.05, 0.2);
        for (int k = 0; k < 4; ++k) tone(s, t0 + k * beat, beat * 0.9, noteHz(chord[0] - 12), 0.16f, 4, 0.01, 0.1);
        for (int k = 0; k < 8; ++k) {
            const int note = melody[(size_t(b) * 8 + size_t(k)) % melody.size()];
            if (note > 0) tone(s, t0 + k * beat / 2, beat * 0.45, noteHz(note), 0.12f, 2, 0.01, 0.06);
        }
    }
    s.resize(size_t(bars * bar * kRate), 0.f);
    return s;
}

// A repeatable noise source (the same sounds on every build).
struct Noise {
    uint32_t state = 0x9e3779b9u;
    float next() {
        state = state * 1664525u + 1013904223u;
        return float(state >> 8) / float(1u << 23) - 1.f;
    }
};

// One second of a diesel at a firing rate of `hz` (whole hertz, so the loop
// wraps without a click): a pulsed rumble with a little mechanical noise.
Samples engineLoop(int hz) {
    Samples s(size_t(kRate), 0.f);
    Noise noise;
    float rough = 0.f;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kRate;
        const double phase = std::fmod(t * hz, 1.0);
        // Each firing is a sharp rise and a slower fall.
        const double pulse = std::exp(-6.0 * phase) - 0.15;
        double v = 0.55 * pulse;
        for (int h = 1; h <= 6; ++h) v += std::sin(2.0 * kPi * hz * h * t) * 0.3 / h;
        rough = 0.9f * rough + 0.1f * noise.next();
        s[i] = float(v * (0.8 + 0.2 * std::sin(2.0 * kPi * 4.0 * t)) + rough * 0.6f);
    }
    return s;
}

// Air let out of the brakes: a burst of bright noise that fades.
Samples brakeHiss() {
    Samples s(size_t(0.8 * kRate), 0.f);
    Noise noise;
    float last = 0.f;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kRate;
        const float n = noise.next();
        const float bright = n - last;  // a first difference keeps the hiss high
        last = n;
        const double env = std::min(1.0, t / 0.02) * std::exp(-3.5 * t);
        s[i] = float(bright * env);
    }
    return s;
}

// The doors: a pneumatic sigh, then the leaves knocking home.
Samples door() {
    Samples s = brakeHiss();
    s.resize(size_t(0.9 * kRate), 0.f);
    for (float& v : s) v *= 0.5f;
    tone(s, 0.55, 0.18, 95.0, 0.9f, 5, 0.003, 0.15);
    tone(s, 0.57, 0.12, 140.0, 0.4f, 3, 0.003, 0.1);
    return s;
}

// Two bell notes, high then low, as a stop's announcement.
Samples stopChime() {
    Samples s;
    const double start[] = {0.0, 0.32};
    const int notes[] = {79, 72};
    for (int k = 0; k < 2; ++k) {
        const size_t first = size_t(start[k] * kRate), count = size_t(1.1 * kRate);
        if (s.size() < first + count) s.resize(first + count, 0.f);
        const double hz = noteHz(notes[k]);
        for (size_t i = 0; i < count; ++i) {
            const double t = double(i) / kRate;
            const double env = std::min(1.0, t / 0.004) * std::exp(-4.0 * t);
            const double v = std::sin(2 * kPi * hz * t) + 0.4 * std::sin(2 * kPi * hz * 2.76 * t) * std::exp(-6.0 * t);
            s[first + i] += float(v * env * 0.4);
        }
    }
    return s;
}

bool writeWav(const std::filesystem::path& path, const Samples& s) {
    float peak = 0.f;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    const float norm = peak > 0.f ? 0.9f / peak : 1.f;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t dataBytes = uint32_t(s.size() * 2);
    out.write("RIFF", 4);
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    for (float v : s) u16(uint16_t(int16_t(std::lround(std::clamp(v * norm, -1.f, 1.f) * 32767.f))));
    return bool(out);
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: sound_gen OUT_DIR [MUSIC_DIR]\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    const std::filesystem::path musicDir = argc == 3 ? argv[2] : argv[1];
    std::filesystem::create_directories(dir);
    std::filesystem::create_directories(musicDir);

    // C major pop loop for the menu: I V vi IV at 110 bpm, 12 bars (~26 s).
    const Samples menu = music({{60, 64, 67}, {55, 59, 62}, {57, 60, 64}, {53, 57, 60}},
                               {72, 0, 74, 76, 79, 76, 74, 72, 71, 0, 74, 79, 74, 71, 67, 0, 72, 0, 76, 72, 69, 72,
                                76, 0, 77, 76, 74, 72, 69, 0, 72, 0},
                               60.0 / 110.0, 12);
    // A driving minor loop for the level: i VI III VII at 128 bpm, 12 bars (~22 s).
    const Samples drive = music({{57, 60, 64}, {53, 57, 60}, {60, 64, 67}, {55, 59, 62}},
                                {69, 72, 76, 72, 69, 72, 76, 79, 77, 72, 69, 72, 77, 76, 74, 72, 76, 79, 84, 79, 76,
                                 72, 76, 79, 74, 79, 83, 79, 74, 71, 74, 0},
                                60.0 / 128.0, 12);
    const struct {
        const char* name;
        Samples samples;
    } sounds[] = {
        {"click", click()},
        {"horn", horn()},
        {"level_won", jingle({60, 64, 67, 72, 76, 79, 84}, 0.11, 0.7)},
        {"level_lost", jingle({67, 66, 65, 64, 55}, 0.22, 0.9)},
        {"main_menu_music", menu},
        {"gameplay_music", drive},
        // The bus: engine loops from idle up, crossfaded by speed in the game.
        {"engine_0", engineLoop(30)},
        {"engine_1", engineLoop(42)},
        {"engine_2", engineLoop(58)},
        {"engine_3", engineLoop(78)},
        {"brake_hiss", brakeHiss()},
        {"door", door()},
        {"stop_chime", stopChime()},
        {"refused", refused()},
    };
    for (const auto& sound : sounds) {
        const bool isMusic = std::string_view(sound.name).ends_with("_music");
        if (!writeWav((isMusic ? musicDir : dir) / (std::string(sound.name) + ".wav"), sound.samples)) {
            std::fprintf(stderr, "sound_gen: cannot write %s\n", sound.name);
            return 1;
        }
    }
    return 0;
}
