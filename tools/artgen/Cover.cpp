#include "Groups.h"
namespace art { void AddCoverJobs(Jobs&) {} }
