#pragma once
// Room made for a drawing file's objects is a guess from its first piece (DrawingReader): a
// file whose first lines are longer than the rest brings more objects than guessed, and the
// creation order and the name index then grew by doubling as they came. Once the file is read
// whole, what they hold beyond the objects and a little room for the edits to come is given
// back, so a file holds as much memory however its lines are ordered.

#include <cstddef>
#include <vector>

#include "engine/name_index.h"

namespace engine {

template <typename Entry>
void FitRoomToObjects(std::vector<Entry*>& creation, NameIndex<Entry>& byName) {
  const std::size_t room = creation.size() + creation.size() / 8;
  // Only room well past what is wanted is worth a copy of the order and a rebuild.
  if (creation.capacity() > room + room / 4) {
    std::vector<Entry*> fitted;
    fitted.reserve(room);
    fitted.assign(creation.begin(), creation.end());
    creation.swap(fitted);
  }
  if (byName.Bytes() > NameIndex<Entry>::BytesFor(room) / 4 * 5) byName.RebuildFrom(creation, room);
}

}  // namespace engine
