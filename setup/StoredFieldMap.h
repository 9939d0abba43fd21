#pragma once
// The lookup's and the post-back's field maps as the settings file holds
// them, read without the data source: the mapping dialogs keep them when
// the table's columns cannot be read to show them.
#include <string>
#include <vector>

struct StoredFieldMap {
    std::vector<std::string> fields, columns;
};

StoredFieldMap ReadStoredLookupMap();
StoredFieldMap ReadStoredPostBackMap();
