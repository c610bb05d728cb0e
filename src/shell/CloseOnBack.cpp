/*
 * Answers the back key by deactivating its own object and reporting the key as taken.
 */
#include "shell/CloseOnBack.h"

#include "platform/GameObject.h"

namespace pp {

bool CloseOnBack::OnBackKey() {
    gameObject()->SetActive(false);
    return true;
}

}  // namespace pp
