#pragma once
// The output file the stand-in label program writes for one printing job:
// per package of the job, the fields it copies from the job and the ones it
// makes up for the printed label (postage, tracking number, dates).
#include "standins/zarvel/JobDocument.h"

#include <ctime>
#include <functional>
#include <string>

// A package's postage in dollars, or an empty text and why when it cannot be priced.
using PostageOf = std::function<std::string(const XmlElement& package, std::string& why)>;

// `now` is the moment of printing; the postmark date is that day plus the
// package's DateAdvance. `firstLabel` is the installation's number of the
// job's first label; each package takes the next, so every label has a
// tracking number of its own. A package without postage is not printed: it
// has no postage or tracking number, its status is "Failed" and its
// StatusMessage tells why. Lines end in CR LF; the declaration repeats the job's encoding.
std::string BuildOutputDocument(const JobDocument& job, std::time_t now, const PostageOf& postage,
                                unsigned long firstLabel);

// How many packages the job holds.
unsigned long PackageCount(const JobDocument& job);
