#pragma once
// "Setup Translation" of the lookup: database values translated into mail
// classes (mode 1) or tracking types (mode 2); Save rewrites the section at once.
#include "setup/TranslationDialog.h"

class CLookup;

class CSetupLookupTransformation : public TranslationDialog {
public:
    CSetupLookupTransformation(CLookup* lookup, int mode, HWND parent = nullptr);
};
