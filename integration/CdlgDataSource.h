#pragma once
// Picks an ODBC data source from those the driver manager knows, with the
// user name and password to log on with. The caller fills the members,
// shows the dialog and on OK reads them back.
#include "framework/Dialog.h"

#include <string>

class CdlgDataSource : public fw::Dialog {
public:
    explicit CdlgDataSource(HWND parent = nullptr);

    std::string dataSource;
    std::string username;
    std::string password;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void FillDataSources();
};
