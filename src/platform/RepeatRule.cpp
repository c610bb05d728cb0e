/*
 * Expands one piece of scene data that carries a "repeat" rule into its copies. The constructor
 * checks the whole rule and throws at the first thing wrong, so the other methods work from
 * checked counts, names and lists. For a given k, Copies drops the rule, builds the placeholder
 * values, substitutes them through the JSON and then moves each resulting object by the steps.
 * Nothing in the rule changes after construction, so copies can be asked for in any order.
 * Placeholders of a repeat nested further in are written back untouched, ready for that repeat's
 * own expansion.
 */
#include "RepeatRule.h"

#include <cctype>

#include "Registry.h"

namespace pp {

using nlohmann::json;

namespace {

constexpr int kMaxFirst = 1000000;  // far beyond any screen, well inside an int

[[noreturn]] void Fail(const std::string& what) { throw SceneLoadError(what); }

bool IsName(const std::string& s) {
    // The casts to unsigned char matter: isalpha and isalnum are undefined for negative char
    // values, which UTF-8 bytes can be.
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return true;
}

// The name of the placeholder "{name}" starting at `at`, or "" when the brace opens something else.
std::string PlaceholderAt(const std::string& s, size_t at) {
    // Only the first '}' counts. In "{a {i}" the brace at 0 yields "a {i", which is no name, so it
    // stays as text and the scan finds "{i}" later.
    size_t close = s.find('}', at + 1);
    if (close == std::string::npos) return "";
    std::string name = s.substr(at + 1, close - at - 1);
    return IsName(name) ? name : "";
}

std::array<double, 2> ReadStep(const json& v) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        Fail("\"step\" must be [dx, dy] or a list of them");
    return {v[0].get<double>(), v[1].get<double>()};
}

int ReadInt(const json& v, const char* key, long long lo, long long hi) {
    if (!v.is_number_integer()) Fail(std::string("\"") + key + "\" must be a whole number");
    long long n = v.get<long long>();
    if (n < lo || n > hi)
        Fail(std::string("\"") + key + "\" must lie between " + std::to_string(lo) + " and " + std::to_string(hi));
    return static_cast<int>(n);
}

}  // namespace

RepeatRule::RepeatRule(const json& given) {
    if (!given.is_object()) Fail("\"repeat\" must be an object such as {\"count\": 3, \"step\": [200, 0]}");
    if (!given.contains("count")) Fail("\"repeat\" needs a \"count\"");
    for (auto& [key, value] : given.items()) {
        if (key == "count") {
            count_ = ReadInt(value, "count", 0, kMaxCount);
        } else if (key == "first") {
            first_ = ReadInt(value, "first", -kMaxFirst, kMaxFirst);
        } else if (key == "index") {
            if (!value.is_string() || !IsName(value.get<std::string>()))
                Fail("\"index\" must be a name of letters, digits and '_'");
            index_ = value.get<std::string>();
        } else if (key == "step") {
            // The first element decides the form: [230, 0] is one step, [[230, 0], [0, -225]] is
            // two. An empty list goes to ReadStep, which rejects it.
            if (value.is_array() && !value.empty() && value[0].is_array())
                for (const json& s : value) steps_.push_back(ReadStep(s));
            else steps_.push_back(ReadStep(value));
        } else if (key == "wrap") {
            if (!value.is_array()) Fail("\"wrap\" must be a list of counts");
            // The lower bound of 1 keeps Move from dividing by zero.
            for (const json& w : value) wrap_.push_back(ReadInt(w, "wrap", 1, kMaxCount));
        } else if (key != "each") {
            Fail("unknown key '" + key + "' in \"repeat\" (count, first, index, each, step, wrap)");
        }
    }
    // The last step has no wrap count, since it takes whatever is left over: three steps need two
    // counts. A single step, or none, passes without "wrap".
    if ((!wrap_.empty() || steps_.size() > 1) && wrap_.size() + 1 != steps_.size())
        Fail("\"wrap\" needs one count fewer than there are steps: " + std::to_string(steps_.size()) + " steps, " +
             std::to_string(wrap_.size()) + " counts");
    // Read after the loop because the checks need the final count_ and index_, whatever order the
    // keys come in.
    if (given.contains("each")) {
        const json& each = given["each"];
        if (!each.is_object()) Fail("\"each\" must map names to lists of values");
        for (auto& [name, values] : each.items()) {
            if (!IsName(name)) Fail("'" + name + "' in \"each\" is not a name of letters, digits and '_'");
            // Both would land under one key in ValuesOf, and the list's value would replace the
            // index.
            if (name == index_) Fail("'" + name + "' in \"each\" is the name of the index");
            if (!values.is_array() || values.size() != static_cast<size_t>(count_))
                Fail("\"each\" '" + name + "' must list one value for each of the " + std::to_string(count_) +
                     " copies");
            each_[name] = values;
        }
    }
}

// Works on a nested rule that has not been validated yet, so wrong shapes are passed over rather
// than reported. The default "i" must match the default of index_.
std::set<std::string> RepeatRule::NamesOf(const json& given) {
    std::set<std::string> names{"i"};
    if (!given.is_object()) return names;
    if (given.contains("index") && given["index"].is_string()) names = {given["index"].get<std::string>()};
    if (given.contains("each") && given["each"].is_object())
        for (auto& [name, values] : given["each"].items()) names.insert(name);
    return names;
}

// k must lie in 0 to count_ - 1: the lists hold exactly count_ values and are indexed without a
// check.
RepeatRule::Values RepeatRule::ValuesOf(int k) const {
    Values values;
    values[index_] = first_ + k;
    for (const auto& [name, list] : each_) values[name] = list[static_cast<size_t>(k)];
    return values;
}

std::string RepeatRule::SubstituteText(const std::string& s, const Values& values,
                                       const std::set<std::string>& passing) const {
    std::string out;
    for (size_t at = 0; at < s.size(); ++at) {
        std::string name = s[at] == '{' ? PlaceholderAt(s, at) : "";
        if (name.empty()) {
            out += s[at];
            continue;
        }
        auto v = values.find(name);
        if (v != values.end()) {
            // Only strings and numbers can be written into longer text; a number uses its JSON
            // form, so 3 gives "Slot3" from "Slot{i}". Inserted text is not searched again in this
            // pass.
            if (v->second.is_string()) out += v->second.get<std::string>();
            else if (v->second.is_number()) out += v->second.dump();
            else Fail("'{" + name + "}' holds a list or an object: it can only stand alone as a whole value");
        } else if (passing.count(name)) {
            out += "{" + name + "}";  // a repeat further in fills it
        } else {
            std::string known;
            for (const auto& [n, value] : values) known += (known.empty() ? "" : ", ") + n;
            Fail("no placeholder '{" + name + "}' in this repeat (it has " + known + ")");
        }
        // Lands on the closing brace, and the loop's own ++at steps past it.
        at += name.size() + 1;
    }
    return out;
}

json RepeatRule::Substitute(const json& v, const Values& values, const std::set<std::string>& passing) const {
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        // A lone placeholder returns the value with its JSON type, so "{i}" becomes the number 3,
        // not "3". The size test keeps "{}" out, since an empty name would otherwise satisfy the
        // length comparison. A lone name found only in passing falls through and is written back
        // whole.
        if (s.size() > 2 && s.front() == '{' && PlaceholderAt(s, 0).size() + 2 == s.size()) {
            auto whole = values.find(s.substr(1, s.size() - 2));
            if (whole != values.end()) return whole->second;
        }
        return SubstituteText(s, values, passing);
    }
    if (v.is_array()) {
        json out = json::array();
        for (const json& e : v) out.push_back(Substitute(e, values, passing));
        return out;
    }
    if (!v.is_object()) return v;
    // The names of a nested repeat are let through only inside the object that carries it; its
    // siblings still fail on them. The object's own keys are substituted with the outer set.
    std::set<std::string> inner = passing;
    if (v.contains("repeat")) {
        for (const std::string& name : NamesOf(v["repeat"])) {
            if (values.count(name)) Fail("a repeat inside a repeat needs names of its own: '" + name + "' is taken");
            inner.insert(name);
        }
    }
    json out = json::object();
    for (auto& [key, value] : v.items()) out[SubstituteText(key, values, passing)] = Substitute(value, values, inner);
    return out;
}

// Treats k as a number with mixed digits, one per step. With wrap [3, 2], k = 11 gives 11 % 3 = 2,
// then 3 % 2 = 1, then 1 left over. Steps [230, 0], [0, -225], [690, 0] thus add 1150 to x and
// -225 to y. Copy 0 stays in place but still needs a position.
void RepeatRule::Move(json& object, int k) const {
    if (steps_.empty()) return;
    if (!object.is_object() || !object.contains("position") || !object["position"].is_array() ||
        object["position"].size() != 2 || !object["position"][0].is_number() || !object["position"][1].is_number())
        Fail("a repeat with a step moves each copy on from its \"position\": give the object one as [x, y]");
    double x = object["position"][0].get<double>(), y = object["position"][1].get<double>();
    long long rest = k;
    for (size_t s = 0; s < steps_.size(); ++s) {
        long long digit = rest;
        if (s < wrap_.size()) {
            digit = rest % wrap_[s];
            rest /= wrap_[s];
        }
        x += static_cast<double>(digit) * steps_[s][0];
        y += static_cast<double>(digit) * steps_[s][1];
    }
    object["position"] = {x, y};
}

json RepeatRule::Copies(const json& written, int k) const {
    json rule = written;
    // Must come before substitution, or Substitute would take this rule for a nested one and
    // report its own names as taken. The group's size check below relies on it too.
    rule.erase("repeat");
    const Values values = ValuesOf(k);
    json copies = json::array();
    if (rule.contains("objects")) {
        if (rule.size() != 1) Fail("a repeated group holds only \"repeat\" and \"objects\"");
        if (!rule["objects"].is_array()) Fail("the \"objects\" of a repeated group must be a list");
        for (const json& o : rule["objects"]) copies.push_back(Substitute(o, values, {}));
    } else {
        copies.push_back(Substitute(rule, values, {}));
    }
    // Moving comes last so that a position may itself be built from placeholders, which are
    // numbers only by now.
    for (json& c : copies) Move(c, k);
    return copies;
}

// A group adds nothing for itself, only its entries, while an ordinary object counts as one plus
// its children. A group of two objects, one with a single child, gives 3.
int RepeatRule::ObjectsIn(const json& written) {
    if (!written.is_object()) return 1;
    int n = 0;
    if (written.contains("objects") && written["objects"].is_array()) {
        for (const json& o : written["objects"]) n += ObjectsIn(o);
        return n;
    }
    n = 1;
    if (written.contains("children") && written["children"].is_array())
        for (const json& c : written["children"]) n += ObjectsIn(c);
    return n;
}

}  // namespace pp
