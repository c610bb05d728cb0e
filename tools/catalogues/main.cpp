// catalogue-check PO_DIR: every key of PO_DIR/en.po must have a text in every other catalogue
// of PO_DIR, which is a language the game ships. Lists what each language lacks (a key left out,
// left empty or marked fuzzy, which msgfmt leaves out) and what it has that English does not;
// fails (exit 1) when any language lacks a key, so the build stops before it ships a hole.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Catalogue.h"

namespace fs = std::filesystem;

namespace {

std::vector<voicegen::Message> Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot be read");
    std::ostringstream all;
    all << in.rdbuf();
    return voicegen::ReadCatalogue(all.str());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: catalogue-check PO_DIR\n");
        return 2;
    }
    const fs::path dir = argv[1];
    std::map<std::string, std::vector<voicegen::Message>> languages;
    try {
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().extension() == ".po") {
                try {
                    languages[e.path().stem().string()] = Read(e.path());
                } catch (const std::exception& ex) {
                    std::fprintf(stderr, "%s: %s\n", e.path().string().c_str(), ex.what());
                    return 1;
                }
            }
    } catch (const std::exception& ex) {
        std::fprintf(stderr, "catalogue-check: %s: %s\n", dir.string().c_str(), ex.what());
        return 1;
    }
    auto source = languages.find("en");
    if (source == languages.end()) {
        std::fprintf(stderr, "catalogue-check: no en.po, the source of every key, in %s\n", dir.string().c_str());
        return 1;
    }
    std::vector<std::string> keys;
    for (const auto& m : source->second) {
        if (m.text.empty()) std::fprintf(stderr, "en: the key %s has no English text\n", m.key.c_str());
        keys.push_back(m.key);
    }
    bool failed = false;
    for (const auto& m : source->second) failed = failed || m.text.empty();
    for (const auto& [code, messages] : languages) {
        if (code == "en") continue;
        std::map<std::string, const voicegen::Message*> by;
        for (const auto& m : messages) by[m.key] = &m;
        std::string missing, extra;
        int lacking = 0;
        for (const std::string& k : keys) {
            auto it = by.find(k);
            if (it == by.end() || it->second->text.empty() || it->second->fuzzy) {
                missing += " " + k;
                ++lacking;
            }
        }
        const std::set<std::string> known(keys.begin(), keys.end());
        for (const auto& m : messages)
            if (!known.count(m.key)) extra += " " + m.key;
        if (lacking) {
            std::fprintf(stderr, "%s.po lacks %d of %zu texts:%s\n", code.c_str(), lacking, keys.size(), missing.c_str());
            failed = true;
        }
        if (!extra.empty()) std::fprintf(stderr, "%s.po has keys en.po does not (never shown):%s\n", code.c_str(), extra.c_str());
    }
    if (!failed) std::printf("catalogue-check: %zu languages have all %zu texts\n", languages.size(), keys.size());
    return failed ? 1 : 0;
}
