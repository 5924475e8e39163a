// An enumeration's words are read and printed from its one list.
#include <gtest/gtest.h>

#include <array>

#include "platform/anim/AnimatorController.h"
#include "platform/audio/SoundSynth.h"
#include "platform/core/EnumNames.h"

namespace {
enum class Shade { Light, Dark };
}  // namespace

template <>
struct EnumNames<Shade> {
  // The words stand in the order of the enumerators, light for 0 and dark for 1; swapping them
  // would swap the meanings.
  static constexpr std::array names{"light", "dark"};
};

TEST(EnumNames, WordsAndValuesGoBothWaysAndStrangersAreRefused) {
  EXPECT_STREQ(EnumName(Shade::Dark), "dark");
  // 2 is one past the last word, so the answer is null and not a read beyond the array.
  EXPECT_EQ(EnumName(static_cast<Shade>(2)), nullptr);
  EXPECT_EQ(EnumFromName<Shade>("light"), Shade::Light);
  EXPECT_EQ(EnumFromName<Shade>("Light"), std::nullopt) << "words are exact";
  EXPECT_EQ(EnumFromName<Shade>(""), std::nullopt);
  EXPECT_EQ(EnumChoices<Shade>(), "light or dark");
  // A separator given by the caller stands between all words, also in place of the default "or"
  // before the last.
  EXPECT_EQ(EnumChoices<Shade>(", "), "light, dark");
}

// The lists that replaced hand-written switches say what the files say.
TEST(EnumNames, TheParameterKindsAndWaveformsKeepTheirWords) {
  struct Param {
    const char* word;
    AnimatorParameterType type;
  };
  for (const Param& p : {Param{"float", AnimatorParameterType::Float}, Param{"bool", AnimatorParameterType::Bool},
                         Param{"int", AnimatorParameterType::Int}, Param{"trigger", AnimatorParameterType::Trigger}}) {
    // Checks both directions for each kind, so a word moved to another place in the list is
    // noticed.
    EXPECT_EQ(EnumFromName<AnimatorParameterType>(p.word), p.type) << p.word;
    EXPECT_STREQ(AnimatorParameterTypeName(p.type), p.word);
  }
  // The whole list is compared, so adding, renaming or reordering a waveform's word fails here.
  EXPECT_EQ(EnumChoices<Waveform>(), "sine, square, triangle, saw or noise");
  EXPECT_EQ(EnumFromName<Waveform>("saw"), Waveform::Saw);
}
