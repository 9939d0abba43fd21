#pragma once
// Writes and removes the stand-in installation of the label program and meter.
#include "Fixture.h"

#include <string>

// Every message goes to `report` (one line each); false on a hard failure.
// An install starts from clean branches, so a fixture says everything.
bool Install(const Fixture& fixture, const std::string& toolFolder, std::string& report);

// Removes the four registry branches and the meter's key container.
bool Uninstall(std::string& report);
