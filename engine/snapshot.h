#pragma once
// A copy of a drawing taken at one moment, to be written as a drawing file elsewhere, on
// another thread, while the canvas it came from goes on changing.
//
// Taking it copies every object once and does nothing else, so that the thread that owns the
// canvas pays as little as possible; the text is made, and the file written, by whoever holds
// the copy afterwards. A snapshot shares nothing with the canvas.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object.h"
#include "engine/properties.h"
#include "engine/psr_file.h"

namespace engine {

class Document;

class Snapshot {
 public:
  explicit Snapshot(const Document& document);
  // A copy of its own: changing one changes nothing of the other.
  Snapshot(const Snapshot& other);
  Snapshot(Snapshot&&) noexcept;
  Snapshot& operator=(Snapshot&&) noexcept;
  ~Snapshot();

  // Destroys objects of the copy or assigns their properties ("destroy <name>",
  // "<name>.<property>=<value>"), never the canvas's; creates are refused. Answers "" or why
  // the first refused command was refused (the commands before it have taken effect).
  std::string Modify(std::string_view commands);

  // The drawing file text, the same a save of the drawing writes (without the drawn objects
  // `leaveOut` picks), with `comments` (lines that begin with '#', each ending in a line
  // feed) after the two header lines.
  std::string Text(std::string_view comments = {}, const LeaveOutNames& leaveOut = {}) const;
  // Writes Text(comments, leaveOut) to `path` with the drawing file's atomic write.
  std::string SaveAs(const std::string& path, std::string_view comments = {},
                     const LeaveOutNames& leaveOut = {}) const;

  std::size_t Count() const { return objects_.size(); }
  const Object* Find(std::string_view name) const;

 private:
  Object* FindObject(std::string_view name);
  // The objects a file of the copy holds, in its order.
  std::vector<WrittenObject> Written(const LeaveOutNames& leaveOut) const;

  std::string layout_;
  // The copy's own texts and looks (before the objects, which point into them).
  std::unique_ptr<ValueStores> stores_;
  std::vector<Object> objects_;  // in creation order
  std::vector<char> layoutObject_;  // one per object: a layout's own object
  int rows_ = 0;
};

}  // namespace engine
