#pragma once
// A drawing file read for its flow alone: of each object its name, type, text, tag, picture
// file, place, whether it is shown and a connector's condition, nothing else of its look, no stacking order, no spatial index and no history. flowtool's
// flow data, check and BPMN export read a drawing this way in one pass, in a fraction of the
// memory and time the document the canvas shows takes.
//
// The file is read by the same reader and grammar as a document (engine/drawing_reader.h,
// engine/create_reading.h): what a document refuses, this refuses too, on the same line and
// for the same reason, and every object a document would hold is here with the same name,
// type, texts and place, in the same creation order.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/create_reading.h"
#include "engine/drawing_lines.h"
#include "engine/drawing_target.h"
#include "engine/key_set.h"
#include "engine/name_index.h"
#include "engine/object.h"
#include "engine/object_pool.h"
#include "engine/text_store.h"

namespace engine {

class LeanDrawing final : public DrawingTarget {
 public:
  struct Object {
    Text name, text, tag;
    Text filename;  // a picture's file, as given
    // A line's ends (x1, y1, x2, y2); the box of any other object (x, y, width, height).
    std::array<int, 4> place{};
    ObjectType type = ObjectType::Rectangle;
    // What of its look tells whether it is painted (IsPaintedAs).
    bool visible = true;
    bool detailBand = true;

    bool IsPainted(int rows) const { return IsPaintedAs(visible, detailBand, type, rows); }
  };

  LeanDrawing();
  ~LeanDrawing() override;
  LeanDrawing(const LeanDrawing&) = delete;
  LeanDrawing& operator=(const LeanDrawing&) = delete;

  // Visits the objects in creation order (Visit(const Object&) -> bool, false stops).
  template <typename Visit>
  void ForEachCreated(Visit visit) const {
    for (const Entry* entry : creation_)
      if (entry && !visit(entry->object())) return;
  }
  const Object* Find(std::string_view name) const;
  // A connector's condition, which its first segment holds (empty for every other object).
  // Few objects have one, so they are kept apart from the objects.
  Text LabelOf(const Object& object) const;
  std::size_t Count() const { return byName_.size(); }
  const std::string& Layout() const { return layout_; }
  int RowCount() const { return rows_; }
  // The bytes the objects, their texts and the indexes take.
  std::size_t HeldBytes() const;

  void ReserveObjects(std::size_t objects) override;
  void FitRoomToObjects() override;
  std::string BuildLayout(std::string_view layout) override;
  std::string ReadLines(std::string_view lines, std::size_t firstLine, const ReadOptions& options,
                        LineRefusal* refusal) override;

  // ---- What the line reader asks of a target (engine/line_shares.h) ----
  class FileLineRunner;
  class FileLines {
   public:
    explicit FileLines(LeanDrawing& drawing);
    ~FileLines();
    FileLines(const FileLines&) = delete;
    FileLines& operator=(const FileLines&) = delete;
    // Answers "" or why the line was refused.
    std::string Run(std::string_view line);

   private:
    std::unique_ptr<FileLineRunner> runner_;
  };
  // Reads lone create lines apart from the drawing, on a thread of its own; the drawing takes
  // them in file order (AddPrepared) with the texts they hold.
  class CreatePreparer {
   public:
    CreatePreparer();
    ~CreatePreparer();
    CreatePreparer(const CreatePreparer&) = delete;
    CreatePreparer& operator=(const CreatePreparer&) = delete;

    enum class Outcome { Prepared, Refused, Other };
    Outcome Prepare(std::string_view line, std::string& error);
    std::size_t PreparedCount() const { return prepared_.size(); }

   private:
    friend class LeanDrawing;
    class Sink;
    struct Prepared {
      Object object;
      Text label;
      GivenKey key;
      std::uint64_t nameHash = 0;
    };
    std::unique_ptr<TextStore> texts_;
    std::vector<Prepared> prepared_;
    std::unique_ptr<Sink> sink_;
  };
  int InsertRow(int row);
  std::string AddPrepared(CreatePreparer& preparer, std::size_t index);
  void PrefetchPrepared(const CreatePreparer& preparer, std::size_t index) const;

 private:
  struct Entry : Object {
    Object& object() { return *this; }
    const Object& object() const { return *this; }
    std::uint32_t creation_slot = 0;
  };
  static_assert(sizeof(Entry) == 56, "a lean object takes its texts' handles, its place and its type");

  // Adds a complete object read from the file; answers "" or why not.
  std::string Add(const Object& object, Text label, const GivenKey& key, std::uint64_t nameHash);
  std::string Destroy(std::string_view name);
  std::string Assign(std::string_view name, std::string_view property, std::string_view value);
  void MakeRoomForName();

  // The texts of the objects: the drawing's own store, and those its readers filled.
  std::vector<std::unique_ptr<TextStore>> texts_;
  ObjectPool<Entry> pool_;
  std::vector<Entry*> creation_;  // a destroyed object leaves a null
  NameIndex<Entry> byName_;
  std::unordered_map<const Object*, Text> labels_;
  // The stacking keys given so far: a file may not give one twice (as a document refuses it).
  KeySet fileKeys_;
  std::int64_t frontKey_ = 0;
  std::string layout_;
  int rows_ = 0;
};

}  // namespace engine
