#pragma once
// An object painted alone, outside any drawing: it keeps its texts and its look beside it, and
// the test changes the look freely. A copy has a look of its own and shares the texts.

#include <memory>
#include <string_view>

#include "engine/object.h"
#include "engine/text_store.h"

namespace flow::ui::testing {

struct LooseObject : engine::Object {
  explicit LooseObject(engine::ObjectType kind)
      : own(engine::DefaultStyle(kind)), texts(std::make_shared<engine::TextStore>()) {
    type = kind;
    style = &own;
  }
  LooseObject(const LooseObject& other) : engine::Object(other), own(other.own), texts(other.texts) {
    style = &own;
  }
  LooseObject& operator=(const LooseObject& other) {
    engine::Object::operator=(other);
    own = other.own;
    texts = other.texts;
    style = &own;
    return *this;
  }

  engine::Style& look() { return own; }
  const engine::Style& look() const { return own; }
  void setName(std::string_view value) { name = texts->Intern(value); }
  void setText(std::string_view value) { text = texts->Intern(value); }
  void setFilename(std::string_view value) { filename = texts->Intern(value); }
  void setFontFace(std::string_view value) { own.font_face = texts->Intern(value); }

  engine::Style own;
  std::shared_ptr<engine::TextStore> texts;
};

}  // namespace flow::ui::testing
