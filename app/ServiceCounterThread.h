#pragma once
// The usage-report worker thread and what print hands over to it.
#include <windows.h>

#include <mutex>
#include <string>

// Entry point; the parameter is ignored. Answers 0 when the stop event ends it.
DWORD WINAPI ServiceCounterThread(LPVOID);

// Created by start-up, stop first: [0] "Local\QUENLOFT_SHIPPER_COUNTER_STOP_EVENT",
// [1] "Local\QUENLOFT_SHIPPER_COUNTER_EVENT". Null when not created.
extern HANDLE g_CounterEvents[2];

// Hand-over strings, written by print and taken by the thread, both under g_CounterLock.
extern std::mutex g_CounterLock;
extern std::string g_CounterServiceName;
extern std::string g_CounterCharge;
extern std::string g_CounterConnectorName;
extern std::string g_CounterConnectorCharge;
