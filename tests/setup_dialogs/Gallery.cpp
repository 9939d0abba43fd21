// Shows one setup dialog filled with sample settings, for a look at its
// layout: setup_gallery.exe <name>. Not a test; built on demand.
#include "foundation/CSettings.h"
#include "framework/Seams.h"
#include "rating/CDomesticRules.h"
#include "rating/CGlobalRules.h"
#include "setup/CSelectSpecialServicesDlg.h"
#include "setup/CSetupConsolidator.h"
#include "setup/CSetupDomestic.h"
#include "setup/CSetupGeneral.h"
#include "setup/CSetupGlobal.h"
#include "setup/CSetupInsuranceDlg.h"
#include "setup/CSetupPackageTypes.h"
#include "setup/CSetupRating.h"
#include "setup/CSetupShipFrom.h"
#include "setup/CSetupShipFromAdd.h"
#include "setup/RuleDialog.h"
#include "setup/RuleListDialog.h"

#include <windows.h>

#include <fstream>
#include <memory>
#include <string>

namespace {

// The section names "Warehouse", "Priority Mail" and "Priority Mail Intl" are also spelled out in
// main, which opens dialogs on them, so they have to change together. Each Count matches the
// numbered lines of its section.
const char kSample[] =
    "[Setup]\r\nOriginZip=98101\r\nTestMode=1\r\nShipFrom=Warehouse\r\nRestrictedDelivery=RubberStamp3\r\n"
    "[ShipFromLabels]\r\nWarehouse=\r\nDock 4=\r\n"
    "[Warehouse]\r\nLine1=Acme Inc.\r\nLine2=1 Main Street\r\nLine3=Springfield, OR 97477\r\n"
    "[PackagingTypes]\r\nPackagingType1=Small Box,8.00,6.00,4.00\r\nPackagingType2=Large Box,20.00,16.50,12.00\r\n"
    "Count=2\r\n"
    "[Layouts]\r\nPriority Mail Express=C:\\ProgramData\\Tolvane\\Zarvel\\Layouts\\Express 4x6.LYT\r\n"
    "[Priority Mail]\r\nCount=2\r\nRule1=All,0,47,1,8\r\nRule2=Ground,16,1120,2,5\r\n"
    "[Priority Mail Intl]\r\nCount=1\r\nRule1=Worldwide Express,0,64\r\n";

}  // namespace

int main(int argc, char** argv) {
    const std::string name = argc > 1 ? argv[1] : "general";
    char temp[MAX_PATH] = {};
    // The returned path ends in a backslash, so the folder name can be appended directly.
    GetTempPathA(sizeof temp, temp);
    const std::string root = std::string(temp) + "qs-gallery\\";
    // CreateDirectoryA makes one level at a time, hence the root first. On a second run both calls
    // fail because the folders exist, and that result is ignored.
    CreateDirectoryA(root.c_str(), nullptr);
    CreateDirectoryA((root + "Corvana").c_str(), nullptr);
    // Must come before the settings load, so that the sample is read from the scratch folder and
    // not the settings of this machine.
    fw::SetFolderOverride(fw::Folder::CommonAppData, root);
    // Binary mode keeps each "\r\n" as written; text mode would make it "\r\r\n". The temporary
    // stream is closed at the end of this statement, so the file is complete before it is loaded.
    // Edits from an earlier run are overwritten.
    std::ofstream(root + "Corvana\\QuenloftShipper.ini", std::ios::binary) << kSample;

    CSettings settings;
    settings.Load();
    CDomesticRules domestic;
    CGlobalRules global;
    domestic.Load(settings.GetIniPath());
    global.Load(settings.GetIniPath());

    // Declared after the settings and the rules, whose addresses the dialogs are given, so it is
    // destroyed before them. An unknown name leaves it null.
    std::unique_ptr<fw::Dialog> dialog;
    if (name == "general") dialog = std::make_unique<CSetupGeneral>(&settings);
    if (name == "rating") dialog = std::make_unique<CSetupRating>(&settings);
    if (name == "insurance") dialog = std::make_unique<CSetupInsuranceDlg>(&settings);
    if (name == "shipfrom") dialog = std::make_unique<CSetupShipFrom>(&settings);
    if (name == "shipfromadd") {
        // Held under its own type first, because the id and the edit mode are members the base
        // class pointer cannot reach, and they are set before Create runs.
        auto add = std::make_unique<CSetupShipFromAdd>(&settings);
        add->m_id = "Warehouse";
        add->m_editMode = true;
        dialog = std::move(add);
    }
    if (name == "packagetypes")
        dialog = std::make_unique<CSetupPackageTypes>(&settings, nullptr, [](HWND, PackageTypeTexts&) { return false; });
    if (name == "domestic") dialog = std::make_unique<CSetupDomestic>(&settings, &domestic);
    if (name == "global") dialog = std::make_unique<CSetupGlobal>(&settings, &global);
    if (name == "consolidator") dialog = std::make_unique<CSetupConsolidator>(&settings);
    if (name == "domesticrules") dialog = std::make_unique<CSetupDomesticRules>("Priority Mail", &domestic);
    if (name == "globalrules") dialog = std::make_unique<CSetupGlobalRules>("Priority Mail Intl", &global);
    if (name == "domesticaddrule") dialog = std::make_unique<CSetupDomesticAddRule>(0);
    if (name == "globaladdrule") dialog = std::make_unique<CSetupGlobalAddRule>(1);
    if (name == "services") dialog = std::make_unique<CSelectSpecialServicesDlg>(&settings);
    // Exit code 1 covers both an unknown name and a dialog that could not be created.
    if (!dialog || !dialog->Create()) return 1;
    SetWindowPos(dialog->Handle(), nullptr, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    dialog->Show();
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        // Gives the dialog its keyboard handling, such as Tab between controls. A message it has
        // processed must not be dispatched a second time.
        if (!IsDialogMessageA(dialog->Handle(), &msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    return 0;
}
