#pragma once
// The designer opened on the drawing layout, as every canvas test starts.
#include "tests/support/designer_fixture.h"

namespace flow::testing {

using DesignerTest = OpenedDesigner;

}  // namespace flow::testing
