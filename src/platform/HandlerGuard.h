#pragma once

#include <exception>
#include <string>

#include "Component.h"
#include "Event.h"

namespace pp {

// Runs one hook of a component inside a handler boundary: a failure ends that hook only and goes to
// the developer log as "Exception in Type.Hook: what".
template <class F>
void Guard(Component* c, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        ReportHandlerFailure((c ? c->TypeName() : std::string("?")) + "." + hook, e);
    }
}

}  // namespace pp
