#include "Groups.h"
namespace art { void AddStageJobs(Jobs&) {} }
