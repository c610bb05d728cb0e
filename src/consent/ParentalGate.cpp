#include "consent/ParentalGate.h"

#include <algorithm>
#include <numeric>

#include "consent/BannerSwitch.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Language.h"
#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "platform/Text.h"
#include "shell/SoundManager.h"

namespace pp {

namespace {
constexpr int kDigits = 10;

// The first `count` of a shuffled 0 to n - 1: distinct, every order as likely.
std::vector<int> Shuffled(int n, int count) {
    std::vector<int> all(static_cast<size_t>(n));
    std::iota(all.begin(), all.end(), 0);
    for (int i = n - 1; i > 0; --i)
        std::swap(all[static_cast<size_t>(i)], all[static_cast<size_t>(Random::Below(i + 1))]);
    all.resize(static_cast<size_t>(count));
    return all;
}
}  // namespace

void ParentalGate::Awake() {
    for (const Ref<GameObject>& key : keys)
        if (GameObject* k = key.Get()) places_.push_back(k->LocalPosition());
}

void ParentalGate::Open(Leave leave) {
    // A second way out while the panel is up waits for nothing: the first question stands.
    if (open_) return;
    open_ = true;
    Debug::Log("Grown-up gate asked");
    leave_ = std::move(leave);
    wrong_ = 0;
    bannerWasHidden_ = BannerHidden();
    SetBannerHidden(true);
    if (Text* said = feedback.Get()) said->text.clear();
    NewQuestion();
    if (GameObject* p = panel.Get()) p->SetActive(true);
}

void ParentalGate::NewQuestion() {
    asked_ = Shuffled(kDigits, kDigitsAsked);
    entered_.clear();
    std::string words;
    for (int d : asked_) {
        const size_t i = static_cast<size_t>(d);
        words += (words.empty() ? "" : ", ") + Language::Text(digitKeys + std::to_string(i));
    }
    if (Text* q = question.Get()) q->text = Language::Text(prompt) + " " + words;
    // The keys change places too, so that a hand that watched the last answer learns nothing.
    const std::vector<int> order = Shuffled(static_cast<int>(places_.size()), static_cast<int>(places_.size()));
    for (size_t k = 0; k < keys.size() && k < order.size(); ++k)
        if (GameObject* key = keys[k].Get()) key->SetLocalPosition(places_[static_cast<size_t>(order[k])]);
    ShowEntered();
}

void ParentalGate::ShowEntered() {
    for (size_t i = 0; i < dots.size(); ++i)
        if (Image* dot = dots[i].Get()) dot->sprite = i < entered_.size() ? dotFull : dotEmpty;
}

void ParentalGate::Digit(int digit) {
    if (!open_ || digit < 0 || digit >= kDigits) return;
    Click();
    entered_.push_back(digit);
    ShowEntered();
    if (entered_.size() < asked_.size()) return;
    if (entered_ == asked_) {
        Debug::Log("Grown-up gate passed");
        Leave leave = std::move(leave_);
        Close();
        // NOTE: after closing, so that what the way out opens (a page of the settings) is not
        // under the panel, and the banner is back as it was before it hides again.
        if (leave) leave();
        return;
    }
    if (++wrong_ >= kWrongAnswersAllowed) {
        Debug::Log("Grown-up gate closed after three wrong answers");
        Close();
        return;
    }
    if (Text* said = feedback.Get()) said->text = Language::Text(tryAgain);
    NewQuestion();
}

void ParentalGate::Cancel() {
    if (!open_) return;
    Click();
    Close();
}

bool ParentalGate::OnBackKey() {
    if (!open_) return false;
    Close();
    return true;
}

void ParentalGate::Close() {
    open_ = false;
    leave_ = nullptr;
    asked_.clear();
    entered_.clear();
    if (GameObject* p = panel.Get()) p->SetActive(false);
    SetBannerHidden(bannerWasHidden_);
}

void ParentalGate::OnDestroy() {
    // A change of screen under the open panel (one already on its way when the tap came): nothing
    // leaves, and the banner is given back.
    if (open_) SetBannerHidden(bannerWasHidden_);
    open_ = false;
    leave_ = nullptr;
}

void ParentalGate::Click() {
    auto* player = GetComponent<AudioSource>();
    if (!player || player->clip.Empty()) return;
    // The grown-up's taps are not a child's clicks: they bring no interstitial nearer.
    player->SetVolume(SoundManager::SoundVolume());
    player->Play();
}

void ParentalGate::Bind(TypeBuilder<ParentalGate>& t) {
    t.Field("panel", &ParentalGate::panel)
        .Field("question", &ParentalGate::question)
        .Field("feedback", &ParentalGate::feedback)
        .Field("keys", &ParentalGate::keys)
        .Field("dots", &ParentalGate::dots)
        .Field("dotEmpty", &ParentalGate::dotEmpty)
        .Field("dotFull", &ParentalGate::dotFull)
        .Field("prompt", &ParentalGate::prompt)
        .Field("digitKeys", &ParentalGate::digitKeys)
        .Field("tryAgain", &ParentalGate::tryAgain)
        .Getter("asked", &ParentalGate::Asked)
        .Getter("entered", &ParentalGate::Entered)
        .Method("Digit", &ParentalGate::Digit)
        .Method("Cancel", &ParentalGate::Cancel);
}

}  // namespace pp
