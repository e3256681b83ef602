#include <cstring>
#include <optional>
#include <string>

#include "interaction/font_records.h"
#include "interaction/global_memory.h"
#include "tests/interaction/interaction_fixture.h"
#include "tests/support/chinese_text.h"

namespace flow::testing {
namespace {

// The real heap with a count of every call, and an allocation or a lock that can be made
// to fail.
class CountingMemory : public GlobalMemory {
 public:
  bool failAlloc = false;
  bool failLock = false;
  int allocs = 0, locks = 0, unlocks = 0, frees = 0;
  std::int32_t lastBytes = 0;
  std::uint32_t lastFlags = 0;
  hglobal lastBlock = 0;
  HeapGlobalMemory heap;

  hglobal alloc(std::uint32_t flags, std::int32_t bytes) override {
    ++allocs;
    lastFlags = flags;
    lastBytes = bytes;
    return lastBlock = failAlloc ? 0 : heap.alloc(flags, bytes);
  }
  std::uintptr_t lock(hglobal block) override {
    ++locks;
    return failLock ? 0 : heap.lock(block);
  }
  bool unlock(hglobal block) override {
    ++unlocks;
    return heap.unlock(block);
  }
  hglobal free(hglobal block) override {
    ++frees;
    EXPECT_EQ(heap.lockCount(block), 0) << "freed while locked";
    return heap.free(block);
  }
};

class FontAndColourChoice : public InteractionTest {
 protected:
  CountingMemory memory;
  ScopedGlobalMemory useMemory{memory};
  str_choosefont cf;
  str_logfont lf;
};

TEST_F(FontAndColourChoice, FontDialogOpensOnBoldSongtiThroughOneBlock) {
  FontChoice chosen;
  chosen.face = "宋体";
  chosen.weight = 700;
  chosen.point_size_tenths = 105;
  chosen.color = 0;
  ws.fontAnswers.push_back(chosen);
  ASSERT_TRUE(designer.wf_choosefont(cf, lf));

  ASSERT_EQ(ws.fontShown.size(), 1u);
  EXPECT_EQ(ws.fontShown[0].face, "宋体");
  EXPECT_EQ(ws.fontShown[0].weight, 700);
  EXPECT_FALSE(ws.fontShown[0].italic);
  EXPECT_EQ(facename(lf), "宋体");
  EXPECT_EQ(lf.lfweight, 700);
  EXPECT_EQ(cf.ipointsize, 105);
  EXPECT_EQ(cf.lstructsize, 60);
  EXPECT_EQ(cf.flags, 321);
  EXPECT_NE(cf.hwndowner, 0u);
  EXPECT_EQ(memory.lastBytes, 240);
  EXPECT_EQ(memory.lastFlags, gmem_moveable);
  EXPECT_EQ((std::array{memory.allocs, memory.locks, memory.unlocks, memory.frees}),
            (std::array{1, 1, 1, 1}));
  EXPECT_EQ(memory.heap.liveBlocks(), 0u);
  EXPECT_TRUE(ws.messages.empty());
}

TEST_F(FontAndColourChoice, TheChosenFontComesBackInBothRecords) {
  FontChoice chosen;
  chosen.face = "Noto Serif CJK SC";
  chosen.weight = 400;
  chosen.point_size_tenths = 140;
  chosen.italic = true;
  chosen.strikeout = true;
  chosen.color = 16711680;
  chosen.charset = 134;
  ws.fontAnswers.push_back(chosen);
  lf.lfheight = -19;  // what the caller passed and the dialog does not touch
  ASSERT_TRUE(designer.wf_choosefont(cf, lf));
  EXPECT_EQ(facename(lf), "Noto Serif CJK SC");
  EXPECT_EQ(lf.lfweight, 400);
  EXPECT_EQ(lf.lfitalic, 1);
  EXPECT_EQ(lf.lfunderline, 0);
  EXPECT_EQ(lf.lfstrikeout, 1);
  EXPECT_EQ(static_cast<unsigned char>(lf.lfcharset), 134);
  EXPECT_EQ(lf.lfheight, -19);
  EXPECT_EQ(cf.ipointsize, 140);
  EXPECT_EQ(cf.rgbcolors, 16711680);
}

TEST_F(FontAndColourChoice, CancelledFontDialogKeepsThePresetAndFreesOnce) {
  ws.fontAnswers.push_back(std::nullopt);
  EXPECT_FALSE(designer.wf_choosefont(cf, lf));
  EXPECT_EQ(facename(lf), "宋体");
  EXPECT_EQ(lf.lfweight, 700);
  EXPECT_EQ(memory.frees, 1);
  EXPECT_EQ(memory.unlocks, 1);
  EXPECT_EQ(memory.heap.liveBlocks(), 0u);
}

TEST_F(FontAndColourChoice, MemoryFailuresAreReportedAndEndTheChoice) {
  struct Case {
    bool failAlloc, failLock;
    const char* text;  // what failed, for the report
    int locks, unlocks, frees;
  };
  const Case cases[] = {
      {true, false, "allocation", 0, 0, 0},
      {false, true, "lock", 1, 0, 1},
  };
  std::string texts[2];
  for (const auto& c : cases) {
    CountingMemory failing;
    failing.failAlloc = c.failAlloc;
    failing.failLock = c.failLock;
    ScopedGlobalMemory use(failing);
    ws.messages.clear();
    ws.fontShown.clear();
    str_choosefont fresh_cf;
    str_logfont fresh_lf;
    ws.fontAnswers.push_back(FontChoice{});
    EXPECT_FALSE(designer.wf_choosefont(fresh_cf, fresh_lf)) << c.text;
    ws.fontAnswers.clear();
    ASSERT_EQ(ws.messages.size(), 1u);
    EXPECT_TRUE(reads_as_chinese(ws.messages[0].title)) << ws.messages[0].title;
    EXPECT_TRUE(reads_as_chinese(ws.messages[0].text)) << ws.messages[0].text;
    texts[&c - cases] = ws.messages[0].text;
    EXPECT_TRUE(ws.fontShown.empty());
    EXPECT_EQ(fresh_cf.lplogfont, 0u);
    EXPECT_EQ(failing.locks, c.locks);
    EXPECT_EQ(failing.unlocks, c.unlocks);
    EXPECT_EQ(failing.frees, c.frees);
    EXPECT_EQ(failing.heap.liveBlocks(), 0u);
  }
  EXPECT_NE(texts[0], texts[1]) << "each failure says what failed";
}

TEST_F(FontAndColourChoice, TheFontMenuAfterAMemoryFailureChangesNothing) {
  memory.failAlloc = true;
  addTextBlock("text_1", 100, 100, 300, 100);
  pointAtCentreOf("text_1");
  ws.menuAnswers.push_back("m_r");
  canvas.SetRecording(true);
  designer.dw_drawing_rbuttondown();
  EXPECT_TRUE(canvas.Recorded().empty());
  EXPECT_EQ(ws.messages.size(), 1u);
}

TEST_F(FontAndColourChoice, ColourDialogOpensOnBlackAndAlwaysHandsBackItsResult) {
  std::int64_t color = 12345;
  ws.colorAnswers.push_back(255);
  EXPECT_TRUE(designer.wf_choosecolor(color));
  EXPECT_EQ(color, 255);
  ASSERT_EQ(ws.colorShown.size(), 1u);
  EXPECT_EQ(ws.colorShown[0].initial, 0);
  EXPECT_EQ(ws.colorShown[0].custom, (std::array<std::int64_t, 16>{}));

  // Cancelled: false, and the variable holds what the dialog left (the initial black).
  color = 12345;
  ws.colorAnswers.push_back(std::nullopt);
  EXPECT_FALSE(designer.wf_choosecolor(color));
  EXPECT_EQ(color, 0);
  EXPECT_EQ(ws.colorShown[1].initial, 0);
}

TEST(FontRecords, LogFontIsTheByteLayoutOfItsPlatformRecord) {
  str_logfont lf;
  lf.lfweight = 700;
  lf.lfitalic = 1;
  lf.lfcharset = static_cast<char>(134);
  set_facename(lf, "宋体");
  unsigned char bytes[60];
  std::memcpy(bytes, &lf, sizeof bytes);
  std::int32_t weight;
  std::memcpy(&weight, bytes + 16, 4);
  EXPECT_EQ(weight, 700);
  EXPECT_EQ(bytes[20], 1);
  EXPECT_EQ(bytes[23], 134);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes + 28)), "宋体");
}

TEST(FontRecords, LongFaceNamesAreCutAtAWholeCharacter) {
  struct Case {
    std::string face, stored;
  };
  const std::string han = "宋";  // three bytes
  const Case cases[] = {
      {"Arial", "Arial"},
      {std::string(31, 'x'), std::string(31, 'x')},
      {std::string(40, 'x'), std::string(31, 'x')},
      // 30 bytes + one three-byte character does not fit in 31: the character is dropped.
      {std::string(30, 'x') + han, std::string(30, 'x')},
      {std::string(28, 'x') + han + "y", std::string(28, 'x') + han},
      {"", ""},
  };
  for (const auto& c : cases) {
    str_logfont lf;
    std::memset(lf.lffacename, 'z', sizeof lf.lffacename);
    set_facename(lf, c.face);
    EXPECT_EQ(facename(lf), c.stored) << c.face;
    EXPECT_EQ(lf.lffacename[31], '\0');
  }
}

TEST(GlobalMemoryHeap, BlocksLockUnlockAndFreeOnce) {
  HeapGlobalMemory heap;
  ScopedGlobalMemory use(heap);
  hglobal block = globalalloc(gmem_moveable, 240);
  ASSERT_NE(block, 0u);
  std::uintptr_t address = globallock(block);
  ASSERT_NE(address, 0u);
  str_logfont in;
  set_facename(in, "宋体");
  in.lfweight = 700;
  copymemory(address, in, 60);
  str_logfont out;
  copymemory(out, address, 500);  // never more than the record
  EXPECT_EQ(facename(out), "宋体");
  EXPECT_EQ(out.lfweight, 700);
  EXPECT_FALSE(globalunlock(block));
  EXPECT_EQ(globalfree(block), 0u);
  EXPECT_EQ(globalfree(block), block);  // a second free is refused
  EXPECT_EQ(globallock(block), 0u);
  EXPECT_EQ(heap.liveBlocks(), 0u);
}

}  // namespace
}  // namespace flow::testing
