#pragma once

#include <string>
#include <vector>

#include "platform/Object.h"
#include "platform/Resources.h"
#include "shell/WayOutGate.h"

namespace pp {

class GameObject;
class Image;
class Text;
template <class C> class TypeBuilder;

// The parental gate: before any way out of the game, a panel asks the grown-up to tap three
// numbers written in words ("Tap the numbers seven, two, nine") on a pad of ten large digit keys
// in shuffled order. A grown-up reads it at a glance; a child who cannot yet read well cannot
// answer it. Each opening and each wrong answer brings a new question and a new order of the keys,
// drawn from the runtime's seedable generator; the third wrong answer closes the panel, and so do
// Cancel and the back key, and then nothing leaves. Nothing in it is timed. While it is up the
// banner is hidden; closing gives the banner back as it was.
class ParentalGate : public WayOutGate {
public:
    Ref<GameObject> panel;              // shown while asking
    Ref<Text> question;                 // what the grown-up is asked
    Ref<Text> feedback;                 // said after a wrong answer
    std::vector<Ref<GameObject>> keys;  // the digit keys, key 0 first; shuffled among their places
    std::vector<Ref<Image>> dots;       // one for each digit of the answer, filled as it is tapped
    Sprite dotEmpty;
    Sprite dotFull;
    // Catalogue keys: the question is the prompt and the digits as words ("<digitKeys>7" for 7).
    std::string prompt = "gate.prompt";
    std::string digitKeys = "gate.digit.";
    std::string tryAgain = "gate.try-again";

    static constexpr int kDigitsAsked = 3;
    static constexpr int kWrongAnswersAllowed = 3;

    bool IsOpen() const { return open_; }
    // The digits asked now, in order, and how many of them have been tapped: what the grown-up
    // reads on the panel (empty while closed).
    std::vector<int> Asked() const { return asked_; }
    int Entered() const { return static_cast<int>(entered_.size()); }

    // A tap on the key of `digit`.
    void Digit(int digit);
    // Closes the panel; the way out it was asked for stays shut.
    void Cancel();

    static void Bind(TypeBuilder<ParentalGate>& t);
    void Awake() override;
    void OnDestroy() override;
    bool OnBackKey() override;

protected:
    void Open(Leave leave) override;

private:
    void NewQuestion();
    void ShowEntered();
    void Close();
    void Click();

    bool open_ = false;
    Leave leave_;
    std::vector<int> asked_;
    std::vector<int> entered_;
    int wrong_ = 0;
    std::vector<Vec2> places_;  // where the keys stand in the scene data: the pad's places
    bool bannerWasHidden_ = false;
};

}  // namespace pp
