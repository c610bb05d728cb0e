/*
 * Binds onStart by name, the event that Start invokes.
 */
#include "StartCalls.h"

#include "Registry.h"

namespace pp {

void StartCalls::Bind(TypeBuilder<StartCalls>& t) { t.Field("onStart", &StartCalls::onStart); }

}  // namespace pp
