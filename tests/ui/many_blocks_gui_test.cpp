// Many blocks at once on the real window: the selection box, Shift and Ctrl clicks, Ctrl+A,
// a drag of several, the arrow keys and Delete on several, the clipboard (inside one window,
// between two, after the copying one has gone, pictures for other programs, plain text),
// duplicate, align and distribute from their keys, the menus, and the snap guides; each
// change taken back and made again as one step.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QSvgRenderer>
#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/object_kinds.h"
#include "engine/object_box.h"
#include "tests/support/saved_text.h"
#include "tests/support/test_folder.h"
#include "tests/ui/user_session.h"

namespace engine {
inline void PrintTo(const Box& box, std::ostream* out) {
  *out << "(" << box.left << ", " << box.top << ") to (" << box.right << ", " << box.bottom << ")";
}
}  // namespace engine

namespace flow::ui {
namespace {

using flow::testing::require;
using flow::testing::TestFolder;
using testing::whenPopup;

engine::Box moved(const engine::Box& box, std::int64_t dx, std::int64_t dy) {
  return {box.left + dx, box.top + dy, box.right + dx, box.bottom + dy};
}

// Three ellipses of different sizes, the first joined to the second and the second to the
// third; nothing selected.
class ManyBlocks : public testing::KeyboardSession {
 protected:
  void SetUp() override {
    KeyboardSession::SetUp();
    if (HasFatalFailure()) return;
    QGuiApplication::clipboard()->clear();
    place(500, 400, 530, 270);
    place(1150, 1050, 400, 200);
    place(1800, 700, 600, 400);
    connect("oval_1", "oval_2");
    connect("oval_2", "oval_3");
    designer_->ue_cancelselect();
    designer_->wf_set_modified(false);
    settle();
  }

  void place(int x, int y, int width, int height) {
    designer_->wf_create_oval_block(x, y, width, height, designer_->placing().text_border);
  }
  NodeId node(const std::string& name) const {
    const NodeId id = designer_->model().node_named(name);
    require(static_cast<bool>(id), "no block " + name);
    return id;
  }
  void connect(const std::string& from, const std::string& to) {
    require(static_cast<bool>(designer_->edits().connect(node(from), node(to), 0)),
            "no connector from " + from + " to " + to);
  }
  engine::Box box(const std::string& name) { return engine::FootprintOf(object(name)); }
  engine::Box boxIn(const engine::Canvas& canvas, const std::string& name) {
    const engine::Object* found = canvas.Find(name);
    require(found != nullptr, "no object " + name + " in the saved drawing");
    return engine::FootprintOf(*found);
  }
  QPoint middle(const engine::Box& b) const {
    return QPoint(static_cast<int>((b.left + b.right) / 2), static_cast<int>((b.top + b.bottom) / 2));
  }

  // The names of the selected blocks and connectors (a connector by its first segment).
  std::set<std::string> selected() const {
    std::set<std::string> names;
    for (NodeId id : designer_->selection().nodes()) names.insert(designer_->model().name_of(id));
    for (EdgeId id : designer_->selection().edges()) names.insert("line_" + std::to_string(id.value));
    return names;
  }

  // A click on a drawing point with `modifiers` held, as a person's.
  void clickWith(QPoint at, Qt::KeyboardModifiers modifiers) {
    const QPoint pixel = pixelOf(at.x(), at.y());
    send(QEvent::MouseButtonPress, pixel, Qt::LeftButton, Qt::LeftButton, modifiers);
    send(QEvent::MouseButtonRelease, pixel, Qt::LeftButton, Qt::NoButton, modifiers);
    settle();
  }
  // A drag between drawing points in steps, `modifiers` held all the way; `beforeRelease`
  // looks at the window while the button is still down.
  void dragWith(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers,
                const std::function<void()>& beforeRelease = {}) {
    const QPoint a = pixelOf(from.x(), from.y()), b = pixelOf(to.x(), to.y());
    send(QEvent::MouseButtonPress, a, Qt::LeftButton, Qt::LeftButton, modifiers);
    for (int step = 1; step <= 4; ++step)
      send(QEvent::MouseMove, a + (b - a) * step / 4, Qt::NoButton, Qt::LeftButton, modifiers);
    settle();
    if (beforeRelease) beforeRelease();
    send(QEvent::MouseButtonRelease, b, Qt::LeftButton, Qt::NoButton, modifiers);
    settle();
  }

  // The drawing as a save writes it, without the handles' marks, which follow the selection.
  std::string saved() {
    const std::string path = folder_.file("now.PSR");
    EXPECT_EQ(canvas_.SaveAs(path, [](std::string_view name) { return kinds::is_view_furniture(name); }), "");
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The drawing saved and opened again on a canvas of its own.
  std::unique_ptr<engine::Canvas> savedAndOpened() {
    const std::string path = folder_.file("saved.PSR");
    flow::testing::saved_text(canvas_, path);
    auto opened = std::make_unique<engine::Canvas>();
    require(opened->SetDataObject(path).empty(), "the saved drawing did not open");
    return opened;
  }

  void undoIsOneStepAndRedoMakesItAgain(const std::string& before, const std::string& after) {
    key("Ctrl+Z");
    EXPECT_EQ(saved(), before) << "one Ctrl+Z takes the whole change back";
    key("Ctrl+Y");
    EXPECT_EQ(saved(), after) << "Ctrl+Y makes it again";
  }

  TestFolder folder_{"many_blocks"};
};

// ---- Selecting ---------------------------------------------------------------------------------

TEST_F(ManyBlocks, TheSelectionBoxSelectsTheBlocksInsideItAndTheConnectorsBetweenThem) {
  struct Case {
    const char* what;
    QPoint from, to;
    Qt::KeyboardModifiers modifiers;
    std::set<std::string> selects;
  };
  const engine::Box first = box("oval_1"), second = box("oval_2"), third = box("oval_3");
  // From the empty corner to past the second block: the first two wholly inside.
  const QPoint corner(60, 60);
  const QPoint pastSecond(static_cast<int>(second.right + 40), static_cast<int>(second.bottom + 40));
  // Across to the third block and down to between the third's top and the first's bottom:
  // wholly inside none, touching the first and the third.
  const QPoint acrossTheTops(static_cast<int>(third.left + 40), static_cast<int>((third.top + first.bottom) / 2));
  ASSERT_LT(third.top, first.bottom);
  ASSERT_LT(first.bottom, second.top);
  const Case cases[] = {
      {"blocks wholly inside", corner, pastSecond, Qt::NoModifier, {"oval_1", "oval_2", "line_1"}},
      {"dragged from the other corner", pastSecond, corner, Qt::NoModifier, {"oval_1", "oval_2", "line_1"}},
      {"none wholly inside", corner, acrossTheTops, Qt::NoModifier, {}},
      {"Alt: every block it touches", corner, acrossTheTops, Qt::AltModifier, {"oval_1", "oval_3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    key("Esc");
    std::optional<QRect> shownBox;
    dragWith(c.from, c.to, c.modifiers, [&] { shownBox = window_->canvasView()->selectionBox(); });
    ASSERT_TRUE(shownBox.has_value()) << "the box shows while it is dragged";
    EXPECT_TRUE(shownBox->contains(QRect(c.from, c.to).normalized().adjusted(8, 8, -8, -8)));
    EXPECT_FALSE(window_->canvasView()->selectionBox().has_value()) << "and goes with the release";
    EXPECT_EQ(selected(), c.selects);
    for (const std::string& name : {"oval_1", "oval_2", "oval_3"})
      EXPECT_EQ(showsRed(name + "_text"), c.selects.count(name) == 1) << name;
  }
  EXPECT_FALSE(designer_->modified()) << "selecting changes nothing of the drawing";
}

TEST_F(ManyBlocks, ShiftOrCtrlBoxAddsToTheSelection) {
  clickCanvas(middle(box("oval_3_text")).x(), middle(box("oval_3_text")).y());
  const engine::Box second = box("oval_2");
  dragWith({60, 60}, {static_cast<int>(second.right + 40), static_cast<int>(second.bottom + 40)},
           Qt::ShiftModifier);
  EXPECT_EQ(selected(), (std::set<std::string>{"oval_1", "oval_2", "oval_3", "line_1", "line_2"}));
}

TEST_F(ManyBlocks, ShiftAndCtrlClicksAddAndTakeOutCtrlASelectsAllEscAndTheBackgroundClear) {
  const QPoint first = middle(box("oval_1_text")), second = middle(box("oval_2_text")),
               third = middle(box("oval_3_text"));
  clickWith(first, Qt::NoModifier);
  clickWith(third, Qt::ShiftModifier);
  EXPECT_EQ(selected(), (std::set<std::string>{"oval_1", "oval_3"}));
  EXPECT_TRUE(showsRed("oval_1_text"));
  EXPECT_TRUE(showsRed("oval_3_text"));
  EXPECT_FALSE(showsRed("oval_2_text"));
  EXPECT_TRUE(showsHandlesAround(box("oval_1")));
  EXPECT_TRUE(showsHandlesAround(box("oval_3")));

  clickWith(first, Qt::ShiftModifier);
  EXPECT_EQ(selected(), (std::set<std::string>{"oval_3"}));
  EXPECT_FALSE(showsRed("oval_1_text"));
  EXPECT_FALSE(showsHandlesAround(box("oval_1")));

  clickWith(second, Qt::ControlModifier);
  EXPECT_EQ(selected(), (std::set<std::string>{"oval_2", "oval_3"}));

  // A plain click on one of them keeps only it.
  clickWith(second, Qt::NoModifier);
  EXPECT_EQ(selected(), (std::set<std::string>{"oval_2"}));

  key("Ctrl+A");
  EXPECT_EQ(selected(), (std::set<std::string>{"oval_1", "oval_2", "oval_3", "line_1", "line_2"}));
  EXPECT_TRUE(showsRed("line_1"));
  EXPECT_TRUE(showsRed("line_2"));

  key("Esc");
  EXPECT_TRUE(selected().empty());
  EXPECT_FALSE(showsAnyRed());

  key("Ctrl+A");
  clickCanvas(60, 60);
  EXPECT_TRUE(selected().empty()) << "a click on the empty canvas clears";
  EXPECT_FALSE(showsAnyRed());
  EXPECT_FALSE(designer_->modified());
}

// ---- Acting on several ----------------------------------------------------------------------

TEST_F(ManyBlocks, ADragOfOneOfSeveralMovesThemAllWithCaptionsAndConnectors) {
  const std::string before = saved();
  clickWith(middle(box("oval_1_text")), Qt::NoModifier);
  clickWith(middle(box("oval_2_text")), Qt::ShiftModifier);
  const engine::Box first = box("oval_1"), second = box("oval_2"), third = box("oval_3");
  const engine::Object line1 = object("line_1"), line2 = object("line_2");
  // Alt: no snapping, so the blocks go exactly as far as the pointer.
  const QPoint by(240, 160);
  const QPoint from = middle(box("oval_2_text"));
  dragWith(from, from + by, Qt::AltModifier);

  EXPECT_EQ(box("oval_1"), moved(first, by.x(), by.y()));
  EXPECT_EQ(box("oval_2"), moved(second, by.x(), by.y()));
  EXPECT_EQ(box("oval_3"), third) << "a block not selected stays";
  for (const char* block : {"oval_1", "oval_2"}) {
    SCOPED_TRACE(block);
    const engine::Box shape = box(block), caption = box(std::string(block) + "_text");
    EXPECT_EQ(caption.left, shape.left + shape.Width() / 6);
    EXPECT_EQ(caption.top, shape.top + shape.Height() / 6);
  }
  // The connector between them went with them; the one to the block left behind was redrawn.
  EXPECT_EQ(object("line_1").x1, line1.x1 + by.x());
  EXPECT_EQ(object("line_1").y2, line1.y2 + by.y());
  EXPECT_NE(object("line_2").x1, line2.x1);
  EXPECT_EQ(selected(), (std::set<std::string>{"oval_1", "oval_2"})) << "both stay selected";
  EXPECT_TRUE(showsHandlesAround(box("oval_1")));
  EXPECT_TRUE(showsHandlesAround(box("oval_2")));
  undoIsOneStepAndRedoMakesItAgain(before, saved());
}

TEST_F(ManyBlocks, ArrowKeysNudgeEverySelectedBlockAndDeleteRemovesThemAll) {
  // Undo and redo drop the selection: the first two are selected again before each key.
  const auto selectFirstTwo = [&] {
    clickWith(middle(box("oval_1_text")), Qt::NoModifier);
    clickWith(middle(box("oval_2_text")), Qt::ShiftModifier);
    require(selected() == std::set<std::string>{"oval_1", "oval_2"}, "the first two are not selected");
  };
  struct Nudge {
    const char* keys;
    int dx, dy;
  };
  const int grid = designer_->grid_size();
  const Nudge nudges[] = {{"Right", grid, 0}, {"Down", 0, grid}, {"Shift+Left", -kUnitsPerPixel, 0},
                          {"Shift+Up", 0, -kUnitsPerPixel}};
  for (const Nudge& nudge : nudges) {
    SCOPED_TRACE(nudge.keys);
    selectFirstTwo();
    const std::string before = saved();
    const engine::Box first = box("oval_1"), second = box("oval_2"), third = box("oval_3");
    key(nudge.keys);
    EXPECT_EQ(box("oval_1"), moved(first, nudge.dx, nudge.dy));
    EXPECT_EQ(box("oval_2"), moved(second, nudge.dx, nudge.dy));
    EXPECT_EQ(box("oval_3"), third);
    EXPECT_EQ(box("oval_2_text").left, box("oval_2").left + box("oval_2").Width() / 6) << "the caption follows";
    undoIsOneStepAndRedoMakesItAgain(before, saved());
  }

  selectFirstTwo();
  const std::string before = saved();
  key("Delete");
  // With the connectors that touch them.
  for (const char* gone : {"oval_1", "oval_1_text", "oval_2", "oval_2_text", "line_1", "line_1h", "line_2", "line_2j"})
    EXPECT_FALSE(exists(gone)) << gone;
  EXPECT_TRUE(exists("oval_3"));
  EXPECT_TRUE(exists("oval_3_text"));
  EXPECT_TRUE(selected().empty());
  undoIsOneStepAndRedoMakesItAgain(before, saved());
}

// ---- The clipboard --------------------------------------------------------------------------

class ManyBlocksClipboard : public ManyBlocks {
 protected:
  void SetUp() override {
    ManyBlocks::SetUp();
    if (HasFatalFailure()) return;
    // The first block made distinct: a name and description, a fill colour, a border.
    designer_->edits().set_text(node("oval_1"), "审批\r经理", "由部门经理审批");
    designer_->edits().restyle(node("oval_1"), BlockPart::Shape, "brush.color", "255");
    designer_->edits().restyle(node("oval_1"), BlockPart::Shape, "pen.width", "9");
    // Pastes that go one step down and right: the mouse is away from the canvas.
    QCursor::setPos(window_->mapToGlobal(QPoint(-400, -400)));
  }

  // Selects the first two blocks (and the connector between them) with the box.
  void selectFirstTwo() {
    key("Esc");
    const engine::Box second = box("oval_2");
    dragWith({60, 60}, {static_cast<int>(second.right + 40), static_cast<int>(second.bottom + 40)},
             Qt::NoModifier);
    require(selected() == std::set<std::string>{"oval_1", "oval_2", "line_1"}, "the box did not select the first two");
  }

  // Every property of the copy `copy` is the original's, but its name, place and tag.
  void expectSameBut(const engine::Object& original, const engine::Object& copy, int dx, int dy) {
    SCOPED_TRACE(original.name.str() + " and its copy " + copy.name.str());
    EXPECT_EQ(copy.type, original.type);
    EXPECT_TRUE(copy.look() == original.look());
    EXPECT_EQ(copy.text.view(), original.text.view());
    EXPECT_EQ(copy.width, original.width);
    EXPECT_EQ(copy.height, original.height);
    EXPECT_EQ(copy.x, original.x + dx);
    EXPECT_EQ(copy.y, original.y + dy);
  }
};

TEST_F(ManyBlocksClipboard, CopyAndPasteMakeFreshBlocksWithAllTheyAreAndTheConnectorsBetweenThem) {
  selectFirstTwo();
  const std::string before = saved();
  key("Ctrl+C");
  EXPECT_EQ(saved(), before) << "a copy changes nothing";
  key("Ctrl+V");
  const int step = designer_->grid_size();
  // Fresh names from the counters: the blocks after oval_3, the connector after line_2.
  EXPECT_EQ(selected(), (std::set<std::string>{"oval_4", "oval_5", "line_3"})) << "the paste is the selection";
  expectSameBut(object("oval_1"), object("oval_4"), step, step);
  expectSameBut(object("oval_1_text"), object("oval_4_text"), step, step);
  expectSameBut(object("oval_2"), object("oval_5"), step, step);
  EXPECT_EQ(designer_->model().node(node("oval_4"))->description(), "由部门经理审批");
  EXPECT_EQ(object("line_3").tag.view(), "oval_4|oval_5@0") << "the copied connector joins the copies";
  EXPECT_FALSE(exists("line_4")) << "the connector to the block left out is left out";
  EXPECT_TRUE(showsRed("oval_4_text"));
  const std::string pasted = saved();
  undoIsOneStepAndRedoMakesItAgain(before, pasted);

  // Each paste of the same copy one more step away, never on the one before.
  key("Ctrl+V");
  EXPECT_EQ(box("oval_6"), moved(box("oval_1"), 2 * step, 2 * step));
}

TEST_F(ManyBlocksClipboard, CutRemovesTheSelectionAndItsPasteBringsItBack) {
  selectFirstTwo();
  const std::string before = saved();
  key("Ctrl+X");
  EXPECT_FALSE(exists("oval_1"));
  EXPECT_FALSE(exists("line_2")) << "the connector to the block left behind goes with its block";
  const std::string cut = saved();
  undoIsOneStepAndRedoMakesItAgain(before, cut);
  key("Ctrl+V");
  EXPECT_TRUE(exists("oval_4"));
  EXPECT_EQ(object("oval_4_text").text.view(), "审批\r经理");
  EXPECT_EQ(object("line_3").tag.view(), "oval_4|oval_5@0");
}

TEST_F(ManyBlocksClipboard, DuplicateCopiesBesideAndLeavesTheClipboardAsItWas) {
  QGuiApplication::clipboard()->setText(QStringLiteral("留在剪贴板"));
  selectFirstTwo();
  const std::string before = saved();
  key("Ctrl+D");
  const int step = designer_->grid_size();
  EXPECT_EQ(selected(), (std::set<std::string>{"oval_4", "oval_5", "line_3"}));
  expectSameBut(object("oval_2"), object("oval_5"), step, step);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("留在剪贴板"));
  undoIsOneStepAndRedoMakesItAgain(before, saved());
}

TEST_F(ManyBlocksClipboard, PasteFromTheCanvasMenuGoesWhereTheMenuWasOpened) {
  selectFirstTwo();
  key("Ctrl+C");
  key("Esc");
  const QPoint at(1400, 1500);  // empty canvas below the blocks
  bool chosen = false;
  whenPopup([&chosen](QWidget* popup) {
    auto* menu = qobject_cast<QMenu*>(popup);
    if (!menu) return;
    for (QAction* action : menu->actions())
      if (action->text() == QStringLiteral("粘贴")) {
        menu->setActiveAction(action);
        chosen = true;
      }
    QTest::keyClick(menu, chosen ? Qt::Key_Return : Qt::Key_Escape);
  });
  const QPoint pixel = pixelOf(at.x(), at.y());
  send(QEvent::MouseButtonPress, pixel, Qt::RightButton, Qt::RightButton);
  send(QEvent::MouseButtonRelease, pixel, Qt::RightButton, Qt::NoButton);
  settle();
  ASSERT_TRUE(chosen) << "the empty canvas's menu offers 粘贴";
  ASSERT_TRUE(exists("oval_4") && exists("oval_5"));
  engine::Box pasted = box("oval_4");
  pasted.Unite(box("oval_5"));
  // Centred on the point, to the grid.
  const int grid = designer_->grid_size();
  EXPECT_LE(std::abs(middle(pasted).x() - at.x()), grid);
  EXPECT_LE(std::abs(middle(pasted).y() - at.y()), grid);
  EXPECT_EQ(box("oval_4").left % grid, 0);
}

TEST_F(ManyBlocksClipboard, ThePasteReachesAnotherDesignerAndOutlivesTheOneThatCopied) {
  const QString kept = QString::fromStdString(folder_.file("clipboard.fragment"));
  ws_.keepClipboardCopies(kept);
  selectFirstTwo();
  key("Ctrl+C");

  // A second designer with a drawing of its own: one text block, so the names go on from it.
  struct Other {
    engine::Canvas canvas;
    QtWindowSystem ws;
    std::unique_ptr<w_flow_design> designer;
    std::unique_ptr<MainWindow> window;
  };
  auto other = std::make_unique<Other>();
  other->canvas.SetDataObject("d_flow_design_draw");
  other->ws.keepClipboardCopies(kept);
  other->designer = std::make_unique<w_flow_design>(other->canvas, other->ws);
  other->window = std::make_unique<MainWindow>(*other->designer, other->ws);
  other->window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(other->window.get()));
  other->designer->wf_create_oval_block(600, 600, 530, 270, other->designer->placing().text_border);
  const auto pasteThere = [&] {
    other->window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(other->window.get()));
    QTest::keySequence(other->window.get(), QKeySequence(QStringLiteral("Ctrl+V")));
    settle();
  };
  pasteThere();
  ASSERT_NE(other->canvas.Find("oval_2"), nullptr) << "the paste in the other designer";
  ASSERT_NE(other->canvas.Find("oval_3"), nullptr);
  EXPECT_EQ(other->canvas.Find("oval_2_text")->text.view(), "审批\r经理");
  EXPECT_EQ(other->canvas.Find("line_1")->tag.view(), "oval_2|oval_3@0");

  // The copying designer goes, and its clipboard with it (no clipboard manager took it over).
  designer_->wf_set_modified(false);
  window_.reset();
  QGuiApplication::clipboard()->clear();
  pasteThere();
  EXPECT_NE(other->canvas.Find("oval_4"), nullptr) << "the copy it kept is pasted";
  EXPECT_NE(other->canvas.Find("oval_5"), nullptr);
  other->designer->wf_set_modified(false);
}

TEST_F(ManyBlocksClipboard, TheClipboardCarriesPicturesOfTheCopyForOtherPrograms) {
  selectFirstTwo();
  key("Ctrl+C");
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);

  const QImage png = QImage::fromData(data->data(QStringLiteral("image/png")), "PNG");
  ASSERT_FALSE(png.isNull()) << "a PNG an image editor can read";
  engine::Box copied = box("oval_1");
  copied.Unite(box("oval_2"));
  // The two blocks, as wide as they are high in the drawing, plus the margin.
  const double ratio = double(copied.Width()) / double(copied.Height());
  EXPECT_NEAR(double(png.width() - 40) / double(png.height() - 40), ratio, 0.1);
  int filled = 0, red = 0;
  for (int y = 0; y < png.height(); ++y)
    for (int x = 0; x < png.width(); ++x) {
      const QColor c = png.pixelColor(x, y);
      if (c.red() > 200 && c.green() < 60 && c.blue() < 60) ++red;  // the first block's fill
      else if (c.lightness() < 200) ++filled;
    }
  EXPECT_GT(red, 1000) << "the first block is painted in its own colour";
  EXPECT_GT(filled, 100) << "outlines and captions are painted";
  const QImage image = qvariant_cast<QImage>(data->imageData());
  EXPECT_EQ(image.size(), png.size()) << "the same picture for programs that ask for an image";

  const QByteArray svg = data->data(QStringLiteral("image/svg+xml"));
  QSvgRenderer renderer(svg);
  ASSERT_TRUE(renderer.isValid()) << "an SVG an office document can take";
  EXPECT_TRUE(svg.contains("审批")) << "its text stays text";
  EXPECT_FALSE(svg.contains("oval_3")) << "only what was copied";
}

TEST_F(ManyBlocksClipboard, PlainTextPastedOnTheCanvasBecomesATextBlockHoldingIt) {
  QGuiApplication::clipboard()->setText(QStringLiteral("第一行\r\n第二行\n第三行"));
  const std::string before = saved();
  key("Ctrl+V");
  ASSERT_TRUE(exists("text_1"));
  EXPECT_EQ(object("text_1").text.view(), "第一行\r第二行\r第三行");
  EXPECT_EQ(selected(), (std::set<std::string>{"text_1"}));
  undoIsOneStepAndRedoMakesItAgain(before, saved());
}

// ---- Align and distribute --------------------------------------------------------------------

TEST_F(ManyBlocks, EachAlignAndDistributeKeyLinesUpTheSelectedBlocksInTheSavedFile) {
  using Boxes = std::vector<engine::Box>;
  struct Case {
    const char* keys;  // from the shortcut table, as the tooltips name them
    std::function<void(const Boxes& was, const Boxes& now)> check;
  };
  const auto edge = [](const Boxes& boxes, auto of) {
    std::vector<std::int64_t> values;
    for (const engine::Box& b : boxes) values.push_back(of(b));
    return values;
  };
  const auto allAre = [](const std::vector<std::int64_t>& values, std::int64_t wanted, std::int64_t slack = 0) {
    for (std::int64_t v : values) EXPECT_LE(std::abs(v - wanted), slack) << v << " instead of " << wanted;
  };
  const auto unite = [](const Boxes& boxes) {
    engine::Box all = boxes.front();
    for (const engine::Box& b : boxes) all.Unite(b);
    return all;
  };
  const auto left = [](const engine::Box& b) { return b.left; };
  const auto right = [](const engine::Box& b) { return b.right; };
  const auto top = [](const engine::Box& b) { return b.top; };
  const auto bottom = [](const engine::Box& b) { return b.bottom; };
  const auto centreX = [](const engine::Box& b) { return (b.left + b.right) / 2; };
  const auto centreY = [](const engine::Box& b) { return (b.top + b.bottom) / 2; };
  const auto width = [](const engine::Box& b) { return b.Width(); };
  const auto height = [](const engine::Box& b) { return b.Height(); };
  // Equal gaps between neighbours along an axis; the outermost two stay.
  const auto spreadEvenly = [&](auto low, auto high) {
    return [=](const Boxes& was, const Boxes& now) {
      Boxes sorted = now;
      std::sort(sorted.begin(), sorted.end(), [&](const engine::Box& a, const engine::Box& b) { return low(a) < low(b); });
      const std::int64_t gap = low(sorted[1]) - high(sorted[0]);
      for (std::size_t i = 1; i < sorted.size(); ++i) EXPECT_LE(std::abs(low(sorted[i]) - high(sorted[i - 1]) - gap), 1);
      EXPECT_EQ(low(unite(now)), low(unite(was)));
      EXPECT_EQ(high(unite(now)), high(unite(was)));
    };
  };
  const Case cases[] = {
      {"Alt+Shift+L", [&](const Boxes& was, const Boxes& now) { allAre(edge(now, left), unite(was).left); }},
      {"Alt+Shift+C", [&](const Boxes& was, const Boxes& now) { allAre(edge(now, centreX), centreX(unite(was)), 1); }},
      {"Alt+Shift+R", [&](const Boxes& was, const Boxes& now) { allAre(edge(now, right), unite(was).right); }},
      {"Alt+Shift+T", [&](const Boxes& was, const Boxes& now) { allAre(edge(now, top), unite(was).top); }},
      {"Alt+Shift+M", [&](const Boxes& was, const Boxes& now) { allAre(edge(now, centreY), centreY(unite(was)), 1); }},
      {"Alt+Shift+B", [&](const Boxes& was, const Boxes& now) { allAre(edge(now, bottom), unite(was).bottom); }},
      {"Alt+Shift+H", spreadEvenly(left, right)},
      {"Alt+Shift+V", spreadEvenly(top, bottom)},
      // The size of the block clicked last; each keeps its left or top edge.
      {"Alt+Shift+W", [&](const Boxes& was, const Boxes& now) {
         allAre(edge(now, width), was[2].Width());
         EXPECT_EQ(edge(now, left), edge(was, left));
       }},
      {"Alt+Shift+E", [&](const Boxes& was, const Boxes& now) {
         allAre(edge(now, height), was[2].Height());
         EXPECT_EQ(edge(now, top), edge(was, top));
       }},
  };
  const std::vector<std::string> blocks = {"oval_1", "oval_2", "oval_3"};
  const auto boxesIn = [&](const engine::Canvas& canvas) {
    Boxes boxes;
    for (const std::string& block : blocks) boxes.push_back(boxIn(canvas, block));
    return boxes;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    key("Esc");
    clickWith(middle(box("oval_1_text")), Qt::NoModifier);
    clickWith(middle(box("oval_2_text")), Qt::ShiftModifier);
    clickWith(middle(box("oval_3_text")), Qt::ShiftModifier);
    const std::string before = saved();
    const Boxes was = boxesIn(canvas_);
    key(c.keys);
    const std::unique_ptr<engine::Canvas> opened = savedAndOpened();
    const Boxes now = boxesIn(*opened);
    EXPECT_NE(now, was) << "the blocks were arranged";
    c.check(was, now);
    for (const std::string& block : blocks) {
      // Every caption fitted to its block again, every connector drawn to the new boxes.
      const engine::Box shape = boxIn(*opened, block), caption = boxIn(*opened, block + "_text");
      EXPECT_EQ(caption.left, shape.left + shape.Width() / 6) << block;
      EXPECT_EQ(caption.Width(), shape.Width() * 2 / 3) << block;
    }
    const engine::Object* line = opened->Find("line_1");
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(boxIn(*opened, "oval_1").Widened(30).Contains(line->x1, line->y1))
        << "the connector starts at its block where it is now";
    undoIsOneStepAndRedoMakesItAgain(before, saved());
    key("Ctrl+Z");
  }
}

TEST_F(ManyBlocks, TheMenuOfSeveralOffersAlignAndActsOnThemAll) {
  key("Ctrl+A");
  const std::int64_t leftmost = std::min({box("oval_1").left, box("oval_2").left, box("oval_3").left});
  QStringList offered;
  bool chosen = false;
  whenPopup([&](QWidget* popup) {
    auto* menu = qobject_cast<QMenu*>(popup);
    if (!menu) return;
    for (QAction* action : menu->actions()) {
      if (action->isVisible() && !action->isSeparator()) offered << action->text();
      if (action->text() == QStringLiteral("左对齐")) {
        menu->setActiveAction(action);
        chosen = true;
      }
    }
    QTest::keyClick(menu, chosen ? Qt::Key_Return : Qt::Key_Escape);
  });
  const QPoint pixel = pixelOf(middle(box("oval_2_text")).x(), middle(box("oval_2_text")).y());
  send(QEvent::MouseButtonPress, pixel, Qt::RightButton, Qt::RightButton);
  send(QEvent::MouseButtonRelease, pixel, Qt::RightButton, Qt::NoButton);
  settle();
  ASSERT_TRUE(chosen) << offered.join(QStringLiteral(", ")).toStdString();
  for (const char* item : {"复制", "剪切", "粘贴", "再制", "删除", "水平居中", "横向等距分布", "等高"})
    EXPECT_TRUE(offered.contains(QString::fromUtf8(item))) << item;
  for (const char* block : {"oval_1", "oval_2", "oval_3"}) EXPECT_EQ(box(block).left, leftmost) << block;
}

// ---- Snap guides ----------------------------------------------------------------------------

TEST_F(ManyBlocks, ADraggedBlockSnapsToAnotherBlocksEdgeWithAGuideThatIsNeverSaved) {
  const engine::Box first = box("oval_1"), third = box("oval_3");
  // The third block's top brought to 3 pixels below the first's: within the 6 that snap.
  const int near = static_cast<int>(first.top - third.top) + 3 * kUnitsPerPixel;
  const QPoint from = middle(box("oval_3_text"));
  struct Case {
    const char* what;
    Qt::KeyboardModifiers modifiers;
    bool snaps;
  };
  for (const Case& c : {Case{"snapping", Qt::NoModifier, true}, Case{"Alt held", Qt::AltModifier, false}}) {
    SCOPED_TRACE(c.what);
    const std::string before = saved();
    std::vector<GuideLine> guides;
    int guidePixels = 0;
    dragWith(from, from + QPoint(0, near), c.modifiers, [&] {
      guides = window_->canvasView()->snapGuides();
      const QImage image = shown();
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
          const QColor p = image.pixelColor(x, y);
          // The guide's blue, drawn smooth: over white as much as where it lies on a pixel.
          if (p.blue() - p.red() > 60 && p.blue() >= p.green()) ++guidePixels;
        }
    });
    if (c.snaps) {
      EXPECT_EQ(box("oval_3").top, first.top) << "the top snapped to the first block's";
      ASSERT_EQ(guides.size(), 1u);
      EXPECT_FALSE(guides[0].vertical);
      EXPECT_EQ(guides[0].at, first.top);
      EXPECT_GT(guidePixels, 50) << "the guide is drawn across the blocks";
    } else {
      EXPECT_EQ(box("oval_3").top, third.top + near);
      EXPECT_TRUE(guides.empty());
      EXPECT_EQ(guidePixels, 0);
    }
    EXPECT_TRUE(window_->canvasView()->snapGuides().empty()) << "the guide goes with the release";
    const std::string moved = saved();
    // What a save writes has no line beside the drawing's own.
    for (const std::string& name : {"oval_1", "oval_2", "oval_3"})
      EXPECT_NE(moved.find("name=" + name + " "), std::string::npos);
    std::size_t lines = 0;
    for (std::size_t at = 0; (at = moved.find("create line(", at)) != std::string::npos; ++at) ++lines;
    std::size_t linesBefore = 0;
    for (std::size_t at = 0; (at = before.find("create line(", at)) != std::string::npos; ++at) ++linesBefore;
    EXPECT_EQ(lines, linesBefore);
    undoIsOneStepAndRedoMakesItAgain(before, moved);
    key("Ctrl+Z");
  }
}

}  // namespace
}  // namespace flow::ui
