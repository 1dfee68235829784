#pragma once
// The game's languages: English texts in the code, looked up in compiled
// catalogues (locale/<code>/LC_MESSAGES/terminus.mo in the data folder) when
// they are drawn.
//
// Marking: a text the player sees is written in the code through one of
//   N_("...")                    a text shown as it stands (a label, a button);
//   msg("... {0} ...", a, ...)   a sentence with figures or names in it;
//   msgn("one ... {0}", "{0} ... many", n, ...)   the same with a count;
//   tr("...") / trn(...)         the translation itself, for what is not a Text.
// The build's catalogue check extracts these with xgettext, so each one has an
// entry in every catalogue.
//
// A Text keeps its English text (the console and the log read it); the
// translation is only what is drawn.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine::lang {

/// Marks a text for the catalogues; returns it unchanged.
constexpr const char* N_(const char* english) { return english; }

/// A part of a sentence that is itself a marked text ("HORN" in "HORN is
/// now J"): drawn translated. Other parts (figures, key and player names)
/// are drawn as they are.
struct Word {
    std::string english;
    bool translated = true;  // false: drawn as it is after all
};

/// A text with its parts kept apart, so it can be drawn in any language:
/// `{0}`, `{1}`... in the sentence stand for `args`, in any order.
struct Message {
    std::string id;       // the English sentence (singular with a count)
    std::string plural;   // the English plural ("" without a count)
    long long count = 0;  // picks the plural form
    std::vector<std::string> args;
    std::vector<bool> words;  // per part: a Word, drawn translated

    /// The sentence in English with its parts filled in.
    std::string english() const;
    /// The sentence in the chosen language with its parts filled in.
    std::string shown() const;
    bool empty() const { return id.empty(); }
};

namespace detail {
inline std::string partText(const Word& w) { return w.english; }
inline std::string partText(std::string s) { return s; }
inline bool partIsWord(const Word& w) { return w.translated; }
inline bool partIsWord(const std::string&) { return false; }
}  // namespace detail

template <typename... A>
Message msgn(const char* singular, const char* plural, long long count, const A&... args) {
    return Message{singular, plural, count, {detail::partText(args)...}, {detail::partIsWord(args)...}};
}
template <typename... A>
Message msg(const char* english, const A&... args) {
    return msgn(english, "", 0, args...);
}

/// Fills `{0}`, `{1}`... of `pattern` with `args` (a placeholder with no
/// argument stays as written).
std::string fill(std::string_view pattern, const std::vector<std::string>& args);

/// The chosen language's text for `english` (itself when it has none).
std::string tr(std::string_view english);
/// The same with a count: the chosen language's plural rule picks the form.
std::string trn(std::string_view singular, std::string_view plural, long long count);

/// The languages the game ships, English first: their codes and their own names.
struct Language {
    std::string_view code;
    std::string_view name;
};
const std::vector<Language>& languages();

/// Picks the language by code ("en", "de", "fr"); an unknown code or one
/// whose catalogue cannot be read leaves English, and says so in `error`.
/// Returns whether `code` is now the language.
bool setLanguage(std::string_view code, std::string* error = nullptr);
/// The chosen language's code ("en" unless another was set).
const std::string& language();

/// The environment's language as the system's rules give it: the first of
/// LANGUAGE (a list: the first shipped one wins), LC_ALL, LC_MESSAGES, LANG
/// that is set and not empty; "de_DE.UTF-8" reads as "de". A shipped code,
/// else "en" (also for "C" and "POSIX").
struct Environment {
    const char* language = nullptr;
    const char* lcAll = nullptr;
    const char* lcMessages = nullptr;
    const char* lang = nullptr;
};
std::string languageFrom(const Environment& env);
/// languageFrom() with this process's environment.
std::string environmentLanguage();

/// Where the catalogues are read from: `dir`/<code>/LC_MESSAGES/terminus.mo.
/// The game data's locale folder unless set.
void setCatalogueDir(const std::filesystem::path& dir);

}  // namespace engine::lang
