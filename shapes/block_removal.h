#pragma once
// Deleting a block: its shape goes with its caption (whichever of the two is named), and every
// connector that starts or ends at it goes with it.

#include <string>
#include <vector>

#include "core/edits.h"

namespace flow {

// The names deleting `selected` destroys: a shape block's shape and caption, the one named
// first; anything else alone.
std::vector<std::string> destroyed_names(const std::string& selected);

// Deletes the connectors 1 to the counter whose start or end object is one of `names`, as
// their tags read now, in ascending order.
void remove_connectors_of(Edits& edits, const std::vector<std::string>& names);

}  // namespace flow
