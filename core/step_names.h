#pragma once
// How a step of the drawing's history names what it did it to, for the tooltips of 撤销 and
// 重做 ("撤销：移动 r_1（审批）"): a block by its shape's name and its text, a connector by its
// number.

#include <string>

#include "engine/canvas.h"

namespace flow {

// "r_1（审批）" for a block (or its caption) named 审批, "r_1" while it shows no name yet,
// "line_3" for any segment of connector 3, any other name as it is.
std::string step_object(const engine::Canvas& canvas, const std::string& name);

}  // namespace flow
