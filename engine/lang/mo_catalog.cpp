/*
 * Turns the bytes of a compiled message catalogue into a map from English singular to translated
 * forms, and its plural expression into a tree evaluated for each count. MoCatalog::load() checks
 * offsets against the buffer, copies the texts out and hands the header entry to
 * PluralRule::parse(), which runs ExprParser over the expression. Afterwards form() turns a count
 * into an index and find() uses that index to choose among an entry's forms. Nothing keeps a view
 * of the input, so the caller may drop the bytes after loading.
 */
#include "engine/lang/mo_catalog.h"

#include <algorithm>
#include <cstring>

namespace engine::lang {

// ---- the plural rule: a small parser for C expressions of n ----

struct PluralRule::Node {
    // Num uses `value` and N uses the count; the other operators use a, b and c as operands from
    // left to right. The default is the number 0, which primary() relies on after an error.
    enum Op { Num, N, Not, Neg, Mul, Div, Mod, Add, Sub, Lt, Gt, Le, Ge, Eq, Ne, And, Or, Cond } op = Num;
    unsigned long long value = 0;
    // Nodes are const once built, so copies of a PluralRule can share one tree.
    std::shared_ptr<const Node> a, b, c;

    // Arithmetic is unsigned and wraps; comparisons give 0 or 1. For "n != 1", a count of 1 gives
    // form 0 and a count of 5 gives form 1.
    unsigned long long eval(unsigned long long n) const {
        switch (op) {
            case Num: return value;
            case N: return n;
            case Not: return !a->eval(n);
            case Neg: return 0 - a->eval(n);
            case Mul: return a->eval(n) * b->eval(n);
            // A zero divisor gives 0 here and in Mod, because the expression comes from a file and
            // a division by zero would be undefined.
            case Div: { const auto d = b->eval(n); return d ? a->eval(n) / d : 0; }
            case Mod: { const auto d = b->eval(n); return d ? a->eval(n) % d : 0; }
            case Add: return a->eval(n) + b->eval(n);
            case Sub: return a->eval(n) - b->eval(n);
            case Lt: return a->eval(n) < b->eval(n);
            case Gt: return a->eval(n) > b->eval(n);
            case Le: return a->eval(n) <= b->eval(n);
            case Ge: return a->eval(n) >= b->eval(n);
            case Eq: return a->eval(n) == b->eval(n);
            case Ne: return a->eval(n) != b->eval(n);
            case And: return a->eval(n) && b->eval(n);
            case Or: return a->eval(n) || b->eval(n);
            case Cond: return a->eval(n) ? b->eval(n) : c->eval(n);
        }
        return 0;
    }
};

namespace {

using NodePtr = std::shared_ptr<const PluralRule::Node>;
using Node = PluralRule::Node;

// Recursive descent with one method per precedence level, from cond() (loosest) down to primary()
// (tightest). In "n%10==1 && n%100!=11" the remainders bind first, then the comparisons, then the
// "&&". An error only sets `failed` and parsing goes on, so the caller must check the flag and
// also that `at` reached the end.
struct ExprParser {
    std::string_view s;
    size_t at = 0;
    bool failed = false;

    void blanks() {
        while (at < s.size() && (s[at] == ' ' || s[at] == '\t' || s[at] == '\n' || s[at] == '\r')) ++at;
    }
    // Moves past `tok` only on a match; on a mismatch only blanks are consumed, so callers can try
    // one token after another. `at` must not pass s.size(), or substr() would throw.
    bool take(std::string_view tok) {
        blanks();
        if (s.substr(at, tok.size()) != tok) return false;
        // "<" must not swallow the start of "<=", nor "!" of "!=".
        if (tok.size() == 1 && at + 1 < s.size() && s[at + 1] == '=' && (tok == "<" || tok == ">" || tok == "!" || tok == "="))
            return false;
        at += tok.size();
        return true;
    }
    static NodePtr make(Node::Op op, NodePtr a, NodePtr b = nullptr, NodePtr c = nullptr) {
        auto n = std::make_shared<Node>();
        n->op = op, n->a = std::move(a), n->b = std::move(b), n->c = std::move(c);
        return n;
    }
    NodePtr primary() {
        blanks();
        if (take("(")) {
            NodePtr e = cond();
            if (!take(")")) failed = true;
            return e;
        }
        // Unary operators take a primary, so they bind tighter than any binary one: "!n == 0"
        // reads as "(!n) == 0".
        if (take("!")) return make(Node::Not, primary());
        if (take("-")) return make(Node::Neg, primary());
        if (at < s.size() && s[at] == 'n') {
            ++at;
            return make(Node::N, nullptr);
        }
        if (at < s.size() && s[at] >= '0' && s[at] <= '9') {
            auto n = std::make_shared<Node>();
            while (at < s.size() && s[at] >= '0' && s[at] <= '9') n->value = n->value * 10 + static_cast<unsigned>(s[at++] - '0');
            return n;
        }
        // Returns a number node rather than null, so make() still gets a usable operand while the
        // error travels in `failed`.
        failed = true;
        return std::make_shared<Node>();
    }
    NodePtr product() {
        NodePtr l = primary();
        // The loop folds to the left, as C does: "n/10%10" is "(n/10)%10", which gives 3 for n =
        // 234.
        for (;;) {
            if (take("*")) l = make(Node::Mul, l, primary());
            else if (take("/")) l = make(Node::Div, l, primary());
            else if (take("%")) l = make(Node::Mod, l, primary());
            else return l;
        }
    }
    NodePtr sum() {
        NodePtr l = product();
        for (;;) {
            if (take("+")) l = make(Node::Add, l, product());
            else if (take("-")) l = make(Node::Sub, l, product());
            else return l;
        }
    }
    NodePtr compare() {
        NodePtr l = sum();
        for (;;) {
            if (take("<=")) l = make(Node::Le, l, sum());
            else if (take(">=")) l = make(Node::Ge, l, sum());
            else if (take("<")) l = make(Node::Lt, l, sum());
            else if (take(">")) l = make(Node::Gt, l, sum());
            else return l;
        }
    }
    NodePtr equality() {
        NodePtr l = compare();
        for (;;) {
            if (take("==")) l = make(Node::Eq, l, compare());
            else if (take("!=")) l = make(Node::Ne, l, compare());
            else return l;
        }
    }
    NodePtr both() {
        NodePtr l = equality();
        while (take("&&")) l = make(Node::And, l, equality());
        return l;
    }
    NodePtr either() {
        NodePtr l = both();
        while (take("||")) l = make(Node::Or, l, both());
        return l;
    }
    // Both branches call cond() again, so chains group to the right: "n==1 ? 0 : n<5 ? 1 : 2"
    // gives 1 for n = 3.
    NodePtr cond() {
        NodePtr c = either();
        if (!take("?")) return c;
        NodePtr yes = cond();
        if (!take(":")) failed = true;
        return make(Node::Cond, c, yes, cond());
    }
};

}  // namespace

bool PluralRule::parse(std::string_view header) {
    const size_t line = header.find("Plural-Forms:");
    // A header without the field is no error; the default rule stays.
    if (line == std::string_view::npos) return true;
    std::string_view rest = header.substr(line);
    // Cut to this one line, so the searches below cannot match text in a later header field.
    rest = rest.substr(0, rest.find('\n'));
    // The 9 is the length of "nplurals=" and the 7 below that of "plural=". "nplurals=2; plural=(n
    // != 1);" yields 2 forms and the body "(n != 1)".
    const size_t nplurals = rest.find("nplurals="), plural = rest.find("plural=", nplurals == std::string_view::npos ? 0 : nplurals + 9);
    if (nplurals == std::string_view::npos || plural == std::string_view::npos) return false;
    int forms = 0;
    for (size_t i = nplurals + 9; i < rest.size() && rest[i] >= '0' && rest[i] <= '9'; ++i) forms = forms * 10 + (rest[i] - '0');
    std::string_view body = rest.substr(plural + 7);
    body = body.substr(0, body.find(';'));
    ExprParser p{body};
    NodePtr e = p.cond();
    // Trailing blanks are skipped first, so any distance left to the end means unread text: "n 1"
    // is refused.
    p.blanks();
    if (p.failed || p.at != body.size() || forms < 1 || forms > 16) return false;
    // Members change only after all checks have passed, so a refused header leaves the previous
    // rule whole.
    expr_ = std::move(e);
    forms_ = forms;
    return true;
}

int PluralRule::form(unsigned long long n) const {
    const unsigned long long f = expr_ ? expr_->eval(n) : (n != 1 ? 1 : 0);
    // A result outside the declared forms falls back to form 0, for example a 3 when only two
    // forms exist.
    return f < static_cast<unsigned long long>(forms_) ? static_cast<int>(f) : 0;
}

// ---- the catalogue ----

bool MoCatalog::load(std::string_view bytes, std::string* error) {
    // Clears the entries, so a failed load leaves no partial set of texts behind.
    auto fail = [&](const char* why) {
        if (error) *error = why;
        entries_.clear();
        return false;
    };
    // The header is seven 32-bit words; this check covers the fixed reads at offsets 0 to 16
    // below.
    if (bytes.size() < 28) return fail("too short for a message catalogue");
    // Copies with memcpy because an offset need not be aligned. It checks no bounds itself;
    // callers must have made sure that four bytes are there.
    auto word = [&](size_t at, bool swap) {
        uint32_t v;
        std::memcpy(&v, bytes.data() + at, 4);
        if (swap) v = (v >> 24) | ((v >> 8) & 0xff00u) | ((v << 8) & 0xff0000u) | (v << 24);
        return v;
    };
    const uint32_t magic = word(0, false);
    // The magic number read back to front means the file has the other byte order, so every later
    // word is swapped.
    const bool swap = magic == 0xde120495u;
    if (!swap && magic != 0x950412deu) return fail("not a message catalogue");
    // The high half is the major revision; 0 and 1 are accepted, whatever the low half holds.
    if (word(4, swap) >> 16 > 1) return fail("a message catalogue of an unknown revision");
    const uint32_t count = word(8, swap), originals = word(12, swap), translations = word(16, swap);
    auto string = [&](uint32_t table, uint32_t i, std::string_view& out) {
        // Each table entry is 8 bytes, a length and then an offset: entry 2 of a table at 28
        // starts at 44. The sum is 64-bit so that large values from the file cannot wrap past the
        // check.
        const uint64_t at = static_cast<uint64_t>(table) + 8ull * i;
        if (at + 8 > bytes.size()) return false;
        const uint32_t len = word(static_cast<size_t>(at), swap), off = word(static_cast<size_t>(at + 4), swap);
        // In 100 bytes, offset 90 with length 9 passes, leaving byte 99 for the terminator; length
        // 10 is refused.
        if (static_cast<uint64_t>(off) + len >= bytes.size()) return false;  // the terminating NUL is there too
        out = bytes.substr(off, len);
        return true;
    };
    entries_.clear();
    for (uint32_t i = 0; i < count; ++i) {
        std::string_view id, text;
        if (!string(originals, i, id) || !string(translations, i, text)) return fail("a message catalogue cut short");
        // The entry with the empty id is the catalogue's header, not a text. The rule starts
        // afresh so that none from an earlier load survives.
        if (id.empty()) {
            plural_ = PluralRule{};
            if (!plural_.parse(text)) return fail("a plural rule this game cannot read");
            continue;
        }
        std::vector<std::string> forms;
        // Plural forms are stored in one text with a NUL between them; a text without one gives a
        // single form, so `forms` is never empty.
        for (size_t at = 0;;) {
            const size_t end = text.find('\0', at);
            forms.emplace_back(text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
            if (end == std::string_view::npos) break;
            at = end + 1;
        }
        // A plural entry's id is the singular, a NUL and the plural. Only the singular is kept,
        // since that is what trn() looks up; a repeated id replaces the earlier entry.
        entries_[std::string(id.substr(0, id.find('\0')))] = std::move(forms);
    }
    return true;
}

// The pointer leads into the map, so it holds only until the next load() or the end of the
// catalogue.
const std::string* MoCatalog::find(std::string_view id, int form) const {
    const auto it = entries_.find(std::string(id));
    if (it == entries_.end()) return nullptr;
    const auto& forms = it->second;
    const size_t f = static_cast<size_t>(std::max(0, form));
    // A form the entry lacks falls back to its first, which load() guarantees to exist.
    const std::string* s = &forms[f < forms.size() ? f : 0];
    return s->empty() ? nullptr : s;  // an empty translation means none yet
}

}  // namespace engine::lang
