#pragma once
// The property words of the command grammar and how each maps onto an Object field.
// Reading and writing go through one table so that create, assignment, describe and the
// drawing file all agree on names, value forms and validation.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/object.h"

namespace engine {

enum class PropId {
  X, Y, Width, Height, X1, Y1, X2, Y2,
  Name, Tag, Text, Type, Band,
  Visible, Moveable, Resizeable,
  Color, Border, Alignment, HeightAutosize,
  PenStyle, PenWidth, PenColor,
  BrushHatch, BrushColor,
  BackgroundMode, BackgroundColor,
  FontFace, FontHeight, FontWeight, FontFamily, FontPitch, FontCharset,
  FontItalic, FontStrikethrough, FontUnderline,
  Filename, EllipseHeight, EllipseWidth,
  Count
};

// The property's grammar word, lower-case ("pen.color").
const char* PropName(PropId id);
// Case-insensitive lookup of a property word; nullopt for an unknown one.
std::optional<PropId> FindProp(std::string_view word);

// Case-insensitive lookup of a type word ("RoundRectangle").
std::optional<ObjectType> FindType(std::string_view word);
// Canonical lower-case band word for a case-insensitive band name; nullopt if unknown.
std::optional<std::string_view> FindBand(std::string_view word);

// Value parsers shared by every property: nullopt when the text is no such value.
// Numbers may carry a fraction, which is cut off toward zero.
std::optional<std::int64_t> ParseNumber(std::string_view text);
std::optional<bool> ParseSwitch(std::string_view text);
// Whether `name` can name an object (letters, digits and '_', not empty).
bool IsValidName(std::string_view name);

// Writes `value` into `object`; false, with the reason in `error`, when the value was refused
// (the object is then unchanged). Name and type are written only when `creating` (they
// cannot change afterwards).
bool SetProp(Object& object, PropId id, std::string_view value, bool creating,
             std::string& error);
// The value as describe answers it: numbers in decimal, switches "1"/"0".
std::string GetProp(const Object& object, PropId id);
// True for properties whose value is free text (quoted when written to a file).
bool IsTextProp(PropId id);

// An object of `type` with the defaults a create command starts from.
Object DefaultObject(ObjectType type);
// Gives a default-constructed object its type and the defaults that depend on the type.
void SetTypeDefaults(Object& object, ObjectType type);

}  // namespace engine
