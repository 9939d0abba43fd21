#pragma once
// The USPS Web Tools ExpressMailCommitment query, which tells whether Priority
// Mail Express 10:30 delivery is offered between two ZIP codes on a date.
// Sent over HTTPS with certificate checks; every value is escaped for the
// XML and the XML encoded for the URL. Nothing is logged here.
//
// Settings, section "UspsWebTools" of the settings file:
//   Host      the Web Tools host; none is built in, and without one no query is sent
//   Port      its HTTPS port (default 443)
//   UserId    the user id issued for the API
//   Password  its password, stored protected ("DPAPI:" + Base64); a plain value is read too
#include <ctime>
#include <string>

struct ExpressCommitmentSettings {
    std::string Host;
    int Port = 443;
    std::string UserId;
    std::string Password;
};

// The section's values from the settings file at `iniPath`.
ExpressCommitmentSettings ReadExpressCommitmentSettings(const std::string& iniPath);

// The mailing date: the UTC calendar date of `now` plus `daysAdvance` days, "%m/%d/%Y".
std::string ExpressCommitmentDate(std::time_t now, int daysAdvance);

// The request object: "ShippingAPI.dll?API=ExpressMailCommitment&XML=" and the
// URL-encoded ExpressMailCommitmentRequest. The calling thread must have COM.
std::string BuildExpressCommitmentObject(const ExpressCommitmentSettings& settings, const std::string& originZip,
                                         const std::string& destinationZip, const std::string& date);

// 1 when the reply holds a commitment of sequence "A0110", else 0 (also for
// a reply that is not XML).
int ReplyOffersExpress1030(const std::string& reply);

// Sends the query; 1 when 10:30 delivery is offered, 0 otherwise and on any
// failure (no host, network, time-out, a status outside 200-299, a bad reply).
int QueryExpressCommitment(const ExpressCommitmentSettings& settings, const std::string& originZip,
                           const std::string& destinationZip, const std::string& date);
