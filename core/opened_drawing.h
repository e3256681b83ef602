#pragma once
// A drawing file just opened, made ready to be shown: files written before the grid and the
// handles were view furniture hold grid lines (and may hold handles), which are dropped, and
// a file written by hand or by another program may lack the data row without which the
// detail band, where every drawn object lives, is not shown.

#include "engine/canvas.h"

namespace flow {

// Drops the view furniture the canvas holds and adds a data row when it has none. Neither is
// an edit of the drawing.
void prepare_opened_drawing(engine::Canvas& canvas);

}  // namespace flow
