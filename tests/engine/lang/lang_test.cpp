// The catalogue reader, the plural rules, the sentence parts and the choice
// of language from the environment.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/lang/lang.h"
#include "engine/lang/mo_catalog.h"
#include "support/scratch.h"

using namespace engine::lang;

namespace {

// A compiled catalogue as msgfmt lays one out: header, the two tables of
// (length, offset), then the strings, each ending in NUL. `swap` writes it
// in the other byte order.
std::string moFile(const std::vector<std::pair<std::string, std::string>>& entries, bool swap = false) {
    std::string out;
    auto word = [&](uint32_t v) {
        // Reverses the four bytes: 28, or 0x0000001c, becomes 0x1c000000. The append below copies
        // the machine's own order, so swap means the opposite of whatever machine runs the test.
        if (swap) v = (v >> 24) | ((v >> 8) & 0xff00u) | ((v << 8) & 0xff0000u) | (v << 24);
        out.append(reinterpret_cast<const char*>(&v), 4);
    };
    const auto n = static_cast<uint32_t>(entries.size());
    // The header is seven words of 4 bytes, hence 28, and each table takes 8 bytes per entry. With
    // two entries the tables start at 28 and 44 and the strings at 60.
    const uint32_t originals = 28, translations = originals + 8 * n;
    uint32_t at = translations + 8 * n;
    // Magic number, revision, entry count, the offsets of both tables, then a hash table's size
    // and offset, both zero because none is written.
    word(0x950412deu), word(0), word(n), word(originals), word(translations), word(0), word(0);
    std::string strings;
    std::vector<std::pair<uint32_t, uint32_t>> ids, texts;
    // The offset is taken before the string is appended, so it points at the string's start. With
    // ids "" and "PLAY" and strings from 60, the first is (0, 60) and the second (4, 61), past the
    // first one's NUL. Lengths leave out the closing NUL but count one inside a plural pair.
    // Entries keep the caller's order.
    for (const auto& [id, text] : entries) ids.push_back({uint32_t(id.size()), at + uint32_t(strings.size())}), strings += id + '\0';
    for (const auto& [id, text] : entries)
        texts.push_back({uint32_t(text.size()), at + uint32_t(strings.size())}), strings += text + '\0';
    for (auto [len, off] : ids) word(len), word(off);
    for (auto [len, off] : texts) word(len), word(off);
    return out + strings;
}

// Stored under the empty id, where a catalogue keeps its header. Its plural rule gives form 0 for
// 0 and 1, and form 1 from 2 up.
const std::string kHeader = "Content-Type: text/plain; charset=UTF-8\nPlural-Forms: nplurals=2; plural=(n > 1);\n";

}  // namespace

TEST(MoCatalog, ReadsTextsAndPluralFormsInEitherByteOrder) {
    for (bool swap : {false, true}) {
        MoCatalog c;
        std::string why;
        // Singular and plural share one id with a NUL between them. It is joined from pieces
        // because a plain literal would be cut at the NUL when turned into a string.
        const std::string plural = std::string("{0} stop") + '\0' + "{0} stops";
        const std::string forms = std::string("{0} arret") + '\0' + "{0} arrets";
        ASSERT_TRUE(c.load(moFile({{"", kHeader}, {"PLAY", "JOUER"}, {plural, forms}, {"Untranslated", ""}}, swap), &why))
            << why;
        ASSERT_NE(c.find("PLAY"), nullptr);
        EXPECT_EQ(*c.find("PLAY"), "JOUER");
        // A plural entry is looked up by its singular alone, with the form's index beside it:
        // form(1) is 0 and gives "{0} arret", form(2) is 1 and gives "{0} arrets".
        EXPECT_EQ(*c.find("{0} stop", c.plural().form(1)), "{0} arret");
        EXPECT_EQ(*c.find("{0} stop", c.plural().form(2)), "{0} arrets");
        EXPECT_EQ(c.find("Untranslated"), nullptr) << "an empty translation is none";
        EXPECT_EQ(c.find("Missing"), nullptr);
    }
}

TEST(MoCatalog, RefusesWhatIsNotACatalogue) {
    // The cut case drops 8 bytes from the end, "JOUER" with its NUL and the last two of the header
    // text, while the tables still point there. The 40 bytes of 'x' are longer than a header, so
    // it is the magic number that fails and not the length.
    const std::string good = moFile({{"", kHeader}, {"PLAY", "JOUER"}});
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"not the magic number", std::string(40, 'x')},
        {"cut short", good.substr(0, good.size() - 8)},
        {"an unreadable plural rule", moFile({{"", "Plural-Forms: nplurals=2; plural=(n >> 1);\n"}})},
    };
    for (const auto& c : cases) {
        MoCatalog catalog;
        std::string why;
        EXPECT_FALSE(catalog.load(c.bytes, &why)) << c.what;
        // A refusal has to give a reason as well as return false.
        EXPECT_FALSE(why.empty()) << c.what;
    }
}

// The rules are read as C expressions in n. In the three-form rule 12 ends in 2, but 12 % 100 is
// neither below 10 nor at least 20, so it gets form 2, while 22 gets form 1. In the six-form rule
// 102 is not 2, and 102 % 100 is 2, below both ranges, so it falls through to form 5.
TEST(PluralRule, PicksEachLanguagesForm) {
    const struct {
        const char* header;
        std::vector<std::pair<unsigned long long, int>> forms;  // n -> form
    } cases[] = {
        {"", {{0, 1}, {1, 0}, {2, 1}}},  // no rule: English's
        {"Plural-Forms: nplurals=2; plural=(n != 1);", {{0, 1}, {1, 0}, {2, 1}, {21, 1}}},
        {"Plural-Forms: nplurals=2; plural=(n > 1);", {{0, 0}, {1, 0}, {2, 1}, {100, 1}}},
        {"Plural-Forms: nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);",
         {{1, 0}, {2, 1}, {4, 1}, {5, 2}, {12, 2}, {22, 1}, {25, 2}, {112, 2}}},
        {"Plural-Forms: nplurals=6; plural=n==0 ? 0 : n==1 ? 1 : n==2 ? 2 : n%100>=3 && n%100<=10 ? 3 : n%100>=11 ? 4 : 5;",
         {{0, 0}, {1, 1}, {2, 2}, {5, 3}, {11, 4}, {100, 5}, {102, 5}}},
    };
    for (const auto& c : cases) {
        PluralRule rule;
        // An empty header parses too and leaves the default rule, form 0 for 1 and form 1 for the
        // rest.
        ASSERT_TRUE(rule.parse(c.header)) << c.header;
        for (auto [n, form] : c.forms) EXPECT_EQ(rule.form(n), form) << c.header << " n=" << n;
    }
}

TEST(Message, FillsItsPartsInTheOrderTheSentenceGives) {
    EXPECT_EQ(fill("Stop {0} of {1}", {"2", "5"}), "Stop 2 of 5");
    EXPECT_EQ(fill("{1} : {0}", {"a", "b"}), "b : a");
    EXPECT_EQ(fill("{2} and {x} and {0}", {"a"}), "{2} and {x} and a") << "a placeholder without a part stays";
    EXPECT_EQ(msg("HORN stays {0}", std::string("H")).english(), "HORN stays H");
    // The count only picks the sentence; the digits shown come from the part, so both have to be
    // passed.
    EXPECT_EQ(msgn("{0} stop", "{0} stops", 1, std::string("1")).english(), "1 stop");
    EXPECT_EQ(msgn("{0} stop", "{0} stops", 3, std::string("3")).english(), "3 stops");
}

// The chosen language's catalogue read from a folder like the data's.
TEST(Language, DrawsTheChosenLanguageAndKeepsTheEnglish) {
    const auto dir = testing_support::freshDir("lang", "catalogue");
    const auto folder = dir / "fr" / "LC_MESSAGES";
    std::filesystem::create_directories(folder);
    const std::string plural = std::string("{0} passenger") + '\0' + "{0} passengers";
    const std::string forms = std::string("{0} passager") + '\0' + "{0} passagers";
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before setLanguage reads it. Binary mode keeps newlines as they are, since a changed byte
    // would shift the offsets.
    std::ofstream(folder / "terminus.mo", std::ios::binary)
        << moFile({{"", kHeader}, {"HORN", "KLAXON"}, {"{0} stays {1}", "{0} reste {1}"}, {plural, forms}});
    setCatalogueDir(dir);

    std::string why;
    ASSERT_TRUE(setLanguage("fr", &why)) << why;
    EXPECT_EQ(tr("HORN"), "KLAXON");
    // The same word goes in twice, once as a Word and once as a plain string, to show that the
    // type of a part decides whether it is translated.
    const Message m = msg("{0} stays {1}", Word{"HORN"}, std::string("HORN"));
    EXPECT_EQ(m.english(), "HORN stays HORN");
    EXPECT_EQ(m.shown(), "KLAXON reste HORN") << "only a Word part is translated";
    // French counts 0 and 1 alike; English does not.
    EXPECT_EQ(msgn("{0} passenger", "{0} passengers", 0, std::string("0")).shown(), "0 passager");
    EXPECT_EQ(msgn("{0} passenger", "{0} passengers", 0, std::string("0")).english(), "0 passengers");

    EXPECT_FALSE(setLanguage("de", &why)) << "no German catalogue in this folder";
    EXPECT_NE(why.find("terminus.mo"), std::string::npos) << why;
    // A failed change does not keep French: the language falls back to English and tr() gives back
    // its key.
    EXPECT_EQ(language(), "en");
    EXPECT_EQ(tr("HORN"), "HORN");
    EXPECT_FALSE(setLanguage("xx", &why));
    // The catalogue folder is a setting that outlives this test, so it is cleared before the
    // folder is deleted.
    setCatalogueDir({});
    std::filesystem::remove_all(dir);
}

// The fields are LANGUAGE, LC_ALL, LC_MESSAGES and LANG, tried in that order. LANGUAGE is a list
// whose unshipped entries are skipped: "it:fr:de" gives fr, and "it:es" gives way to LANG. Among
// the others the first that is set and not empty decides alone, so LC_ALL=POSIX gives en although
// LANG is German.
TEST(Language, ComesFromTheEnvironmentAsTheSystemsRulesSay) {
    const struct {
        Environment env;
        const char* want;
    } cases[] = {
        {{}, "en"},
        {{nullptr, nullptr, nullptr, "de_DE.UTF-8"}, "de"},
        {{nullptr, nullptr, nullptr, "fr_CA"}, "fr"},
        {{nullptr, nullptr, nullptr, "it_IT.UTF-8"}, "en"},
        {{nullptr, nullptr, "fr_FR.UTF-8", "de_DE.UTF-8"}, "fr"},
        {{nullptr, "de_AT@euro", "fr_FR.UTF-8", "en_GB.UTF-8"}, "de"},
        {{nullptr, "", "", "fr_FR"}, "fr"},  // empty counts as unset
        // LANGUAGE first, its first shipped entry; even under C.UTF-8 or C,
        // since no locale needs to be installed for the game's catalogues.
        {{"it:fr:de", nullptr, nullptr, "de_DE.UTF-8"}, "fr"},
        {{"de", nullptr, nullptr, "C.UTF-8"}, "de"},
        {{"fr_BE", "C", nullptr, nullptr}, "fr"},
        {{"it:es", nullptr, nullptr, "de_DE.UTF-8"}, "de"},
        {{nullptr, nullptr, nullptr, "C.UTF-8"}, "en"},
        {{nullptr, "POSIX", nullptr, "de_DE.UTF-8"}, "en"},
    };
    for (const auto& c : cases) {
        // An unset variable is a null pointer, which must not be streamed or made into a string.
        auto show = [](const char* v) { return v ? std::string(v) : std::string("(unset)"); };
        EXPECT_EQ(languageFrom(c.env), c.want) << "LANGUAGE=" << show(c.env.language) << " LC_ALL=" << show(c.env.lcAll)
                                               << " LC_MESSAGES=" << show(c.env.lcMessages) << " LANG=" << show(c.env.lang);
    }
}
