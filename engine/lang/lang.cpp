
/*
 * Draws the game's texts in the chosen language from one catalogue kept in process-wide state,
 * with the English in the code as the fallback. setLanguage() loads that catalogue; tr() and trn()
 * look texts up in it, and Message::shown() runs a sentence and its marked parts through them
 * before fill() puts the parts in. The state has no lock, so a language change must not overlap a
 * lookup on another thread.
 */
#include <cstdlib>
#include <optional>

#include "engine/core/assets.h"
#include "engine/core/bounded_file.h"
#include "engine/lang/lang.h"
#include "engine/lang/mo_catalog.h"

namespace engine::lang {

namespace {

struct State {
    std::string code = "en";
    std::optional<MoCatalog> catalog;  // none for English
    std::filesystem::path dir;         // empty: the game data's locale folder
};

// Built on first use, so it is ready even for a caller that runs during static initialisation.
State& state() {
    static State s;
    return s;
}

std::filesystem::path catalogueDir() {
    const State& s = state();
    return s.dir.empty() ? assetPath("locale") : s.dir;
}

bool shipped(std::string_view code) {
    for (const Language& l : languages())
        if (l.code == code) return true;
    return false;
}

// "de_DE.UTF-8@euro" -> "de"; the language part of one locale name.
std::string_view languagePart(std::string_view name) {
    // With no separator `end` is npos and the whole name stays: "C" comes back as "C", which
    // shipped() then refuses.
    const size_t end = name.find_first_of("_.@");
    return name.substr(0, end);
}

}  // namespace

// One pass over the pattern: inserted arguments are not scanned again, so a player name holding
// "{0}" is shown as it is.
std::string fill(std::string_view pattern, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{') {
            const size_t close = pattern.find('}', i + 1);
            // Allows one or two characters between the braces, so `index` stays below 100: "{12}"
            // at i = 0 has close = 3. "{}" fails the middle test.
            if (close != std::string_view::npos && close > i + 1 && close - i <= 3) {
                size_t index = 0;
                bool digits = true;
                for (size_t k = i + 1; k < close; ++k) {
                    if (pattern[k] < '0' || pattern[k] > '9') digits = false;
                    else index = index * 10 + static_cast<size_t>(pattern[k] - '0');
                }
                // A placeholder that fails here falls through and is copied character by
                // character, braces included.
                if (digits && index < args.size()) {
                    out += args[index];
                    i = close;
                    continue;
                }
            }
        }
        out += pattern[i];
    }
    return out;
}

std::string Message::english() const {
    return fill(plural.empty() || count == 1 ? std::string_view(id) : std::string_view(plural), args);
}

std::string Message::shown() const {
    // A copy, so the message keeps its English parts and can be drawn again in another language.
    std::vector<std::string> parts = args;
    // Parts are translated before they go in, as the catalogue knows the sentence and the word but
    // not the filled result. `words` may be shorter than `args`; parts past its end stay as they
    // are.
    for (size_t i = 0; i < parts.size() && i < words.size(); ++i)
        if (words[i]) parts[i] = tr(parts[i]);
    return fill(plural.empty() ? tr(id) : trn(id, plural, count), parts);
}

std::string tr(std::string_view english) {
    const State& s = state();
    if (s.catalog && !english.empty())
        if (const std::string* t = s.catalog->find(english)) return *t;
    return std::string(english);
}

// The sign is dropped before the form is picked, so -2 takes the same form as 2. Without a
// translation the English rule applies: the singular for 1, the plural for 0 and 5.
std::string trn(std::string_view singular, std::string_view plural, long long count) {
    const State& s = state();
    const unsigned long long n = count < 0 ? static_cast<unsigned long long>(-count) : static_cast<unsigned long long>(count);
    if (s.catalog)
        if (const std::string* t = s.catalog->find(singular, s.catalog->plural().form(n))) return *t;
    return std::string(n == 1 ? singular : plural);
}

const std::vector<Language>& languages() {
    // Each code is also the folder name setLanguage() looks in, so a new entry needs a catalogue
    // under that name.
    static const std::vector<Language> all{{"en", "English"}, {"de", "Deutsch"}, {"fr", "Français"}};
    return all;
}

// `error` is written only on failure; a successful call leaves its old content.
bool setLanguage(std::string_view code, std::string* error) {
    State& s = state();
    if (code == "en") {
        s.code = "en";
        s.catalog.reset();
        return true;
    }
    // Code and catalogue are reset together, so language() does not go on naming a language whose
    // texts are gone.
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        s.code = "en";
        s.catalog.reset();
        return false;
    };
    // Checked before the path is built, so only codes from languages() become folder names.
    if (!shipped(code)) return fail("no language \"" + std::string(code) + "\" (English, German and French are shipped)");
    const std::filesystem::path file = catalogueDir() / std::string(code) / "LC_MESSAGES" / "terminus.mo";
    const SmallFile f = readSmallFile(file);
    if (!f.ok()) return fail(file.string() + ": " + (f.missing ? std::string("no such file") : f.error));
    // Loaded into a local and moved in once complete, so tr() cannot meet a half-read catalogue.
    MoCatalog c;
    std::string why;
    if (!c.load(f.text, &why)) return fail(file.string() + ": " + why);
    s.catalog = std::move(c);
    s.code = std::string(code);
    return true;
}

const std::string& language() { return state().code; }

std::string languageFrom(const Environment& env) {
    auto set = [](const char* v) { return v && *v; };
    // LANGUAGE is a priority list ("fr:de"): its first shipped language wins.
    // It counts even under the C locale: the game reads its own catalogues,
    // so no locale needs to be installed for a language to show.
    if (set(env.language)) {
        std::string_view list = env.language;
        while (!list.empty()) {
            const size_t colon = list.find(':');
            // "pt_BR:fr:de" gives "pt", which is not shipped, then "fr", which is returned. If no
            // entry fits, the locale variables below decide.
            const std::string_view part = languagePart(list.substr(0, colon));
            if (shipped(part)) return std::string(part);
            if (colon == std::string_view::npos) break;
            list.remove_prefix(colon + 1);
        }
    }
    // The first variable that is set decides, even when its language is not shipped: LC_ALL "C"
    // with LANG "de_DE" gives "en".
    const char* locale = set(env.lcAll) ? env.lcAll : set(env.lcMessages) ? env.lcMessages : set(env.lang) ? env.lang : nullptr;
    if (!locale) return "en";
    const std::string_view part = languagePart(locale);
    return shipped(part) ? std::string(part) : "en";
}

std::string environmentLanguage() {
    return languageFrom({std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG")});
}

// Takes effect at the next setLanguage(); a catalogue already loaded stays in use.
void setCatalogueDir(const std::filesystem::path& dir) { state().dir = dir; }

}  // namespace engine::lang
