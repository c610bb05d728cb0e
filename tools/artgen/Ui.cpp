#include "Groups.h"
namespace art { void AddUiJobs(Jobs&) {} }
