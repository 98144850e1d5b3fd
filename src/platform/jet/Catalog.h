// The system catalog (MSysObjects, whose definition is always page 2): the
// names and definition pages of the tables, in catalog order.
#pragma once

#include "platform/jet/PageFile.h"

#include <QString>

#include <vector>

namespace jet::detail {

struct CatalogEntry {
    QString name;
    std::uint32_t definitionPage = 0;
    bool system = false;
};

std::vector<CatalogEntry> readCatalog(PageFile& file);

} // namespace jet::detail
