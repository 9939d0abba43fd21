#pragma once
// The connection a mapping dialog works on, taken from and given back to the
// lookup's or the post-back's settings.
#include "integration/OrderTableSettings.h"
#include "setup/MappingDialog.h"

MappingDialog::Connection ConnectionOf(const OrderTableSettings& settings);
void ApplyConnection(const MappingDialog::Connection& connection, OrderTableSettings& settings);
