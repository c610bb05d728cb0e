/*
 * Hands its line to Voice to be said, and hushes that same line on disable unless it is empty.
 */
#include "SpokenLine.h"

#include "Registry.h"
#include "Voice.h"

namespace pp {

void SpokenLine::Say() { Voice::Say(line); }

void SpokenLine::OnDisable() {
    if (!line.empty()) Voice::Hush(line);
}

void SpokenLine::Bind(TypeBuilder<SpokenLine>& t) {
    t.Field("line", &SpokenLine::line)
        .Dumped(Dump::Plain)
        .Field("sayOnShow", &SpokenLine::sayOnShow)
        .Method("Say", &SpokenLine::Say);
}

}  // namespace pp
