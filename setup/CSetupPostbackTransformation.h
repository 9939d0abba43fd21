#pragma once
// "Setup Translation" of the post-back: the program's mail class translated
// into the value written to the database; Save rewrites the section at once.
#include "setup/TranslationDialog.h"

class CPostBack;

class CSetupPostbackTransformation : public TranslationDialog {
public:
    explicit CSetupPostbackTransformation(CPostBack* postBack, HWND parent = nullptr);

protected:
    void OnOK() override { OnSave(); }

private:
    // Save: the pairs rewrite section PostbackTransformMailClass at once.
    void OnSave();
};
