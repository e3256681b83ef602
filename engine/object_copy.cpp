#include "engine/object_copy.h"

namespace engine {

Object ObjectCopier::Copy(const Object& object) {
  TextStore& texts = stores_.texts;
  Object copy = object;
  copy.name = texts.Own(object.name);
  copy.text = texts.Intern(object.text);
  copy.tag = texts.Intern(object.tag);
  copy.filename = texts.Intern(object.filename);
  auto [known, fresh] = looks_.try_emplace(object.style, nullptr);
  if (fresh) {
    Style look = object.look();
    look.font_face = texts.Intern(look.font_face);
    look.label = texts.Intern(look.label);
    known->second = stores_.looks.Intern(look);
  }
  copy.style = known->second;
  return copy;
}

}  // namespace engine
