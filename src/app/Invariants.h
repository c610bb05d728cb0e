#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pp {
class Runtime;
}

namespace pp::app {

// What must hold after every event of a monkey run and after every command of a replayed one,
// whatever was tapped before, and what the run has reached so far.
//
// Checked each time, by name (the name is the first word of a failure):
//   outfit          no outfit row of any model (the live outfit, the three photos, the magazine
//                   being made) nor any saved magazine wears two lower garments (dress, skirt,
//                   trousers, shorts) or a dress with a blouse
//   outfit-drawing  the dress-up figure shows what drawing its outfit row afresh shows
//   saves-readable  Saves.json, when there, is read whole by the game's own reader
//   saves-count     it holds at most eleven magazines
//   saves-kept      between two checks the magazines change by one save (appended, the oldest
//                   dropped at eleven) or one delete, or not at all: nothing else is ever lost
//   saves-made      what a save adds is the magazine being made
//   saves-deleted   what a delete takes is the magazine the open archive showed
//   archive         the archive, while open, browses exactly the magazines in the file
//   settings-readable  settings.json, when there, is read whole, every key kept
//   settings-kept   an age once stored stays stored as it was (the gate is asked once)
//   no-bad-copy     neither file was ever found unreadable and set aside (.bad)
//   way-out         no link leaves the game, and the privacy settings do not show, unless a
//                   grown-up passed the parental gate for it (one pass, one way out)
//   hook            no hook of any component failed ("Exception in ..." in the developer log)
//   quit            the game did not end (the exit dialog's Yes is left alone; a script's own
//                   quit command is not checked)
//   log             with --fail-on-log TEXT: no log line contains TEXT (to find a way there)
//
// With another game on the same data folder (`sharedFolder`) the files change under this game, so
// what holds is what a game sees beside another: saves-kept, saves-deleted and archive are left
// out; saves-made checks that each magazine this game saved (its "Magazine saved:" log line) is the
// one being made and is in the file right after; settings-kept, that an age once stored stays
// stored (the other game may have stored its own).
class Invariants {
public:
    // The lines the developer log got since the last call.
    using LogSource = std::function<std::vector<std::string>()>;

    // `dataFolder` holds the files to check; what they hold now is where the run starts.
    Invariants(Runtime& runtime, std::string dataFolder, LogSource freshLog, std::string failOnLog = {},
               bool sharedFolder = false);

    // Empty when everything holds, otherwise "name: what" for the first that does not.
    std::string Check();

    // Screens with how often each was entered and how many events it took, then the milestones.
    std::string Summary() const;
    uint64_t Checks() const { return checks_; }

private:
    std::string CheckLog();
    std::string CheckWayOut(const std::string& line, int& unusedPasses);
    std::string CheckPrivacySettings();
    std::string CheckOutfits(const std::vector<std::vector<int>>& saved);
    std::string CheckFigure();
    std::string CheckSaves(std::vector<std::vector<int>>& now);
    std::string CheckSavesBesideAnother(const std::vector<std::vector<int>>& now);
    std::string CheckArchive(const std::vector<std::vector<int>>& saved);
    std::string CheckSettings();
    void Observe();

    Runtime& runtime_;
    LogSource freshLog_;
    std::string failOnLog_;
    bool shared_ = false;
    std::vector<std::vector<int>> savedNow_;  // what this game's log says it saved since the last check
    int deletedNow_ = 0;
    std::string savesPath_;
    std::string settingsPath_;
    uint64_t checks_ = 0;
    std::vector<std::vector<int>> saved_;  // the magazines at the last check, oldest first
    std::optional<int> storedAge_;
    std::optional<int> shown_;  // the magazine the open archive showed at the last check

    // What the run reached.
    std::string scene_;
    struct Visits {
        int entered = 0;
        uint64_t events = 0;
    };
    std::map<std::string, Visits> visits_;
    std::string ageAnswer_;
    uint64_t ageAnsweredAt_ = 0;
    int saves_ = 0;
    int deletes_ = 0;
    int mostSaved_ = 0;
    int settingsOpened_ = 0;
    int exitDialogs_ = 0;
    int fullScreenAds_ = 0;
    bool settingsOpen_ = false;
    bool exitOpen_ = false;
    bool adShowing_ = false;
    int gateAsked_ = 0;
    int gatePassed_ = 0;
    int linksOpened_ = 0;
    bool gateOpen_ = false;
    bool privacyUnlocked_ = false;  // a pass since the settings panel last opened
};

}  // namespace pp::app
