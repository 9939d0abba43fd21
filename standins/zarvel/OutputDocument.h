#pragma once
// The output file the stand-in label program writes for one printing job:
// per package of the job, the fields it copies from the job and the ones it
// makes up for the printed label (sample postage, tracking number, dates).
#include "standins/zarvel/JobDocument.h"

#include <ctime>
#include <string>

// `now` is the moment of printing; the postmark date is that day plus the
// package's DateAdvance. Lines end in CR LF; the declaration repeats the job's encoding.
std::string BuildOutputDocument(const JobDocument& job, std::time_t now);

// Sample postage for a weight text in ounces: 4.00 plus 0.75 per started pound.
std::string SamplePostage(const std::string& weightOz);
