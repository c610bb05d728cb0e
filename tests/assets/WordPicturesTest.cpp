// Pictures with words: each has a copy P.<code> drawn for every language a catalogue ships, shown
// at the size of the English picture, so a language never shows English words on a picture nor a
// picture that sits differently; and no copy is made for a language that ships no catalogue. (A
// copy drawn like the English picture ships no file: PictureFilesTest holds the English picture
// to the copy's pixels then.)
#include "AssetPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace fs = std::filesystem;
using namespace assets_test;

namespace {

std::set<std::string> ShippedTranslations() {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(PETALPRESS_TEST_PO_DIR))
        if (e.path().extension() == ".po" && e.path().stem() != "en") out.insert(e.path().stem().string());
    return out;
}

}  // namespace

TEST(WordPictures, EveryPictureWithWordsHasACopyOfItsSizeForEveryShippedLanguage) {
    const std::set<std::string> languages = ShippedTranslations();
    ASSERT_FALSE(languages.empty());
    // Asset path of the English picture -> the languages it has a copy for.
    std::map<std::string, std::set<std::string>> copies;
    const fs::path root = PETALPRESS_TEST_PNG_DIR;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (!e.is_regular_file() || e.path().extension() != ".png") continue;
        const fs::path stem = fs::relative(e.path(), root).replace_extension();  // "Sprites/UI/btn-yes.de"
        const std::string code = stem.extension().string();
        if (code.size() < 2) continue;
        copies[fs::path(stem).replace_extension().generic_string()].insert(code.substr(1));
    }
    for (const char* picture : {"Sprites/UI/btn-yes", "Sprites/revista/titluri/titlu1", "Sprites/stickers/sticker15",
                                "Sprites/butoane&co/norisorAmelia"})
        EXPECT_TRUE(copies.count(picture)) << picture << " has words and no copies";
    for (const auto& [picture, codes] : copies) {
        SCOPED_TRACE(picture);
        EXPECT_EQ(codes, languages);
        ASSERT_TRUE(ShippedSize(picture)) << "a copy without the English picture";
        for (const std::string& code : codes) {
            const auto size = ShippedSize(picture + "." + code);
            ASSERT_TRUE(size) << code;
            EXPECT_EQ(size->width, ShippedSize(picture)->width) << code;
            EXPECT_EQ(size->height, ShippedSize(picture)->height) << code;
        }
    }
}
