// SPDX-License-Identifier: MIT
// Every text the program shows or writes, pinned to its CP932 bytes as
// hexadecimal, so that a change of a text or of its conversion shows here.
// The bytes are those the program has always had. Each text is the one the
// program compiles (its constant in play/texts.hpp, files/ or core/), not a
// copy spelled here, so the bytes the window is given are the bytes pinned.
// The generator's notes and hints are pinned by the regeneration of the
// bundled collection (bundled_collection_generate).
#include "play/texts.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/game_state.hpp"
#include "files/progress_file.hpp"
#include "play/form.hpp"
#include "support/hex_bytes.hpp"

namespace kuvela {
namespace {

using testing::HexBytes;

struct Pinned {
  const char* name;
  const char* text;
  const char* hex;
};

TEST(ProgramTexts, EveryTextKeepsItsBytes) {
  const Pinned texts[] = {
      {"MarkSolved", MarkSolved, "90B389F08DCF82DD"},
      {"kSaveMissingMessage", kSaveMissingMessage,
       "6B7576656C6133312E44415482AA8CA982C282A982E882DC82B982F1"},
      {"kSaveBadMessage", kSaveBadMessage, "837483408343838B82AA88D98FED82C582B7"},
      {"kSaveUnwritableMessage", kSaveUnwritableMessage,
       "837483408343838B82AA8F9182AB8D9E82DF82DC82B982F1"},
      {"kPrompt", kPrompt, "8D9593F18EE882C58E6C8E4F8F9F82BF82CD8148"},
      {"kNextPrompt", texts::kNextPrompt, "8E9F82CD82C782B182A982C88148"},
      {"kWhiteFiveText", texts::kWhiteFiveText, "94928CDC984182C582B7"},
      {"kSolvedText", texts::kSolvedText, "90B389F082C582B7"},
      {"kStonesExceededText", texts::kStonesExceededText, "8EEC90948349815B836F815B82C582B7"},
      {"kDoubleThreeText", texts::kDoubleThreeText, "8E4F81588BD682C582B7"},
      {"kDoubleFourText", texts::kDoubleFourText, "8E6C81588BD682C582B7"},
      {"kOverlineText", texts::kOverlineText, "92B798418BD682C582B7"},
      {"kNumberBefore", texts::kNumberBefore, "91E6"},
      {"kNumberAfter", texts::kNumberAfter, "96E23A"},
      {"kResetQuestion", texts::kResetQuestion, "8366815B835E82F08F898AFA89BB82B582DC82B782A98148"},
      {"kUnknownAuthor", texts::kUnknownAuthor, "8DEC8ED2957396BE"},
      {"kAfterAuthor", texts::kAfterAuthor, "208DEC"},
      {"kSaveQuestion", texts::kSaveQuestion, "8366815B835E82F0835A815B837582B582DC82B782A98148"},
      {"kProblemFileMissingText", texts::kProblemFileMissingText,
       "96E291E8837483408343838B82AA8CA982C282A982E882DC82B982F1"},
      {"kDataFileBadText", texts::kDataFileBadText,
       "8366815B835E837483408343838B82AA88D98FED82C582B7"},
      {"kAppTitle", kAppTitle, "4B7576656C61566572332E31"},
      {"kMessageCaption", kMessageCaption, "4B7576656C61"},
      {"kGothicFamily", texts::kGothicFamily, "826C827220826F835383568362834E"},
      {"kMenuGame", texts::kMenuGame, "8351815B838028264729"},
      {"kMenuSelect", texts::kMenuSelect, "96E291E8914991F028264D29"},
      {"kMenuSound", texts::kMenuSound, "835483458393836828265329"},
      {"kMenuSoundOn", texts::kMenuSoundOn, "4F4E28264E29"},
      {"kMenuSoundOff", texts::kMenuSoundOff, "4F464628264629"},
      {"kMenuReset", texts::kMenuReset, "8366815B835E8F898AFA89BB28264329"},
      {"kMenuQuit", texts::kMenuQuit, "8F4997B928265129"},
      {"kMenuHelp", texts::kMenuHelp, "8377838B837628264829"},
      {"kButtonPrevious", texts::kButtonPrevious, "8183914F82D6"},
      {"kButtonNext", texts::kButtonNext, "8E9F82D68184"},
      {"kButtonRetry", texts::kButtonRetry, "82E282E892BC82B5"},
      {"kButtonQuit", texts::kButtonQuit, "8F4997B9"},
      {"kButtonHint", texts::kButtonHint, "837183938367"},
      {"kAlreadyRunning", texts::kAlreadyRunning,
       "4B7576656C6182CD82B782C582C98B4E93AE82B382EA82C482A282DC82B7"},
      {"kHelpMissing", texts::kHelpMissing,
       "8377838B8376837483408343838B82AA8CA982C282A982E882DC82B982F1"},
      {"kHelpTitle", texts::kHelpTitle, "4B7576656C61566572332E31208377838B8376"},
      {"kBoxOk", BoxButtonLabel(BoxAnswer::ok), "4F4B"},
      {"kBoxYes", BoxButtonLabel(BoxAnswer::yes), "82CD82A228265929"},
      {"kBoxNo", BoxButtonLabel(BoxAnswer::no), "82A282A282A628264E29"},
      {"kBoxCancel", BoxButtonLabel(BoxAnswer::cancel), "834C83838393835A838B"},
  };
  for (const Pinned& t : texts) EXPECT_EQ(HexBytes(t.text), t.hex) << t.name;
}

}  // namespace
}  // namespace kuvela
