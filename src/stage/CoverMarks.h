#pragma once

#include "platform/Component.h"
#include "stage/IssueMarks.h"

namespace pp {

// Draws a cover's issue marks (number, month and year, barcode) on a white label in its lower
// right corner, on an object the size of the cover (1080 x 1440 of its own pixels) and at any
// scale, so the editor, the archive, the small covers and the export show them alike. Marks
// that are not Present() draw nothing.
class CoverMarks : public Component {
public:
    static void Bind(TypeBuilder<CoverMarks>& t);

    void Show(const IssueMarks& marks) { marks_ = marks; }
    const IssueMarks& Shown() const { return marks_; }

    void EmitDraw(const DrawContext& ctx, DrawList& out) const override;

private:
    IssueMarks marks_;
};

}  // namespace pp
