/*
 * Returns the built-in brand names and ids, each passed through cp936.
 */
#include "app/brand_table.h"

#include "brands/brand_list.h"
#include "text/codepage.h"

namespace quorrin {

const Text& builtInBrandNames() { return cp936(brands::kBrandNames); }

const Text& builtInBrandIds() { return cp936(brands::kBrandIds); }

}  // namespace quorrin
