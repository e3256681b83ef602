#pragma once
// What one change did to a canvas's drawing, for whoever keeps something in step with the
// objects (an index, a view, a journal) without reading the whole drawing again.
//
// The document raises one Change per primitive operation (a create, a destroy, one property
// assignment, a restack, new rows) while the operation runs, and one Replaced when the canvas
// swaps in a fresh document (a layout built, a drawing file opened). A listener must not
// change the canvas from inside the call.

#include <cstdint>

#include "engine/object.h"

namespace engine {

// What an assignment touched, as bits: a listener tests only the ones it cares for.
enum ChangeAspect : unsigned {
  kChangePlace = 1u << 0,    // position, size, line ends, pen width or border: what it covers
  kChangeShown = 1u << 1,    // visible or band: whether it is painted and hit
  kChangeTag = 1u << 2,      // the free text tag
  kChangeContent = 1u << 3,  // the text shown or the picture file
  kChangeStyle = 1u << 4,    // everything else: colours, pens, brushes, fonts, behaviour
};

struct Change {
  enum class Kind {
    Created,     // `object` has been added
    Destroying,  // `object` is about to go: still whole, gone when the call returns
    Changed,     // a property of `object` was assigned; `aspects` tells which kind
    Restacked,   // `object` moved in the stacking order; kChangeShown when its band changed
    RowsAdded,   // data rows were added: bands that need a row may show now
    Replaced,    // every object was replaced: read the canvas again (`object` is null)
  };
  Kind kind;
  const Object* object = nullptr;
  unsigned aspects = 0;
};

// Where a document sends its changes.
class ChangeSink {
 public:
  virtual void OnChange(const Change& change) = 0;

 protected:
  ~ChangeSink() = default;
};

}  // namespace engine
