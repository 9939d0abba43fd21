#pragma once
// Row layouts of the legacy price tables. The tables themselves are generated
// (make_rate_tables.py) into RateTableData.h, which only LegacyRates.cpp reads.

template <int Columns>
struct RateRow {
    int weightoz;          // rows ascend; a row below 1 ends the table
    int rate[Columns];     // cents
};

using MYPRIORITY = RateRow<6>;
using MYEXPRESS = RateRow<3>;
using MYBOUNDPRINTED = RateRow<7>;
using MYBOUNDPRINTEDPARCELS = RateRow<7>;
using MYMACHINEABLEINTERPARCEL = RateRow<7>;
using MYNONMACHINEABLEINTERPARCEL = RateRow<7>;
using MYMACHINEABLEINTRAPARCEL = RateRow<5>;
using MYNONMACHINEABLEINTRAPARCEL = RateRow<5>;
using MYPARCELSELECTBMC = RateRow<4>;
using MYGEM = RateRow<12>;
using MYGPM = RateRow<5>;
using MYAIRLETTERPOST = RateRow<5>;
using MYECONOMYLETTERPOST = RateRow<5>;
using MYAIRPARCELPOST = RateRow<13>;
using MYECONOMYPARCELPOST = RateRow<12>;
using MYGXGDocument = RateRow<8>;
using MYGXGNonDocument = RateRow<8>;

struct MYCOUNTRY {
    char name[51];         // upper case, blank-padded to 50; empty in the final row
    int emsgroup;
    int emsweight;         // pounds
    int airparcelgroup;
    int economygroup;
    int airweight;         // pounds
    int economyweight;     // pounds
    int lettergroup;
    int GXGGroup;
    int GPMGroup;
};
