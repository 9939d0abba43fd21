#pragma once
// The program's log folder, "Logs" in the shared "Corvana" data folder, made
// when missing and open to every user of the machine (the savings logs and
// "postback.log" are written there). Ends with "\".
#include <string>

std::string ProgramLogsFolder();
