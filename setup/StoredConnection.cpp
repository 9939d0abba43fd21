/*
 * Carries the seven connection values between an order table's settings object and the mapping
 * dialog. Both functions only copy, so nothing here writes a file.
 */
#include "setup/StoredConnection.h"

MappingDialog::Connection ConnectionOf(const OrderTableSettings& settings) {
    MappingDialog::Connection stored;
    stored.dataSource = settings.GetDataSource();
    stored.username = settings.GetUsername();
    stored.password = settings.GetPassword();
    stored.table = settings.GetTable();
    stored.schema = settings.GetSchema();
    stored.catalog = settings.GetCatalog();
    stored.useFullName = settings.GetUseFullName();
    return stored;
}

// Mirror of ConnectionOf: a member added to the connection needs a line in both, or its value is
// lost between reading and giving back.
void ApplyConnection(const MappingDialog::Connection& connection, OrderTableSettings& settings) {
    settings.SetDataSource(connection.dataSource);
    settings.SetUsername(connection.username);
    settings.SetPassword(connection.password);
    settings.SetTable(connection.table);
    settings.SetSchema(connection.schema);
    settings.SetCatalog(connection.catalog);
    settings.SetUseFullName(connection.useFullName);
}
