#pragma once
// The tools a click on the canvas works with: the pointer (select, then drag), placing a block
// of one kind, and drawing a connector (a start pick, then an end pick). One tool is armed at a
// time; the buttons arm the others, and using or giving up a tool goes back to the pointer.
//
// A click first moves the selection to what it hit (interaction/click.cpp); then the armed tool
// says what the click does: on the background, and on an object (or on nothing).

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/kinds.h"

namespace flow {

// What a tool can do to the window when a click reaches it.
struct ToolClick {
  // The click's point in canvas units, and the name of what it selected (the background's name
  // on the background).
  int x = 0, y = 0;
  std::string selected;
  // Places a block of `kind` centred on (x, y) (the kind's creation function).
  std::function<void(const Kind& kind, int x, int y)> place;
  // Draws a connector between the two picked objects.
  std::function<void(std::string& start, std::string& end)> draw;
  // Shows `cursor` as the canvas pointer ("" the normal arrow).
  std::function<void(std::string_view cursor)> point;
  // Brings a caption picked for a connector to the front.
  std::function<void(const std::string& caption)> raise;
  // The step of a start pick lasts until the end pick.
  std::function<void()> hold_step;
  // The handles are drawn after the click, for what it left selected.
  std::function<void()> frame_selection;
};

// What a tool can do to the window when Esc gives it up.
struct ToolEscape {
  // Shows the normal pointer again (giving a tool up is no edit of the drawing).
  std::function<void()> normal_pointer;
  // A start pick on a caption brought the caption to the front, which the drawing keeps:
  // the step of the pick stays, named for what it did (`start`: the start picked).
  std::function<void(const std::string& start)> keep_start_step;
};

class Tools;

class Tool {
 public:
  virtual ~Tool() = default;
  // The designer's armed-tool state while this tool is armed ("" for the pointer).
  virtual std::string_view state() const = 0;
  // The button that shows pressed while it is armed ("" for the pointer).
  virtual std::string_view button() const = 0;
  // A click on the background.
  virtual void on_background(Tools& tools, ToolClick& click) = 0;
  // A click on an object, or on no object at all.
  virtual void on_object(Tools& tools, ToolClick& click) = 0;
  // Esc: an armed tool is given up, with a connector's start already picked, and the pointer
  // is armed again; false when there was nothing to give up.
  virtual bool escape(Tools& tools, ToolEscape& escape);
  // Whether a press under this tool may drag what it hits.
  virtual bool drags() const { return false; }
};

class Tools {
 public:
  Tools();
  ~Tools();
  Tools(const Tools&) = delete;
  Tools& operator=(const Tools&) = delete;

  Tool& armed() const { return *armed_; }
  // is_state: which tool is armed ("" the pointer, "oval_t", "line_t", ...).
  std::string_view state() const { return armed_->state(); }
  bool connecting() const;

  void arm_pointer();
  void arm_placing(const Kind& kind);
  // The connector tool, waiting for its start pick.
  void arm_connecting();

  // The connector tool's picks (is_start_obj, is_end_obj): "" until picked.
  std::string& start() { return start_; }
  std::string& end() { return end_; }
  const std::string& start() const { return start_; }
  void forget_picks() {
    start_.clear();
    end_.clear();
  }

 private:
  std::unique_ptr<Tool> armed_;
  std::string start_, end_;
};

// The name of the connector tool's state and button.
inline constexpr std::string_view kConnectState = "line_t";
inline constexpr std::string_view kConnectButton = "cb_2";
inline constexpr std::string_view kConnectShortcut = "Ctrl+2";

}  // namespace flow
