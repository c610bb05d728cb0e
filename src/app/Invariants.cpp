/*
 * Holds a running game to rules about its log, files, outfits and screens, and keeps counts for a
 * closing summary. Check brings the counts up to date through Observe, then runs the checks in a
 * fixed order and returns the first broken rule as text, or an empty string when none is broken.
 * The checks share memory: CheckLog collects the saves and gate passes, CheckSaves compares the
 * magazine file with the list from the previous call, and CheckArchive notes which magazine is on
 * show so that the next call can judge a delete. Check therefore has to run once after each event.
 */
#include "Invariants.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "consent/AgeData.h"
#include "consent/ParentalGate.h"
#include "consent/SettingsMenu.h"
#include "platform/Ads.h"
#include "platform/Files.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Runtime.h"
#include "platform/SettingsFormat.h"
#include "platform/Toggle.h"
#include "shell/ExitOnBack.h"
#include "stage/LoadReviste.h"
#include "stage/SerilizeElements.h"
#include "wardrobe/CharacterInit.h"
#include "wardrobe/LoadCharacterDressup.h"
#include "wardrobe/OutfitLayers.h"

namespace pp::app {

namespace {

using L = OutfitLayers;
using Magazines = std::vector<std::vector<int>>;

// What the dressing rules never let a model wear at once, in an outfit row: two categories of one
// layer (two lower garments), then two that exclude each other (a dress with a blouse).
std::string OutfitProblem(const TCharacter::Row& row) {
    using wardrobe::Category;
    // A row holds one number for each category, at the category's column; 0 means nothing of it is
    // worn.
    auto item = [&](const Category& c) { return row[static_cast<size_t>(c.column)]; };
    // Worn categories are counted layer by layer. Two categories of one layer holding items 3 and
    // 5 give a count of 2 and are reported, both named in the brackets.
    for (int layer = 0; layer < L::kLayerCount; ++layer) {
        std::string worn;
        int count = 0, sharing = 0;
        for (const Category& c : wardrobe::kCategories) {
            if (c.layer != layer) continue;
            ++sharing;
            if (item(c) == 0) continue;
            ++count;
            worn += std::string(worn.empty() ? "" : ", ") + std::string(c.name) + " " + std::to_string(item(c));
        }
        if (sharing > 1 && count > 1)
            return "wears " + std::to_string(count) + " " +
                   std::string(wardrobe::kLayers[static_cast<size_t>(layer)].what) + " (" + worn + ")";
    }
    // Comparing the indexes takes each pair once, the earlier category first, and never a category
    // with itself. Pairs on one layer are left to the loop above.
    for (const Category& a : wardrobe::kCategories)
        for (const Category& b : wardrobe::kCategories)
            if (wardrobe::IndexOf(a) < wardrobe::IndexOf(b) && a.layer != b.layer && wardrobe::Excludes(a, b) &&
                item(a) != 0 && item(b) != 0)
                return "wears " + std::string(a.name) + " " + std::to_string(item(a)) + " with " + std::string(b.name) +
                       " " + std::to_string(item(b));
    return {};
}
// The pointer carries no length, so the caller must pass a whole record.
std::string RecordProblem(const int* record) { return OutfitProblem(TCharacter::RowOfRecord(record)); }

// Whether `after` follows from `before` by one save (appended; the oldest dropped at eleven), one
// delete, or nothing.
bool OneStepApart(const Magazines& before, const Magazines& after) {
    if (before == after) return true;
    // A save may only append: from A, B the list may go to A, B, C but not to A, C, B.
    if (after.size() == before.size() + 1) return std::equal(before.begin(), before.end(), after.begin());
    if (after.size() + 1 == before.size()) {
        // Each position is tried as the deleted one. With equal magazines in the list, removing
        // either of them gives the same result and passes.
        for (size_t gone = 0; gone < before.size(); ++gone) {
            Magazines rest = before;
            rest.erase(rest.begin() + static_cast<long>(gone));
            if (rest == after) return true;
        }
        return false;
    }
    // A save into a full list keeps its length. If the limit were 3, A, B, C could become B, C, D:
    // the old list without its first entry must open the new one. The last entry is free here, and
    // CheckSaves compares it with the magazine being made.
    if (after.size() == before.size() && !before.empty() &&
        before.size() == static_cast<size_t>(SerilizeElements::kMaxEntries))
        return std::equal(before.begin() + 1, before.end(), after.begin());
    return false;
}

std::string Count(size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Visits a parent before its children, and an inactive or dying object hides everything below it.
// The visitor cannot stop the walk, so callers that want only the first problem must ignore the
// later visits themselves.
template <class F> void EachActive(GameObject* go, F&& visit) {
    if (!go->ActiveSelf() || go->IsBeingDestroyed()) return;
    visit(*go);
    for (int i = 0; i < go->ChildCount(); ++i) EachActive(go->GetChild(i), visit);
}

}  // namespace

Invariants::Invariants(Runtime& runtime, std::string dataFolder, LogSource freshLog, std::string failOnLog,
                       bool sharedFolder)
    : runtime_(runtime),
      freshLog_(std::move(freshLog)),
      failOnLog_(std::move(failOnLog)),
      shared_(sharedFolder),
      savesPath_(Files::Join(dataFolder, SerilizeElements::kFileName)),
      settingsPath_(Files::Join(dataFolder, "settings.json")) {
    // What the folder held when the run began is the starting point, not a change.
    if (auto set = SerilizeElements::ReadFile(savesPath_))
        for (const auto& entry : set->Poze) saved_.push_back(entry.Vec);
    if (freshLog_) freshLog_();  // what start-up logged is not this run's doing
    scene_ = SceneManager::ActiveSceneName();
    // Observe counts an entry only when the scene changes, so the screen the run begins on is
    // counted here.
    visits_[scene_].entered = 1;
}

std::string Invariants::Check() {
    ++checks_;
    Observe();
    // A game that has quit is reported before its files and objects are looked at.
    if (runtime_.QuitRequested()) return "quit: the game ended itself";
    // Filled by CheckSaves and handed on, so that the outfit and archive checks judge the same
    // reading of the file.
    Magazines saved;
    // The log comes first, because CheckSaves needs the saves and deletes it collects.
    for (auto check : {&Invariants::CheckLog, &Invariants::CheckSettings, &Invariants::CheckFigure}) {
        std::string why = (this->*check)();
        if (!why.empty()) return why;
    }
    if (std::string why = CheckSaves(saved); !why.empty()) return why;
    if (std::string why = CheckOutfits(saved); !why.empty()) return why;
    return CheckArchive(saved);
}

std::string Invariants::CheckLog() {
    // Without a log no gate pass can be seen, so the privacy page is not judged either.
    if (!freshLog_) return {};
    // NOTE: a way out runs in the handler of the tap that passed the gate, so its pass is a line of
    // the same event; one not used there was for the privacy settings, or for a link refused.
    int unusedPasses = 0;
    for (const std::string& line : freshLog_()) {
        // Searching backwards from position 0 can match only at the start of the line, which makes
        // this a prefix test.
        if (line.rfind("Exception in ", 0) == 0 || line.rfind("Frame failed: ", 0) == 0) return "hook: " + line;
        if (const std::string saved = "Magazine saved: "; line.rfind(saved, 0) == 0) {
            std::vector<int> record;
            std::istringstream in(line.substr(saved.size()));
            // "Magazine saved: 3,0,12" becomes the record 3, 0, 12; a piece that is not a number
            // becomes 0.
            for (std::string n; std::getline(in, n, ',');) record.push_back(std::atoi(n.c_str()));
            savedNow_.push_back(std::move(record));
        }
        if (line.rfind("Magazine deleted: ", 0) == 0) ++deletedNow_;
        if (std::string why = CheckWayOut(line, unusedPasses); !why.empty()) return why;
        if (!failOnLog_.empty() && line.find(failOnLog_) != std::string::npos) return "log: " + line;
    }
    // Asked after the whole batch is read, so a pass logged during this event already counts.
    return CheckPrivacySettings();
}

std::string Invariants::CheckWayOut(const std::string& line, int& unusedPasses) {
    // A build without the gate lets ways out through and says so; that counts as its pass.
    if (line == "Grown-up gate passed" || line.rfind("Way out without a grown-up gate", 0) == 0) {
        ++unusedPasses;
        ++gatePassed_;
        // Observe has already run in this check. The next one takes this back unless the settings
        // panel is open by then.
        privacyUnlocked_ = true;
        return {};
    }
    if (line.rfind("Link not opened in a headless run: ", 0) != 0) return {};
    ++linksOpened_;
    // Each link uses up one pass, and the order of the lines counts: pass, link, link reports the
    // second link. The tally starts at 0 for each batch, so a pass left over from an earlier event
    // does not pay for a link now.
    if (unusedPasses == 0) return "way-out: a link left the game with no grown-up passing the gate for it: " + line;
    --unusedPasses;
    return {};
}

std::string Invariants::CheckPrivacySettings() {
    // The privacy settings are the page of the consent switches; they show only after a pass made
    // while the settings panel is open.
    auto* menu = FindObjectOfType<SettingsMenu>();
    // The page is reached as the parent of the "yes" switch. If the menu, the switch or the parent
    // is absent, there is nothing on show to judge.
    Toggle* yes = menu ? menu->YesConsent.Get() : nullptr;
    GameObject* page = yes ? yes->gameObject()->Parent() : nullptr;
    if (page && page->ActiveInHierarchy() && !privacyUnlocked_)
        return "way-out: the privacy settings show with no grown-up passing the gate for them";
    return {};
}

std::string Invariants::CheckOutfits(const Magazines& saved) {
    // The names follow the order of the rows in IDP; a row added there needs a name here.
    static const char* kRowName[TCharacter::kRows] = {"outfit", "photo 1", "photo 2", "photo 3"};
    for (int c = 0; c < TCharacters::kCount; ++c) {
        const auto& record = CharacterInit::Personaje().Caracter[static_cast<size_t>(c)];
        // A model without a record has nothing to judge.
        if (!record) continue;
        for (int r = 0; r < TCharacter::kRows; ++r) {
            std::string why = OutfitProblem(record->IDP[static_cast<size_t>(r)]);
            if (!why.empty()) return "outfit: model " + std::to_string(c + 1) + ", " + kRowName[r] + ": " + why;
        }
        // The magazine being made is laid out as a record, not as a row, so it is converted before
        // the same rules apply.
        if (std::string why = RecordProblem(record->IDR.data()); !why.empty())
            return "outfit: model " + std::to_string(c + 1) + ", the magazine being made: " + why;
    }
    for (size_t i = 0; i < saved.size(); ++i)
        if (std::string why = RecordProblem(saved[i].data()); !why.empty())
            return "outfit: saved magazine " + std::to_string(i + 1) + " of " + std::to_string(saved.size()) + ": " +
                   why;
    return {};
}

std::string Invariants::CheckFigure() {
    Scene* scene = runtime_.ActiveScene();
    if (!scene) return {};
    std::string problem;
    for (const auto& root : scene->roots) {
        // The walk goes on after a problem is found, so the visitor tests for one first and the
        // earliest stays the one reported.
        EachActive(root.get(), [&](GameObject& go) {
            auto* dressing = go.GetComponent<LoadCharacterDressup>();
            // The dress-up figure is the one with effects; photo and cover figures show a photo row.
            if (!problem.empty() || !dressing || !dressing->Particles[0] || !dressing->Started() ||
                !dressing->Enabled())
                return;
            // The layers are the first children in order. An object with fewer children than
            // layers is not compared.
            if (go.ChildCount() < L::kLayerCount) return;
            // The same figure drawn afresh from its row: a copy of its layers, then the row over it.
            GameObject fresh("fresh");
            // The copy starts from what is on screen, so a layer that DrawRow leaves untouched
            // compares as equal.
            for (int child = 0; child < L::kLayerCount; ++child) {
                Image* live = go.GetChild(child)->GetComponent<Image>();
                if (!live) return;
                Image& copy = fresh.CreateChild(go.GetChild(child)->Name()).AddComponent<Image>();
                copy.sprite = live->sprite;
                copy.SetEnabled(live->Enabled());
            }
            // Row 0 is the outfit. CC() counts models from 0 while DrawRow is given the number
            // counted from 1.
            L::DrawRow(fresh, CharacterInit::Current().IDP[0], CharacterInit::CC() + 1);
            for (int child = 0; child < L::kLayerCount; ++child) {
                // A difference in the eyes or the unused layer is not reported.
                if (child == L::kEyes || child == L::kUnused) continue;
                const Image& live = L::Layer(go, child);
                const Image& want = L::Layer(fresh, child);
                // Two hidden layers are equal whatever pictures they hold; two visible ones must
                // have the same path; one hidden and one visible differ.
                bool same =
                    live.Enabled() == want.Enabled() && (!want.Enabled() || live.sprite.path == want.sprite.path);
                if (same) continue;
                auto shows = [](const Image& i) {
                    return i.Enabled() ? "'" + i.sprite.path + "'" : std::string("nothing");
                };
                problem = "outfit-drawing: layer " + go.GetChild(child)->Name() + " of " + go.Path() + " shows " +
                          shows(live) + ", its outfit row draws " + shows(want);
                // Leaves only this visit; the test at the top of the visitor ends the later ones
                // early.
                return;
            }
        });
    }
    return problem;
}

std::string Invariants::CheckSaves(Magazines& now) {
    // Tested before the file itself, so that a file set aside is named as the cause and not
    // reported as lost magazines.
    if (Files::Exists(savesPath_ + ".bad"))
        return "no-bad-copy: the game set its own " + savesPath_ + " aside as unreadable";
    SerilizeElements::OnDisk disk = SerilizeElements::Inspect(savesPath_);
    // A missing file is no problem in itself: the list stays empty and is compared as such below.
    if (disk.present) {
        // The count is tested before the general problem, so a list that is too long is reported
        // by its size.
        if (disk.set && disk.set->Poze.size() > static_cast<size_t>(SerilizeElements::kMaxEntries))
            return "saves-count: " + savesPath_ + " holds " + std::to_string(disk.set->Poze.size()) + " magazines";
        if (!disk.problem.empty()) return "saves-readable: " + savesPath_ + " " + disk.problem;
        for (const auto& entry : disk.set->Poze) now.push_back(entry.Vec);
    }
    if (shared_) return CheckSavesBesideAnother(now);
    // The file alone tells the story when no other game writes it, so what the log collected is
    // dropped and does not pile up.
    savedNow_.clear();
    deletedNow_ = 0;
    if (!OneStepApart(saved_, now))
        return "saves-kept: the magazines went from " + Count(saved_.size(), "magazine", "magazines") + " to " +
               Count(now.size(), "magazine", "magazines") + " other than by one save or one delete";
    // A longer list is a save, and so is one of equal length with other contents, since a full
    // list drops its oldest entry as it takes a new one.
    const bool saved = now.size() > saved_.size() || (now.size() == saved_.size() && now != saved_);
    const bool deleted = now.size() < saved_.size();
    if (saved) {
        // What a save adds is the magazine being made, as the cover editor has it.
        const TCharacter& me = CharacterInit::Current();
        std::vector<int> made(me.IDR.begin(), me.IDR.end());
        // The model's slot is filled from the current model before comparing, rather than taken
        // from IDR.
        made[TCharacter::kModelSlot] = CharacterInit::CC();
        if (now.back() != made) {
            std::string slots;
            // Lists only the slots that differ, such as "slot 4 saved 7, made 2", and stops at the
            // end of the shorter record.
            for (size_t i = 0; i < made.size() && i < now.back().size(); ++i)
                if (now.back()[i] != made[i])
                    slots += (slots.empty() ? "" : ", ") + std::string("slot ") + std::to_string(i) + " saved " +
                             std::to_string(now.back()[i]) + ", made " + std::to_string(made[i]);
            return "saves-made: the magazine saved is not the one being made (model " +
                   std::to_string(CharacterInit::CC() + 1) + "): " + slots;
        }
        ++saves_;
    }
    if (deleted) {
        // What a delete takes is the magazine the archive showed.
        if (shown_ && *shown_ >= 0 && static_cast<size_t>(*shown_) < saved_.size()) {
            Magazines rest = saved_;
            rest.erase(rest.begin() + *shown_);
            if (rest != now)
                return "saves-deleted: the archive showed magazine " + std::to_string(*shown_ + 1) + " of " +
                       std::to_string(saved_.size()) + ", the delete took another";
        }
        ++deletes_;
    }
    mostSaved_ = std::max(mostSaved_, static_cast<int>(now.size()));
    // Becomes the starting point of the next check. After a reported problem it is left as it was.
    saved_ = now;
    return {};
}

std::string Invariants::CheckSavesBesideAnother(const Magazines& now) {
    const TCharacter& me = CharacterInit::Current();
    std::vector<int> made(me.IDR.begin(), me.IDR.end());
    made.back() = CharacterInit::CC();
    // Two games may change the file between checks, so comparing the old list with the new proves
    // nothing. This game's own saves are taken from its log and looked up in the file instead.
    for (const auto& record : savedNow_) {
        if (record != made)
            return "saves-made: the magazine saved is not the one being made (model " +
                   std::to_string(CharacterInit::CC() + 1) + ")";
        // The other game cannot have deleted it yet: its archive would first have to show it.
        if (std::find(now.begin(), now.end(), record) == now.end())
            return "saves-made: the magazine just saved is not in " + savesPath_ + " (" +
                   Count(now.size(), "magazine", "magazines") + " there)";
        ++saves_;
    }
    // Deletes are counted from the log and not compared with the file.
    deletes_ += deletedNow_;
    savedNow_.clear();
    deletedNow_ = 0;
    mostSaved_ = std::max(mostSaved_, static_cast<int>(now.size()));
    saved_ = now;
    return {};
}

std::string Invariants::CheckArchive(const Magazines& saved) {
    // Forgotten at the start of each check, so a delete is never judged by an archive that has
    // since closed.
    shown_.reset();
    if (shared_) return {};  // another game changes the file: the archive follows it twice a second
    Scene* scene = runtime_.ActiveScene();
    if (!scene) return {};
    std::string problem;
    for (const auto& root : scene->roots) {
        EachActive(root.get(), [&](GameObject& go) {
            auto* archive = go.GetComponent<LoadReviste>();
            if (!problem.empty() || !archive || !archive->Personaj || !archive->Personaj->ActiveInHierarchy()) return;
            Magazines browsed;
            // An archive with no list loaded counts as browsing no magazines, which is a problem
            // if the file holds some.
            if (LoadReviste::S())
                for (const auto& entry : LoadReviste::S()->Poze) browsed.push_back(entry.Vec);
            if (browsed != saved)
                problem = "archive: the open archive browses " + Count(browsed.size(), "magazine", "magazines") +
                          ", the file holds " + Count(saved.size(), "magazine", "magazines") +
                          (browsed.size() == saved.size() ? " (not the same ones)" : "");
            else shown_ = LoadReviste::NrCurent();
        });
    }
    return problem;
}

std::string Invariants::CheckSettings() {
    if (Files::Exists(settingsPath_ + ".bad"))
        return "no-bad-copy: the game set its own " + settingsPath_ + " aside as unreadable";
    Files::ReadResult file = Files::Read(settingsPath_, SettingsFormat::kMaxBytes);
    if (file.status == Files::ReadStatus::Missing) {
        // A run may go without a settings file until an age has been seen in it; from then on the
        // file must stay.
        if (storedAge_) return "settings-kept: " + settingsPath_ + " is gone, and with it the stored age";
        return {};
    }
    if (!file.Ok()) return "settings-readable: " + settingsPath_ + " " + file.why;
    SettingsFormat::Reading r = SettingsFormat::Read(file.text);
    if (r.damagedAt)
        return "settings-readable: " + settingsPath_ + " breaks off at byte " + std::to_string(*r.damagedAt);
    if (!r.dropped.empty())
        return "settings-readable: " + settingsPath_ + " has a setting the reader drops: " + r.dropped.front();
    std::optional<int> age;
    // An age counts only when it is stored as a whole number; a value of another type reads as
    // none.
    if (auto it = r.values.find(AgeData::ageKey); it != r.values.end())
        if (auto* v = std::get_if<int>(&it->second)) age = *v;
    // A different age is let through here, but one that vanished is still reported. With 7
    // remembered and 9 in the file, 7 is kept.
    if (shared_ && storedAge_ && age) age = storedAge_;  // the other game may store its own
    if (storedAge_ && age != storedAge_)
        return "settings-kept: the stored age was " + std::to_string(*storedAge_) + ", now " +
               (age ? std::to_string(*age) : "none");
    // The first age found is the one held to: none then 7 is accepted, while 7 then 8 or 7 then
    // none is reported above.
    storedAge_ = age;
    return {};
}

void Invariants::Observe() {
    // The event just run counts for the screen it started on.
    ++visits_[scene_].events;
    std::string scene = SceneManager::ActiveSceneName();
    if (scene != scene_) ++visits_[scene].entered;
    scene_ = scene;

    // Noted once, at the first check where the gate is no longer active and an age is stored. An
    // age already in the folder when the run began is therefore noted too.
    if (ageAnswer_.empty() && !AgeData::IsActive() && runtime_.Prefs().HasKey(AgeData::ageKey)) {
        ageAnswer_ = AgeData::IsUnderage() ? "as a child, age " + std::to_string(AgeData::Age())
                                         : "as a grown-up, age " + std::to_string(AgeData::Age());
        // Check has already counted this event, so the first event is number 1.
        ageAnsweredAt_ = checks_;
    }
    // Counts the change from closed to open, so a panel left open over many events counts once and
    // one opened and closed within a single event is not seen. The gate, the exit dialog and the
    // ads are counted the same way.
    if (SettingsMenu::IsOpen() && !settingsOpen_) ++settingsOpened_;
    settingsOpen_ = SettingsMenu::IsOpen();
    // Closing the panel ends the unlocking, and the privacy page needs a new pass next time.
    if (!settingsOpen_) privacyUnlocked_ = false;
    auto* gate = FindObjectOfType<ParentalGate>();
    bool gateOpen = gate && gate->IsOpen();
    if (gateOpen && !gateOpen_) ++gateAsked_;
    gateOpen_ = gateOpen;
    // The screen's answer to the back key knows its exit dialog, whatever it is called.
    auto* asks = FindObjectOfType<ExitOnBack>();
    bool exitOpen = asks && asks->DialogOpen();
    if (exitOpen && !exitOpen_) ++exitDialogs_;
    exitOpen_ = exitOpen;
    bool ad = runtime_.Platform().Ads().FullScreenAdShowing();
    if (ad && !adShowing_) ++fullScreenAds_;
    adShowing_ = ad;
}

std::string Invariants::Summary() const {
    std::ostringstream out;
    out << "screens (times entered, events on it):\n";
    // The scenes of the list come first in its order, visited or not, followed by visited names
    // that the list does not have.
    std::vector<std::string> named;
    for (const auto& e : runtime_.Scenes().Entries()) named.push_back(e.name);
    for (const auto& [name, v] : visits_)
        if (std::find(named.begin(), named.end(), name) == named.end()) named.push_back(name);
    for (const auto& name : named) {
        auto it = visits_.find(name);
        Visits v = it == visits_.end() ? Visits{} : it->second;
        // Pads names to ten characters: a name of 4 gets 6 spaces, and one of ten or more gets a
        // single space.
        out << "  " << name << std::string(name.size() < 10 ? 10 - name.size() : 1, ' ') << v.entered << ", "
            << v.events << "\n";
    }
    out << "age gate: "
        << (ageAnswer_.empty() ? "not answered"
                               : "answered " + ageAnswer_ + " after event " + std::to_string(ageAnsweredAt_))
        << "\n";
    out << "magazines: " << saves_ << " saved, " << deletes_ << " deleted, at most " << mostSaved_ << " at once, "
        << saved_.size() << " at the end\n";
    out << "settings panel opened " << settingsOpened_ << " times, exit dialog " << exitDialogs_
        << " times, full-screen ads " << fullScreenAds_ << "\n";
    out << "grown-up gate asked " << gateAsked_ << " times, passed " << gatePassed_ << " times, links opened "
        << linksOpened_ << "\n";
    return out.str();
}

}  // namespace pp::app
