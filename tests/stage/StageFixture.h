#pragma once

#include <string>

#include "platform/Files.h"
#include "app/GameTypes.h"
#include "platform/Registry.h"
#include "platform/testing/RuntimeFixture.h"
#include "shell/SoundManager.h"
#include "stage/SavesFormat.h"
#include "wardrobe/CharacterInit.h"

namespace pp::test {

// A fresh launch with every game type registered: a roster of five models with empty records.
class StageFixture : public RuntimeFixture {
protected:
    StageFixture() {
        types = RegisterGameTypes;
        backend.assets().KnowEveryPicture(true);
        for (const char* clip : {"Sounds/melodie-principala", "Sounds/melodie-podium", "Sounds/click", "Sounds/shutter",
                                 "Sounds/sparkle", "Sounds/flash"})
            backend.assets().AddClip(clip, 1.0f);
    }
    ~StageFixture() override { Files::SetFileOps(nullptr); }
    // The launch is there before the test body, which may set the roster up before it opens a screen.
    void SetUp() override { rt(); }

    std::string SavesPath() { return Files::Join(backend.DataFolder(), "Saves.json"); }
    std::string ReadSaves() {
        auto text = Files::ReadAll(SavesPath());
        return text ? *text : std::string("<no file>");
    }
    void WriteSaves(const std::string& text) { ASSERT_TRUE(Files::WriteAtomic(SavesPath(), text)); }
    TCharacter& Char(int i) { return CharacterInit::At(i); }
};

// Twenty-one values a, a+1, ..., with slot 20 (the model) set apart.
inline std::string VecOf(int a, int model) {
    std::string s = "[";
    for (int k = 0; k < 20; ++k) s += std::to_string(a + k) + ",";
    return s + std::to_string(model) + "]";
}
inline std::string SavesOf(std::initializer_list<std::pair<int, int>> entries) {
    std::string s = R"({"Poze":[)";
    bool first = true;
    for (auto [a, model] : entries) {
        s += (first ? "" : ",") + std::string(R"({"Vec":)") + VecOf(a, model) + "}";
        first = false;
    }
    return s + "]}";
}

// A saves file of one magazine with `fields` (a saved magazine's optional fields, as written in
// the file) beside its outline; empty, the outline alone.
inline std::string OneMagazineWith(const std::string& fields) {
    const std::string vec = R"("Vec":[1,2,3,0,0,0,0,4,5,6,0,1,0,0,0,0,0,0,0,0,2])";
    return R"({"Poze":[{)" + vec + (fields.empty() ? "" : "," + fields) + "}]}";
}
// What a set read writes back reads as the same set, with nothing left out.
inline void ExpectWrittenBackAlike(const Serilizer& set) {
    size_t again = 99;
    EXPECT_EQ(SavesFormat::Read(SavesFormat::Write(set), &again), set);
    EXPECT_EQ(again, 0u);
}

}  // namespace pp::test
