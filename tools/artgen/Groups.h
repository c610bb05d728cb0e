/*
 * Declares the entry points through which groups of pictures, such as flow and gate, fill the
 * caller's job list.
 */
#pragma once

#include "Job.h"

namespace art {

void AddStageJobs(Jobs& jobs);
void AddCoverJobs(Jobs& jobs);
void AddUiJobs(Jobs& jobs);
void AddFlowJobs(Jobs& jobs);
void AddAdJobs(Jobs& jobs);
void AddStickerJobs(Jobs& jobs);
void AddControlJobs(Jobs& jobs);
void AddPromptJobs(Jobs& jobs);
void AddGateJobs(Jobs& jobs);

}  // namespace art
