/*
 * Runs a change to a folder's files under that folder's lock and passes the outcome to a callback,
 * with a lock not obtained or a standard exception turned into a failed result.
 */
#include "SharedChanges.h"

#include <exception>

#include "Files.h"
#include "Runtime.h"

namespace pp {

void SharedChanges::Run(const std::string& folder, Change change, Done done) {
    Result result;
    {
        // The inner block ends the lock's lifetime before `done` is called.
        FolderLock lock(folder);
        if (!lock.Held()) {
            result.why = lock.Why();
        } else {
            try {
                result = change();
            } catch (const std::exception& e) {
                result = {false, e.what(), {}};
            }
        }
    }
    if (done) done(result);
}

SharedChanges& LocalSharedChanges() {
    static SharedChanges local;
    return local;
}

namespace SharedData {
void Change(SharedChanges::Change change, SharedChanges::Done done) {
    Backend& backend = Runtime::Current().Platform();
    backend.SharedData().Run(backend.DataFolder(), std::move(change), std::move(done));
}
}  // namespace SharedData

}  // namespace pp
