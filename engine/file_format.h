#pragma once
// The versions of the drawing file. Each object type and property belongs to the version that
// brought it; a file names in its first line the lowest version that holds everything it
// uses, so that a drawing that uses nothing new is written exactly as before, and a program
// that does not know a version turns the file away by its first line instead of misreading
// it. A property of a later version is written only where it differs from its default, after
// the stacking key (docs/psr-format.md).

#include <string>
#include <string_view>

#include "engine/object.h"
#include "engine/properties.h"

namespace engine {

// Version 1: every type and property up to the round rectangle's corners. Version 2: the
// diamond, the label and the lane. A later addition takes the newest version when it ships in the same
// release as that version's first additions, the next one when it ships after it.
inline constexpr int kFirstFileFormat = 1;
inline constexpr int kNewestFileFormat = 2;

constexpr int FileFormatOf(ObjectType type) {
  return type == ObjectType::Diamond || type == ObjectType::Lane ? 2 : 1;
}
constexpr int FileFormatOf(PropId id) { return id == PropId::Label ? 2 : 1; }

// The properties of versions after the first, in the order a create line writes them.
inline constexpr PropId kLaterProps[] = {PropId::Label};

// Whether a later property holds something other than what a create of the object's type
// starts from (only then is it written).
bool DiffersFromDefault(const Object& object, PropId id);
// The lowest version that holds `object`: its type's, and each later property's it uses.
int FileFormatNeededBy(const Object& object);

// "FLOWDESIGN PSR <version>".
std::string PsrHeader(int version);
// The version a first line names ("FLOWDESIGN PSR 2" gives 2), whether this program reads
// it or not; 0 for a line that is no drawing file's first line.
int PsrHeaderVersion(std::string_view line);

}  // namespace engine
