// SPDX-License-Identifier: MIT
// The window's side of loading and saving, on real files in a temporary
// working directory: the sound menu follows the progress file, and a save
// that fails shows its message and ends.
#include "play/file_reports.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/cp932_literal.hpp"
#include "files/file_names.hpp"
#include "play/form.hpp"
#include "support/problem_record.hpp"
#include "support/recording_window.hpp"
#include "support/temp_folder.hpp"
#include "support/test_form.hpp"

namespace kuvela {
namespace {

using testing::ProcessEnded;
using testing::Record;
using testing::RecordingWindow;
using testing::WriteBytes;

struct FileReportsTest : ::testing::Test {
  FileReportsTest() {
    InitGameState(*gs);
    form.view().SetListener(&window.trace);
  }

  // Runs `call`; the window's log, ending in "exit" when the call ended the
  // process.
  std::vector<std::string> Log(const std::function<void()>& call) {
    window.ClearLog();
    try {
      call();
    } catch (const ProcessEnded&) {
    }
    return window.log;
  }

  testing::WorkingFolder folder{"kuvela-file-reports"};
  RecordingWindow window;
  testing::TestForm form{window};
  GameState* gs = &form.gs();
};

TEST_F(FileReportsTest, LoadPutsTheProgressFilesSoundOnTheMenu) {
  struct Case {
    const char* what;
    const char* progress;  // nullptr: no progress file
    bool sound_before;
    std::vector<std::string> log;
    int status;
  };
  const Case cases[] = {
      {"sound on", "--------\r\n--------\r\n", false, {"check son 1", "check soff 0"}, LoadOk},
      {"sound off", "00000000\r\n--------\r\n", true, {"check soff 1", "check son 0"}, LoadOk},
      // The setting holds even when a mark is missing behind it.
      {"sound off, no mark",
       "00000000\r\n",
       true,
       {"check soff 1", "check son 0"},
       LoadDataFileBad},
      {"no sound token", "", true, {}, LoadDataFileBad},
      {"no progress file", nullptr, false, {}, LoadDataFileBad},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(kProgressFileName);
    WriteBytes(kProblemFileName, Record("[a]", "n", "h", {}));
    if (c.progress) WriteBytes(kProgressFileName, c.progress);
    InitGameState(*gs);
    form.SetSoundOn(c.sound_before);
    EXPECT_EQ(Log([&] { LoadProblemsReporting(*gs, form); }), c.log) << c.what;
    EXPECT_EQ(gs->LoadStatus, c.status) << c.what;
    EXPECT_EQ(gs->ProblemCount, 1) << c.what;
  }
}

TEST_F(FileReportsTest, SaveThatFailsShowsItsMessageAndEnds) {
  struct Case {
    const char* what;
    std::function<void()> make;
    std::vector<std::string> log;
    std::string content;  // of kuvela31.DAT afterwards
  };
  const Case cases[] = {
      {"saved",
       [] { WriteBytes(kProgressFileName, "old\r\n"); },
       {},
       "00000000\r\n正解済み\r\n"_cp932},
      {"missing", [] {}, {"message Kuvela|ok|kuvela31.DATが見つかりません"_cp932, "exit"}, ""},
#ifndef _WIN32
      // A folder in the file's place opens, but nothing can be renamed over
      // it. (Windows does not open a folder as a file: that is a missing one.)
      {"a folder",
       [] { std::filesystem::create_directory(kProgressFileName); },
       {"message Kuvela|ok|ファイルが異常です"_cp932, "exit"},
       ""},
#endif
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(kProgressFileName);
    c.make();
    InitGameState(*gs);
    gs->ProblemCount = 1;
    gs->Solved[1] = true;
    form.SetSoundOn(false);
    EXPECT_EQ(Log([&] { SaveProgressOrEnd(*gs, form); }), c.log) << c.what;
    if (std::filesystem::is_regular_file(kProgressFileName)) {
      EXPECT_EQ(testing::ReadBytes(kProgressFileName), c.content) << c.what;
    } else {
      EXPECT_EQ(c.content, "") << c.what;
    }
  }
}

}  // namespace
}  // namespace kuvela
