#pragma once
// A compiled message catalogue (the .mo format msgfmt writes): its texts and
// its plural rule, read into memory once.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine::lang {

/// The plural rule of a catalogue's header ("nplurals=2; plural=(n != 1);"),
/// compiled to evaluate quickly; any C expression of n the header may hold.
class PluralRule {
public:
    /// Germanic (n != 1) unless `header` gives one; false when it gives one
    /// this reader cannot parse (the default stays).
    bool parse(std::string_view header);
    /// The form to use for `n`, within 0..forms-1.
    int form(unsigned long long n) const;
    int forms() const { return forms_; }

    struct Node;
private:
    std::shared_ptr<const Node> expr_;
    int forms_ = 2;
};

class MoCatalog {
public:
    /// Reads `bytes` (a whole .mo file); false with `error` when it is not one.
    bool load(std::string_view bytes, std::string* error = nullptr);
    /// The translation of `id`, or nullptr; with `form`, that plural form.
    const std::string* find(std::string_view id, int form = 0) const;
    const PluralRule& plural() const { return plural_; }
    size_t size() const { return entries_.size(); }

private:
    // Keyed by the singular; the forms in order.
    std::unordered_map<std::string, std::vector<std::string>> entries_;
    PluralRule plural_;
};

}  // namespace engine::lang
