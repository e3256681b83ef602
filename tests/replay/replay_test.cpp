// Recorded sessions replayed on the real window: each one is a person's work from an empty
// window (or an opened drawing) to a save, and the file it saves must be, byte for byte, the
// file the same session saved when it was recorded. A change inside the designer that alters
// any saved file fails here, with the lines that differ.
//
// FLOW_REPLAY_RECORD=<folder> writes each session's file into <folder> instead of comparing
// it (see README.md beside this file).

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <algorithm>
#include <iostream>
#include <optional>
#include <set>
#include <string>

#include "tests/replay/saved_file_difference.h"
#include "tests/replay/session_player.h"
#include "tests/replay/session_window.h"
#include "tests/replay/sessions.h"

namespace flow::replay {
namespace {

// Every session of the table, by name; one test case each, so a failing session names itself.
constexpr const char* kSessionNames[] = {
    "blocks_of_every_kind",
    "names_and_descriptions",
    "select_and_resize_by_handles",
    "delete_blocks_and_connectors",
    "drag_blocks_and_captions",
    "line_menu_formats_and_colours",
    "joins_between_shape_kinds",
    "notes_joined_to_every_kind",
    "hub_block_moved",
    "tools_armed_and_given_up",
    "ellipse_text_menu",
    "round_rectangle_text_menu",
    "rectangle_text_menu",
    "text_block_menu",
    "picture_menu",
    "open_edit_save",
    "new_flow_and_save_as",
    "undo_redo_midway",
    "zoomed_work",
};

const QString kRecordings = QStringLiteral(FLOW_REPLAY_FOLDER "/sessions");
const QString kDrawings = QStringLiteral(FLOW_REPLAY_FOLDER "/drawings");
// The picture that picture blocks show, made in each session's folder.
const QString kPictureFile = QStringLiteral("流程图.png");
// What stands for the session's folder in a compared file.
const std::string kFolderMarker = "<session folder>";

QString recordingFolder() { return qEnvironmentVariable("FLOW_REPLAY_RECORD"); }

std::optional<std::string> readBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return file.readAll().toStdString();
}

bool writeBytes(const QString& path, const std::string& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
         file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size());
}

// A picture block keeps its file relative to the folder the designer works in, which is the
// session's folder; should a full path ever be saved, it reads the same in every run with the
// temporary folder replaced by a marker (and then differs from the recording).
std::string withFolderMarked(std::string text, const std::string& folder) {
  for (std::size_t at = text.find(folder); at != std::string::npos; at = text.find(folder, at))
    text.replace(at, folder.size(), kFolderMarker);
  return text;
}

const Session* sessionNamed(const std::vector<Session>& table, const std::string& name) {
  const auto found = std::find_if(table.begin(), table.end(),
                                  [&name](const Session& s) { return s.name == name; });
  return found == table.end() ? nullptr : &*found;
}

class Replay : public SessionWindow, public ::testing::WithParamInterface<const char*> {
 protected:
  // The picture and the drawing to open that the session finds in its folder.
  void prepareFolder(const Session& session) {
    QImage picture(64, 32, QImage::Format_RGB32);
    picture.fill(QColor(40, 120, 200));
    ASSERT_TRUE(picture.save(QDir(path_).filePath(kPictureFile)));
    if (session.opens.empty()) return;
    const QString name = QString::fromStdString(session.opens);
    ASSERT_TRUE(QFile::copy(QDir(kDrawings).filePath(name), QDir(path_).filePath(name)))
        << "no drawing " << session.opens << " in " << kDrawings.toStdString();
  }
};

TEST_P(Replay, SavesTheFileItsRecordingHolds) {
  const std::vector<Session> table = recordedSessions();
  const Session* session = sessionNamed(table, GetParam());
  ASSERT_NE(session, nullptr) << "no session " << GetParam() << " in the table";
  prepareFolder(*session);
  if (HasFatalFailure()) return;

  SessionPlayer(*window_, path_).play(session->steps);

  const QString savedPath = QDir(path_).filePath(QString::fromStdString(session->saves));
  const std::optional<std::string> saved = readBytes(savedPath);
  ASSERT_TRUE(saved) << "the session saved no file " << session->saves;
  const std::string compared = withFolderMarked(*saved, path_.toStdString());
  const QString recordingName = QString::fromStdString(session->name) + QStringLiteral(".PSR");

  if (const QString record = recordingFolder(); !record.isEmpty()) {
    const QString written = QDir(record).filePath(recordingName);
    ASSERT_TRUE(writeBytes(written, compared)) << "cannot write " << written.toStdString();
    std::cout << "recorded " << written.toStdString() << "\n";
    return;
  }
  const std::optional<std::string> recorded = readBytes(QDir(kRecordings).filePath(recordingName));
  ASSERT_TRUE(recorded) << "no recording " << recordingName.toStdString() << " in "
                        << kRecordings.toStdString();
  if (const std::string difference = savedFileDifference(*recorded, compared); !difference.empty())
    ADD_FAILURE() << difference;
}

INSTANTIATE_TEST_SUITE_P(Recorded, Replay, ::testing::ValuesIn(kSessionNames),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param);
                         });

// The table and the cases agree, and every session is a person's work that ends in a save.
TEST(ReplayTable, EverySessionIsReplayedAndRecorded) {
  const std::vector<Session> table = recordedSessions();
  std::set<std::string> registered(std::begin(kSessionNames), std::end(kSessionNames));
  std::set<std::string> named;
  for (const Session& session : table) {
    SCOPED_TRACE(session.name);
    EXPECT_TRUE(named.insert(session.name).second) << "two sessions of one name";
    EXPECT_TRUE(registered.count(session.name)) << "the session is in no test case";
    ASSERT_FALSE(session.steps.empty());
    EXPECT_FALSE(isAnswer(session.steps.front())) << "the first step answers no action";
    EXPECT_FALSE(session.saves.empty()) << "the session names no file to compare";
    if (recordingFolder().isEmpty()) {
      EXPECT_TRUE(QFile::exists(
          QDir(kRecordings)
              .filePath(QString::fromStdString(session.name) + QStringLiteral(".PSR"))))
          << "the session has no recording";
    }
    if (!session.opens.empty()) {
      EXPECT_TRUE(QFile::exists(QDir(kDrawings).filePath(QString::fromStdString(session.opens))))
          << "the drawing it opens is missing";
    }
  }
  EXPECT_EQ(named, registered) << "a test case names no session of the table";
}

}  // namespace
}  // namespace flow::replay
