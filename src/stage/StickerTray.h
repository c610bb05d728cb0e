#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"

namespace pp {

class GameObject;
class StickerBoard;

// The sticker tray of the cover editor, a page of stickers at a time on its slots: a sticker
// pressed in the tray is dragged out onto the cover (the board takes it from there). The tray
// opens over the editor's buttons and closes again.
class StickerTray : public Component {
public:
    static void Bind(TypeBuilder<StickerTray>& t);

    Ref<StickerBoard> Board;
    std::vector<Ref<GameObject>> Slots;  // each shows one sticker of the page

    int Page() const { return page_; }
    int Pages() const;
    // The sticker slot k (0 the first) shows on this page; 0 for none.
    int StickerOf(int k) const;

    void NextPage();
    void Open();
    void Close();

    bool ReceivesPointer() const override { return true; }
    void OnPointerDown(Vec2 screen) override;
    void OnPointerDrag(Vec2 screen) override;
    void OnPointerUp(Vec2 screen) override;

    void Awake() override;

private:
    void ShowPage();
    static constexpr float kTapSlop = 24;
    bool dragging_ = false;
    Vec2 pressed_{};
    int page_ = 0;
};

}  // namespace pp
