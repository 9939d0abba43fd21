#pragma once
// A late-bound client of FedEx Ship Manager's running automation object
// (the Cafe object): calls by dispatch id, texts as strings, integers as
// 32-bit integers, results as text. Holds one IDispatch, released with it.
// Errors are returned, never thrown.
#include <windows.h>
#include <oleauto.h>

#include <string>

// The class the object is registered under in the running-object table.
extern const CLSID kCafeObjectClassId;

struct CafeCallResult {
    enum Kind { Ok, ComError, GeneralError };
    Kind kind = Ok;
    std::string message;  // a COM error's own message
    bool Failed() const { return kind != Ok; }
};

class CafeDispatch {
public:
    CafeDispatch() = default;
    ~CafeDispatch() { ReleaseDispatch(); }
    CafeDispatch(const CafeDispatch&) = delete;
    CafeDispatch& operator=(const CafeDispatch&) = delete;

    void AttachDispatch(IDispatch* dispatch);  // takes over the reference
    void ReleaseDispatch();
    bool IsAttached() const { return m_dispatch != nullptr; }

    // The screen object, into `screen`.
    CafeCallResult GetScreenObject(CafeDispatch& screen);
    CafeCallResult GetFieldValue(const std::string& fieldNumber, int flag, std::string& value);
    CafeCallResult ClearShipment(int flag);

private:
    CafeCallResult Invoke(DISPID id, WORD kind, VARIANT* arguments, UINT count, VARIANT* result);

    IDispatch* m_dispatch = nullptr;
};
