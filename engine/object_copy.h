#pragma once
// Copies of objects whose texts and looks live in stores of the copier's choosing, so that a
// copy outlives the document it came from and shares nothing with it (a snapshot for a
// recovery copy, a fragment on the clipboard).

#include <string_view>
#include <unordered_map>

#include "engine/object.h"
#include "engine/properties.h"

namespace engine {

class ObjectCopier {
 public:
  explicit ObjectCopier(ValueStores& stores) : stores_(stores) {}

  // `object` with its name, texts and look kept in the copier's stores; each look is copied
  // once however many objects share it.
  Object Copy(const Object& object);

 private:
  ValueStores& stores_;
  std::unordered_map<const Style*, const Style*> looks_;
};

}  // namespace engine
