#pragma once
// Today's local date as text, in static buffers (one caller at a time).

// dtype 6: "mm/dd/yyyy"; any other: "mm/dd/yy".
const char* sysdate(int dtype);

// "yyyymmdd".
const char* dbdate();
