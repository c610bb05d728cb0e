#include "consent/AgeData.h"

namespace pp {

void AgeData::ResetForTesting() {
    IsActive = false;
    Age = 0;
    IsUnderage = false;
}

}  // namespace pp
