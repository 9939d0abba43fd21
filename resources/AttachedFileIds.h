#pragma once
// Resource ids of the files the program carries inside itself (resource type
// "ATTACHEDFILES", each one SZDD-compressed) and writes into its folder.
#define IDR_ATTACHED_ZONEDATA 201
#define IDR_ATTACHED_RATEKIT 202
#define IDR_ATTACHED_ZONEKIT 204
#define IDR_ATTACHED_COUNTRY_ALIASES 235
#define IDR_ATTACHED_ZONE_EXCEPTIONS 236
#define IDR_ATTACHED_COUNTRY 237
