#include <gtest/gtest.h>

#include "platform/messages.h"

using namespace talvo;

TEST(RecordingMessageService, AnswersAsScriptedThenWithFirstButton) {
  RecordingMessageService s;
  s.Repondre(MsgButton::No);
  EXPECT_FALSE(s.Confirmer("Voulez-vous continuer?"));
  EXPECT_TRUE(s.Confirmer("Encore?"));
  s.Avertir("Abandon", "Titre");
  ASSERT_EQ(s.shown.size(), 3u);
  EXPECT_EQ(s.shown[2].kind, MsgKind::Warning);
  EXPECT_EQ(s.shown[2].caption, "Titre");
  EXPECT_TRUE(s.Contient("continuer"));
  EXPECT_FALSE(s.Contient("absent"));
}
