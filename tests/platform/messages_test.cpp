/*
 * Checks the message service that answers from a script and records what it was asked. Answers are
 * queued beforehand, each question takes the next one, and a default applies once the queue is
 * empty.
 */
#include "platform/messages.h"

#include <gtest/gtest.h>

using namespace talvo;

TEST(RecordingMessageService, AnswersAsScriptedThenWithFirstButton) {
  RecordingMessageService s;
  s.Repondre(MsgButton::No);
  EXPECT_FALSE(s.Confirmer("Voulez-vous continuer?"));
  // The queued No was used up by the first question, so this one gets the first button, which
  // counts as a yes.
  EXPECT_TRUE(s.Confirmer("Encore?"));
  s.Avertir("Abandon", "Titre");
  ASSERT_EQ(s.shown.size(), 3u);
  EXPECT_EQ(s.shown[2].kind, MsgKind::Warning);
  EXPECT_EQ(s.shown[2].caption, "Titre");
  EXPECT_TRUE(s.Contient("continuer"));
  EXPECT_FALSE(s.Contient("absent"));
}

TEST(RecordingMessageService, TextsAndFilesAnswerFromTheQueueThenByDefault) {
  RecordingMessageService s;
  s.RepondreTexte("12");
  // A queued nullopt is an answer in itself, a cancelled input; it differs from an empty queue,
  // which returns the proposed text.
  s.RepondreTexte(std::nullopt);
  EXPECT_EQ(s.Demander("Copies", "Combien ?", "1"), std::optional<std::string>("12"));
  EXPECT_EQ(s.Demander("Copies", "Combien ?", "1"), std::nullopt);
  EXPECT_EQ(s.Demander({}, "Encore ?", "3"), std::optional<std::string>("3"));  // typed as proposed
  ASSERT_EQ(s.textesDemandes.size(), 3u);
  EXPECT_EQ(s.textesDemandes[0].caption, "Copies");
  EXPECT_EQ(s.textesDemandes[2].invite, "Encore ?");
  EXPECT_TRUE(s.shown.empty());  // questions are not messages

  // With nothing queued, a file question is answered as cancelled.
  EXPECT_EQ(s.ChoisirFichier(ModeFichier::Ouvrir, "Ouvrir", "/tmp", "Fichiers |*.kprm"), std::nullopt);
  s.RepondreFichier(std::filesystem::path("/tmp/a.zvq"));
  EXPECT_EQ(s.ChoisirFichier(ModeFichier::Enregistrer, "Sauver", "/tmp", "Classeur |*.zvq", "b.zvq"),
            std::optional<std::filesystem::path>("/tmp/a.zvq"));
  // The queue is empty again, so the function makes the answer from the question: "/tmp" and
  // "c.zvq" give "/tmp/c.zvq".
  s.repondreFichier = [](const QuestionFichier& q) { return q.dossier / q.nom; };
  EXPECT_EQ(s.ChoisirFichier(ModeFichier::Enregistrer, "Sauver", "/tmp", "Classeur |*.zvq", "c.zvq"),
            std::optional<std::filesystem::path>("/tmp/c.zvq"));
  // The cancelled question is recorded as well.
  ASSERT_EQ(s.fichiersDemandes.size(), 3u);
  EXPECT_EQ(s.fichiersDemandes[1].mode, ModeFichier::Enregistrer);
  EXPECT_EQ(s.fichiersDemandes[1].nom, "b.zvq");
  EXPECT_EQ(s.fichiersDemandes[0].filtre, "Fichiers |*.kprm");
}
