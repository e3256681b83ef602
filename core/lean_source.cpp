#include "core/lean_source.h"

#include "core/object_kinds.h"
#include "core/opened_drawing.h"
#include "engine/lean_drawing.h"
#include "engine/psr_file.h"

namespace flow {
namespace {

DrawnObject drawn(const engine::LeanDrawing& drawing, const engine::LeanDrawing::Object& object) {
  DrawnObject out{object.name, object.type, object.text, object.tag, object.filename,
                  object.IsPainted(drawing.RowCount())};
  out.label = drawing.LabelOf(object);
  const auto& p = object.place;
  if (object.type == engine::ObjectType::Line) {
    out.x1 = p[0], out.y1 = p[1], out.x2 = p[2], out.y2 = p[3];
  } else {
    out.x = p[0], out.y = p[1], out.width = p[2], out.height = p[3];
  }
  return out;
}

// What opening a drawing in the designer drops (core/opened_drawing.h).
bool dropped_on_open(std::string_view name) { return kinds::is_transient_furniture(name); }

}  // namespace

LeanSource::LeanSource(std::unique_ptr<engine::LeanDrawing> drawing, WholeDrawing whole)
    : drawing_(std::move(drawing)), whole_(std::move(whole)) {
  // As the designer opens a drawing: a drawing without a data row gets one, which shows the
  // detail band (core/opened_drawing.h).
  if (drawing_->RowCount() == 0) drawing_->InsertRow(0);
}
LeanSource::~LeanSource() = default;

void LeanSource::for_each_object(engine::FunctionRef<bool(const DrawnObject&)> visit) const {
  drawing_->ForEachCreated([&](const engine::LeanDrawing::Object& object) {
    return dropped_on_open(object.name) || visit(drawn(*drawing_, object));
  });
}

bool LeanSource::find_object(std::string_view name, DrawnObject& found) const {
  const engine::LeanDrawing::Object* object = drawing_->Find(name);
  if (!object || dropped_on_open(object->name)) return false;
  found = drawn(*drawing_, *object);
  return true;
}

std::size_t LeanSource::object_count() const { return drawing_->Count(); }

std::string LeanSource::describe(std::string_view requests) const {
  if (!canvas_) {
    canvas_ = std::make_unique<engine::Canvas>();
    whole_(*canvas_);
  }
  return canvas_->Describe(requests);
}

std::string read_lean_drawing_file(const std::string& path, std::unique_ptr<LeanSource>& source,
                                   engine::FileProblem* problem) {
  auto drawing = std::make_unique<engine::LeanDrawing>();
  std::string error = engine::LoadDrawingFile(path, *drawing, {}, problem);
  if (!error.empty()) return error;
  source = std::make_unique<LeanSource>(std::move(drawing), [path](engine::Canvas& canvas) {
    canvas.SetDataObject(path);
    prepare_opened_drawing(canvas);
  });
  return {};
}

}  // namespace flow
