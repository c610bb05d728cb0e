#pragma once

#include <optional>

#include "platform/Component.h"

namespace pp {

// The bar on the closed curtain while the next screen's files are still coming (a browser fetches
// them screen by screen), or, with `language`, under the settings' language list while a language
// chosen is (Language::Held): its children, the track (child 0) and the fill (child 1, grown from
// the track's left end), show only while the game waits, the fill as far as the files have come.
class LoadingBar : public Component {
public:
    static void Bind(TypeBuilder<LoadingBar>& t);

    bool language = false;

    void Start() override;
    void Update() override;
    double UpdateDueIn() const override;

private:
    std::optional<float> Waiting() const;
    void Show(bool on);
    bool shown_ = false;
    float width_ = 0;
};

}  // namespace pp
