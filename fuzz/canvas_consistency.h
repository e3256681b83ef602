#pragma once
// What every fuzz target checks of a canvas after each step: every listed name can be found,
// the orders agree in size, and the stacking keys rise from back to front.

#include <cstddef>
#include <cstdlib>

#include "engine/canvas.h"

namespace fuzz {

inline void Check(bool condition) {
  if (!condition) std::abort();
}

inline void CheckConsistent(const engine::Canvas& canvas) {
  auto stacking = canvas.StackingOrder();
  auto creation = canvas.CreationOrder();
  Check(stacking.size() == canvas.ObjectCount());
  Check(creation.size() == canvas.ObjectCount());
  for (const engine::Object* object : creation) Check(canvas.Find(object->name) == object);
  for (std::size_t i = 1; i < stacking.size(); ++i)
    Check(stacking[i - 1]->stack_key < stacking[i]->stack_key);
}

}  // namespace fuzz
