#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "export/PicturePace.h"
#include "platform/Backend.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "stage/Serilizer2.h"

namespace pp {

class GameObject;
class LoadReviste;
class Text;
template <class C> class TypeBuilder;

// "Keep this magazine": the saved magazine on show in the archive, drawn again from its record
// alone (no button, banner, curtain or dialog) at the canvas's full size whatever the window, the
// cover centred on the game's paper, and stored in the photo album beside the camera's pictures
// as "Magazine yyyy-MM-dd HH-mm-ss-<ms>.png". The same record always gives the same pixels. One
// that cannot be drawn or stored is logged and reported as an Export mishap; at most one picture
// a second (PicturePace).
class KeepMagazine : public Component {
public:
    Ref<LoadReviste> Archive;   // the archive whose magazine on show is kept
    Ref<GameObject> Cover;      // the object the archive draws a magazine on
    Ref<GameObject> CameraFlash;
    Ref<Text> Page;             // optional: "2 / 3", the magazine on show counted newest first

    // The colour the cover lies on: the palette's cream paper.
    static constexpr Color kPaper{0xFF / 255.0f, 0xF6 / 255.0f, 0xEC / 255.0f, 1};

    void Keep();
    Routine KeepRoutine();
    // The magazine of `record` as the picture that is kept: 1080 x 1920, rows from the top.
    // Nothing when the record cannot be drawn. The archive's cover shows that record afterwards.
    std::optional<RgbImage> Picture(const Serilizer2& record);
    // Where magazine `n` (1 = the newest, as the archive opens) sits among `count` saved ones
    // (0 = the oldest), or nothing when there is no such magazine.
    static std::optional<size_t> PositionOf(long long n, size_t count);
    static std::string FileName(const LocalDateTime& t);

    static void Bind(TypeBuilder<KeepMagazine>& t);
    void Start() override;
    void Update() override;
    double UpdateDueIn() const override;

private:
    std::string PageLabel() const;
    PicturePace pace_;
};

}  // namespace pp
